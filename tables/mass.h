// Mass: 20 units, metric, English, American, Russian, old Polish and jewellers'. Base unit: the
// kilogram. The page has nothing but its rows.
// Included by pages.cpp alone, which checks the whole model.
#pragma once

#include "page_parts.h"

#include <array>

namespace miarowid::tables {

namespace mass_table {

using namespace units;

constexpr std::array kRows = {
    UnitRow { .field = "kilogram",
        .caption = "kilogram [kg] :",
        .labelAt = { 10, 24 },
        .fieldAt = { 10, 40 },
        .base = true },
    unitRow({ .field = "gram",
        .caption = "gram [g] :",
        .labelAt = { 138, 24 },
        .fieldAt = { 138, 40 },
        .size = ratio(1, 1000) }),
    unitRow({ .field = "tonap",
        .caption = "tona [t] :",
        .labelAt = { 266, 24 },
        .fieldAt = { 266, 40 },
        .size = ratio(1000) }),
    unitRow({ .field = "kwintal",
        .caption = "kwintal [q] :",
        .labelAt = { 394, 24 },
        .fieldAt = { 394, 40 },
        .size = ratio(100) }),
    unitRow({ .field = "funta",
        .caption = "pound (funt ang.) [lb.] :",
        .labelAt = { 10, 72 },
        .fieldAt = { 10, 88 },
        .size = kPound }),
    unitRow({ .field = "uncjaa",
        .caption = "ounce (uncja ang.) [oz.] :",
        .labelAt = { 138, 72 },
        .fieldAt = { 138, 88 },
        .size = kPound / 16 }),
    unitRow({ .field = "drachmaa",
        .caption = "dram(drachma ang.)[dr.]:",
        .labelAt = { 266, 72 },
        .fieldAt = { 266, 88 },
        .size = kPound / 256 }),
    // 40 Russian funty of 0.40951718 kg
    unitRow({ .field = "pud",
        .caption = "pud rosyjski :",
        .labelAt = { 394, 72 },
        .fieldAt = { 394, 88 },
        .size = 40 * ratio(40951718, 100000000) }),
    unitRow({ .field = "cetnar",
        .caption = "cetnar ang. [cwt] :",
        .hint = "hundred weight",
        .labelAt = { 10, 120 },
        .fieldAt = { 10, 136 },
        .size = 112 * kPound }),
    unitRow({ .field = "tonaa",
        .caption = "tona ang. [t.] :",
        .hint = "long ton",
        .labelAt = { 138, 120 },
        .fieldAt = { 138, 136 },
        .size = 2240 * kPound }),
    unitRow({ .field = "UScetnar",
        .caption = "cetnar USA [US. cwt] :",
        .hint = "US hundred weight",
        .labelAt = { 266, 120 },
        .fieldAt = { 266, 136 },
        .size = 100 * kPound }),
    unitRow({ .field = "UStona",
        .caption = "tona USA [sh.t.] :",
        .hint = "short ton",
        .labelAt = { 394, 120 },
        .fieldAt = { 394, 136 },
        .size = 2000 * kPound }),
    unitRow({ .field = "cetnarp",
        .caption = "cetnar staropolski :",
        .labelAt = { 10, 168 },
        .fieldAt = { 10, 184 },
        .size = 100 * kFunt }),
    unitRow({ .field = "funtp",
        .caption = "funt :",
        .labelAt = { 138, 168 },
        .fieldAt = { 138, 184 },
        .size = kFunt }),
    unitRow({ .field = "uncjap",
        .caption = "uncja :",
        .labelAt = { 266, 168 },
        .fieldAt = { 266, 184 },
        .size = kFunt / 16 }),
    unitRow({ .field = "luta",
        .caption = "łuta :",
        .labelAt = { 394, 168 },
        .fieldAt = { 394, 184 },
        .size = kFunt / 32 }),
    unitRow({ .field = "drachmap",
        .caption = "drachma :",
        .labelAt = { 10, 216 },
        .fieldAt = { 10, 232 },
        .size = kFunt / 128 }),
    unitRow({ .field = "karat",
        .caption = "karat (w jubilerstwie) [kr] :",
        .labelAt = { 138, 216 },
        .fieldAt = { 138, 232 },
        .size = ratio(2, 10000) }),
    // the troy ounce, 480 grains
    unitRow({ .field = "uncjaj",
        .caption = "uncja jubilerska [oz.tr.] :",
        .hint = "lub aptekarska (troy, apothecary ounce)",
        .labelAt = { 266, 216 },
        .fieldAt = { 266, 232 },
        .size = 480 * kGrain }),
    unitRow({ .field = "grany",
        .caption = "grany :",
        .labelAt = { 394, 216 },
        .fieldAt = { 394, 232 },
        .size = kGrain }),
};

} // namespace mass_table

// A place of 8 means that groups()[8] has to be this group. findRow reports a group by its index
// in groups(), while allUnits copies place into the same slot of RowRef, so the two agree on a
// mass row only while that holds. The number is separate from the page order, which comes from the
// list of pages: length is on the first page yet has place 1. Changing a place therefore means
// checking the places of the other groups as well. The members not named here, such as precision
// and lowerBound, keep the defaults of QuantityGroup.
constexpr QuantityGroup mass {
    .name = "mass", .baseName = "FMass", .rows = mass_table::kRows, .place = 8
};

} // namespace miarowid::tables
