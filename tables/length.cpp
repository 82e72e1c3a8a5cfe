// Length: 28 units from the metre to the light-year, on the first page. Base unit: the metre.
#include "table_checks.h"
#include "tables.h"

#include <array>

namespace miarowid::tables {

namespace {

// Each row gives two factors after its label and field positions: the unit's size in metres, then
// the reciprocal, so 0.9144 for the yard is paired with 1.0936132983377078. Both are typed as
// literals, so a change to one must be carried to the other. The same holds between rows that rest
// on one another: the 0.0045125 of "cycero" times 4 gives the 0.01805 of "kwadratwp", and divided
// by 12 the value of "punkty". "stajep", 8534 / 8 = 1066.75, and "wiorsta", 1500 * 0.7112 =
// 1066.8, are separate units despite their near-equal sizes.
constexpr std::array kLength = {
    baseRow("metr", "metr [m] :", { 8, 0 }, { 8, 16 }),
    unitRow("kilometr", "kilometr [km] :", { 136, 0 }, { 136, 16 }, 1000, 0.001),
    unitRow("centymetr", "centymetr [cm] :", { 264, 0 }, { 264, 16 }, 0.01, 100),
    unitRow("milimetr", "milimetr [mm] :", { 392, 0 }, { 392, 16 }, 0.001, 1000),
    // international mile, 1609.344 m
    unitRow("milaangielska", "mila angielska [M] :", { 8, 40 }, { 8, 56 }, 1609.3440000000001,
        0.00062137119223733392),
    unitRow("jard", "yard (jard) [yd] :", { 136, 40 }, { 136, 56 }, 0.9144, 1.0936132983377078),
    unitRow("stopa", "foot (stopa) [ft] :", { 264, 40 }, { 264, 56 }, 0.3048, 3.280839895013123),
    unitRow("cal", "inch (cal) [in] :", { 392, 40 }, { 392, 56 }, 0.0254, 39.37007874015748),
    unitRow("linia", "line (linia) [li] :", { 8, 80 }, { 8, 96 }, 0.00254, 393.70078740157476),
    unitRow("sazen", "fathom (sążeń) [fm] :", { 136, 80 }, { 136, 96 }, 1.8288, 0.5468066491688539),
    unitRow("pret", "rod (pręt) [rod] :", { 264, 80 }, { 264, 96 }, 5.0292, 0.19883878151594686),
    unitRow("staje", "furlong (staje) [fur] :", { 392, 80 }, { 392, 96 }, 201.168,
        0.004970969537898671),
    unitRow("angstrem", "angstrem [A] :", { 7, 120 }, { 8, 136 }, 1e-10, 1e10),
    unitRow("kwadratwp", "kwadrat w poligrafii :", { 136, 121 }, { 136, 136 }, 0.01805,
        55.40166204986149),
    unitRow("cycero", "cycero (w poligrafii) :", { 264, 121 }, { 264, 136 }, 0.0045125,
        221.60664819944597),
    unitRow("punkty", "punkty (w poligrafii) :", { 392, 121 }, { 392, 136 }, 0.00037604166666666667,
        2659.279778393352),
    unitRow("milamorska", "mila morska :", { 8, 161 }, { 8, 176 }, 1852, 0.0005399568034557236),
    unitRow("kable", "kable :", { 136, 161 }, { 136, 176 }, 185.2, 0.005399568034557236),
    unitRow(
        "milapolska", "mila polska :", { 264, 161 }, { 264, 176 }, 8534, 0.00011717834544176236),
    unitRow("stajep", "staje :", { 392, 161 }, { 392, 176 }, 1066.75, 0.0009374267635340989),
    unitRow("pretp", "pręt :", { 8, 201 }, { 8, 216 }, 4.32, 0.23148148148148145),
    unitRow("stopap", "stopa :", { 136, 202 }, { 136, 216 }, 0.288, 3.4722222222222223),
    unitRow("sazenp", "sążeń :", { 264, 201 }, { 264, 216 }, 1.728, 0.5787037037037037),
    unitRow("lokiec", "łokieć :", { 392, 201 }, { 392, 216 }, 0.576, 1.7361111111111112),
    // 1500 arshins
    unitRow(
        "wiorsta", "wiorsta rosyjska :", { 8, 241 }, { 8, 256 }, 1066.8, 0.00093738282714660669),
    // 28 inches
    unitRow(
        "arszyn", "arszyn :", { 136, 241 }, { 136, 256 }, 0.71120000000000005, 1.4060742407199101),
    // a sixteenth of an arshin
    unitRow("wierszkom", "wierszkom :", { 264, 241 }, { 264, 256 }, 0.044450000000000003,
        22.497187851518561),
    // light-year (IAU), 9460730472580800 m
    unitRow("rokswietlny", "rok świetlny :", { 392, 241 }, { 392, 256 }, 9460730472580800,
        1.0570008340246154e-16),
};

// The array is itself the template argument, so it has to stay constexpr and at namespace scope; a
// table that fails the check stops the build instead of showing up at run time.
static_assert(checks::validTable<kLength>);

} // namespace

// Defined outside the unnamed namespace, while its rows stay private to it. A namespace-scope
// const has internal linkage unless an earlier declaration makes it extern. findRow hands out
// pointers to elements of a group's rows, so the rows need static lifetime, which kLength has.
const QuantityGroup length { "length", "FLength", 10, 0.0, kLength };

} // namespace miarowid::tables
