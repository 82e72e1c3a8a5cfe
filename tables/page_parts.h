// What the table files share: the helpers that spell a row from its unit's exact definition and
// the helpers that spell a page's decorations. Internal to the tables library.
#pragma once

#include "definitions.h"
#include "exact.h"
#include "tables.h"

#include <string_view>

namespace miarowid::tables {

using miarowid::unitRow;

// A row of a unit whose size in its group's base unit is `size`, exactly: toBase is the double
// nearest to it and fromBase the double nearest to its reciprocal.
constexpr UnitRow unitRow(std::string_view field, std::string_view caption, Point labelAt,
    Point fieldAt, Exact size, std::string_view hint = {}, int width = 121)
{
    return unitRow(
        field, caption, labelAt, fieldAt, nearest(size), nearest(reciprocal(size)), hint, width);
}

// A small "2", "3" or "g" in the gap that the caption of `ofField` leaves for it, `top` pixels
// below the caption's top.
constexpr Decoration superscript(std::string_view name, std::string_view text,
    std::string_view ofField, int top, bool opaque = false)
{
    return Decoration { .kind = DecorationKind::Superscript,
        .name = name,
        .text = text,
        .at = {},
        .width = 0,
        .height = 0,
        .ofField = ofField,
        .opaque = opaque,
        .top = top };
}

constexpr Decoration subscript(std::string_view name, std::string_view text,
    std::string_view ofField, int top, bool opaque = false)
{
    return Decoration { .kind = DecorationKind::Subscript,
        .name = name,
        .text = text,
        .at = {},
        .width = 0,
        .height = 0,
        .ofField = ofField,
        .opaque = opaque,
        .top = top };
}

// Bold text in the window font, sized to its text.
constexpr Decoration heading(std::string_view name, std::string_view text, Point at)
{
    return Decoration { .kind = DecorationKind::Heading,
        .name = name,
        .text = text,
        .at = at,
        .width = 0,
        .height = 0,
        .ofField = {},
        .opaque = false,
        .top = 0 };
}

// A lowered box used as a separator line.
constexpr Decoration bevel(std::string_view name, Point at, int width, int height)
{
    return Decoration { .kind = DecorationKind::Bevel,
        .name = name,
        .text = {},
        .at = at,
        .width = width,
        .height = height,
        .ofField = {},
        .opaque = false,
        .top = 0 };
}

} // namespace miarowid::tables
