// What the windows share: the title, the fonts with their stand-ins, the icon, the error display
// and the centring.
#include "application.h"

#include "text.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>
#include <QWindow>

// The resources live in a static library, so something must pull them in.
static void initResources()
{
    Q_INIT_RESOURCE(miarowid);
}

namespace miarowid::ui {

namespace {

// The window fonts of the original desktop are not free; these free fonts stand in. Liberation
// Sans has Arial's metrics, which keeps every caption within its column at 11 pixels; DejaVu Sans
// is wider and only a last resort. The serif draws only the small marks, single characters at 9
// pixels, where legibility is all: DejaVu Serif's large x-height and open "g" read there, while
// Liberation Serif's two-storey "g" blurs into a smudge.
void installFontSubstitutes()
{
    static const bool installed = [] {
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
            { QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                QStringLiteral("DejaVu Sans") });
        QFont::insertSubstitutions(QStringLiteral("MS Serif"),
            { QStringLiteral("DejaVu Serif"), QStringLiteral("Liberation Serif"),
                QStringLiteral("Times New Roman") });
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

namespace {

const char *const kRecentring = "miarowidRecentring";

void placeAtCentre(QWidget *window)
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

// Before a window is first shown, no one knows the frame the window manager will put around it,
// and the window is centred without it. Once the frame is known (the window manager has framed
// the window), it is centred again, frame included; from then on every showing knows the frame
// and places the window at the same spot. Without a window manager no frame ever comes, and
// nothing moves.
class Recentre : public QObject
{
public:
    explicit Recentre(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
        window->windowHandle()->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Move || type == QEvent::Expose || type == QEvent::Resize) {
            if (!m_window->windowHandle()->frameMargins().isNull()) {
                finish(watched);
                placeAtCentre(m_window);
            }
        } else if (type == QEvent::Hide) {
            finish(watched);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void finish(QObject *watched)
    {
        watched->removeEventFilter(this);
        m_window->setProperty(kRecentring, false);
        deleteLater();
    }

    QWidget *m_window;
};

} // namespace

void centreOnScreen(QWidget *window)
{
    placeAtCentre(window);
    window->createWinId();
    if (QWindow *handle = window->windowHandle();
        handle && handle->frameMargins().isNull() && !window->property(kRecentring).toBool()) {
        window->setProperty(kRecentring, true);
        new Recentre(window);
    }
}

} // namespace miarowid::ui
