// Pressure: nine units from the pascal to the pound per square inch. Base unit: the pascal.
// Included by pages.cpp alone, which checks the whole model.
#pragma once

#include "page_parts.h"

#include <array>

namespace miarowid::tables {

namespace pressure_table {

using namespace units;

constexpr std::array kRows = {
    UnitRow { .field = "paskal",
        .caption = "Pa :",
        .hint = "( paskal, Pa = N / m^2 )",
        .labelAt = { 42, 46 },
        .fieldAt = { 42, 61 },
        .base = true },
    unitRow({ .field = "hpaskal",
        .caption = "hPa :",
        .labelAt = { 202, 46 },
        .fieldAt = { 202, 61 },
        .size = ratio(100) }),
    unitRow({ .field = "mpaskal",
        .caption = "MPa :",
        .labelAt = { 354, 46 },
        .fieldAt = { 354, 61 },
        .size = ratio(1000000) }),
    // one kilogram-force on a square centimetre
    unitRow({ .field = "at",
        .caption = "at :",
        .hint = "atmosfera techniczna (1at=1kG/cm/cm) - odpowiada ciśnieniu 10 m sł. wody",
        .labelAt = { 42, 105 },
        .fieldAt = { 42, 120 },
        .size = 10000 * kKilogramForce }),
    unitRow({ .field = "atm",
        .caption = "atm :",
        .hint = "atmofera fizyczna - odpowiada ciśnieniu 760 mm sł. rtęci",
        .labelAt = { 202, 105 },
        .fieldAt = { 202, 120 },
        .size = ratio(101325) }),
    unitRow({ .field = "bar",
        .caption = "bar :",
        .labelAt = { 354, 105 },
        .fieldAt = { 354, 120 },
        .size = ratio(100000) }),
    // a metre of water of 1000 kg/m^3 under standard gravity
    unitRow({ .field = "mh2o",
        .caption = "metry sł. wody (mH  O) :",
        .labelAt = { 42, 164 },
        .fieldAt = { 42, 179 },
        .size = 1000 * kStandardGravity }),
    // the torr, 101325/760 Pa
    unitRow({ .field = "mmhg",
        .caption = "milimetry sł. rtęci (mmHg) :",
        .hint = "1 mmHg = 1 tor",
        .labelAt = { 202, 164 },
        .fieldAt = { 202, 179 },
        .size = ratio(101325, 760) }),
    // one pound-force on a square inch
    unitRow({ .field = "funtnacal2",
        .caption = "lbs./sq.in. (funt/cal  ) :",
        .labelAt = { 354, 164 },
        .fieldAt = { 354, 179 },
        .size = kPoundForce / kSquareInch }),
};

constexpr std::array kDecorations = {
    Decoration { .kind = DecorationKind::Subscript,
        .name = "Label117",
        .text = "2",
        .ofField = "mh2o",
        .top = 4 },
    Decoration { .kind = DecorationKind::Superscript,
        .name = "Label118",
        .text = "2",
        .ofField = "funtnacal2",
        .top = -1 },
};

} // namespace pressure_table

constexpr QuantityGroup pressure {
    .name = "pressure", .baseName = "FPressure", .rows = pressure_table::kRows, .place = 7
};

} // namespace miarowid::tables
