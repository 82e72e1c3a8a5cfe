// The keyboard kept from the hidden helper window of Qt's Windows style. Serves Qt 6.8 (Debian 13)
// under wine 10: Qt 6.8's style makes that window a top-level one, which wine activates, and with
// it goes the keyboard. Qt 6.4 (Debian 12) keeps its helper a message-only window (its style calls
// no SetParent), which nothing activates, so there it is not installed.
#pragma once

namespace miarowid::ui {

// The style opens the tree view's theme (for an item view's selected or hovered row, such as the
// find box's list) on a helper window it makes for the screen: a message-only window, made
// top-level with SetParent(helper, nullptr). wine 10 activates a window so reparented, hidden as it
// is, and the helper's window procedure (DefWindowProc) then takes the keyboard focus: every key
// after the first list drawn goes to a window no one sees, and the program no longer answers a
// key (Alt+Z included) though it runs on. Windows activates no hidden window there. A hook on the
// GUI thread refuses that helper the activation and the focus; every other window is left as it
// is. Does nothing on other systems, and on a Qt that keeps the helper message-only.
void keepKeyboardFromThemeHelper();

} // namespace miarowid::ui
