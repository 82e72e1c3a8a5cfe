// Area: 13 units, metric, English and old Polish (morga, włóka). Base unit: the square metre.
// The exponents of the captions are small labels of their own, laid over a gap in the caption.
#include "page_parts.h"
#include "table_checks.h"
#include "tables.h"

#include <array>

namespace miarowid::tables {

namespace {

constexpr std::array kArea = {
    baseRow("metr2", "metr kw. [m  ] :", { 9, 24 }, { 9, 40 }),
    unitRow("kilometr2", "kilometr kw. [km  ] :", { 137, 24 }, { 137, 40 }, 1000000, 1e-6),
    unitRow("centymetr2", "centymetr kw. [cm  ] :", { 265, 24 }, { 265, 40 }, 0.0001, 10000),
    unitRow("milimetr2", "milimetr kw. [mm  ] :", { 393, 24 }, { 393, 40 }, 1e-6, 1000000),
    // square international mile, 1609.344^2 m^2
    unitRow("mila2", "square mile(mila  )[sq.M.]:", { 9, 80 }, { 9, 96 }, 2589988.1103360001,
        3.8610215854244587e-7),
    // square yard, 0.9144^2 m^2
    unitRow("jard2", "square yard(jard  )[sq.yd.]:", { 137, 80 }, { 137, 96 }, 0.83612735999999999,
        1.1959900463010802),
    // square foot, 0.3048^2 m^2
    unitRow("stopa2", "square foot(stopa  )[sq.ft.]:", { 265, 80 }, { 265, 96 },
        0.092903040000000006, 10.763910416709722),
    twoFactorRow("cal2", "square inch(cal  )[sq.in.]:", { 393, 80 }, { 393, 96 }, 6.4516, 0.0001,
        1550.0031000062002),
    unitRow("hektar", "hektar [ha] :", { 9, 136 }, { 9, 152 }, 10000, 0.0001),
    unitRow("ar", "ar [a] :", { 137, 136 }, { 137, 152 }, 100, 0.01),
    // 300 square pręty of 4.32 m
    unitRow("morga", "morga polska :", { 265, 136 }, { 265, 152 }, 5598.7200000000003,
        0.00017861225422953817),
    // 30 morgi
    unitRow(
        "wloka", "włóka :", { 393, 136 }, { 393, 152 }, 167961.60000000001, 5.9537418076512726e-6),
    // 4840 square yards
    unitRow("akr", "acre (akr) [ac.] :", { 9, 192 }, { 9, 208 }, 4046.8564224000002,
        0.00024710538146716532),
};

static_assert(checks::validTable<kArea>);

constexpr std::array kDecorations = {
    superscript("Label55", "2", { 64, 22 }, "metr2"),
    superscript("Label52", "2", { 214, 22 }, "kilometr2"),
    superscript("Label53", "2", { 352, 22 }, "centymetr2"),
    superscript("Label54", "2", { 470, 22 }, "milimetr2"),
    superscript("Label56", "2", { 84, 79 }, "mila2"),
    superscript("Label57", "2", { 213, 78 }, "jard2"),
    superscript("Label59", "2", { 348, 79 }, "stopa2"),
    superscript("Label58", "2", { 467, 79 }, "cal2"),
};

} // namespace

const QuantityGroup area { "area", "FArea", 10, 0.0, kArea };
const std::span<const Decoration> areaDecorations = kDecorations;

} // namespace miarowid::tables
