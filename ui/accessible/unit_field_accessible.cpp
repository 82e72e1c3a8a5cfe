// The unit field's accessible interface: the line edit's, lying in its heading's group where it
// has one, with its characters measured by the field itself, once for the whole text.
#include "unit_field_accessible.h"

#include "accessible_group.h"
#include "line_edit_accessible.h"
#include "unit_field.h"

#include <QAccessible>

namespace miarowid::ui {

namespace {

class UnitFieldAccessible : public LineEditAccessible
{
public:
    explicit UnitFieldAccessible(UnitField *field)
        : LineEditAccessible(field)
    { }

    // A field under a heading lies in the heading's group.
    QAccessibleInterface *parent() const override
    {
        if (QWidget *heading = groupHeading(field()))
            return QAccessible::queryAccessibleInterface(heading);
        return LineEditAccessible::parent();
    }

    QRect characterRect(int offset) const override
    {
        const QRect r = field()->characterRect(offset);
        return r.isValid() ? QRect(field()->mapToGlobal(r.topLeft()), r.size()) : QRect();
    }

private:
    UnitField *field() const { return static_cast<UnitField *>(lineEdit()); }
};

} // namespace

QAccessibleInterface *unitFieldInterface(UnitField *field)
{
    return new UnitFieldAccessible(field);
}

} // namespace miarowid::ui
