// A widget's context menu and its items, as assistive technology sees them: Qt's popup menu and
// menu items (role, name, shortcut, states, the press action) but for the menu's parent, the
// widget the menu was opened for.
#include "context_menu_accessible.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>
#include <QWindow>

namespace miarowid::ui {

namespace {

// The position of the mnemonic's '&' in a menu text, a doubled "&&" being a plain '&'; -1 where
// there is none.
qsizetype mnemonicAt(const QString &text)
{
    // The scan goes on only while a character follows the '&', so a lone one at the end is no
    // mnemonic and the returned index plus one is valid. Stepping by two jumps over a doubled
    // pair: in "A&&B &C" the hit at 1 is skipped, the search resumes at 3 and 5 is returned.
    for (qsizetype at = text.indexOf(u'&'); at != -1 && at + 1 < text.size();
         at = text.indexOf(u'&', at + 2)) {
        if (text.at(at + 1) != u'&')
            return at;
    }
    return -1;
}

// Tells apart the menus that stay Qt's; contextMenuInterface() asks it both of a menu's parent and
// of everything the menu is shown in. Null gives false.
bool isMenuOrMenuBar(const QObject *object)
{
    return qobject_cast<const QMenu *>(object) || qobject_cast<const QMenuBar *>(object);
}

// An action is no widget, so its item cannot build on QAccessibleWidget and answers from the
// action and its menu directly. Both are held as QPointers, which turn null when either object is
// destroyed; isValid() reports that, and a method that uses m_action without a test counts on it
// being true.
class ContextMenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    ContextMenuItemAccessible(QMenu *owner, QAction *action)
        : m_owner(owner)
        , m_action(action)
    { }

    bool isValid() const override { return m_owner && m_action; }
    QObject *object() const override { return m_action; }
    QWindow *window() const override
    {
        if (!m_owner)
            return nullptr;
        // A menu without a native window of its own is drawn in the window of its nearest native
        // ancestor, so that one is given instead.
        if (QWindow *window = m_owner->windowHandle())
            return window;
        const QWidget *native = m_owner->nativeParentWidget();
        return native ? native->windowHandle() : nullptr;
    }

    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_owner.data());
    }
    // A submenu is the only child an item can have, so 0 is the only index that child() and
    // indexOfChild() know.
    int childCount() const override { return m_action->menu() ? 1 : 0; }
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 && m_action->menu()
            ? QAccessible::queryAccessibleInterface(m_action->menu())
            : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && child->role() == QAccessible::PopupMenu
                && child->object() == m_action->menu()
            ? 0
            : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        QAccessibleInterface *submenu = child(0);
        return submenu && submenu->rect().contains(x, y) ? submenu : nullptr;
    }

    QString text(QAccessible::Text t) const override
    {
        const QString text = m_action->text();
        const qsizetype mnemonic = mnemonicAt(text);
        if (t == QAccessible::Name) {
            QString name = text;
            // The mnemonic's '&' has to go before the doubled ones are folded, as its index is
            // counted in the unfolded text. "Save && &Exit" has it at 8, becomes "Save && Exit"
            // and then "Save & Exit"; folded first, position 8 would hold the 'E'.
            if (mnemonic != -1)
                name.remove(mnemonic, 1);
            return name.replace(QLatin1String("&&"), QLatin1String("&"));
        }
        if (t == QAccessible::Accelerator) {
            // A shortcut set on the action wins over the mnemonic, which is told only where there
            // is no shortcut: for "&Open" it is the Alt prefix followed by "O".
            if (!m_action->shortcut().isEmpty())
                return m_action->shortcut().toString();
            if (mnemonic != -1)
                return QKeySequence(Qt::ALT).toString(QKeySequence::NativeText)
                    + text.at(mnemonic + 1);
        }
        return QString();
    }
    void setText(QAccessible::Text, const QString &) override { }
    QRect rect() const override
    {
        if (!m_owner)
            return QRect();
        // actionGeometry() counts from the menu's corner, while accessible rectangles are in
        // screen coordinates.
        return m_owner->actionGeometry(m_action).translated(m_owner->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override
    {
        return m_action->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!m_owner)
            return s;
        // The items of a closed menu are invisible even where their actions are marked visible.
        if (!m_owner->testAttribute(Qt::WA_WState_Visible) || !m_action->isVisible())
            s.invisible = true;
        // A menu item never has the keyboard focus as a widget does; the menu's active action
        // stands for it.
        if (m_owner->activeAction() == m_action)
            s.focused = true;
        if (m_owner->style()->styleHint(QStyle::SH_Menu_MouseTracking))
            s.hotTracked = true;
        if (m_action->isSeparator() || !m_action->isEnabled())
            s.disabled = true;
        if (m_action->isCheckable())
            s.checkable = true;
        if (m_action->isChecked())
            s.checked = true;
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The caller gets a bare void pointer and reads it as the interface asked for, so it must
        // be cast to exactly that base first: with two bases, `this` alone could point at the
        // wrong one.
        return type == QAccessible::ActionInterface
            ? static_cast<QAccessibleActionInterface *>(this)
            : nullptr;
    }

    // QAccessibleActionInterface
    QStringList actionNames() const override
    {
        if (!m_action || m_action->isSeparator())
            return {};
        // Each item offers a single action, and doAction() compares against the same two names.
        return { m_action->menu() ? showMenuAction() : pressAction() };
    }
    void doAction(const QString &name) override
    {
        if (!m_action || !m_action->isEnabled())
            return;
        if (name == pressAction()) {
            m_action->trigger();
        } else if (name == showMenuAction() && m_owner) {
            // Showing works as a toggle: a submenu already open is hidden, otherwise the item is
            // made the menu's active one.
            if (m_action->menu() && m_action->menu()->isVisible())
                m_action->menu()->hide();
            else
                m_owner->setActiveAction(m_action);
        }
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<QMenu> m_owner;
    QPointer<QAction> m_action;
};

// The interface of one of the menu's actions: the one it has already, where it has one (an action
// shown in a menu bar too), or one made for it in this menu.
QAccessibleInterface *itemFor(QMenu *menu, QAction *action)
{
    if (!action)
        return nullptr;
    if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(action))
        return iface;
    // The program's factory answers for widgets only, so an action's interface is made here.
    // Registering it gives it to Qt's cache, and the query above then finds it: asking twice for a
    // child yields the same object.
    auto *iface = new ContextMenuItemAccessible(menu, action);
    QAccessible::registerAccessibleInterface(iface);
    return iface;
}

// The children are the menu's actions in their order, separators counted, so a child's index is
// its action's position in the list. Their interfaces are made by itemFor() when first asked for.
class ContextMenuAccessible : public QAccessibleWidget
{
public:
    explicit ContextMenuAccessible(QMenu *menu)
        : QAccessibleWidget(menu, QAccessible::PopupMenu)
    { }

    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(menu()->parentWidget());
    }
    int childCount() const override { return int(menu()->actions().size()); }
    QAccessibleInterface *child(int index) const override
    {
        // value() gives null past the last action and itemFor() passes that on: with three
        // actions, index 3 has no child.
        return index >= 0 ? itemFor(menu(), menu()->actions().value(index)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        const QAccessible::Role r = child->role();
        if (r != QAccessible::MenuItem && r != QAccessible::Separator)
            return -1;
        return int(menu()->actions().indexOf(qobject_cast<QAction *>(child->object())));
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        // Separators count as children but are not found by position.
        QAction *action = menu()->actionAt(menu()->mapFromGlobal(QPoint(x, y)));
        return action && !action->isSeparator() ? itemFor(menu(), action) : nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        const QString text = QAccessibleWidget::text(t);
        // A menu without an accessible name of its own is called by its window title.
        if (text.isEmpty() && t == QAccessible::Name)
            return menu()->windowTitle();
        return text;
    }

private:
    QMenu *menu() const { return static_cast<QMenu *>(widget()); }
};

} // namespace

// Null leaves the menu to the interface Qt would give it.
QAccessibleInterface *contextMenuInterface(QMenu *menu)
{
    // On Windows a native context menu is a window of its own under the desktop, as Qt's is.
#ifdef Q_OS_WIN
    constexpr bool underItsWidget = false;
#else
    constexpr bool underItsWidget = true;
#endif
    QWidget *owner = menu->parentWidget();
    if (!underItsWidget || !owner || isMenuOrMenuBar(owner))
        return nullptr;
    // The parent alone does not settle it: a menu parented to a plain widget can still be added to
    // a menu bar or another menu, and then it is listed among its menu action's associated
    // objects.
    for (const QObject *shownIn : menu->menuAction()->associatedObjects())
        if (isMenuOrMenuBar(shownIn))
            return nullptr;
    return new ContextMenuAccessible(menu);
}

} // namespace miarowid::ui
