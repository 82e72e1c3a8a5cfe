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
constexpr std::array kRows = {
    UnitRow { .field = "TempC",
        .caption = "Skala Celsjusza [C]",
        .labelAt = { 92, 54 },
        .fieldAt = { 90, 71 },
        .base = true },
    UnitRow { .field = "TempK",
        .caption = "Skala Kelvina [K]",
        .labelAt = { 300, 54 },
        .fieldAt = { 298, 71 },
        .toBase = 1,
        .fromBase = 1,
        .toOffset = 273.15,
        .fromOffset = 273.15 },
    // a Reaumur degree is 5/4 of a Celsius degree
    unitRow({ .field = "TempR",
        .caption = "Skala Reaumura [R]",
        .labelAt = { 300, 147 },
        .fieldAt = { 298, 164 },
        .size = ratio(5, 4) }),
    // a Fahrenheit degree is 5/9 of a Celsius degree, from 32 degrees
    UnitRow { .field = "TempF",
        .caption = "Skala Fahrenheita [F]",
        .labelAt = { 91, 147 },
        .fieldAt = { 89, 164 },
        .toBase = exactly(5, 9),
        .fromBase = exactly(9, 5),
        .toOffset = 32,
        .fromOffset = 32 },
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
