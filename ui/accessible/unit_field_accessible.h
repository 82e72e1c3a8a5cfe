// What assistive technology sees of a unit field: the program's line edit interface
// (line_edit_accessible), placed in the group of the heading the field stands under.
#pragma once

class QAccessibleInterface;

namespace miarowid::ui {
class UnitField;

// The field's accessible interface, for the program's one interface factory (accessible_factory);
// the field itself need not know its interface.
QAccessibleInterface *unitFieldInterface(UnitField *field);

} // namespace miarowid::ui
