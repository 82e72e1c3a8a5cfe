// Start-up and what the windows share: the title, the fonts with their stand-ins, the icon and the
// error display.
#include "application.h"

#include "accessibility.h"
#include "miarowid.h"
#include "oprog.h"
#include "pomoc.h"
#include "text.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QScreen>
#include <QThreadPool>
#include <QTranslator>
#include <QWidget>

// The resources live in a static library, so something must pull them in.
static void initResources()
{
    Q_INIT_RESOURCE(miarowid);
}

namespace miarowid::ui {

namespace {

// The window fonts of the original desktop are not free; these free fonts have the closest
// widths. Liberation Sans has Arial's metrics, which keeps every caption within its column at 11
// pixels; DejaVu is wider and only a last resort.
void installFontSubstitutes()
{
    static const bool installed = [] {
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
            { QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                QStringLiteral("DejaVu Sans") });
        QFont::insertSubstitutions(QStringLiteral("MS Serif"),
            { QStringLiteral("Liberation Serif"), QStringLiteral("Times New Roman"),
                QStringLiteral("DejaVu Serif") });
        return true;
    }();
    (void)installed;
}

QFont pixelFont(const QString &family, int pixelSize)
{
    installFontSubstitutes();
    QFont font(family);
    font.setPixelSize(pixelSize);
    // Latin and Polish text needs no shaping; without it a field's text is laid out in a third
    // less time, which is most of a commit.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

} // namespace

void setUpApplication()
{
    // Only the name: a display name of its own would be appended to every window title.
    QApplication::setApplicationName(kApplicationTitle);
    // The id of the installed desktop entry, which gives the windows their icon and name on
    // Wayland and in task switchers.
    QGuiApplication::setDesktopFileName(QStringLiteral(MIAROWID_APP_ID));
    installToolkitTranslation(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    installFontSubstitutes();
    // The raster painter hands every long run of a fill (a frame's vertical edge will do) to the
    // global thread pool, which starts a thread per core for it; for a window this small one
    // helper is plenty, and starting the others costs more at start-up than they save.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    // The window font is everyone's: every line edit lays out its first, empty text in the
    // application font, which would otherwise load a second face at start-up.
    QApplication::setFont(sansFont(11));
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

QFont sansFont(int pixelSize)
{
    return pixelFont(QStringLiteral("MS Sans Serif"), pixelSize);
}

QFont serifFont(int pixelSize)
{
    return pixelFont(QStringLiteral("MS Serif"), pixelSize);
}

QIcon programIcon()
{
    initResources();
    return QIcon(QStringLiteral(":/miarowid/miarowid.png"));
}

void showErrorMessage(QWidget *parent, const QString &message)
{
    QMessageBox box(QMessageBox::Critical, kApplicationTitle, message, QMessageBox::Ok, parent);
    box.exec();
}

void showFailure(QWidget *parent, std::string_view message)
{
    showErrorMessage(parent, toQString(displayMessage(message)));
}

void showFault(QWidget *parent, miarowid::Fault fault)
{
    showFailure(parent, faultMessage(fault));
}

void centreOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

Windows createWindows()
{
    Windows w;
    w.form1 = std::make_unique<TForm1>();
    w.oForm = new TOForm(w.form1.get());
    w.formPomoc = new TFormPomoc(w.form1.get());
    w.form1->setAboutWindow(w.oForm);
    w.form1->setHelpWindow(w.formPomoc);
    describeWindows(w);
    return w;
}

} // namespace miarowid::ui
