// The page control's accessible interfaces. The tab list and its tabs are read from the control's
// current state on every call, so that pages added after the window is shown appear as they come;
// a tab's interface is kept by the list, as Qt's tab bar keeps its own, for its id to stay stable.
#include "page_control_accessible.h"

#include "accessible_group.h"

#include "page_control.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QStackedWidget>
#include <QWindow>

#include <algorithm>

namespace miarowid::ui {

namespace {

// Set while the focus on the selected tab waits to be announced.
const char *const kFocusPending = "miarowidTabFocusPending";

// A tab's caption as it is shown: a single "&" marks the access key and is not drawn.
QString shownCaption(const QString &caption)
{
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('&'))
                shown += caption.at(++i);
            continue;
        }
        shown += caption.at(i);
    }
    return shown.trimmed();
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
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? shownCaption(m_control->caption(m_index))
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
        s.focused = s.selected && m_control->hasFocus();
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
    QPointer<PageControl> m_control;
    int m_index;
};

// The tabs first, in their order (not the order of the rows shown), then the page shown.
class PageTabListAccessible : public QAccessibleWidget
{
public:
    explicit PageTabListAccessible(PageControl *control)
        : QAccessibleWidget(control, QAccessible::PageTabList)
    { }
    ~PageTabListAccessible() override
    {
        for (const QAccessible::Id id : std::as_const(m_tabs))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override
    {
        return control()->count() + (control()->currentPage() ? 1 : 0);
    }
    QAccessibleInterface *child(int index) const override
    {
        if (index >= 0 && index < control()->count())
            return tab(index);
        if (index == control()->count())
            return QAccessible::queryAccessibleInterface(control()->currentPage());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        if (const auto *t = dynamic_cast<const PageTabAccessible *>(child))
            return t->control() == control() && t->isValid() ? t->index() : -1;
        const QObject *object = child->object();
        return object && object == control()->currentPage() ? control()->count() : -1;
    }
    // With the focus on the tabs, the selected tab is the one focused.
    QAccessibleInterface *focusChild() const override
    {
        if (control()->hasFocus())
            return child(control()->currentIndex());
        return QAccessibleWidget::focusChild();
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
};

// A page: a child of the tab list, with its children as Qt lists them less those marked to be left
// out (a caption's small "2" or "g", already heard in the names of the caption and its field).
// Hit testing goes through the same list, so a point on a mark finds the caption under it.
class PageAccessible : public QAccessibleWidget
{
public:
    explicit PageAccessible(QWidget *page)
        : QAccessibleWidget(page)
    { }

    QAccessibleInterface *parent() const override
    {
        if (PageControl *control = controlOfPage(widget()))
            return QAccessible::queryAccessibleInterface(control);
        return QAccessibleWidget::parent();
    }
    int childCount() const override { return int(heardChildren().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<QAccessibleInterface *> children = heardChildren();
        return index >= 0 && index < children.size() ? children.at(index) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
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
    return controlOfPage(widget) ? new PageAccessible(widget) : nullptr;
}

void notifyPageAdded(PageControl *control, int index)
{
    // Qt asks for an object's interface as soon as the object sends its first event (a page when
    // it is named) and keeps it; one asked for before the page had a parent is Qt's plain one.
    if (QWidget *page = control->page(index)) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(page);
        if (iface && !dynamic_cast<PageAccessible *>(iface))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
    }
    // Events make Qt build the interfaces they name: without a listener, none are sent.
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(control);
    if (QAccessibleInterface *tab = list ? list->child(index) : nullptr) {
        QAccessibleEvent created(tab, QAccessible::ObjectCreated);
        QAccessible::updateAccessibility(&created);
    }
}

void notifyCurrentChanged(PageControl *control, int previous, int current)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(control);
    if (!list)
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
        // The tab that got the focus on the way here is now announced.
        control->setProperty(kFocusPending, false);
    }
    QAccessibleEvent selection(control, QAccessible::Selection);
    selection.setChild(current);
    QAccessible::updateAccessibility(&selection);
}

void notifyFocusEntered(PageControl *control)
{
    // One announcement however often the focus comes and goes before it is made, and none if a
    // change of page has made it meanwhile.
    if (!QAccessible::isActive() || control->property(kFocusPending).toBool())
        return;
    control->setProperty(kFocusPending, true);
    QMetaObject::invokeMethod(
        control,
        [control] {
            if (!control->property(kFocusPending).toBool())
                return;
            control->setProperty(kFocusPending, false);
            const int current = control->currentIndex();
            if (!control->hasFocus() || current < 0)
                return;
            QAccessibleEvent focus(control, QAccessible::Focus);
            focus.setChild(current);
            QAccessible::updateAccessibility(&focus);
        },
        Qt::QueuedConnection);
}

} // namespace miarowid::ui
