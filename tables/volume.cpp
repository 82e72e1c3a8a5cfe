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
    unitRow(
        "jard3", "cubic yard(jard  )[cu.yd.]:", { 8, 53 }, { 8, 69 }, 0.7646, 1.3078733978550878),
    unitRow("stopa3", "cubic foot(stopa  )[cu.ft.]:", { 136, 53 }, { 136, 69 }, 0.0283,
        35.3356890459364),
    unitRow("cal3", "cubic inch(cal  )[cu.in.]:", { 264, 53 }, { 264, 69 }, 1.6387e-5,
        61023.98242509306),
    unitRow("tonarej", "tona rejestrowa :", { 392, 53 }, { 392, 69 }, 2.83, 0.35335689045936397,
        "(Register Ton)"),
    unitRow("impgallon", "imperial gallon [imp.gal.] :", { 8, 100 }, { 8, 116 }, 0.0045460875,
        219.96936926532982, kLiquidOrDry),
    unitRow("impkwarta", "imperial quart (kwarta) :", { 264, 100 }, { 264, 116 }, 0.001136521875,
        879.8774770613193),
    unitRow("imppint", "imperial pint (półkwarta) :", { 392, 100 }, { 392, 116 }, 0.0005682609375,
        1759.7549541226385),
    unitRow("impbuszel", "imperial bushel [imp.bu] :", { 264, 194 }, { 264, 210 }, 0.0363687,
        27.496171158166227, "dla ciał sypkich (buszel angielski)"),
    unitRow("USgallon", "US gallon [US.gal.] :", { 8, 147 }, { 8, 163 }, 0.0037854,
        264.1728747292228, kLiquidOrDry),
    unitRow("USkwarta", "US quart (kwarta) :", { 264, 147 }, { 264, 163 }, 0.00094635,
        1056.6914989168913),
    unitRow("USpint", "US pint (półkwarta) :", { 392, 147 }, { 392, 163 }, 0.000473175,
        2113.3829978337826),
    unitRow("USbuszel", "US bushel [US bu.]", { 392, 194 }, { 392, 210 }, 0.0352391,
        28.377569234174537, "dla ciał sypkich (buszel USA)"),
    unitRow("korzec", "korzec staropolski :", { 264, 239 }, { 264, 253 }, 0.128, 7.8125, {}, 89),
    unitRow("garnce", "garnce :", { 360, 239 }, { 360, 253 }, 0.004, 250, {}, 73),
    unitRow("kwarta", "kwarta :", { 440, 239 }, { 440, 253 }, 0.001, 1000, {}, 73),
    unitRow("USpeck", "US. peck :", { 8, 237 }, { 8, 253 }, 0.008809775, 113.51027693669815,
        "dla ciał sypkich"),
    unitRow("USbarylka", "US barrel [US b.] :", { 136, 149 }, { 136, 163 }, 0.1589868,
        6.28983035069578, kBarrel),
    unitRow("impbarylka", "imperial barrel [imp.b.] :", { 136, 101 }, { 136, 116 }, 0.16365915,
        6.110260257370272, kBarrel),
    unitRow("drygallon", "US dry gallon", { 136, 237 }, { 136, 253 }, 0.004405, 227.01475595913735,
        "galon winchesterski dla ciał sypkich"),
    unitRow("USfloz", "US fl.oz. :", { 136, 194 }, { 136, 210 }, 2.95734375e-5, 33814.12796534052,
        "amerykańska uncja płynu"),
    unitRow("impfloz", "imp. fl.oz. :", { 8, 194 }, { 8, 210 }, 2.8413046874999996e-5,
        35195.09908245277, "angielska uncja płynu"),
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
