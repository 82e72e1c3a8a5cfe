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

constexpr std::array kForce = {
    baseRow("niuton", "niuton [N]", { 11, 13 }, { 11, 27 }, "N = kg * m / s^2"),
    unitRow("kilogramsila", "kilogram (siła) [kG] :", { 139, 13 }, { 139, 27 }, kKilogramForce,
        "kilopond"),
    unitRow(
        "dyna", "dyna [dyn] :", { 267, 13 }, { 267, 27 }, ratio(1, 100000), "dyn = g * cm / s^2"),
};

constexpr std::array kEnergy = {
    baseRow("dzul", "dżul [J] :", { 11, 81 }, { 11, 95 }, "J = N * m , 1J = 1 watosekunda"),
    unitRow("kilogramometr", "kilogramometr [kGm] :", { 139, 81 }, { 139, 95 }, kKilogramForce),
    // one metric horsepower for an hour
    unitRow("kmh", "KM*h :", { 267, 81 }, { 267, 95 }, 3600 * kMetricHorsepower,
        "koń mechaniczny razy godzina"),
    unitRow("kaloria", "kaloria [cal] :", { 395, 81 }, { 395, 95 }, kCalorie),
    unitRow("kilowatogodzina", "kilowatogodzina [kWh] :", { 11, 121 }, { 11, 135 }, ratio(3600000)),
    unitRow("erg", "erg :", { 139, 121 }, { 139, 135 }, ratio(1, 10000000), "erg = dyn * cm"),
};

constexpr std::array kPower = {
    baseRow("wat", "wat [W] :", { 11, 189 }, { 11, 203 }, "W = J / s"),
    // one kilogram-force metre per second
    unitRow(
        "kGmnas", "kG * m / s :", { 139, 189 }, { 139, 203 }, kKilogramForce, "kilogramometr/sek"),
    unitRow("kon", "koń mechaniczny [KM] :", { 267, 189 }, { 267, 203 }, kMetricHorsepower),
    // a thousand calories an hour
    unitRow("kcalnah", "kcal / h :", { 395, 189 }, { 395, 203 }, 1000 * kCalorie / 3600,
        "kilokaloria na godzinę"),
    unitRow("kilowat", "kilowat [kW] :", { 11, 229 }, { 11, 243 }, ratio(1000)),
};

constexpr std::array kDecorations = {
    heading("Label151", "SIŁA, CIĘŻAR", { 434, 45 }),
    heading("Label152", "PRACA, ENERGIA, CIEPŁO", { 356, 152 }),
    heading("Label153", "MOC", { 483, 258 }),
    bevel("Bevel5", { -8, 66 }, 537, 3),
    bevel("Bevel6", { -10, 174 }, 537, 3),
};

} // namespace force_work_power_table

constexpr QuantityGroup force { .name = "force",
    .baseName = "FForce",
    .precision = 10,
    .lowerBound = 0.0,
    .rows = force_work_power_table::kForce,
    .zeroRow = -1,
    .place = 9 };
constexpr QuantityGroup energy { .name = "energy",
    .baseName = "FEnergy",
    .precision = 10,
    .lowerBound = 0.0,
    .rows = force_work_power_table::kEnergy,
    .zeroRow = -1,
    .place = 10 };
constexpr QuantityGroup power { .name = "power",
    .baseName = "FPower",
    .precision = 10,
    .lowerBound = 0.0,
    .rows = force_work_power_table::kPower,
    .zeroRow = -1,
    .place = 11 };

} // namespace miarowid::tables
