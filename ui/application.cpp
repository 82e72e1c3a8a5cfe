// What the windows share: the title, the fonts with their stand-ins, the icon, the error display
// and the centring.
#include "application.h"

#include "text.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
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

// The frame around the window as the window system last reported it, or as the window remembers
// it from its last showing (the window system forgets it while the window is hidden); none
// before the window has been framed.
QMargins frameMargins(const QWidget *window)
{
    if (const QWindow *handle = window->windowHandle(); handle && !handle->frameMargins().isNull())
        return handle->frameMargins();
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return { client.left() - frame.left(), client.top() - frame.top(),
        frame.right() - client.right(), frame.bottom() - client.bottom() };
}

// Where the window's client area lies when its frame, as far as it is known, is centred.
QRect centredGeometry(const QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return window->geometry();
    const QMargins margins = frameMargins(window);
    QRect frame = window->geometry().marginsAdded(margins);
    frame.moveCenter(screen->availableGeometry().center());
    return frame.marginsRemoved(margins);
}

// Before a window is first shown, no one knows the frame the window manager will put around it,
// and the window is centred without it. Once the frame is known (the window manager has framed
// the window), it is centred again, frame included, until it has stayed there for a moment: a
// window manager may still place the window its own way after framing it. From then on every
// showing knows the frame and places the window at the same spot. The window manager works at
// its own pace and tells no one, so the window looks again at each of its events and on a short
// timer, for a few seconds at most. Without a window manager no frame comes, and nothing moves.
class Recentre : public QObject
{
public:
    explicit Recentre(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
        window->windowHandle()->installEventFilter(this);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (++m_ticks > kTicks)
                finish();
            else
                tryNow();
        });
        m_timer.start(kTick);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Hide)
            finish();
        else if (type == QEvent::Move || type == QEvent::Expose || type == QEvent::Resize)
            tryNow();
        return QObject::eventFilter(watched, event);
    }

private:
    static constexpr int kTick = 20; // milliseconds
    static constexpr int kTicks = 250; // five seconds in all
    static constexpr int kSettled = 25; // half a second in place

    void tryNow()
    {
        if (m_done || !m_window->isVisible() || m_window->windowHandle()->frameMargins().isNull())
            return;
        const QRect centred = centredGeometry(m_window);
        if (m_window->geometry() != centred) {
            m_settled = 0;
            m_window->setGeometry(centred);
        } else if (++m_settled >= kSettled) {
            finish();
        }
    }

    void finish()
    {
        if (m_done)
            return;
        m_done = true;
        m_timer.stop();
        m_window->windowHandle()->removeEventFilter(this);
        m_window->setProperty(kRecentring, false);
        deleteLater();
    }

    QWidget *m_window;
    QTimer m_timer;
    int m_ticks = 0;
    int m_settled = 0;
    bool m_done = false;
};

} // namespace

void centreOnScreen(QWidget *window)
{
    window->setGeometry(centredGeometry(window));
    window->createWinId();
    if (QWindow *handle = window->windowHandle();
        handle && handle->frameMargins().isNull() && !window->property(kRecentring).toBool()) {
        window->setProperty(kRecentring, true);
        new Recentre(window);
    }
}

} // namespace miarowid::ui
