// What the windows share: the title, the fonts with their stand-ins, the icon, the error display,
// the centring, and what a window does under Wayland as it closes.
#include "application.h"

#include "text.h"

#include "utf8.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#if MIAROWID_WAYLAND_CLIENT
#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>
#endif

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
// Windows maps the window font to Microsoft Sans Serif itself, and where it has neither (wine
// without Windows' fonts) the same free fonts stand in.
void installFontSubstitutes()
{
    static const bool installed = [] {
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
            {
#ifdef Q_OS_WIN
                QStringLiteral("Microsoft Sans Serif"),
#endif
                QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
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
#ifdef Q_OS_WIN
    // In points, as a Windows window asks for its font: 11 pixels are 8 points at 96 dots per
    // inch, and the window follows the display's scaling.
    font.setPointSize(qRound(pixelSize * 0.75));
#else
    font.setPixelSize(pixelSize);
#endif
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

namespace {
void handBackKeyboardOnHide(QWidget *window);
} // namespace

void showErrorMessage(QWidget *parent, const QString &message)
{
    QMessageBox box(QMessageBox::Critical, kApplicationTitle, message, QMessageBox::Ok, parent);
    // Qt places the box over its parent, so it does not pass the centring; it gives the keyboard
    // back as it closes like every other window.
    handBackKeyboardOnHide(&box);
    box.exec();
}

void showFailure(QWidget *parent, std::string_view message)
{
    // A failure's text may carry anything (an exception's what()): its control characters and
    // bytes that are not UTF-8 are shown escaped, as the command line shows them.
    showErrorMessage(parent, toQString(displayMessage(miarowid::tables::escapeControls(message))));
}

void showFault(QWidget *parent, miarowid::Fault fault)
{
    showFailure(parent, faultMessage(fault));
}

namespace {

const char *const kRecentring = "miarowidRecentring";
const char *const kNormalStateKept = "miarowidNormalStateKept";
const char *const kHandsKeyboardBack = "miarowidHandsKeyboardBack";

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

// Under Wayland, takes back a request for the maximised or full-screen state that Qt has just
// sent, before Qt next writes to the compositor: both requests reach it together, and it
// configures the window in neither state. Qt itself would not send the second request, since as
// far as it knows the compositor never granted the first.
void withdrawStateRequest(QWindow *handle, Qt::WindowStates refused)
{
#if MIAROWID_WAYLAND_CLIENT
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    if (!onWayland() || !handle->handle() || !native)
        return;
    auto *toplevel
        = static_cast<wl_proxy *>(native->nativeResourceForWindow("xdg_toplevel", handle));
    if (!toplevel)
        return;
    // The request numbers of xdg_toplevel (xdg-shell, stable since version 1).
    constexpr uint32_t kUnsetMaximized = 10;
    constexpr uint32_t kUnsetFullscreen = 12;
    if (refused & Qt::WindowMaximized)
        wl_proxy_marshal_flags(
            toplevel, kUnsetMaximized, nullptr, wl_proxy_get_version(toplevel), 0);
    if (refused & Qt::WindowFullScreen)
        wl_proxy_marshal_flags(
            toplevel, kUnsetFullscreen, nullptr, wl_proxy_get_version(toplevel), 0);
#else
    (void)handle;
    (void)refused;
#endif
}

// A window of fixed size has nothing to gain from the maximised or full-screen state, and under
// a Wayland compositor it cannot take it: the compositor asks for the size of the screen, the
// window keeps its own, and a strict compositor (weston) ends the connection for it. Qt's own
// window decoration under Wayland draws a maximise button whatever the window allows; the state
// it asks for is refused at once.
void keepNormalState(QWindow *handle)
{
    if (handle->property(kNormalStateKept).toBool())
        return;
    handle->setProperty(kNormalStateKept, true);
    QObject::connect(handle, &QWindow::windowStateChanged, handle, [handle](Qt::WindowState) {
        const Qt::WindowStates states = handle->windowStates();
        const Qt::WindowStates refused = states & (Qt::WindowMaximized | Qt::WindowFullScreen);
        if (!refused)
            return;
        withdrawStateRequest(handle, refused);
        handle->setWindowStates(states & ~refused);
    });
}

// Under Wayland, a window's contents are taken off the screen as it is hidden, before Qt destroys
// its surface. Qt destroys a hidden window's surface at once, and a compositor that fades closing
// windows out (weston) keeps the keyboard focus on the fading surface, which no longer exists for
// the client, so that every key typed in the next second is lost; a surface that is no longer
// shown when it goes hands the focus on at once. The window tells of its hiding before its
// platform window lets go of the surface. Elsewhere nothing is installed.
void handBackKeyboardOnHide(QWidget *window)
{
#if MIAROWID_WAYLAND_CLIENT
    if (!onWayland())
        return;
    window->createWinId();
    QWindow *handle = window->windowHandle();
    if (!handle || handle->property(kHandsKeyboardBack).toBool())
        return;
    handle->setProperty(kHandsKeyboardBack, true);
    QObject::connect(handle, &QWindow::visibleChanged, handle, [handle](bool visible) {
        QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
        if (visible || !handle->handle() || !native)
            return;
        auto *surface
            = static_cast<wl_surface *>(native->nativeResourceForWindow("surface", handle));
        if (!surface)
            return;
        wl_surface_attach(surface, nullptr, 0, 0);
        wl_surface_commit(surface);
    });
#else
    (void)window;
    (void)kHandsKeyboardBack;
#endif
}

} // namespace

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void centreOnScreen(QWidget *window)
{
    // A Wayland client does not place its windows: the compositor does, and it tells the client
    // no position, so there is nothing to centre and nothing to hold in place.
    const bool placed = !onWayland();
    if (placed)
        window->setGeometry(centredGeometry(window));
    window->createWinId();
    QWindow *handle = window->windowHandle();
    if (!handle)
        return;
    if (window->minimumSize() == window->maximumSize())
        keepNormalState(handle);
    handBackKeyboardOnHide(window);
    if (placed && handle->frameMargins().isNull() && !window->property(kRecentring).toBool()) {
        window->setProperty(kRecentring, true);
        new Recentre(window);
    }
}

} // namespace miarowid::ui
