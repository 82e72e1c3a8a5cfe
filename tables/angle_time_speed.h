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
    UnitRow { .field = "radiany",
        .caption = "radian [rad] :",
        .labelAt = { 43, 56 },
        .fieldAt = { 43, 72 },
        .base = true },
    // pi / 180 and 180 / pi
    UnitRow { .field = "stopnie",
        .caption = "stopień [ ° ] :",
        .labelAt = { 203, 56 },
        .fieldAt = { 203, 72 },
        .toBase = 0.017453292519943295,
        .fromBase = 57.29577951308232 },
    // pi / 200 and 200 / pi
    UnitRow { .field = "grad",
        .caption = "grad [  ] :",
        .labelAt = { 355, 56 },
        .fieldAt = { 355, 72 },
        .toBase = 0.015707963267948967,
        .fromBase = 63.66197723675813 },
    // pi / 10800 and 10800 / pi
    UnitRow { .field = "kminuty",
        .caption = "minuta [ ' ] :",
        .labelAt = { 43, 144 },
        .fieldAt = { 43, 160 },
        .toBase = 0.0002908882086657216,
        .fromBase = 3437.746770784939 },
    // pi / 648000 and 648000 / pi
    UnitRow { .field = "ksekundy",
        .caption = "sekunda [ '' ] :",
        .labelAt = { 203, 144 },
        .fieldAt = { 203, 160 },
        .toBase = 4.84813681109536e-6,
        .fromBase = 206264.80624709636 },
    // pi / 16 and 16 / pi: a 32nd of a full turn
    UnitRow { .field = "rumb",
        .caption = "rumb :",
        .labelAt = { 355, 144 },
        .fieldAt = { 355, 160 },
        .toBase = 0.19634954084936207,
        .fromBase = 5.092958178940651 },
};

// The grade sign sits in the gap of "grad [  ] :".
constexpr std::array kAngleDecorations = {
    Decoration { .kind = DecorationKind::Superscript,
        .name = "Label96",
        .text = "g",
        .ofField = "grad",
        .top = 0 },
};

constexpr std::array kTime = {
    unitRow({ .field = "milisekunda",
        .caption = "milisekunda [ms] :",
        .labelAt = { 45, 56 },
        .fieldAt = { 43, 72 },
        .size = ratio(1, 1000) }),
    UnitRow { .field = "sekunda",
        .caption = "sekunda [s] :",
        .labelAt = { 203, 56 },
        .fieldAt = { 203, 72 },
        .base = true },
    unitRow({ .field = "minuta",
        .caption = "minuta [min] :",
        .labelAt = { 355, 56 },
        .fieldAt = { 355, 72 },
        .size = ratio(60) }),
    unitRow({ .field = "godzina",
        .caption = "godzina [h] :",
        .labelAt = { 43, 144 },
        .fieldAt = { 43, 160 },
        .size = ratio(3600) }),
    unitRow({ .field = "doba",
        .caption = "doba [d] :",
        .labelAt = { 203, 144 },
        .fieldAt = { 203, 160 },
        .size = ratio(86400) }),
    // 365 days
    unitRow({ .field = "rok",
        .caption = "rok , lata :",
        .labelAt = { 355, 144 },
        .fieldAt = { 355, 160 },
        .size = 365 * ratio(86400) }),
};

// The Mach-number label keeps the object name it is known by.
constexpr std::array kSpeed = {
    UnitRow { .field = "mnas",
        .caption = "m/s :",
        .labelAt = { 48, 56 },
        .fieldAt = { 48, 72 },
        .base = true },
    unitRow({ .field = "kmnah",
        .caption = "km/h :",
        .labelAt = { 208, 56 },
        .fieldAt = { 208, 72 },
        .size = ratio(1000, 3600) }),
    // one nautical mile an hour
    unitRow({ .field = "wezel",
        .caption = "węzeł",
        .hint = "(stos. w żegludze) 1mila morska na godzinę",
        .labelAt = { 360, 56 },
        .fieldAt = { 360, 72 },
        .size = kNauticalMile / 3600 }),
    // one international mile an hour
    unitRow({ .field = "mph",
        .caption = "mph :",
        .hint = "mila(ang.)/godz.",
        .labelAt = { 48, 144 },
        .fieldAt = { 48, 160 },
        .size = kMile / 3600 }),
    // against a speed of sound of 330 m/s
    unitRow({ .field = "lmacha",
        .caption = "Liczba Macha [Ma] :",
        .hint = "określa ile razy dana prędkość\n"
                "jest większa od szybkości dźwięku\n"
                "(prędkość dźwięku w powietrzu = ok. 330 m/s)",
        .labelAt = { 208, 144 },
        .fieldAt = { 208, 160 },
        .size = ratio(330),
        .labelName = "Label106" }),
};

} // namespace angle_time_speed_table

constexpr QuantityGroup angle {
    .name = "angle", .baseName = "FAngle", .rows = angle_time_speed_table::kAngle, .place = 4
};
constexpr QuantityGroup time {
    .name = "time", .baseName = "FTime", .rows = angle_time_speed_table::kTime, .place = 5
};
constexpr QuantityGroup speed {
    .name = "speed", .baseName = "FSpeed", .rows = angle_time_speed_table::kSpeed, .place = 6
};

} // namespace miarowid::tables
