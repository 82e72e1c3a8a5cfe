// What assistive technology sees of a unit field: an editable text whose value is read whole.
// Qt's line edit interface reports an empty attribute run at every offset, which makes a screen
// reader speak one character less than the field holds, and some of its boundary queries at the
// end of the text never return; this interface answers every query over the whole text.
#pragma once

namespace miarowid::ui {

// Gives UnitField its accessible interface, once however often it is called; the page builder
// calls it before it builds the first field, so the field itself need not know its interface.
void installUnitFieldAccessibility();

} // namespace miarowid::ui
