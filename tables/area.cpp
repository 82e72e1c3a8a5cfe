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
    twoFactorRow("mila2", "square mile(mila  )[sq.M.]:", { 9, 80 }, { 9, 96 }, 2.59, 1000000,
        3.861003861003861e-7),
    unitRow("jard2", "square yard(jard  )[sq.yd.]:", { 137, 80 }, { 137, 96 }, 0.8361,
        1.196029183112068),
    unitRow("stopa2", "square foot(stopa  )[sq.ft.]:", { 265, 80 }, { 265, 96 }, 0.0929,
        10.764262648008613),
    twoFactorRow("cal2", "square inch(cal  )[sq.in.]:", { 393, 80 }, { 393, 96 }, 6.4516, 0.0001,
        1550.0031000062002),
    unitRow("hektar", "hektar [ha] :", { 9, 136 }, { 9, 152 }, 10000, 0.0001),
    unitRow("ar", "ar [a] :", { 137, 136 }, { 137, 152 }, 100, 0.01),
    unitRow("morga", "morga polska :", { 265, 136 }, { 265, 152 }, 5600, 0.00017857142857142857),
    unitRow("wloka", "włóka :", { 393, 136 }, { 393, 152 }, 168000, 5.9523809523809525e-6),
    unitRow("akr", "acre (akr) [ac.] :", { 9, 192 }, { 9, 208 }, 4047, 0.00024709661477637757),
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
