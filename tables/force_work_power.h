// The last page: three independent groups, force (base: the newton), work and energy (base: the
// joule) and power (base: the watt), under bold headings and split by two bevels. The
// kilogram-force is the one standard gravity, 9.80665 m/s^2, in all three. Included by pages.cpp
// alone, which checks the whole model.
#pragma once

#include "page_parts.h"

#include <array>

namespace miarowid::tables {

namespace force_work_power_table {

using namespace units;

// a metric horsepower: 75 kilogram-force metres per second
constexpr Exact kMetricHorsepower = 75 * kKilogramForce;

// The base row is written directly as a UnitRow with no size. The others go through unitRow, which
// derives both factors from one exact size: kKilogramForce reduces to 196133/20000, so toBase is
// the double nearest to that and fromBase the double nearest to 20000/196133. A row that leaves
// out its size keeps a numerator of 0, which nearest refuses at compile time.
constexpr std::array kForce = {
    UnitRow { .field = "niuton",
        .caption = "niuton [N]",
        .hint = "N = kg * m / s^2",
        .labelAt = { 11, 13 },
        .fieldAt = { 11, 27 },
        .base = true },
    unitRow({ .field = "kilogramsila",
        .caption = "kilogram (siła) [kG] :",
        .hint = "kilopond",
        .labelAt = { 139, 13 },
        .fieldAt = { 139, 27 },
        .size = kKilogramForce }),
    unitRow({ .field = "dyna",
        .caption = "dyna [dyn] :",
        .hint = "dyn = g * cm / s^2",
        .labelAt = { 267, 13 },
        .fieldAt = { 267, 27 },
        .size = ratio(1, 100000) }),
};

// Sizes are in joules and stay exact until unitRow rounds them once. The horsepower-hour is 3600 *
// 588399/800, which reduces to 5295591/2, or 2647795.5 J. The kilogram-force metre reuses
// kKilogramForce unchanged, because a force acting over one metre has the same number in joules as
// in newtons.
constexpr std::array kEnergy = {
    UnitRow { .field = "dzul",
        .caption = "dżul [J] :",
        .hint = "J = N * m , 1J = 1 watosekunda",
        .labelAt = { 11, 81 },
        .fieldAt = { 11, 95 },
        .base = true },
    unitRow({ .field = "kilogramometr",
        .caption = "kilogramometr [kGm] :",
        .labelAt = { 139, 81 },
        .fieldAt = { 139, 95 },
        .size = kKilogramForce }),
    // one metric horsepower for an hour
    unitRow({ .field = "kmh",
        .caption = "KM*h :",
        .hint = "koń mechaniczny razy godzina",
        .labelAt = { 267, 81 },
        .fieldAt = { 267, 95 },
        .size = 3600 * kMetricHorsepower }),
    unitRow({ .field = "kaloria",
        .caption = "kaloria [cal] :",
        .labelAt = { 395, 81 },
        .fieldAt = { 395, 95 },
        .size = kCalorie }),
    unitRow({ .field = "kilowatogodzina",
        .caption = "kilowatogodzina [kWh] :",
        .labelAt = { 11, 121 },
        .fieldAt = { 11, 135 },
        .size = ratio(3600000) }),
    unitRow({ .field = "erg",
        .caption = "erg :",
        .hint = "erg = dyn * cm",
        .labelAt = { 139, 121 },
        .fieldAt = { 139, 135 },
        .size = ratio(1, 10000000) }),
};

// The order inside 1000 * kCalorie / 3600 matters: the product is already an Exact when it is
// divided, giving 20934/5 and then 1163/1000, or 1.163 W. Writing 1000 / 3600 first would be
// integer division, giving 0, which ratio rejects.
constexpr std::array kPower = {
    UnitRow { .field = "wat",
        .caption = "wat [W] :",
        .hint = "W = J / s",
        .labelAt = { 11, 189 },
        .fieldAt = { 11, 203 },
        .base = true },
    // one kilogram-force metre per second
    unitRow({ .field = "kGmnas",
        .caption = "kG * m / s :",
        .hint = "kilogramometr/sek",
        .labelAt = { 139, 189 },
        .fieldAt = { 139, 203 },
        .size = kKilogramForce }),
    unitRow({ .field = "kon",
        .caption = "koń mechaniczny [KM] :",
        .labelAt = { 267, 189 },
        .fieldAt = { 267, 203 },
        .size = kMetricHorsepower }),
    // a thousand calories an hour
    unitRow({ .field = "kcalnah",
        .caption = "kcal / h :",
        .hint = "kilokaloria na godzinę",
        .labelAt = { 395, 189 },
        .fieldAt = { 395, 203 },
        .size = 1000 * kCalorie / 3600 }),
    unitRow({ .field = "kilowat",
        .caption = "kilowat [kW] :",
        .labelAt = { 11, 229 },
        .fieldAt = { 11, 243 },
        .size = ratio(1000) }),
};

// One list serves the whole page, so its positions are tied by hand to the rows of all three
// groups. Bevel5 at 66 lies between the force fields at 27 and the energy labels at 81, Bevel6 at
// 174 between 135 and 189. Moving rows means moving these too.
constexpr std::array kDecorations = {
    Decoration { .kind = DecorationKind::Heading,
        .name = "Label151",
        .text = "SIŁA, CIĘŻAR",
        .at = { 434, 45 } },
    Decoration { .kind = DecorationKind::Heading,
        .name = "Label152",
        .text = "PRACA, ENERGIA, CIEPŁO",
        .at = { 356, 152 } },
    Decoration {
        .kind = DecorationKind::Heading, .name = "Label153", .text = "MOC", .at = { 483, 258 } },
    Decoration { .kind = DecorationKind::Bevel,
        .name = "Bevel5",
        .at = { -8, 66 },
        .width = 537,
        .height = 3 },
    Decoration { .kind = DecorationKind::Bevel,
        .name = "Bevel6",
        .at = { -10, 174 },
        .width = 537,
        .height = 3 },
};

} // namespace force_work_power_table

// The place is the group's index in groups(), not its tab: the three groups of this page take 9,
// 10 and 11.
constexpr QuantityGroup force {
    .name = "force", .baseName = "FForce", .rows = force_work_power_table::kForce, .place = 9
};
// On the page, energy comes second because of its position in kGroupsOf, which allUnits follows;
// place does not affect that order.
constexpr QuantityGroup energy {
    .name = "energy", .baseName = "FEnergy", .rows = force_work_power_table::kEnergy, .place = 10
};
// pageOf recognises a group by its address, so pass this object itself and not a copy.
constexpr QuantityGroup power {
    .name = "power", .baseName = "FPower", .rows = force_work_power_table::kPower, .place = 11
};

} // namespace miarowid::tables
