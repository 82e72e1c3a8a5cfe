// Volume: 25 units, metric, imperial, American and old Polish (korzec, garniec, kwarta), with hints
// telling liquid measures from dry ones. Base unit: the cubic metre.
// Included by pages.cpp alone, which checks the whole model.
#pragma once

#include "page_parts.h"

#include <array>
#include <string_view>

namespace miarowid::tables {

namespace volume_table {

using namespace units;

// Shared by the imperial and the US gallon rows. The US dry gallon has a text of its own, since it
// is derived from the bushel and not from kUsGallon.
constexpr std::string_view kLiquidOrDry = "dla cieczy i ciał sypkich";
// Shared by the two barrel rows, which differ in size: 42 US gallons against 36 imperial ones.
constexpr std::string_view kBarrel = "dla cieczy (baryłka,beczka)";

// Each size is the unit's volume in cubic metres, so the base row takes none. Related units are
// derived from one constant and stay consistent when it changes: a cubic yard is 3 x 3 x 3 = 27
// cubic feet, and a korzec of 128/1000 holds 32 garnce of 4/1000, each of 4 kwarta. The US dry
// measures (peck, dry gallon) divide kUsBushel, while quart, pint, barrel and fluid ounce follow
// kUsGallon; swapping the two gives wrong sizes. The blanks in captions such as "[m  ]" leave room
// for the exponents in kDecorations, which find their row by its field name, so renaming a field
// means changing both arrays.
constexpr std::array kRows = {
    baseRow("metr3", "metr   [m  ] :", { 8, 6 }, { 8, 22 }),
    unitRow("litr", "litr [dm  ],[l] :", { 136, 6 }, { 136, 22 }, ratio(1, 1000)),
    unitRow("centymetr3", "centymetr   [cm  ] :", { 264, 6 }, { 264, 22 }, ratio(1, 1000000)),
    unitRow("milimetr3", "milimetr   [mm  ] :", { 392, 6 }, { 392, 22 }, ratio(1, 1000000000)),
    unitRow("jard3", "cubic yard(jard  )[cu.yd.]:", { 8, 53 }, { 8, 69 }, 27 * kCubicFoot),
    unitRow("stopa3", "cubic foot(stopa  )[cu.ft.]:", { 136, 53 }, { 136, 69 }, kCubicFoot),
    unitRow("cal3", "cubic inch(cal  )[cu.in.]:", { 264, 53 }, { 264, 69 }, kCubicInch),
    // 100 cubic feet
    unitRow("tonarej", "tona rejestrowa :", { 392, 53 }, { 392, 69 }, 100 * kCubicFoot,
        "(Register Ton)"),
    unitRow("impgallon", "imperial gallon [imp.gal.] :", { 8, 100 }, { 8, 116 }, kImperialGallon,
        kLiquidOrDry),
    unitRow(
        "impkwarta", "imperial quart (kwarta) :", { 264, 100 }, { 264, 116 }, kImperialGallon / 4),
    unitRow(
        "imppint", "imperial pint (półkwarta) :", { 392, 100 }, { 392, 116 }, kImperialGallon / 8),
    unitRow("impbuszel", "imperial bushel [imp.bu] :", { 264, 194 }, { 264, 210 },
        8 * kImperialGallon, "dla ciał sypkich (buszel angielski)"),
    unitRow("USgallon", "US gallon [US.gal.] :", { 8, 147 }, { 8, 163 }, kUsGallon, kLiquidOrDry),
    unitRow("USkwarta", "US quart (kwarta) :", { 264, 147 }, { 264, 163 }, kUsGallon / 4),
    unitRow("USpint", "US pint (półkwarta) :", { 392, 147 }, { 392, 163 }, kUsGallon / 8),
    unitRow("USbuszel", "US bushel [US bu.]", { 392, 194 }, { 392, 210 }, kUsBushel,
        "dla ciał sypkich (buszel USA)"),
    unitRow("korzec", "korzec staropolski :", { 264, 239 }, { 264, 253 }, ratio(128, 1000), {}, 89),
    unitRow("garnce", "garnce :", { 360, 239 }, { 360, 253 }, ratio(4, 1000), {}, 73),
    unitRow("kwarta", "kwarta :", { 440, 239 }, { 440, 253 }, ratio(1, 1000), {}, 73),
    unitRow("USpeck", "US. peck :", { 8, 237 }, { 8, 253 }, kUsBushel / 4, "dla ciał sypkich"),
    unitRow(
        "USbarylka", "US barrel [US b.] :", { 136, 149 }, { 136, 163 }, 42 * kUsGallon, kBarrel),
    unitRow("impbarylka", "imperial barrel [imp.b.] :", { 136, 101 }, { 136, 116 },
        36 * kImperialGallon, kBarrel),
    unitRow("drygallon", "US dry gallon", { 136, 237 }, { 136, 253 }, kUsBushel / 8,
        "galon winchesterski dla ciał sypkich"),
    unitRow("USfloz", "US fl.oz. :", { 136, 194 }, { 136, 210 }, kUsGallon / 128,
        "amerykańska uncja płynu"),
    unitRow("impfloz", "imp. fl.oz. :", { 8, 194 }, { 8, 210 }, kImperialGallon / 160,
        "angielska uncja płynu"),
};

// The cubic exponents are opaque: they are drawn on the page colour.
constexpr std::array kDecorations = {
    superscript("Label81", "3", "metr3", -2, true),
    superscript("Label83", "3", "litr", -2, true),
    superscript("Label85", "3", "centymetr3", -2, true),
    superscript("Label87", "3", "milimetr3", -2, true),
    superscript("Label82", "3", "jard3", -2, true),
    superscript("Label84", "3", "stopa3", -2, true),
    superscript("Label86", "3", "cal3", -2, true),
};

} // namespace volume_table

// Ties the rows to their group; kDecorations is not part of it and has to reach the page
// separately. The place is a number within the whole model, not within a page: the small model in
// tests/bad_tables.cpp counts 0 and 1 across two pages, and a repeated place is one of its broken
// cases.
constexpr QuantityGroup volume { .name = "volume",
    .baseName = "FVolume",
    .precision = 10,
    .lowerBound = 0.0,
    .rows = volume_table::kRows,
    .zeroRow = -1,
    .place = 3 };

} // namespace miarowid::tables
