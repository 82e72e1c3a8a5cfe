// Tells where a widget of the main window lies, for the test that drives the real window with X
// events: the window is started as the program starts it, on the same display, and
//   miarowid_locate NAME
// prints x y width height of the widget named NAME, relative to the window.
#include "miarowid.h"
#include "startup.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    miarowid::ui::setUpApplication();
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: miarowid_locate NAME\n");
        return 2;
    }

    miarowid::ui::Windows windows = miarowid::ui::createWindows();
    TForm1 &form1 = *windows.form1;
    form1.show();
    QCoreApplication::processEvents();

    const QWidget *widget = form1.findChild<QWidget *>(args.first());
    if (!widget) {
        std::fprintf(stderr, "no widget named %s\n", qPrintable(args.first()));
        return 1;
    }
    const QPoint at = widget->mapTo(&form1, QPoint(0, 0));
    std::printf("%d %d %d %d\n", at.x(), at.y(), widget->width(), widget->height());
    std::fflush(stdout);
    return 0;
}
