// Pressure: nine units from the pascal to the pound per square inch. Base unit: the pascal.
// Included by pages.cpp alone, which checks the whole model.
#pragma once

#include "page_parts.h"

#include <array>

namespace miarowid::tables {

namespace pressure_table {

using namespace units;

constexpr std::array kRows = {
    baseRow("paskal", "Pa :", { 42, 46 }, { 42, 61 }, "( paskal, Pa = N / m^2 )"),
    unitRow("hpaskal", "hPa :", { 202, 46 }, { 202, 61 }, ratio(100)),
    unitRow("mpaskal", "MPa :", { 354, 46 }, { 354, 61 }, ratio(1000000)),
    // one kilogram-force on a square centimetre
    unitRow("at", "at :", { 42, 105 }, { 42, 120 }, 10000 * kKilogramForce,
        "atmosfera techniczna (1at=1kG/cm/cm) - odpowiada ciśnieniu 10 m sł. wody"),
    unitRow("atm", "atm :", { 202, 105 }, { 202, 120 }, ratio(101325),
        "atmofera fizyczna - odpowiada ciśnieniu 760 mm sł. rtęci"),
    unitRow("bar", "bar :", { 354, 105 }, { 354, 120 }, ratio(100000)),
    // a metre of water of 1000 kg/m^3 under standard gravity
    unitRow("mh2o", "metry sł. wody (mH  O) :", { 42, 164 }, { 42, 179 }, 1000 * kStandardGravity),
    // the torr, 101325/760 Pa
    unitRow("mmhg", "milimetry sł. rtęci (mmHg) :", { 202, 164 }, { 202, 179 }, ratio(101325, 760),
        "1 mmHg = 1 tor"),
    // one pound-force on a square inch
    unitRow("funtnacal2", "lbs./sq.in. (funt/cal  ) :", { 354, 164 }, { 354, 179 },
        kPoundForce / kSquareInch),
};

constexpr std::array kDecorations = {
    subscript("Label117", "2", "mh2o", 4),
    superscript("Label118", "2", "funtnacal2", -1),
};

} // namespace pressure_table

constexpr QuantityGroup pressure { .name = "pressure",
    .baseName = "FPressure",
    .precision = 10,
    .lowerBound = 0.0,
    .rows = pressure_table::kRows,
    .zeroRow = -1,
    .place = 7 };

} // namespace miarowid::tables
