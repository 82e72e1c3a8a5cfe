// Start-up and what the windows share: the title, the fonts with their stand-ins, the icon and the
// error display.
#include "application.h"

#include "miarowid.h"
#include "oprog.h"
#include "pomoc.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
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
    return font;
}

} // namespace

void setUpApplication()
{
    // Only the name: a display name of its own would be appended to every window title.
    QApplication::setApplicationName(kApplicationTitle);
    installFontSubstitutes();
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
    return w;
}

} // namespace miarowid::ui
