// Three small groups, each on a page of its own: plane angle (base: the radian), time (base: the
// second, a year being 365 days) and speed (base: metres per second, Mach against 330 m/s).
// Included by pages.cpp alone, which checks the whole model.
#pragma once

#include "page_parts.h"

#include <array>

namespace miarowid::tables {

namespace angle_time_speed_table {

using namespace units;

// Multiples of pi have no exact rational form: each factor is the double nearest to the true
// value, worked out once from pi to 60 digits.
constexpr std::array kAngle = {
    baseRow("radiany", "radian [rad] :", { 43, 56 }, { 43, 72 }),
    // pi / 180 and 180 / pi
    unitRow("stopnie", "stopień [ ° ] :", { 203, 56 }, { 203, 72 }, 0.017453292519943295,
        57.29577951308232),
    // pi / 200 and 200 / pi
    unitRow(
        "grad", "grad [  ] :", { 355, 56 }, { 355, 72 }, 0.015707963267948967, 63.66197723675813),
    // pi / 10800 and 10800 / pi
    unitRow("kminuty", "minuta [ ' ] :", { 43, 144 }, { 43, 160 }, 0.0002908882086657216,
        3437.746770784939),
    // pi / 648000 and 648000 / pi
    unitRow("ksekundy", "sekunda [ '' ] :", { 203, 144 }, { 203, 160 }, 4.84813681109536e-6,
        206264.80624709636),
    // pi / 16 and 16 / pi: a 32nd of a full turn
    unitRow("rumb", "rumb :", { 355, 144 }, { 355, 160 }, 0.19634954084936207, 5.092958178940651),
};

// The grade sign sits in the gap of "grad [  ] :".
constexpr std::array kAngleDecorations = {
    superscript("Label96", "g", "grad", 0),
};

constexpr std::array kTime = {
    unitRow("milisekunda", "milisekunda [ms] :", { 45, 56 }, { 43, 72 }, ratio(1, 1000)),
    baseRow("sekunda", "sekunda [s] :", { 203, 56 }, { 203, 72 }),
    unitRow("minuta", "minuta [min] :", { 355, 56 }, { 355, 72 }, ratio(60)),
    unitRow("godzina", "godzina [h] :", { 43, 144 }, { 43, 160 }, ratio(3600)),
    unitRow("doba", "doba [d] :", { 203, 144 }, { 203, 160 }, ratio(86400)),
    // 365 days
    unitRow("rok", "rok , lata :", { 355, 144 }, { 355, 160 }, 365 * ratio(86400)),
};

// The Mach-number label keeps the object name it is known by.
constexpr std::array kSpeed = {
    baseRow("mnas", "m/s :", { 48, 56 }, { 48, 72 }),
    unitRow("kmnah", "km/h :", { 208, 56 }, { 208, 72 }, ratio(1000, 3600)),
    // one nautical mile an hour
    unitRow("wezel", "węzeł", { 360, 56 }, { 360, 72 }, kNauticalMile / 3600,
        "(stos. w żegludze) 1mila morska na godzinę"),
    // one international mile an hour
    unitRow("mph", "mph :", { 48, 144 }, { 48, 160 }, kMile / 3600, "mila(ang.)/godz."),
    // against a speed of sound of 330 m/s
    withLabelName(unitRow("lmacha", "Liczba Macha [Ma] :", { 208, 144 }, { 208, 160 }, ratio(330),
                      "określa ile razy dana prędkość\n"
                      "jest większa od szybkości dźwięku\n"
                      "(prędkość dźwięku w powietrzu = ok. 330 m/s)"),
        "Label106"),
};

} // namespace angle_time_speed_table

constexpr QuantityGroup angle { .name = "angle",
    .baseName = "FAngle",
    .precision = 10,
    .lowerBound = 0.0,
    .rows = angle_time_speed_table::kAngle,
    .zeroRow = -1,
    .place = 4 };
constexpr QuantityGroup time { .name = "time",
    .baseName = "FTime",
    .precision = 10,
    .lowerBound = 0.0,
    .rows = angle_time_speed_table::kTime,
    .zeroRow = -1,
    .place = 5 };
constexpr QuantityGroup speed { .name = "speed",
    .baseName = "FSpeed",
    .precision = 10,
    .lowerBound = 0.0,
    .rows = angle_time_speed_table::kSpeed,
    .zeroRow = -1,
    .place = 6 };

} // namespace miarowid::tables
