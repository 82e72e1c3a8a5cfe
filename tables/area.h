// Area: 13 units, metric, English and old Polish (morga, włóka). Base unit: the square metre.
// The exponents of the captions are small labels of their own, laid over a gap in the caption.
// Included by pages.cpp alone, which checks the whole model.
#pragma once

#include "page_parts.h"

#include <array>

namespace miarowid::tables {

namespace area_table {

using namespace units;

// Each size is the number of square metres in one unit, kept as an exact ratio: a square
// centimetre is ratio(1, 10000). Only metr2 is marked as the base, and it gives no size. The
// factor for wloka is 30 morgi of 300 square pręty, so 30 * 300 = 9000, and it must change along
// with morga's. For cal2 the factors are written out by hand: 6.4516 * 0.0001 = 0.00064516 m²,
// while fromBase comes separately from kSquareInch, so the two directions must be kept in step.
// Labels stand 128 apart across and 56 down, four to a line, each field 16 below its label.
constexpr std::array kRows = {
    UnitRow { .field = "metr2",
        .caption = "metr kw. [m  ] :",
        .labelAt = { 9, 24 },
        .fieldAt = { 9, 40 },
        .base = true },
    unitRow({ .field = "kilometr2",
        .caption = "kilometr kw. [km  ] :",
        .labelAt = { 137, 24 },
        .fieldAt = { 137, 40 },
        .size = ratio(1000000) }),
    unitRow({ .field = "centymetr2",
        .caption = "centymetr kw. [cm  ] :",
        .labelAt = { 265, 24 },
        .fieldAt = { 265, 40 },
        .size = ratio(1, 10000) }),
    unitRow({ .field = "milimetr2",
        .caption = "milimetr kw. [mm  ] :",
        .labelAt = { 393, 24 },
        .fieldAt = { 393, 40 },
        .size = ratio(1, 1000000) }),
    unitRow({ .field = "mila2",
        .caption = "square mile(mila  )[sq.M.]:",
        .labelAt = { 9, 80 },
        .fieldAt = { 9, 96 },
        .size = kSquareMile }),
    unitRow({ .field = "jard2",
        .caption = "square yard(jard  )[sq.yd.]:",
        .labelAt = { 137, 80 },
        .fieldAt = { 137, 96 },
        .size = kSquareYard }),
    unitRow({ .field = "stopa2",
        .caption = "square foot(stopa  )[sq.ft.]:",
        .labelAt = { 265, 80 },
        .fieldAt = { 265, 96 },
        .size = kSquareFoot }),
    // square centimetres per square inch, then square metres per square centimetre
    UnitRow { .field = "cal2",
        .caption = "square inch(cal  )[sq.in.]:",
        .labelAt = { 393, 80 },
        .fieldAt = { 393, 96 },
        .toBase = exactly(64516, 10000),
        .toBase2 = exactly(1, 10000),
        .fromBase = nearest(reciprocal(kSquareInch)) },
    unitRow({ .field = "hektar",
        .caption = "hektar [ha] :",
        .labelAt = { 9, 136 },
        .fieldAt = { 9, 152 },
        .size = ratio(10000) }),
    unitRow({ .field = "ar",
        .caption = "ar [a] :",
        .labelAt = { 137, 136 },
        .fieldAt = { 137, 152 },
        .size = ratio(100) }),
    // 300 square pręty
    unitRow({ .field = "morga",
        .caption = "morga polska :",
        .labelAt = { 265, 136 },
        .fieldAt = { 265, 152 },
        .size = 300 * kSquarePret }),
    // 30 morgi
    unitRow({ .field = "wloka",
        .caption = "włóka :",
        .labelAt = { 393, 136 },
        .fieldAt = { 393, 152 },
        .size = 9000 * kSquarePret }),
    unitRow({ .field = "akr",
        .caption = "acre (akr) [ac.] :",
        .labelAt = { 9, 192 },
        .fieldAt = { 9, 208 },
        .size = 4840 * kSquareYard }),
};

// Each ofField must repeat a field name from kRows exactly, so renaming a row means renaming it
// here too. The digit fills the two spaces left in that row's caption, as in "[m  ]"; rows without
// such a gap, from hektar to akr, have no entry. The top value is an offset from the row's label,
// not a place on the page: metr2's label is at 24, so -2 puts its digit at 22, and for mila2 80 -
// 1 gives 79.
constexpr std::array kDecorations = {
    Decoration { .kind = DecorationKind::Superscript,
        .name = "Label55",
        .text = "2",
        .ofField = "metr2",
        .top = -2 },
    Decoration { .kind = DecorationKind::Superscript,
        .name = "Label52",
        .text = "2",
        .ofField = "kilometr2",
        .top = -2 },
    Decoration { .kind = DecorationKind::Superscript,
        .name = "Label53",
        .text = "2",
        .ofField = "centymetr2",
        .top = -2 },
    Decoration { .kind = DecorationKind::Superscript,
        .name = "Label54",
        .text = "2",
        .ofField = "milimetr2",
        .top = -2 },
    Decoration { .kind = DecorationKind::Superscript,
        .name = "Label56",
        .text = "2",
        .ofField = "mila2",
        .top = -1 },
    Decoration { .kind = DecorationKind::Superscript,
        .name = "Label57",
        .text = "2",
        .ofField = "jard2",
        .top = -2 },
    Decoration { .kind = DecorationKind::Superscript,
        .name = "Label59",
        .text = "2",
        .ofField = "stopa2",
        .top = -1 },
    Decoration { .kind = DecorationKind::Superscript,
        .name = "Label58",
        .text = "2",
        .ofField = "cal2",
        .top = -1 },
};

} // namespace area_table

// The group takes only the rows; kDecorations is not part of it and has to be picked up
// separately. The rows are named through area_table because that namespace keeps the names from
// units, and the common name kRows, out of miarowid::tables. The place differs from those of
// angle, time and speed, which hold 4, 5 and 6.
constexpr QuantityGroup area {
    .name = "area", .baseName = "FArea", .rows = area_table::kRows, .place = 2
};

} // namespace miarowid::tables
