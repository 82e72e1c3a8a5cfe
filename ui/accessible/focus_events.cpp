// The focus around a popup, as a screen reader hears it: the activations told only as the
// application's active window changes, and the object of the last focus event told.
#include "focus_events.h"

#include <QAccessible>
#include <QPointer>
#include <QWidget>

namespace miarowid::ui {

namespace {

QPointer<QObject> &lastFocusTold()
{
    static QPointer<QObject> object;
    return object;
}

} // namespace

bool isActivationTold(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::Focus) {
        lastFocusTold() = event->object();
        return false;
    }
    if (event->type() != QAccessible::StateChanged)
        return false;
    // What the bridge reads of such an event: an activation, where no check state changed.
    const QAccessible::State changed
        = static_cast<QAccessibleStateChangeEvent *>(event)->changedStates();
    if (!changed.active || changed.checked)
        return false;
    QAccessibleInterface *iface = event->accessibleInterface();
    return iface && iface->role() == QAccessible::Window;
}

void tellFocusGivenBack(QWidget *widget)
{
    if (!widget || !widget->hasFocus() || lastFocusTold() == widget)
        return;
    QAccessibleEvent focus(widget, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

} // namespace miarowid::ui
