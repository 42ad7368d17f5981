#include "app/Form3.h"
#include "app/forms/Runtime.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    vemo::Runtime runtime;
    runtime.Show<vemo::Form3>();
    return app.exec();
}
