// Tells where a widget of the main window lies, for the test that drives the real window with X
// events: on the same display, the windows are started as the window tests start them, and
//   miarowid_locate NAME
// prints x y width height of the widget named NAME, relative to the main window.
#include "accessibility_bus.h"
#include "ui_support.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: miarowid_locate NAME\n");
        return 2;
    }
    // As the program starts: where no session bus is, nothing asks one (nor its portal).
    miarowid::ui::leaveAbsentSessionBusAlone();
    QApplication app(argc, argv);
    miarowid::ui::setUpApplication();
    const miarowid::ui::Windows windows = uitest::startUp();

    const QString name = QString::fromLocal8Bit(argv[1]);
    const QWidget *widget = windows.form1->findChild<QWidget *>(name);
    if (!widget) {
        std::fprintf(stderr, "no widget named %s\n", qPrintable(name));
        return 1;
    }
    const QPoint at = widget->mapTo(windows.form1.get(), QPoint(0, 0));
    std::printf("%d %d %d %d\n", at.x(), at.y(), widget->width(), widget->height());
    std::fflush(stdout);
    return 0;
}
