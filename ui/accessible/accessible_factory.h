// The program's accessible interfaces, in one factory: the unit field's, every other line edit's,
// the page control's and its pages', a heading's as a group, a widget's context menu's and the
// About window's; with the holding back of a hidden page's events.
#pragma once

namespace miarowid::ui {

// Installs the factory and the update handler, once however often it is called. Start-up calls
// it before the first window exists; so does anything that builds the widgets without start-up.
void installAccessibility();

} // namespace miarowid::ui
