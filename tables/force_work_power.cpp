// The last page: three independent groups, force (base: the newton), work and energy (base: the
// joule) and power (base: the watt), under bold headings and split by two bevels.
#include "page_parts.h"
#include "table_checks.h"
#include "tables.h"

#include <array>

namespace miarowid::tables {

namespace {

constexpr std::array kForce = {
    baseRow("niuton", "niuton [N]", { 11, 13 }, { 11, 27 }, "N = kg * m / s^2"),
    unitRow("kilogramsila", "kilogram (siła) [kG] :", { 139, 13 }, { 139, 27 }, 9.80665,
        0.10197162129779283, "kilopond"),
    unitRow("dyna", "dyna [dyn] :", { 267, 13 }, { 267, 27 }, 1e-5, 100000, "dyn = g * cm / s^2"),
};

static_assert(checks::validTable<kForce>);

constexpr std::array kEnergy = {
    baseRow("dzul", "dżul [J] :", { 11, 81 }, { 11, 95 }, "J = N * m , 1J = 1 watosekunda"),
    unitRow("kilogramometr", "kilogramometr [kGm] :", { 139, 81 }, { 139, 95 }, 9.80665,
        0.10197162129779283),
    // one metric horsepower for an hour, 2647795.5 J
    unitRow("kmh", "KM*h :", { 267, 81 }, { 267, 95 }, 2647795.5, 3.7767267147330673e-7,
        "koń mechaniczny razy godzina"),
    unitRow("kaloria", "kaloria [cal] :", { 395, 81 }, { 395, 95 }, 4.1868, 0.23884589662749595),
    unitRow("kilowatogodzina", "kilowatogodzina [kWh] :", { 11, 121 }, { 11, 135 }, 3600000,
        2.7777777777777776e-7),
    unitRow("erg", "erg :", { 139, 121 }, { 139, 135 }, 1e-7, 10000000, "erg = dyn * cm"),
};

static_assert(checks::validTable<kEnergy>);

// The kilogram-metre per second uses the same standard gravity, 9.80665, as force and energy.
constexpr std::array kPower = {
    baseRow("wat", "wat [W] :", { 11, 189 }, { 11, 203 }, "W = J / s"),
    // one kilogram-force metre per second, 9.80665 W
    unitRow("kGmnas", "kG * m / s :", { 139, 189 }, { 139, 203 }, 9.8066499999999994,
        0.10197162129779283, "kilogramometr/sek"),
    // metric horsepower, 75 kilogram-force metres per second = 735.49875 W
    unitRow("kon", "koń mechaniczny [KM] :", { 267, 189 }, { 267, 203 }, 735.49874999999997,
        0.0013596216173039043),
    unitRow("kcalnah", "kcal / h :", { 395, 189 }, { 395, 203 }, 1.163, 0.8598452278589853,
        "kilokaloria na godzinę"),
    unitRow("kilowat", "kilowat [kW] :", { 11, 229 }, { 11, 243 }, 1000, 0.001),
};

static_assert(checks::validTable<kPower>);

constexpr std::array kDecorations = {
    heading("Label151", "SIŁA, CIĘŻAR", { 434, 45 }),
    heading("Label152", "PRACA, ENERGIA, CIEPŁO", { 356, 152 }),
    heading("Label153", "MOC", { 483, 258 }),
    bevel("Bevel5", { -8, 66 }, 537, 3),
    bevel("Bevel6", { -10, 174 }, 537, 3),
};

} // namespace

const QuantityGroup force { "force", "FForce", 10, 0.0, kForce };
const QuantityGroup energy { "energy", "FEnergy", 10, 0.0, kEnergy };
const QuantityGroup power { "power", "FPower", 10, 0.0, kPower };
const std::span<const Decoration> forceWorkPowerDecorations = kDecorations;

} // namespace miarowid::tables
