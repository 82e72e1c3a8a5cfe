// Miarowid's entry: the application, the main window, the message loop. It reads
// no arguments of its own and always exits with 0.
#include "application.h"
#include "miarowid.h"
#include "startup.h"

#include <QApplication>

#include <exception>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    try {
        miarowid::ui::setUpApplication();
        miarowid::ui::Windows windows = miarowid::ui::createWindows();
        windows.form1->show();
        QApplication::exec();
    } catch (const std::exception &e) {
        miarowid::ui::showFailure(nullptr, e.what());
    } catch (...) {
        miarowid::ui::showFailure(nullptr, "Unknown exception");
    }
    return 0;
}
