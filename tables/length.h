// Length: 28 units from the metre to the light-year, on the first page. Base unit: the metre.
// Included by pages.cpp alone, which checks the whole model.
#pragma once

#include "page_parts.h"

#include <array>

namespace miarowid::tables {

namespace length_table {

using namespace units;

constexpr std::array kRows = {
    baseRow("metr", "metr [m] :", { 8, 0 }, { 8, 16 }),
    unitRow("kilometr", "kilometr [km] :", { 136, 0 }, { 136, 16 }, ratio(1000)),
    unitRow("centymetr", "centymetr [cm] :", { 264, 0 }, { 264, 16 }, ratio(1, 100)),
    unitRow("milimetr", "milimetr [mm] :", { 392, 0 }, { 392, 16 }, ratio(1, 1000)),
    unitRow("milaangielska", "mila angielska [M] :", { 8, 40 }, { 8, 56 }, kMile),
    unitRow("jard", "yard (jard) [yd] :", { 136, 40 }, { 136, 56 }, kYard),
    unitRow("stopa", "foot (stopa) [ft] :", { 264, 40 }, { 264, 56 }, kFoot),
    unitRow("cal", "inch (cal) [in] :", { 392, 40 }, { 392, 56 }, kInch),
    unitRow("linia", "line (linia) [li] :", { 8, 80 }, { 8, 96 }, kInch / 10),
    unitRow("sazen", "fathom (sążeń) [fm] :", { 136, 80 }, { 136, 96 }, 6 * kFoot),
    unitRow("pret", "rod (pręt) [rod] :", { 264, 80 }, { 264, 96 }, ratio(11, 2) * kYard),
    unitRow("staje", "furlong (staje) [fur] :", { 392, 80 }, { 392, 96 }, 220 * kYard),
    unitRow("angstrem", "angstrem [A] :", { 7, 120 }, { 8, 136 }, ratio(1, 10000000000)),
    // four ciceros
    unitRow("kwadratwp", "kwadrat w poligrafii :", { 136, 121 }, { 136, 136 }, 4 * kCicero),
    unitRow("cycero", "cycero (w poligrafii) :", { 264, 121 }, { 264, 136 }, kCicero),
    // the printers' point, a twelfth of a cicero
    unitRow("punkty", "punkty (w poligrafii) :", { 392, 121 }, { 392, 136 }, kCicero / 12),
    unitRow("milamorska", "mila morska :", { 8, 161 }, { 8, 176 }, kNauticalMile),
    // a tenth of a nautical mile
    unitRow("kable", "kable :", { 136, 161 }, { 136, 176 }, kNauticalMile / 10),
    unitRow("milapolska", "mila polska :", { 264, 161 }, { 264, 176 }, ratio(8534)),
    // an eighth of the Polish mile
    unitRow("stajep", "staje :", { 392, 161 }, { 392, 176 }, ratio(8534, 8)),
    unitRow("pretp", "pręt :", { 8, 201 }, { 8, 216 }, kPret),
    // a fifteenth of a pręt
    unitRow("stopap", "stopa :", { 136, 202 }, { 136, 216 }, kStopa),
    unitRow("sazenp", "sążeń :", { 264, 201 }, { 264, 216 }, 6 * kStopa),
    unitRow("lokiec", "łokieć :", { 392, 201 }, { 392, 216 }, 2 * kStopa),
    unitRow("wiorsta", "wiorsta rosyjska :", { 8, 241 }, { 8, 256 }, 1500 * kArshin),
    unitRow("arszyn", "arszyn :", { 136, 241 }, { 136, 256 }, kArshin),
    unitRow("wierszkom", "wierszkom :", { 264, 241 }, { 264, 256 }, kArshin / 16),
    // the IAU light-year
    unitRow("rokswietlny", "rok świetlny :", { 392, 241 }, { 392, 256 }, ratio(9460730472580800)),
};

} // namespace length_table

constexpr QuantityGroup length { .name = "length",
    .baseName = "FLength",
    .precision = 10,
    .lowerBound = 0.0,
    .rows = length_table::kRows,
    .zeroRow = -1,
    .place = 1 };

} // namespace miarowid::tables
