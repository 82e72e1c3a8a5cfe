// A heading's group: the heading label's accessible interface becomes a grouping named by its text,
// whose children are the members, and each member names the heading as its parent (the unit
// field's interface asks groupHeading()); the page leaves the members out of its own children.
#include "accessible_group.h"

#include "spoken.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPointer>

#include <algorithm>

namespace miarowid::ui {

namespace {

const char *const kHeading = "miarowidGroupHeading";
const char *const kIsHeading = "miarowidIsGroupHeading";

QList<QWidget *> membersOf(const QWidget *heading)
{
    QList<QWidget *> members;
    if (const QWidget *parent = heading->parentWidget())
        for (QWidget *w : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (groupHeading(w) == heading)
                members.append(w);
    return members;
}

class HeadingGroupAccessible : public QAccessibleWidget
{
public:
    explicit HeadingGroupAccessible(QLabel *heading)
        : QAccessibleWidget(heading, QAccessible::Grouping)
    { }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return spoken::headingName(QAccessibleWidget::text(t), static_cast<QLabel *>(widget()));
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return int(membersOf(widget()).size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> members = membersOf(widget());
        return index >= 0 && index < members.size()
            ? QAccessible::queryAccessibleInterface(members.at(index))
            : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        const QList<QWidget *> members = membersOf(widget());
        const auto found = std::find(members.begin(), members.end(), child->object());
        return found == members.end() ? -1 : int(found - members.begin());
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (QWidget *w : membersOf(widget()))
            if (w->isVisible() && QRect(w->mapToGlobal(QPoint(0, 0)), w->size()).contains(x, y))
                return QAccessible::queryAccessibleInterface(w);
        return nullptr;
    }
    // The heading and everything it groups.
    QRect rect() const override
    {
        QRect all = QAccessibleWidget::rect();
        for (const QWidget *w : membersOf(widget()))
            all |= QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
        return all;
    }
};

} // namespace

QAccessibleInterface *headingInterface(QLabel *label)
{
    return label->property(kIsHeading).toBool() ? new HeadingGroupAccessible(label) : nullptr;
}

void groupUnderHeading(QLabel *heading, const QList<QWidget *> &members)
{
    heading->setProperty(kIsHeading, true);
    for (QWidget *member : members)
        member->setProperty(kHeading, QVariant::fromValue(static_cast<QObject *>(heading)));
    // An interface Qt made for the label before (its text was set) is a plain label's.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(heading);
    if (iface && !dynamic_cast<HeadingGroupAccessible *>(iface))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

QWidget *groupHeading(const QObject *member)
{
    if (!member)
        return nullptr;
    QObject *heading = member->property(kHeading).value<QObject *>();
    return heading && heading->isWidgetType() ? static_cast<QWidget *>(heading) : nullptr;
}

} // namespace miarowid::ui
