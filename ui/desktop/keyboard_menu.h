// The context menu of a line edit from the keyboard. Qt opens it for the Menu key but not for
// Shift+F10, and opens it with no item active, where a screen reader says nothing of it.
#pragma once

#include <QObject>
#include <QPointer>

class QLineEdit;
class QMenu;

namespace miarowid::ui {

// Watches every line edit of the application while it lives: Shift+F10 asks for the context menu
// as the Menu key does, at the cursor, as everywhere on the desktop; and a menu asked for from the
// keyboard opens at its first item that can be chosen, which a screen reader reads out with the
// menu. The request takes the way any other takes, to the paste guard's menu (which opens without
// reading the clipboard) or a unit field's own. A widget that a closing popup (any menu) gives the
// keyboard back to is told to a screen reader as focused again, where the focus it was last told
// of lay in the popup.
class KeyboardMenu : public QObject
{
public:
    explicit KeyboardMenu(QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The line edit whose request is being handed on, and the menu that request opened.
    QPointer<QLineEdit> m_asking;
    QPointer<QMenu> m_opened;
};

} // namespace miarowid::ui
