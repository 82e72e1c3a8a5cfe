// A paste that never holds the window on a clipboard owner that does not answer, and never lets
// what the user types next overtake it. Qt reads another X11 client's clipboard synchronously,
// waiting up to five seconds for each answer it needs; an owner that is stopped (a frozen program)
// would hold the window that long.
#pragma once

class QLineEdit;
class QMenu;
class QString;

namespace miarowid::ui {

// Under X11, a paste in a line edit (Ctrl+V, Shift+Insert, Ctrl+Shift+Insert, a middle click,
// the context menu's "Paste") reads the owner's text on the side, on an X connection of the
// program's own, and inserts it as Qt's paste does (insertAsPasted()); meanwhile the window goes
// on. What reaches that line edit while the paste waits (keys, clicks, a second paste) is held
// and handed on after it, in the order it came. An owner silent for five seconds, at any step,
// drops the paste with a beep; the focus leaving the line edit drops it without one. Either way
// what was held goes on to where it was going. The program's own clipboard pastes as Qt does, and
// so does every platform but X11. Installed once on the application, however often it is called.
void pasteWithoutWaiting();

// The standard context menu of a line edit, Qt's items with Qt's names and texts, opened without
// reading the clipboard: under X11 its "Paste" starts enabled and is disabled once the owner
// answers that it has no text, and it pastes the way the paste key does. Elsewhere, Qt's own menu.
QMenu *createEditMenu(QLineEdit *edit);

// Puts `text` where Qt's paste puts it: over the selection, in one undo step of its own, through
// the line edit's validator and length limit. An empty text removes the selection only.
void insertAsPasted(QLineEdit *edit, const QString &text);

} // namespace miarowid::ui
