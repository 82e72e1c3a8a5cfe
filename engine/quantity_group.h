// A quantity group: its rows in refresh order, its display precision and the floor of its base
// value.
#pragma once

#include "unit_row.h"

#include <cstddef>
#include <span>
#include <string_view>

namespace miarowid {

inline constexpr std::size_t kMaxRows = 28;

struct QuantityGroup
{
    std::string_view name; // "length"
    std::string_view baseName; // name of the base value, "FLength"
    int precision = 10; // significant digits of every field's text
    double lowerBound = 0.0; // a base value below this (or not >= it) is clamped to it
    std::span<const UnitRow> rows;
    // A commit in this row of a value equal to zero shows "0" in that row (Fahrenheit); -1: none.
    int zeroRow = -1;
    // Where the group stands among all groups: the order in which the window declares their base
    // values, FTemperature 0 ... FPower 11.
    int place = -1;
};

} // namespace miarowid
