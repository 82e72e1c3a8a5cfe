// Area: 13 units, metric, English and old Polish (morga, włóka). Base unit: the square metre.
// The exponents of the captions are small labels of their own, laid over a gap in the caption.
// Included by pages.cpp alone, which checks the whole model.
#pragma once

#include "page_parts.h"

#include <array>

namespace miarowid::tables {

namespace area_table {

using namespace units;

constexpr std::array kRows = {
    baseRow("metr2", "metr kw. [m  ] :", { 9, 24 }, { 9, 40 }),
    unitRow("kilometr2", "kilometr kw. [km  ] :", { 137, 24 }, { 137, 40 }, ratio(1000000)),
    unitRow("centymetr2", "centymetr kw. [cm  ] :", { 265, 24 }, { 265, 40 }, ratio(1, 10000)),
    unitRow("milimetr2", "milimetr kw. [mm  ] :", { 393, 24 }, { 393, 40 }, ratio(1, 1000000)),
    unitRow("mila2", "square mile(mila  )[sq.M.]:", { 9, 80 }, { 9, 96 }, kSquareMile),
    unitRow("jard2", "square yard(jard  )[sq.yd.]:", { 137, 80 }, { 137, 96 }, kSquareYard),
    unitRow("stopa2", "square foot(stopa  )[sq.ft.]:", { 265, 80 }, { 265, 96 }, kSquareFoot),
    // square centimetres per square inch, then square metres per square centimetre
    twoFactorRow("cal2", "square inch(cal  )[sq.in.]:", { 393, 80 }, { 393, 96 },
        exactly(64516, 10000), exactly(1, 10000), nearest(reciprocal(kSquareInch))),
    unitRow("hektar", "hektar [ha] :", { 9, 136 }, { 9, 152 }, ratio(10000)),
    unitRow("ar", "ar [a] :", { 137, 136 }, { 137, 152 }, ratio(100)),
    // 300 square pręty
    unitRow("morga", "morga polska :", { 265, 136 }, { 265, 152 }, 300 * kSquarePret),
    // 30 morgi
    unitRow("wloka", "włóka :", { 393, 136 }, { 393, 152 }, 9000 * kSquarePret),
    unitRow("akr", "acre (akr) [ac.] :", { 9, 192 }, { 9, 208 }, 4840 * kSquareYard),
};

constexpr std::array kDecorations = {
    superscript("Label55", "2", "metr2", -2),
    superscript("Label52", "2", "kilometr2", -2),
    superscript("Label53", "2", "centymetr2", -2),
    superscript("Label54", "2", "milimetr2", -2),
    superscript("Label56", "2", "mila2", -1),
    superscript("Label57", "2", "jard2", -2),
    superscript("Label59", "2", "stopa2", -1),
    superscript("Label58", "2", "cal2", -1),
};

} // namespace area_table

constexpr QuantityGroup area { .name = "area",
    .baseName = "FArea",
    .precision = 10,
    .lowerBound = 0.0,
    .rows = area_table::kRows,
    .zeroRow = -1,
    .place = 2 };

} // namespace miarowid::tables
