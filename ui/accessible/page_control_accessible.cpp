// The page control's accessible interfaces. The tab list and its tabs are read from the control's
// current state on every call, so that pages added after the window is shown appear as they come;
// a tab's interface is kept by the list, as Qt's tab bar keeps its own, for its id to stay stable.
#include "page_control_accessible.h"

#include "accessible_group.h"
#include "focus_events.h"
#include "spoken.h"

#include "page_control.h"
#include "uia_bridge.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QWindow>

#include <algorithm>

namespace miarowid::ui {

namespace {

// Set once the focus, which the control has, lies on its selected tab rather than on the tab list
// as a whole. Entering the control, the focus is on the list: a screen reader hears its name
// ("Wielkości") and its description, the page shown, which it never says for a tab. The first
// change of page puts the focus on the new tab, which is heard then.
const char *const kTabHasFocus = "miarowidTabHasFocus";

bool tabHasFocus(const PageControl *control)
{
    return control->hasFocus() && control->property(kTabHasFocus).toBool();
}

// The control a page belongs to: a page lies in the control's stack once added, and directly in
// the control while it is being built.
PageControl *controlOfPage(const QWidget *page)
{
    QWidget *parent = page->parentWidget();
    if (auto *control = qobject_cast<PageControl *>(parent))
        return control;
    if (qobject_cast<QStackedWidget *>(parent))
        return qobject_cast<PageControl *>(parent->parentWidget());
    return nullptr;
}

class PageTabAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    PageTabAccessible(PageControl *control, int index)
        : m_control(control)
        , m_index(index)
    { }

    PageControl *control() const { return m_control; }
    int index() const { return m_index; }

    bool isValid() const override { return m_control && m_index < m_control->count(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override
    {
        return m_control ? m_control->window()->windowHandle() : nullptr;
    }

    QAccessibleInterface *parent() const override
    {
        return m_control ? QAccessible::queryAccessibleInterface(m_control) : nullptr;
    }
    // The selected tab holds the page shown, as a notebook's tab holds its page; the others hold
    // nothing, so that no one meets a hidden page's widgets before it is shown.
    int childCount() const override { return shownPage() ? 1 : 0; }
    QAccessibleInterface *child(int index) const override
    {
        QWidget *page = shownPage();
        return index == 0 && page ? QAccessible::queryAccessibleInterface(page) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const QWidget *page = shownPage();
        return child && page && child->object() == page ? 0 : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        QWidget *page = shownPage();
        if (!page || !QRect(page->mapToGlobal(QPoint(0, 0)), page->size()).contains(x, y))
            return nullptr;
        return QAccessible::queryAccessibleInterface(page);
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? spoken::tabName(m_control->caption(m_index))
                                                   : QString();
    }
    void setText(QAccessible::Text, const QString &) override { }
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect r = m_control->tabRect(m_index);
        return QRect(m_control->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invisible = true;
            return s;
        }
        s.selectable = true;
        s.selected = m_index == m_control->currentIndex();
        s.focusable = m_control->focusPolicy() != Qt::NoFocus;
        // Where the platform's bridge reads a tab's selection from its focus, the selected tab
        // is focused wherever the keyboard is.
        s.focused = s.selected && (tabHasFocus(m_control) || tabFocusMeansSelected());
        s.disabled = !m_control->isEnabled();
        s.invisible = !m_control->isVisible();
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface
            ? static_cast<QAccessibleActionInterface *>(this)
            : nullptr;
    }
    QStringList actionNames() const override { return { pressAction() }; }
    void doAction(const QString &action) override
    {
        if (action == pressAction() && isValid())
            m_control->setCurrentIndex(m_index);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QWidget *shownPage() const
    {
        return isValid() && m_index == m_control->currentIndex() ? m_control->page(m_index)
                                                                 : nullptr;
    }

    QPointer<PageControl> m_control;
    int m_index;
};

void tellPageAdded(PageControl *control, QAccessibleInterface *list, int index);
void tellCurrentChanged(PageControl *control, int previous, int current);

// The tabs, in their order (not the order of the rows shown); the page shown is the selected
// tab's child. Made, it follows the control: the events of a new page, of a change of page and
// of the focus coming to the tabs are told from the control's signals.
class PageTabListAccessible : public QAccessibleWidget
{
public:
    explicit PageTabListAccessible(PageControl *control)
        : QAccessibleWidget(control, QAccessible::PageTabList)
        , m_shown(control->currentIndex())
    {
        QObject::connect(control, &PageControl::pageAdded, &m_receiver,
            [this](int index) { tellPageAdded(this->control(), this, index); });
        QObject::connect(control, &PageControl::currentChanged, &m_receiver, [this](int index) {
            const int previous = m_shown;
            m_shown = index;
            tellCurrentChanged(this->control(), previous, index);
        });
        // The focus comes to the list as a whole; Qt tells of it, as of any widget's.
        QObject::connect(control, &PageControl::tabsFocused, &m_receiver,
            [this] { this->control()->setProperty(kTabHasFocus, false); });
    }
    ~PageTabListAccessible() override
    {
        for (const QAccessible::Id id : std::as_const(m_tabs))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return control()->count(); }
    QAccessibleInterface *child(int index) const override
    {
        return index >= 0 && index < control()->count() ? tab(index) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (const auto *t = dynamic_cast<const PageTabAccessible *>(child))
            return t->control() == control() && t->isValid() ? t->index() : -1;
        return -1;
    }
    // A point on the page shown lies in its tab, which holds the page.
    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QPoint point = control()->mapFromGlobal(QPoint(x, y));
        for (int i = 0; i < control()->count(); ++i)
            if (control()->tabRect(i).contains(point))
                return tab(i);
        if (control()->currentPage() && control()->pageArea().contains(point))
            return tab(control()->currentIndex());
        return nullptr;
    }
    // With the focus on the tabs, the selected tab is the one focused.
    QAccessibleInterface *focusChild() const override
    {
        if (tabHasFocus(control()))
            return child(control()->currentIndex());
        return QAccessibleWidget::focusChild();
    }
    // Focused itself until the focus lies on a tab.
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.focused = control()->hasFocus() && !tabHasFocus(control());
        return s;
    }

private:
    PageControl *control() const { return static_cast<PageControl *>(widget()); }

    QAccessibleInterface *tab(int index) const
    {
        if (const QAccessible::Id id = m_tabs.value(index))
            return QAccessible::accessibleInterface(id);
        auto *tab = new PageTabAccessible(control(), index);
        m_tabs.insert(index, QAccessible::registerAccessibleInterface(tab));
        return tab;
    }

    mutable QHash<int, QAccessible::Id> m_tabs;
    int m_shown; // the page shown when the control last told of a change
    QObject m_receiver; // the connections to the control end with the interface
};

// A page: the child of its tab, with its children as Qt lists them less those marked to be left
// out (a caption's small "2" or "g", already heard in the names of the caption and its field).
// Hit testing goes through the same list, so a point on a mark finds the caption under it. A
// plain widget that lies in no control is Qt's plain widget.
class PageAccessible : public QAccessibleWidget
{
public:
    explicit PageAccessible(QWidget *page)
        : QAccessibleWidget(page)
    { }

    // The page's tab.
    QAccessibleInterface *parent() const override
    {
        if (PageControl *control = controlOfPage(widget())) {
            QAccessibleInterface *list = QAccessible::queryAccessibleInterface(control);
            for (int i = 0; list && i < control->count(); ++i)
                if (control->page(i) == widget())
                    return list->child(i);
            return list;
        }
        return QAccessibleWidget::parent();
    }
    int childCount() const override
    {
        return controlOfPage(widget()) ? int(heardChildren().size())
                                       : QAccessibleWidget::childCount();
    }
    QAccessibleInterface *child(int index) const override
    {
        if (!controlOfPage(widget()))
            return QAccessibleWidget::child(index);
        const QList<QAccessibleInterface *> children = heardChildren();
        return index >= 0 && index < children.size() ? children.at(index) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!controlOfPage(widget()))
            return QAccessibleWidget::indexOfChild(child);
        const QList<QAccessibleInterface *> children = heardChildren();
        const auto found = std::find(children.begin(), children.end(), child);
        return found == children.end() ? -1 : int(found - children.begin());
    }

private:
    QList<QAccessibleInterface *> heardChildren() const
    {
        QList<QAccessibleInterface *> children;
        const int all = QAccessibleWidget::childCount();
        children.reserve(all);
        for (int i = 0; i < all; ++i) {
            QAccessibleInterface *c = QAccessibleWidget::child(i);
            // A widget under a heading is the heading's child.
            if (c && !PageControl::isLeftOutOfAccessibleTree(c->object())
                && !groupHeading(c->object()))
                children.append(c);
        }
        return children;
    }
};

// Events about the widgets of a hidden page are held back. A screen reader that hears of a widget
// looks at it, and keeps what it saw: a widget named while its page is hidden (every page but
// the first is built that way) would be kept as not visible for good, since Qt tells of a page
// shown only that its widgets are now showing. Held back, the reader first meets the widgets
// when their page is shown, visible. Showing and hiding pass, and so does whatever concerns
// the page itself; the names and descriptions held back are told once the page is shown.
QList<QPointer<QObject>> &heldBack()
{
    static QList<QPointer<QObject>> objects;
    return objects;
}

bool onHiddenPage(const QObject *object)
{
    if (!object || !object->isWidgetType())
        return false;
    for (const QWidget *w = static_cast<const QWidget *>(object)->parentWidget(); w;
         w = w->parentWidget()) {
        if (controlOfPage(w))
            return !w->isVisible();
    }
    return false;
}

// The handler that was installed when the holding back was; null for the platform's bridge.
QAccessible::UpdateHandler &passOnTo()
{
    static QAccessible::UpdateHandler next = nullptr;
    return next;
}

} // namespace

void holdBackHiddenPages(QAccessibleEvent *event)
{
    // Without a screen reader, events go nowhere.
    if (!QAccessible::isActive())
        return;
    const QAccessible::Event type = event->type();
    if (isActivationTold(event))
        return;
    // A line edit lets go of its selection when the focus leaves it, and says so; by then the
    // focus is on the next field, and a screen reader would say "text unselected" over its name.
    // Of a field without the focus, a selection that changes goes unheard.
    if (type == QAccessible::TextSelectionChanged) {
        const auto *edit = qobject_cast<const QLineEdit *>(event->object());
        if (edit && !edit->hasFocus() && !edit->hasSelectedText())
            return;
    }
    if (type != QAccessible::ObjectShow && type != QAccessible::ObjectHide
        && type != QAccessible::ObjectDestroyed && onHiddenPage(event->object())) {
        if (!heldBack().contains(event->object()))
            heldBack().append(event->object());
        return;
    }
    // On to the handler installed before this one, or without one to the platform's screen
    // reader bridge, which takes the events while no handler is set.
    if (const QAccessible::UpdateHandler next = passOnTo()) {
        next(event);
        return;
    }
    const QAccessible::UpdateHandler self = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(self);
}

void passHeldBackEventsTo(QAccessible::UpdateHandler next)
{
    passOnTo() = next;
}

namespace {

void retellHeldBack(QWidget *page)
{
    QList<QPointer<QObject>> &held = heldBack();
    for (qsizetype i = 0; i < held.size();) {
        QObject *object = held.at(i);
        if (object && onHiddenPage(object)) {
            ++i;
            continue;
        }
        held.removeAt(i);
        if (object && page->isAncestorOf(static_cast<QWidget *>(object))) {
            for (const auto type : { QAccessible::NameChanged, QAccessible::DescriptionChanged }) {
                QAccessibleEvent told(object, type);
                QAccessible::updateAccessibility(&told);
            }
        }
    }
}

} // namespace

QAccessibleInterface *pageControlInterface(PageControl *control)
{
    return new PageTabListAccessible(control);
}

QAccessibleInterface *pageInterface(QWidget *widget)
{
    return new PageAccessible(widget);
}

namespace {

// Events make Qt build the interfaces they name: without a listener, none are sent.
void tellPageAdded(PageControl *control, QAccessibleInterface *list, int index)
{
    if (!QAccessible::isActive() || index < 0 || index >= control->count())
        return;
    if (QAccessibleInterface *tab = list->child(index)) {
        QAccessibleEvent created(tab, QAccessible::ObjectCreated);
        QAccessible::updateAccessibility(&created);
    }
}

void tellCurrentChanged(PageControl *control, int previous, int current)
{
    // A page turned with the focus on the tabs puts the focus on the new tab.
    if (control->hasFocus())
        control->setProperty(kTabHasFocus, true);
    if (!QAccessible::isActive())
        return;
    if (QWidget *page = control->page(current))
        retellHeldBack(page);
    // Qt tells a change of page area itself, by the pages' being hidden and shown.
    if (previous >= 0 && previous < control->count()) {
        QAccessibleEvent deselected(control, QAccessible::SelectionRemove);
        deselected.setChild(previous);
        QAccessible::updateAccessibility(&deselected);
    }
    // As Qt's tab bar does: the focus first where the tabs have it, then the selection.
    if (control->hasFocus()) {
        QAccessibleEvent focus(control, QAccessible::Focus);
        focus.setChild(current);
        QAccessible::updateAccessibility(&focus);
    }
    QAccessibleEvent selection(control, QAccessible::Selection);
    selection.setChild(current);
    QAccessible::updateAccessibility(&selection);
}

} // namespace

} // namespace miarowid::ui
