// Which tab Qt's UI Automation bridge reports selected. The bridge on Windows reads a tab's
// selection from its focused state, not its selected one (both the tab's SelectionItem.IsSelected
// and its tab list's Selection), as Qt's own tab bar marks its current tab focused wherever the
// keyboard is. The program's tabs are focused only while the keyboard is on them, which is what a
// reader on the accessibility bus is told; through the bridge, no tab would be selected at
// start-up, nor ever once the keyboard has left the tabs.
#pragma once

namespace miarowid::ui {

// Whether a tab's focused state must follow its selection for the platform's screen reader bridge
// to report the tab selected: true where the bridge is Qt's UI Automation bridge on Windows. That
// bridge reads the focus in Qt 6.4 and, for a tab list that offers no selection interface (this
// one does not), in every later Qt 6 to date; there is no Qt version for which it is not needed.
// False on every other platform, whose bridge reads the selected state.
bool tabFocusMeansSelected();

} // namespace miarowid::ui
