// The least a Qt window with text costs: the menu's size with one label, laid out before the
// window is shown, as any window with a layout is. Its size hint loads the label's font, so the
// window maps ready for its first frame.
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::Tool);
    window.setWindowTitle(QStringLiteral("floor_label"));
    window.setFixedSize(308, 216);
    QVBoxLayout layout(&window);
    QLabel label(QStringLiteral("Vemo"));
    layout.addWidget(&label, 0, Qt::AlignHCenter | Qt::AlignTop);
    window.show();
    return app.exec();
}
