// The floor of a game screen: the bare window of its size with the timers a game screen runs,
// whose ticks only count.
#include "floor_window.h"

#include <QApplication>
#include <QTimer>

#include <array>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    floor_bench::FloorWindow window(QStringLiteral("floor_timers"), QSize(303, 223));
    long ticks = 0;
    std::array<QTimer, 4> timers;
    const std::array<int, 4> intervalsMs{10, 10, 100, 200};
    for (std::size_t i = 0; i < timers.size(); ++i) {
        QObject::connect(&timers[i], &QTimer::timeout, [&ticks] { ++ticks; });
        timers[i].start(intervalsMs[i]);
    }
    window.show();
    return app.exec();
}
