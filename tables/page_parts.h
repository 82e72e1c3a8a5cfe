// What the table files share: the row of a unit written as its exact definition. Internal to the
// tables library.
#pragma once

#include "definitions.h"
#include "exact.h"
#include "tables.h"

#include <string_view>

namespace miarowid::tables {

// A row of a unit defined exactly in its group's base unit, every slot named: `size` is the
// unit's size in that unit, of which toBase is the double nearest to it and fromBase the double
// nearest to its reciprocal. Rows of any other kind (the base row, a factor typed as a double, an
// affine or a two-factor row) are written as a UnitRow itself.
struct DefinedRow
{
    std::string_view field = {};
    std::string_view caption = {};
    std::string_view hint = {};
    Point labelAt = {};
    Point fieldAt = {};
    int width = 121;
    Exact size = {};
    std::string_view labelName = {};
};

constexpr UnitRow unitRow(const DefinedRow &r)
{
    return UnitRow { .field = r.field,
        .caption = r.caption,
        .hint = r.hint,
        .labelAt = r.labelAt,
        .fieldAt = r.fieldAt,
        .width = r.width,
        .toBase = nearest(r.size),
        .fromBase = nearest(reciprocal(r.size)),
        .labelName = r.labelName,
        .sizeNum = r.size.num,
        .sizeDen = r.size.den };
}

} // namespace miarowid::tables
