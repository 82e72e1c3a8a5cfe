// The twelve quantity groups and the ten pages of the main window, as constant tables.
#pragma once

#include "quantity_group.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace miarowid::tables {

// A page's further components: small superscript and subscript labels, bold headings, bevels.
enum class DecorationKind {
    Superscript, // a small "2", "3" or "g" in the gap of a row's caption
    Subscript, // the same, below the line (the "2" of mH2O)
    Heading, // bold text in the window font
    Bevel, // a lowered separator box
};

// A mark has no position of its own: it is placed over the gap its caption leaves, `top` pixels
// below the caption's top (negative: above it). Headings and bevels stand at `at`.
struct Decoration
{
    DecorationKind kind;
    std::string_view name = {}; // object name, e.g. "Label55"
    std::string_view text = {}; // caption (empty for a bevel)
    Point at = {}; // headings and bevels, as laid out for the original font
    int width = 0; // bevels only
    int height = 0;
    std::string_view ofField = {}; // marks: the row whose caption leaves the gap
    bool opaque = false; // marks: drawn on the page colour instead of transparent
    int top = 0; // marks: the offset of the mark's top from its caption's top
};

// The client area of a page, which the rows and decorations are laid out in: the page control's
// 531 x 329 less its frame of 2 pixels a side and its two rows of tabs, as the window draws them
// in its own font. (Where a font needs taller tabs, the control grows to show every page whole.)
inline constexpr int kPageWidth = 527;
inline constexpr int kPageHeight = 279;

// A page and the groups it carries: the one list of both. groups() is derived from it.
struct Page
{
    std::string_view name; // "TabSheet1"
    std::string_view caption; // tab caption, spaces included
    std::span<const QuantityGroup *const> groups;
    std::span<const Decoration> decorations;
};

extern const QuantityGroup temperature;
extern const QuantityGroup length;
extern const QuantityGroup area;
extern const QuantityGroup volume;
extern const QuantityGroup angle;
extern const QuantityGroup time;
extern const QuantityGroup speed;
extern const QuantityGroup pressure;
extern const QuantityGroup mass;
extern const QuantityGroup force;
extern const QuantityGroup energy;
extern const QuantityGroup power;

// All twelve groups, the groups of all pages, each at its place (QuantityGroup::place): the
// declaration order of their base values (FTemperature ... FPower).
std::span<const QuantityGroup *const> groups();

// The ten pages in tab order.
std::span<const Page> pages();

// A unit's row and its group; `group` is the group's index in groups().
struct RowRef
{
    std::size_t group;
    std::size_t row;
    const QuantityGroup *quantity;
    const UnitRow *unit;
};

// The row whose field has this object name ("metr"), if there is one.
std::optional<RowRef> findRow(std::string_view fieldName);

// The page that shows the group (every group is on exactly one: the tables check it).
const Page &pageOf(const QuantityGroup &group);

// A unit with the page it is shown on.
struct UnitOnPage
{
    const Page *page;
    RowRef ref;
};

// Every unit of every page, in page order: the pages in tab order, a page's groups in order,
// each group's rows in table order.
std::span<const UnitOnPage> allUnits();

// The index of the row in `rows` whose field has this name, or npos; also at compile time.
constexpr std::size_t indexOfField(std::span<const UnitRow> rows, std::string_view field) noexcept
{
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].field == field)
            return i;
    return std::string_view::npos;
}

} // namespace miarowid::tables
