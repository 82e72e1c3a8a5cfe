// What a screen reader is told of the focus around a popup. Qt's bridge tells a window's
// activation as the application's active window changes; Qt tells it once more, as a change of
// the window's state, at every focus change of its platform window, also when a popup opens over
// it or closes and the window stays active: a screen reader hears the frame then, as if the focus
// had left. And a popup that closes hands the keyboard back to the widget that had it with a focus
// event of the widget's own, which no screen reader hears of: the reader's focus stays in the
// closed menu.
#pragma once

class QAccessibleEvent;
class QWidget;

namespace miarowid::ui {

// Whether the event is a window's activation told as a change of its state: such an event is
// dropped, the bridge telling every real one itself. Every focus event is noted on its way
// through.
bool isActivationTold(QAccessibleEvent *event);

// The widget that a popup has given the keyboard back to, told as focused where the focus last
// told was elsewhere (in the popup); nothing where it was the widget's already.
void tellFocusGivenBack(QWidget *widget);

} // namespace miarowid::ui
