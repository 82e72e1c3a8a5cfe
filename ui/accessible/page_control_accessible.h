// What assistive technology sees of the multi-line page control: a page tab list whose children
// are its tabs, each with a press action, and the page shown; and the events that announce a
// change of page. The control paints its tabs itself, so without this they would be invisible.
// The control knows nothing of this: the tab list's interface follows the control's signals.
#pragma once

#include <QAccessible>

class QWidget;

namespace miarowid::ui {
class PageControl;

// The interfaces of the control and of a plain widget, for the program's one interface factory
// (accessible_factory). A plain widget's interface is that of a page while the widget lies in a
// control, so that a page named before it joined its control is a page once it has.
QAccessibleInterface *pageControlInterface(PageControl *control);
QAccessibleInterface *pageInterface(QWidget *widget);

// The update handler that holds back what the widgets of a hidden page would tell a screen reader
// until the page is shown, leaves untold the selection a field lets go of as the focus leaves it
// and a window's activation told already (focus_events.h), and passes every other event on to
// `next` (with none, to the platform's screen reader bridge).
void holdBackHiddenPages(QAccessibleEvent *event);
void passHeldBackEventsTo(QAccessible::UpdateHandler next);

} // namespace miarowid::ui
