// The plain data of one unit: its field, its conversion constants and its place on the page.
// Rows are constexpr tables; nothing here is computed at run time.
#pragma once

#include <cstdint>
#include <string_view>

namespace miarowid {

struct Point
{
    int x = 0;
    int y = 0;
};

struct UnitRow
{
    std::string_view field = {}; // object name of the unit field, e.g. "metr"
    std::string_view caption = {}; // label caption, UTF-8
    std::string_view hint = {}; // label tooltip; empty when the row has none
    Point labelAt = {};
    Point fieldAt = {};
    int width = 121;
    bool base = false; // the group's base unit: stored and shown without a factor
    double toBase = 1.0; // base = ((typed - toOffset) * toBase) * toBase2
    // The second factor of a two-factor row, 1 otherwise. Only cal2 (the square inch) has one: its
    // value is taken to square centimetres first, then to square metres (tables/area.h).
    double toBase2 = 1.0;
    double fromBase = 1.0; // shown = base * fromBase + fromOffset
    double toOffset = 0.0; // affine scales only (temperature)
    double fromOffset = 0.0;
    std::string_view labelName = {}; // object name of the row's label where it has a known one
    // The unit's size in the base unit as the exact rational its factors were rounded from, in
    // lowest terms; 0/0 where the row is written as doubles (a base row is 1/1 by itself).
    std::uint64_t sizeNum = 0;
    std::uint64_t sizeDen = 0;
};

} // namespace miarowid
