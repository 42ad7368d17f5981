// The floor of the menu: the bare window, nothing else.
#include "floor_window.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
    // The harness asks which Qt the floors run on, without a display.
    if (argc > 1 && std::strcmp(argv[1], "--qt-version") == 0) {
        std::printf("%s\n", qVersion());
        return 0;
    }
    QApplication app(argc, argv);
    floor_bench::FloorWindow window(QStringLiteral("floor_menu"), QSize(308, 216));
    window.show();
    return app.exec();
}
