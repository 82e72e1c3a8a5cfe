// What Qt's UI Automation bridge on Windows makes of the program's accessible interfaces where it
// reads them otherwise than they mean, and what they give it instead. Each answer differs only
// where that bridge asks (the "windows" platform); every other platform's bridge, and the
// offscreen platform of the widget tests, get the interfaces' own answers.
#pragma once

namespace miarowid::ui {

// Whether a tab's focused state must follow its selection for the bridge to report the tab
// selected. The bridge reads a tab's selection from its focused state (the tab's
// SelectionItem.IsSelected and its tab list's Selection), as Qt's own tab bar marks its current
// tab focused wherever the keyboard is; the program's tabs are focused only while the keyboard is
// on them, so through the bridge no tab would be selected at start-up, nor once the keyboard has
// left the tabs. Qt 6.4 reads it so, and so does every later Qt 6 to date for a tab list that
// offers no selection interface, as this one does not.
bool tabFocusMeansSelected();

// The offset a line edit gives for a point, as the bridge is to have it. The bridge's
// RangeFromPoint gives no range for the offset at the end of the text, a point past the text or
// on the right half of its last character: Qt 6.4 answers success with no range, later Qt 6 to
// date an error, where UI Automation wants the nearest empty range and never none. The offset
// before the last character gives a range that reads as the same character, word and line. An
// empty text has no range to give.
int offsetAtPointForBridge(int offset, int characterCount);

// Whether a line edit's press puts the keyboard in it, as a click does. The bridge offers Invoke
// on every element with any action and presses it when invoked; a line edit has no press, so a
// reader's activation of a field would do nothing and say it succeeded (Qt 6.4, and every later
// Qt 6 to date). A line edit is activated by clicking into it, so its press does that.
bool pressFocusesLineEdit();

} // namespace miarowid::ui
