// What the table files share with the page list: each page's decorations, and the helpers that
// spell them. Internal to the tables library.
#pragma once

#include "tables.h"

#include <span>
#include <string_view>

namespace miarowid::tables {

// A small "2", "3" or "g" in the gap that the caption of `ofField` leaves for it.
constexpr Decoration superscript(std::string_view name, std::string_view text, Point at,
    std::string_view ofField, bool opaque = false)
{
    return Decoration { DecorationKind::Superscript, name, text, at, 0, 0, ofField, opaque };
}

constexpr Decoration subscript(std::string_view name, std::string_view text, Point at,
    std::string_view ofField, bool opaque = false)
{
    return Decoration { DecorationKind::Subscript, name, text, at, 0, 0, ofField, opaque };
}

// Bold text in the window font, sized to its text.
constexpr Decoration heading(std::string_view name, std::string_view text, Point at)
{
    return Decoration { DecorationKind::Heading, name, text, at, 0, 0, {}, false };
}

// A lowered box used as a separator line.
constexpr Decoration bevel(std::string_view name, Point at, int width, int height)
{
    return Decoration { DecorationKind::Bevel, name, {}, at, width, height, {}, false };
}

extern const std::span<const Decoration> areaDecorations;
extern const std::span<const Decoration> volumeDecorations;
extern const std::span<const Decoration> angleDecorations;
extern const std::span<const Decoration> pressureDecorations;
extern const std::span<const Decoration> forceWorkPowerDecorations;

} // namespace miarowid::tables
