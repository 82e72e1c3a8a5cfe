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
    unitRow(
        "funta", "pound (funt ang.) [lb.] :", { 10, 72 }, { 10, 88 }, 0.4536, 2.204585537918871),
    unitRow("uncjaa", "ounce (uncja ang.) [oz.] :", { 138, 72 }, { 138, 88 }, 0.02835,
        35.273368606701936),
    unitRow("drachmaa", "dram(drachma ang.)[dr.]:", { 266, 72 }, { 266, 88 }, 0.001722,
        580.7200929152149),
    unitRow("pud", "pud rosyjski :", { 394, 72 }, { 394, 88 }, 16.38, 0.061050061050061055),
    unitRow("cetnar", "cetnar ang. [cwt] :", { 10, 120 }, { 10, 136 }, 50.8032,
        0.019683799445704208, "hundred weight"),
    unitRow("tonaa", "tona ang. [t.] :", { 138, 120 }, { 138, 136 }, 1016.064,
        0.0009841899722852104, "long ton"),
    unitRow("UScetnar", "cetnar USA [US. cwt] :", { 266, 120 }, { 266, 136 }, 45.36,
        0.02204585537918871, "US hundred weight"),
    unitRow("UStona", "tona USA [sh.t.] :", { 394, 120 }, { 394, 136 }, 907.2,
        0.0011022927689594356, "short ton"),
    unitRow(
        "cetnarp", "cetnar staropolski :", { 10, 168 }, { 10, 184 }, 40.5, 0.024691358024691357),
    unitRow("funtp", "funt :", { 138, 168 }, { 138, 184 }, 0.405, 2.4691358024691357),
    unitRow("uncjap", "uncja :", { 266, 168 }, { 266, 184 }, 0.0253125, 39.50617283950617),
    unitRow("luta", "łuta :", { 394, 168 }, { 394, 184 }, 0.01265625, 79.01234567901234),
    unitRow("drachmap", "drachma :", { 10, 216 }, { 10, 232 }, 0.00031640625, 3160.4938271604938),
    unitRow("karat", "karat (w jubilerstwie) [kr] :", { 138, 216 }, { 138, 232 }, 0.0002, 5000),
    unitRow("uncjaj", "uncja jubilerska [oz.tr.] :", { 266, 216 }, { 266, 232 }, 0.0311035,
        32.15072258749016, "lub aptekarska (troy, apothecary ounce)"),
    unitRow(
        "grany", "grany :", { 394, 216 }, { 394, 232 }, 6.479895833333333e-5, 15432.346841995275),
};

static_assert(checks::validTable<kMass>);

} // namespace

const QuantityGroup mass { "mass", "FMass", 10, 0.0, kMass };

} // namespace miarowid::tables
