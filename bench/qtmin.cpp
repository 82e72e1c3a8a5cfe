// The start-up yardstick: the least a Qt Widgets program does to show a window of the main
// window's size. The start-up benchmark times Miarowid against it.
#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(569, 369);
    window.setWindowTitle(QStringLiteral("qtmin"));
    window.show();
    return app.exec();
}
