// The paste that waits for the clipboard's owner on the side: one request of our own to the owner
// (the list of formats, the smallest thing it can answer), its answer caught among Qt's X events,
// and the user's key or click handed on to the line edit as it came once the owner has answered.
#include "paste_guard.h"

#if MIAROWID_XCB

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace miarowid::ui {

namespace {

// As long as Qt would wait for one answer.
constexpr int kOwnerWait = 5000; // milliseconds

class PasteGuard : public QObject, public QAbstractNativeEventFilter
{
public:
    explicit PasteGuard(xcb_connection_t *connection)
        : QObject(qApp)
        , m_connection(connection)
    {
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (m_event) {
                drop();
                QApplication::beep();
            }
        });
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
            if (m_event && now != m_edit)
                drop();
        });
        qApp->installEventFilter(this);
        qApp->installNativeEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        // A menu also shows while the request for it is handed on.
        if (type == QEvent::Show) {
            if (auto *menu = qobject_cast<QMenu *>(watched))
                pasteFromMenu(menu);
            return false;
        }
        if (m_replaying)
            return false;
        if (type != QEvent::KeyPress && type != QEvent::MouseButtonRelease
            && type != QEvent::ContextMenu)
            return false;
        auto *edit = qobject_cast<QLineEdit *>(watched);
        if (!edit || edit->isReadOnly() || !edit->isEnabled())
            return false;
        // Qt's context menu reads the clipboard's text to enable its "Paste": a request for the
        // menu waits for the owner as a paste does.
        QClipboard::Mode mode = QClipboard::Clipboard;
        if (type == QEvent::KeyPress
            && !static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste))
            return false;
        if (type == QEvent::MouseButtonRelease) {
            if (static_cast<QMouseEvent *>(event)->button() != Qt::MiddleButton)
                return false;
            mode = QClipboard::Selection;
        }
        if (m_event) {
            // One paste waits already; this one goes with it.
            event->accept();
            return true;
        }
        const QClipboard *clipboard = QGuiApplication::clipboard();
        if (mode == QClipboard::Clipboard ? clipboard->ownsClipboard() : clipboard->ownsSelection())
            return false;
        if (!ask(mode))
            return false;
        m_edit = edit;
        m_event.reset(event->clone());
        m_timer.start(kOwnerWait);
        event->accept();
        return true;
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t" || !m_window)
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & ~0x80) != XCB_SELECTION_NOTIFY)
            return false;
        const auto *notify = reinterpret_cast<const xcb_selection_notify_event_t *>(event);
        if (notify->requestor != m_window)
            return false;
        xcb_delete_property(m_connection, m_window, m_property);
        xcb_flush(m_connection);
        // The owner is awake: Qt's own paste now finds it answering. It reads the clipboard
        // through the X events it is handling now, so it runs once they are handled. A late
        // answer, to a paste already dropped, changes nothing.
        if (m_event) {
            m_timer.stop();
            QMetaObject::invokeMethod(this, &PasteGuard::handOn, Qt::QueuedConnection);
        }
        return true;
    }

private:
    xcb_atom_t atom(const char *name)
    {
        const xcb_intern_atom_cookie_t cookie
            = xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name);
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(m_connection, cookie, nullptr);
        const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return a;
    }

    // Sends the owner of the clipboard (or of the selection) a request for its formats; false
    // where there is no owner, and Qt's paste finds nothing without waiting.
    bool ask(QClipboard::Mode mode)
    {
        if (!m_window) {
            const xcb_setup_t *setup = xcb_get_setup(m_connection);
            const xcb_screen_t *screen = xcb_setup_roots_iterator(setup).data;
            if (!screen)
                return false;
            m_clipboard = atom("CLIPBOARD");
            m_targets = atom("TARGETS");
            m_property = atom("MIAROWID_PASTE_PROBE");
            const xcb_window_t window = xcb_generate_id(m_connection);
            xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1,
                0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
            m_window = window;
        }
        const xcb_atom_t selection
            = mode == QClipboard::Clipboard ? m_clipboard : xcb_atom_t(XCB_ATOM_PRIMARY);
        if (selection == XCB_ATOM_NONE || m_targets == XCB_ATOM_NONE || m_property == XCB_ATOM_NONE)
            return false;
        xcb_get_selection_owner_reply_t *owner = xcb_get_selection_owner_reply(
            m_connection, xcb_get_selection_owner(m_connection, selection), nullptr);
        const bool owned = owner && owner->owner != XCB_NONE;
        std::free(owner);
        if (!owned)
            return false;
        xcb_convert_selection(
            m_connection, m_window, selection, m_targets, m_property, XCB_CURRENT_TIME);
        xcb_flush(m_connection);
        return true;
    }

    // The standard menu of a line edit pastes straight from the clipboard; its "Paste" goes
    // instead the way the paste key goes, text, shortcut and enabled state as Qt gave them.
    void pasteFromMenu(QMenu *menu)
    {
        auto *edit = qobject_cast<QLineEdit *>(menu->parentWidget());
        if (!edit || menu->objectName() != QLatin1String("qt_edit_menu"))
            return;
        const QString paste = QLineEdit::tr("&Paste");
        for (QAction *action : menu->actions()) {
            if (action->text().section(QLatin1Char('\t'), 0, 0) != paste
                || !disconnect(action, SIGNAL(triggered()), edit, SLOT(paste())))
                continue;
            connect(action, &QAction::triggered, edit, [edit] {
                const QKeySequence keys = QKeySequence::keyBindings(QKeySequence::Paste).value(0);
                if (keys.isEmpty()) {
                    edit->paste();
                    return;
                }
                QKeyEvent key(QEvent::KeyPress, keys[0].key(), keys[0].keyboardModifiers());
                QCoreApplication::sendEvent(edit, &key);
            });
        }
    }

    // The key, click or menu request that waited goes to the line edit as it came, if the line
    // edit still has the focus.
    void handOn()
    {
        if (m_event && m_edit && m_edit->hasFocus()) {
            const std::unique_ptr<QEvent> event(m_event.release());
            const QPointer<QLineEdit> edit = m_edit;
            m_replaying = true;
            QCoreApplication::sendEvent(edit, event.get());
            m_replaying = false;
        }
        drop();
    }

    void drop()
    {
        m_timer.stop();
        m_event.reset();
        m_edit.clear();
    }

    xcb_connection_t *m_connection;
    xcb_window_t m_window = 0;
    xcb_atom_t m_clipboard = XCB_ATOM_NONE;
    xcb_atom_t m_targets = XCB_ATOM_NONE;
    xcb_atom_t m_property = XCB_ATOM_NONE;
    QTimer m_timer;
    QPointer<QLineEdit> m_edit;
    std::unique_ptr<QEvent> m_event;
    bool m_replaying = false;
};

} // namespace

void pasteWithoutWaiting()
{
    static PasteGuard *installed = nullptr;
    if (installed || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    installed = new PasteGuard(x11->connection());
}

} // namespace miarowid::ui

#else

namespace miarowid::ui {

void pasteWithoutWaiting() { }

} // namespace miarowid::ui

#endif
