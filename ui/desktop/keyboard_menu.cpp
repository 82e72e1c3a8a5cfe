// The context menu of a line edit from the keyboard: Shift+F10 made into the request the Menu key
// gives, and the request handed on from here, so that the menu it opens, if it opens one now, is
// known once it is shown; and the keyboard handed back as a popup closes, told to a screen reader.
#include "keyboard_menu.h"

#include "focus_events.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

namespace miarowid::ui {

namespace {

bool isShiftF10(const QEvent *event)
{
    return static_cast<const QKeyEvent *>(event)->keyCombination()
        == QKeyCombination(Qt::SHIFT | Qt::Key_F10);
}

} // namespace

KeyboardMenu::KeyboardMenu(QObject *parent)
    : QObject(parent)
{
    qApp->installEventFilter(this);
}

bool KeyboardMenu::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        // A popup closing gives the keyboard back to the widget that had it, with no focus event
        // for a screen reader, whose focus stays in the popup. Told once the closing is over:
        // where Qt has moved the focus back itself, it has told so by then.
        if (static_cast<QFocusEvent *>(event)->reason() == Qt::PopupFocusReason
            && watched->isWidgetType())
            QMetaObject::invokeMethod(
                this,
                [widget = QPointer<QWidget>(static_cast<QWidget *>(watched))] {
                    tellFocusGivenBack(widget);
                },
                Qt::QueuedConnection);
        break;
    case QEvent::Show:
        if (auto *menu = qobject_cast<QMenu *>(watched);
            menu && m_asking && menu->parentWidget() == m_asking)
            m_opened = menu;
        break;
    case QEvent::ShortcutOverride:
        // The key is the line edit's, not a shortcut's.
        if (qobject_cast<QLineEdit *>(watched) && isShiftF10(event))
            event->accept();
        break;
    case QEvent::KeyPress:
        if (auto *edit = qobject_cast<QLineEdit *>(watched); edit && isShiftF10(event)) {
            const QPoint at = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
            QContextMenuEvent request(QContextMenuEvent::Keyboard, at, edit->mapToGlobal(at));
            QCoreApplication::sendEvent(edit, &request);
            event->accept();
            return true;
        }
        break;
    case QEvent::ContextMenu: {
        auto *edit = qobject_cast<QLineEdit *>(watched);
        if (!edit || m_asking
            || static_cast<QContextMenuEvent *>(event)->reason() != QContextMenuEvent::Keyboard)
            break;
        // A request that opens no menu leaves nothing to set.
        m_asking = edit;
        m_opened.clear();
        QCoreApplication::sendEvent(edit, event);
        m_asking.clear();
        if (m_opened) {
            for (QAction *action : m_opened->actions())
                if (!action->isSeparator() && action->isEnabled()) {
                    m_opened->setActiveAction(action);
                    break;
                }
        }
        m_opened.clear();
        // Handed on to the parents already where nothing took it.
        event->accept();
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace miarowid::ui
