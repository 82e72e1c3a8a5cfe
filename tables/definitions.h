// The units that other units are made of, as exact rationals in the base units (the metre, the
// kilogram, the newton): the international inch and pound of 1959, the imperial and US gallons,
// standard gravity, the New Polish pręt and funt of 1819, the cicero of the printers. A table
// writes its units from these ("1760 yards"), so each definition is typed once.
#pragma once

#include "exact.h"

namespace miarowid::tables::units {

inline constexpr Exact kInch = ratio(254, 10000); // 0.0254 m
inline constexpr Exact kFoot = 12 * kInch;
inline constexpr Exact kYard = 3 * kFoot;
inline constexpr Exact kMile = 1760 * kYard; // 1609.344 m
inline constexpr Exact kNauticalMile = ratio(1852);

inline constexpr Exact kPret = ratio(432, 100); // 4.32 m
inline constexpr Exact kStopa = kPret / 15; // 0.288 m
inline constexpr Exact kArshin = 28 * kInch;
inline constexpr Exact kCicero = ratio(45125, 10000000); // 4.5125 mm

inline constexpr Exact kSquareInch = kInch * kInch;
inline constexpr Exact kSquareFoot = kFoot * kFoot;
inline constexpr Exact kSquareYard = kYard * kYard;
inline constexpr Exact kSquareMile = kMile * kMile;
inline constexpr Exact kSquarePret = kPret * kPret;
inline constexpr Exact kCubicInch = kInch * kInch * kInch;
inline constexpr Exact kCubicFoot = kFoot * kFoot * kFoot;
inline constexpr Exact kImperialGallon = ratio(454609, 100000000); // 4.54609 l
inline constexpr Exact kUsGallon = 231 * kCubicInch;
inline constexpr Exact kUsBushel = ratio(215042, 100) * kCubicInch;

inline constexpr Exact kPound = ratio(45359237, 100000000); // 0.45359237 kg
inline constexpr Exact kGrain = kPound / 7000;
inline constexpr Exact kFunt = ratio(405504, 1000000); // 0.405504 kg

inline constexpr Exact kStandardGravity = ratio(980665, 100000); // 9.80665 m/s^2
inline constexpr Exact kKilogramForce = kStandardGravity; // in newtons
inline constexpr Exact kPoundForce = kPound * kStandardGravity; // in newtons
inline constexpr Exact kCalorie = ratio(41868, 10000); // the international-table calorie, J

} // namespace miarowid::tables::units
