// Start-up: the application's settings, then the main window.
#include "startup.h"

#include "accessibility_bus.h"
#include "accessible_factory.h"
#include "application.h"
#include "miarowid.h"
#include "paste_guard.h"
#include "theme_helper_focus.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QThreadPool>
#include <QTranslator>

#if MIAROWID_QT_TRANSLATIONS_BUILT_IN
// Qt's Polish texts built into the program where the system has none (Windows).
static bool installBuiltInToolkitTranslation()
{
    Q_INIT_RESOURCE(qt_translations);
    return miarowid::ui::installToolkitTranslation(QStringLiteral(":/qt-translations"));
}
#endif

namespace miarowid::ui {

void setUpApplication()
{
    // Only the name: a display name of its own would be appended to every window title.
    QApplication::setApplicationName(kApplicationTitle);
    // The id of the installed desktop entry, which gives the windows their icon and name on
    // Wayland and in task switchers.
    QGuiApplication::setDesktopFileName(QStringLiteral(MIAROWID_APP_ID));
#if MIAROWID_QT_TRANSLATIONS_BUILT_IN
    if (!installBuiltInToolkitTranslation())
#endif
        installToolkitTranslation(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // Every accessible interface the windows need, before the first of them exists.
    installAccessibility();
    // The raster painter hands every long run of a fill (a frame's vertical edge will do) to the
    // global thread pool, which starts a thread per core for it; for a window this small one
    // helper is plenty, and starting the others costs more at start-up than they save.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    // The window font is everyone's: every line edit lays out its first, empty text in the
    // application font, which would otherwise load a second face at start-up.
    QApplication::setFont(sansFont(11));
    // No screen reader's question may hang the window, nor a clipboard owner that never answers.
    answerRangeExtentsOnTheBus();
    pasteWithoutWaiting();
    // Nor a hidden window of the style take the keyboard.
    keepKeyboardFromThemeHelper();
}

bool installToolkitTranslation(const QString &directory)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return false;
    auto translator = std::make_unique<QTranslator>();
    // qt_pl is the older catalogue that gathers qtbase_pl and the other modules' ones.
    for (const auto *name : { "qtbase_pl", "qt_pl" }) {
        if (translator->load(QLatin1String(name), directory)) {
            translator->setParent(app);
            QCoreApplication::installTranslator(translator.release());
            return true;
        }
    }
    return false;
}

Windows createWindows()
{
    Windows w;
    w.form1 = std::make_unique<TForm1>();
    return w;
}

} // namespace miarowid::ui
