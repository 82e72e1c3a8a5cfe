// Miarowid's entry: the display looked for, the application, the main window, the message loop.
// It reads no arguments of its own and exits with 0, or with 1 where there is no display to open
// its window on. On Windows it holds a named mutex while it runs, by which the installer and the
// uninstaller know to wait before they overwrite or remove its files.
#include "accessibility_bus.h"
#include "application.h"
#include "bridge_start.h"
#include "display_check.h"
#include "miarowid.h"
#include "startup.h"

#include <QApplication>

#include <exception>

#ifdef _WIN32
#include <windows.h>
#endif

int main(int argc, char *argv[])
{
#ifdef _WIN32
    // Held until the process ends, when Windows closes it; packaging/windows/miarowid.nsi looks
    // for it by this name.
    CreateMutexW(nullptr, FALSE, L"Miarowid.Running");
#endif
    if (!miarowid::ui::findDisplay(argc, argv))
        return 1;
    miarowid::ui::leaveAbsentSessionBusAlone();
    miarowid::ui::leaveHungAccessibilityBusAlone();
    QApplication app(argc, argv);
    miarowid::ui::startBridgeWhenTheStackAnswers();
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
