// The least a Qt window costs: a parentless tool window of the menu's size with no text in it,
// so that no font is ever loaded.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::Tool);
    window.setWindowTitle(QStringLiteral("floor_bare"));
    window.setFixedSize(308, 216);
    window.show();
    return app.exec();
}
