// One interface factory for the program's widgets. Qt asks it about each class of an object in
// turn, from the most derived up, and keeps the first interface given; every match is made on the
// class's meta-object, so that a renamed class cannot drop out of it unnoticed.
#include "accessible_factory.h"

#include "accessible_group.h"
#include "context_menu_accessible.h"
#include "line_edit_accessible.h"
#include "oprog.h"
#include "page_control.h"
#include "page_control_accessible.h"
#include "status_notice.h"
#include "unit_field.h"
#include "unit_field_accessible.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

namespace miarowid::ui {

namespace {

// The meta-object of the class Qt asks about, among the object's own: `className` is that
// class's name.
const QMetaObject *classAskedAbout(const QString &className, const QObject *object)
{
    for (const QMetaObject *mo = object->metaObject(); mo; mo = mo->superClass())
        if (className == QLatin1String(mo->className()))
            return mo;
    return nullptr;
}

// A page is matched as a plain widget, once no class of its own has an interface, so that a page
// of a class Qt knows keeps Qt's; a label heads a group only where it is marked to, and is
// otherwise Qt's. A widget's context menu is parented to the widget. Every line edit, of whatever
// class, gets the program's interface, whose text queries all return: Qt's own never returns from
// some of them.
QAccessibleInterface *interfaceFor(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    const QMetaObject *asked = classAskedAbout(className, object);
    if (asked == &UnitField::staticMetaObject)
        return unitFieldInterface(static_cast<UnitField *>(widget));
    if (asked == &QLineEdit::staticMetaObject)
        return lineEditInterface(static_cast<QLineEdit *>(widget));
    if (asked == &PageControl::staticMetaObject)
        return pageControlInterface(static_cast<PageControl *>(widget));
    if (asked == &TOForm::staticMetaObject)
        return aboutInterface(static_cast<TOForm *>(widget));
    if (asked == &StatusNotice::staticMetaObject)
        return StatusNotice::accessibleInterface(static_cast<StatusNotice *>(widget));
    if (asked == &QMenu::staticMetaObject)
        return contextMenuInterface(static_cast<QMenu *>(widget));
    if (asked == &QLabel::staticMetaObject)
        return headingInterface(static_cast<QLabel *>(widget));
    if (asked == &QWidget::staticMetaObject)
        return pageInterface(widget);
    return nullptr;
}

} // namespace

void installAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(&interfaceFor);
        passHeldBackEventsTo(QAccessible::installUpdateHandler(&holdBackHiddenPages));
        return true;
    }();
    (void)installed;
}

} // namespace miarowid::ui
