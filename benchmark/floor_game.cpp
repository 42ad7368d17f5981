// The floor of a game screen: the bare window of its size, nothing else. At rest a game screen
// should cost what this costs.
#include "floor_window.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    floor_bench::FloorWindow window(QStringLiteral("floor_game"), QSize(303, 223));
    window.show();
    return app.exec();
}
