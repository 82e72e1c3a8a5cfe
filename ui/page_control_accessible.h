// What assistive technology sees of the multi-line page control: a page tab list whose children
// are its tabs, each with a press action, and the page shown; and the events that announce a
// change of page. The control paints its tabs itself, so without this they would be invisible.
#pragma once

#include <QAccessible>

class PageControl;
class QWidget;

namespace miarowid::ui {

// The interfaces of the control and of a page, for the program's one interface factory
// (accessible_factory); a widget that is no control's page gets none.
QAccessibleInterface *pageControlInterface(PageControl *control);
QAccessibleInterface *pageInterface(QWidget *widget);

// The update handler that holds back what the widgets of a hidden page would tell a screen reader
// until the page is shown, leaves untold the selection a field lets go of as the focus leaves it,
// and passes every other event on to `next` (with none, to the platform's screen reader bridge).
void holdBackHiddenPages(QAccessibleEvent *event);
void passHeldBackEventsTo(QAccessible::UpdateHandler next);

// The control has a new page at `index`: a page made before it joined the control gets its
// interface afresh, and a listening screen reader learns of the new tab.
void notifyPageAdded(PageControl *control, int index);

// The control now shows page `current` instead of `previous` (-1 for none): the old tab loses its
// selection, the new one is selected, and focused where the tabs have the focus.
void notifyCurrentChanged(PageControl *control, int previous, int current);

// The tabs got the focus. It lies on the tab list as a whole, which Qt announces, so that a screen
// reader says the list's name and the page shown; a change of page moves it to the new tab.
void notifyFocusEntered(PageControl *control);

} // namespace miarowid::ui
