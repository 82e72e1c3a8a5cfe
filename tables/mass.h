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
    baseRow("kilogram", "kilogram [kg] :", { 10, 24 }, { 10, 40 }),
    unitRow("gram", "gram [g] :", { 138, 24 }, { 138, 40 }, ratio(1, 1000)),
    unitRow("tonap", "tona [t] :", { 266, 24 }, { 266, 40 }, ratio(1000)),
    unitRow("kwintal", "kwintal [q] :", { 394, 24 }, { 394, 40 }, ratio(100)),
    unitRow("funta", "pound (funt ang.) [lb.] :", { 10, 72 }, { 10, 88 }, kPound),
    unitRow("uncjaa", "ounce (uncja ang.) [oz.] :", { 138, 72 }, { 138, 88 }, kPound / 16),
    unitRow("drachmaa", "dram(drachma ang.)[dr.]:", { 266, 72 }, { 266, 88 }, kPound / 256),
    // 40 Russian funty of 0.40951718 kg
    unitRow("pud", "pud rosyjski :", { 394, 72 }, { 394, 88 }, 40 * ratio(40951718, 100000000)),
    unitRow(
        "cetnar", "cetnar ang. [cwt] :", { 10, 120 }, { 10, 136 }, 112 * kPound, "hundred weight"),
    unitRow("tonaa", "tona ang. [t.] :", { 138, 120 }, { 138, 136 }, 2240 * kPound, "long ton"),
    unitRow("UScetnar", "cetnar USA [US. cwt] :", { 266, 120 }, { 266, 136 }, 100 * kPound,
        "US hundred weight"),
    unitRow("UStona", "tona USA [sh.t.] :", { 394, 120 }, { 394, 136 }, 2000 * kPound, "short ton"),
    unitRow("cetnarp", "cetnar staropolski :", { 10, 168 }, { 10, 184 }, 100 * kFunt),
    unitRow("funtp", "funt :", { 138, 168 }, { 138, 184 }, kFunt),
    unitRow("uncjap", "uncja :", { 266, 168 }, { 266, 184 }, kFunt / 16),
    unitRow("luta", "łuta :", { 394, 168 }, { 394, 184 }, kFunt / 32),
    unitRow("drachmap", "drachma :", { 10, 216 }, { 10, 232 }, kFunt / 128),
    unitRow("karat", "karat (w jubilerstwie) [kr] :", { 138, 216 }, { 138, 232 }, ratio(2, 10000)),
    // the troy ounce, 480 grains
    unitRow("uncjaj", "uncja jubilerska [oz.tr.] :", { 266, 216 }, { 266, 232 }, 480 * kGrain,
        "lub aptekarska (troy, apothecary ounce)"),
    unitRow("grany", "grany :", { 394, 216 }, { 394, 232 }, kGrain),
};

} // namespace mass_table

constexpr QuantityGroup mass { .name = "mass",
    .baseName = "FMass",
    .precision = 10,
    .lowerBound = 0.0,
    .rows = mass_table::kRows,
    .zeroRow = -1,
    .place = 8 };

} // namespace miarowid::tables
