// What assistive technology sees of a unit field: an editable text whose value is read whole.
// Qt's line edit interface reports an empty attribute run at every offset, which makes a screen
// reader speak one character less than the field holds, and some of its boundary queries at the
// end of the text never return; this interface answers every query over the whole text.
#pragma once

class QAccessibleInterface;
class UnitField;

namespace miarowid::ui {

// The field's accessible interface, for the program's one interface factory (accessible_factory);
// the field itself need not know its interface.
QAccessibleInterface *unitFieldInterface(UnitField *field);

} // namespace miarowid::ui
