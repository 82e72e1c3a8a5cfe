// Mass: 20 units, metric, English, American, Russian, old Polish and jewellers'. Base unit: the
// kilogram. The page has nothing but its rows.
#include "table_checks.h"
#include "tables.h"

#include <array>

namespace miarowid::tables {

namespace {

constexpr std::array kMass = {
    baseRow("kilogram", "kilogram [kg] :", { 10, 24 }, { 10, 40 }),
    unitRow("gram", "gram [g] :", { 138, 24 }, { 138, 40 }, 0.001, 1000),
    unitRow("tonap", "tona [t] :", { 266, 24 }, { 266, 40 }, 1000, 0.001),
    unitRow("kwintal", "kwintal [q] :", { 394, 24 }, { 394, 40 }, 100, 0.01),
    // international pound, 0.45359237 kg
    unitRow("funta", "pound (funt ang.) [lb.] :", { 10, 72 }, { 10, 88 }, 0.45359237000000002,
        2.2046226218487757),
    // a sixteenth of a pound
    unitRow("uncjaa", "ounce (uncja ang.) [oz.] :", { 138, 72 }, { 138, 88 }, 0.028349523125000001,
        35.273961949580411),
    // a sixteenth of an ounce, a 256th of a pound
    unitRow("drachmaa", "dram(drachma ang.)[dr.]:", { 266, 72 }, { 266, 88 }, 0.0017718451953125001,
        564.38339119328657),
    // 40 Russian funty of 0.40951718 kg
    unitRow("pud", "pud rosyjski :", { 394, 72 }, { 394, 88 }, 16.380687200000001,
        0.061047499887550503),
    // 112 pounds
    unitRow("cetnar", "cetnar ang. [cwt] :", { 10, 120 }, { 10, 136 }, 50.802345440000003,
        0.019684130552221214, "hundred weight"),
    // 2240 pounds
    unitRow("tonaa", "tona ang. [t.] :", { 138, 120 }, { 138, 136 }, 1016.0469088,
        0.00098420652761106058, "long ton"),
    // 100 pounds
    unitRow("UScetnar", "cetnar USA [US. cwt] :", { 266, 120 }, { 266, 136 }, 45.359237,
        0.022046226218487758, "US hundred weight"),
    // 2000 pounds
    unitRow("UStona", "tona USA [sh.t.] :", { 394, 120 }, { 394, 136 }, 907.18474000000003,
        0.0011023113109243879, "short ton"),
    // 100 funty
    unitRow("cetnarp", "cetnar staropolski :", { 10, 168 }, { 10, 184 }, 40.550400000000003,
        0.024660669191919192),
    // funt, 0.405504 kg
    unitRow("funtp", "funt :", { 138, 168 }, { 138, 184 }, 0.40550399999999998, 2.4660669191919191),
    // a sixteenth of a funt
    unitRow(
        "uncjap", "uncja :", { 266, 168 }, { 266, 184 }, 0.025343999999999998, 39.457070707070706),
    // a 32nd of a funt
    unitRow("luta", "łuta :", { 394, 168 }, { 394, 184 }, 0.012671999999999999, 78.914141414141412),
    // a 128th of a funt
    unitRow("drachmap", "drachma :", { 10, 216 }, { 10, 232 }, 0.0031679999999999998,
        315.65656565656565),
    unitRow("karat", "karat (w jubilerstwie) [kr] :", { 138, 216 }, { 138, 232 }, 0.0002, 5000),
    // troy ounce, 480 grains
    unitRow("uncjaj", "uncja jubilerska [oz.tr.] :", { 266, 216 }, { 266, 232 },
        0.031103476800000002, 32.15074656862798, "lub aptekarska (troy, apothecary ounce)"),
    // grain, 64.79891 mg
    unitRow(
        "grany", "grany :", { 394, 216 }, { 394, 232 }, 6.4798909999999995e-5, 15432.35835294143),
};

static_assert(checks::validTable<kMass>);

} // namespace

const QuantityGroup mass { "mass", "FMass", 10, 0.0, kMass };

} // namespace miarowid::tables
