// A paste that never hangs the window on a clipboard owner that does not answer. Qt reads another
// X11 client's clipboard synchronously, waiting up to five seconds for each of the three answers
// it needs; an owner that is stopped (a frozen program) holds the window that long.
#pragma once

namespace miarowid::ui {

// Under X11, a paste key (Ctrl+V, Shift+Insert) or a middle click in a line edit first asks the
// clipboard's owner, on the side, for the formats it offers, and goes on to Qt's paste only once
// the owner has answered, meanwhile returning to the event loop. So does the line edit's context
// menu, which Qt opens only after reading the clipboard, and the menu's "Paste" goes the way the
// paste key goes. An owner silent for five seconds, or the focus leaving the line edit before it
// answers, drops the paste (or the menu); one dropped for silence beeps. The program's own
// clipboard, an empty one, and other platforms paste as Qt does. Installed once on the application,
// however often it is called.
void pasteWithoutWaiting();

} // namespace miarowid::ui
