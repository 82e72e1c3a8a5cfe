// What assistive technology sees of a widget's context menu: a popup menu whose parent is the
// widget it was opened for, as a native toolkit parents a menu to the widget it is attached to.
// Qt's own menu interface gives a popup that is no submenu the application for its parent, with no
// window between: a screen reader that speaks the context of a new focus from the ancestors it
// does not share with the old then takes the frame for new context as the menu closes and the
// focus goes back to the widget, and says the window's name before the widget's. This interface
// and its items' stand in for Qt's for such a menu and say what Qt's say otherwise. It serves
// Qt 6.4 (Debian 12) and Qt 6.8 (Debian 13), which both have the fault (ui_atspi_menus shows it).
#pragma once

class QAccessibleInterface;
class QMenu;

namespace miarowid::ui {

// The interface of a menu opened for a widget, for the program's one interface factory: nothing
// for a menu of a menu bar or a submenu, whose parent Qt gives rightly.
QAccessibleInterface *contextMenuInterface(QMenu *menu);

} // namespace miarowid::ui
