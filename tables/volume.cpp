// Volume: 25 units, metric, imperial, American and old Polish (korzec, garniec, kwarta), with hints
// telling liquid measures from dry ones. Base unit: the cubic metre.
#include "page_parts.h"
#include "table_checks.h"
#include "tables.h"

#include <array>

namespace miarowid::tables {

namespace {

constexpr std::string_view kLiquidOrDry = "dla cieczy i ciał sypkich";
constexpr std::string_view kBarrel = "dla cieczy (baryłka,beczka)";

constexpr std::array kVolume = {
    baseRow("metr3", "metr   [m  ] :", { 8, 6 }, { 8, 22 }),
    unitRow("litr", "litr [dm  ],[l] :", { 136, 6 }, { 136, 22 }, 0.001, 1000),
    unitRow("centymetr3", "centymetr   [cm  ] :", { 264, 6 }, { 264, 22 }, 1e-6, 1000000),
    unitRow("milimetr3", "milimetr   [mm  ] :", { 392, 6 }, { 392, 22 }, 1e-9, 1e9),
    // cubic yard, 0.9144^3 m^3
    unitRow("jard3", "cubic yard(jard  )[cu.yd.]:", { 8, 53 }, { 8, 69 }, 0.76455485798400002,
        1.3079506193143922),
    // cubic foot, 0.3048^3 m^3
    unitRow("stopa3", "cubic foot(stopa  )[cu.ft.]:", { 136, 53 }, { 136, 69 },
        0.028316846592000001, 35.314666721488592),
    // cubic inch, 0.0254^3 m^3
    unitRow("cal3", "cubic inch(cal  )[cu.in.]:", { 264, 53 }, { 264, 69 }, 1.6387063999999999e-5,
        61023.744094732283),
    // 100 cubic feet
    unitRow("tonarej", "tona rejestrowa :", { 392, 53 }, { 392, 69 }, 2.8316846592,
        0.35314666721488591, "(Register Ton)"),
    // imperial gallon, 4.54609 l
    unitRow("impgallon", "imperial gallon [imp.gal.] :", { 8, 100 }, { 8, 116 }, 0.00454609,
        219.96924829908778, kLiquidOrDry),
    // a quarter of an imperial gallon
    unitRow("impkwarta", "imperial quart (kwarta) :", { 264, 100 }, { 264, 116 }, 0.0011365225,
        879.87699319635112),
    // an eighth of an imperial gallon
    unitRow("imppint", "imperial pint (półkwarta) :", { 392, 100 }, { 392, 116 }, 0.00056826125,
        1759.7539863927022),
    // 8 imperial gallons
    unitRow("impbuszel", "imperial bushel [imp.bu] :", { 264, 194 }, { 264, 210 }, 0.03636872,
        27.496156037385973, "dla ciał sypkich (buszel angielski)"),
    // US gallon, 231 cubic inches
    unitRow("USgallon", "US gallon [US.gal.] :", { 8, 147 }, { 8, 163 }, 0.0037854117840000001,
        264.17205235814839, kLiquidOrDry),
    // a quarter of a US gallon
    unitRow("USkwarta", "US quart (kwarta) :", { 264, 147 }, { 264, 163 }, 0.00094635294600000004,
        1056.6882094325936),
    // an eighth of a US gallon
    unitRow("USpint", "US pint (półkwarta) :", { 392, 147 }, { 392, 163 }, 0.00047317647300000002,
        2113.3764188651871),
    // US bushel, 2150.42 cubic inches
    unitRow("USbuszel", "US bushel [US bu.]", { 392, 194 }, { 392, 210 }, 0.03523907016688,
        28.377593258401745, "dla ciał sypkich (buszel USA)"),
    unitRow("korzec", "korzec staropolski :", { 264, 239 }, { 264, 253 }, 0.128, 7.8125, {}, 89),
    unitRow("garnce", "garnce :", { 360, 239 }, { 360, 253 }, 0.004, 250, {}, 73),
    unitRow("kwarta", "kwarta :", { 440, 239 }, { 440, 253 }, 0.001, 1000, {}, 73),
    // a quarter of a US bushel
    unitRow("USpeck", "US. peck :", { 8, 237 }, { 8, 253 }, 0.0088097675417200001,
        113.51037303360698, "dla ciał sypkich"),
    // 42 US gallons
    unitRow("USbarylka", "US barrel [US b.] :", { 136, 149 }, { 136, 163 }, 0.15898729492800001,
        6.2898107704321049, kBarrel),
    // 36 imperial gallons
    unitRow("impbarylka", "imperial barrel [imp.b.] :", { 136, 101 }, { 136, 116 },
        0.16365924000000001, 6.1102568971968827, kBarrel),
    // an eighth of a US bushel
    unitRow("drygallon", "US dry gallon", { 136, 237 }, { 136, 253 }, 0.00440488377086,
        227.02074606721396, "galon winchesterski dla ciał sypkich"),
    // a 128th of a US gallon
    unitRow("USfloz", "US fl.oz. :", { 136, 194 }, { 136, 210 }, 2.9573529562500001e-5,
        33814.022701842994, "amerykańska uncja płynu"),
    // a 160th of an imperial gallon
    unitRow("impfloz", "imp. fl.oz. :", { 8, 194 }, { 8, 210 }, 2.8413062500000002e-5,
        35195.079727854049, "angielska uncja płynu"),
};

static_assert(checks::validTable<kVolume>);

// The cubic exponents are opaque: they are drawn on the page colour.
constexpr std::array kDecorations = {
    superscript("Label81", "3", { 49, 4 }, "metr3", true),
    superscript("Label83", "3", { 167, 4 }, "litr", true),
    superscript("Label85", "3", { 337, 4 }, "centymetr3", true),
    superscript("Label87", "3", { 455, 4 }, "milimetr3", true),
    superscript("Label82", "3", { 78, 51 }, "jard3", true),
    superscript("Label84", "3", { 212, 51 }, "stopa3", true),
    superscript("Label86", "3", { 331, 51 }, "cal3", true),
};

} // namespace

const QuantityGroup volume { "volume", "FVolume", 10, 0.0, kVolume };
const std::span<const Decoration> volumeDecorations = kDecorations;

} // namespace miarowid::tables
