// Temperature: Celsius, Kelvin, Reaumur and Fahrenheit. The scales are affine, so a row carries an
// offset next to its factor; the floor is absolute zero and a Fahrenheit zero is shown as "0".
// Included by pages.cpp alone, which checks the whole model.
#pragma once

#include "page_parts.h"

#include <array>
#include <cstddef>

namespace miarowid::tables {

namespace temperature_table {

// base = (typed - toOffset) * toBase; shown = base * fromBase + fromOffset.
constexpr UnitRow affineRow(std::string_view field, std::string_view caption, Point labelAt,
    Point fieldAt, double toOffset, double toBase, double fromBase, double fromOffset)
{
    UnitRow r = unitRow(field, caption, labelAt, fieldAt, toBase, fromBase);
    r.toOffset = toOffset;
    r.fromOffset = fromOffset;
    return r;
}

constexpr std::array kRows = {
    baseRow("TempC", "Skala Celsjusza [C]", { 92, 54 }, { 90, 71 }),
    affineRow("TempK", "Skala Kelvina [K]", { 300, 54 }, { 298, 71 }, 273.15, 1, 1, 273.15),
    // a Reaumur degree is 5/4 of a Celsius degree
    unitRow("TempR", "Skala Reaumura [R]", { 300, 147 }, { 298, 164 }, ratio(5, 4)),
    // a Fahrenheit degree is 5/9 of a Celsius degree, from 32 degrees
    affineRow("TempF", "Skala Fahrenheita [F]", { 91, 147 }, { 89, 164 }, 32, exactly(5, 9),
        exactly(9, 5), 32),
};

constexpr std::size_t kFahrenheitRow = indexOfField(kRows, "TempF");
static_assert(kFahrenheitRow != std::string_view::npos);

} // namespace temperature_table

constexpr QuantityGroup temperature { .name = "temperature",
    .baseName = "FTemperature",
    .precision = 6,
    .lowerBound = -273.15,
    .rows = temperature_table::kRows,
    .zeroRow = static_cast<int>(temperature_table::kFahrenheitRow),
    .place = 0 };

} // namespace miarowid::tables
