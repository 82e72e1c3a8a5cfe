// Three small groups, each on a page of its own: plane angle (base: the radian), time (base: the
// second, a year being 365 days) and speed (base: metres per second, Mach against 330 m/s).
#include "page_parts.h"
#include "table_checks.h"
#include "tables.h"

#include <array>

namespace miarowid::tables {

namespace {

constexpr std::array kAngle = {
    baseRow("radiany", "radian [rad] :", { 43, 56 }, { 43, 72 }),
    unitRow("stopnie", "stopień [ ° ] :", { 203, 56 }, { 203, 72 }, 0.017453292519943295,
        57.29577951308232),
    unitRow(
        "grad", "grad [  ] :", { 355, 56 }, { 355, 72 }, 0.015707963267948967, 63.66197723675813),
    unitRow("kminuty", "minuta [ ' ] :", { 43, 144 }, { 43, 160 }, 0.0002908882086657216,
        3437.7467707849396),
    unitRow("ksekundy", "sekunda [ '' ] :", { 203, 144 }, { 203, 160 }, 4.84813681109536e-6,
        206264.80624709636),
    unitRow("rumb", "rumb :", { 355, 144 }, { 355, 160 }, 0.19634954084936207, 5.092958178940651),
};

static_assert(checks::validTable<kAngle>);

// The grade sign sits in the gap of "grad [  ] :".
constexpr std::array kAngleDecorations = {
    superscript("Label96", "g", { 383, 56 }, "grad"),
};

constexpr std::array kTime = {
    unitRow("milisekunda", "milisekunda [ms] :", { 45, 56 }, { 43, 72 }, 0.001, 1000),
    baseRow("sekunda", "sekunda [s] :", { 203, 56 }, { 203, 72 }),
    unitRow("minuta", "minuta [min] :", { 355, 56 }, { 355, 72 }, 60, 0.016666666666666666),
    unitRow("godzina", "godzina [h] :", { 43, 144 }, { 43, 160 }, 3600, 0.0002777777777777778),
    unitRow("doba", "doba [d] :", { 203, 144 }, { 203, 160 }, 86400, 1.1574074074074073e-5),
    unitRow("rok", "rok , lata :", { 355, 144 }, { 355, 160 }, 31536000, 3.1709791983764586e-8),
};

static_assert(checks::validTable<kTime>);

// The Mach-number label keeps the object name it is known by.
constexpr std::array kSpeed = {
    baseRow("mnas", "m/s :", { 48, 56 }, { 48, 72 }),
    unitRow("kmnah", "km/h :", { 208, 56 }, { 208, 72 }, 0.2777777777777778, 3.6),
    // one nautical mile (1852 m) an hour
    unitRow("wezel", "węzeł", { 360, 56 }, { 360, 72 }, 0.51444444444444448, 1.9438444924406046,
        "(stos. w żegludze) 1mila morska na godzinę"),
    // one international mile an hour, 0.44704 m/s
    unitRow("mph", "mph :", { 48, 144 }, { 48, 160 }, 0.44703999999999999, 2.2369362920544025,
        "mila(ang.)/godz."),
    withLabelName(unitRow("lmacha", "Liczba Macha [Ma] :", { 208, 144 }, { 208, 160 }, 330,
                      0.0030303030303030303,
                      "określa ile razy dana prędkość\n"
                      "jest większa od szybkości dźwięku\n"
                      "(prędkość dźwięku w powietrzu = ok. 330 m/s)"),
        "Label106"),
};

static_assert(checks::validTable<kSpeed>);

} // namespace

const QuantityGroup angle { "angle", "FAngle", 10, 0.0, kAngle };
const QuantityGroup time { "time", "FTime", 10, 0.0, kTime };
const QuantityGroup speed { "speed", "FSpeed", 10, 0.0, kSpeed };
const std::span<const Decoration> angleDecorations = kAngleDecorations;

} // namespace miarowid::tables
