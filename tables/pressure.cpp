// Pressure: nine units from the pascal to the pound per square inch. Base unit: the pascal.
// The mmHg factor is 101325/760, the torr; the psi is one pound-force per square inch.
#include "page_parts.h"
#include "table_checks.h"
#include "tables.h"

#include <array>

namespace miarowid::tables {

namespace {

constexpr std::array kPressure = {
    baseRow("paskal", "Pa :", { 42, 46 }, { 42, 61 }, "( paskal, Pa = N / m^2 )"),
    unitRow("hpaskal", "hPa :", { 202, 46 }, { 202, 61 }, 100, 0.01),
    unitRow("mpaskal", "MPa :", { 354, 46 }, { 354, 61 }, 1000000, 1e-6),
    unitRow("at", "at :", { 42, 105 }, { 42, 120 }, 98066.5, 1.0197162129779282e-5,
        "atmosfera techniczna (1at=1kG/cm/cm) - odpowiada ciśnieniu 10 m sł. wody"),
    unitRow("atm", "atm :", { 202, 105 }, { 202, 120 }, 101325, 9.869232667160129e-6,
        "atmofera fizyczna - odpowiada ciśnieniu 760 mm sł. rtęci"),
    unitRow("bar", "bar :", { 354, 105 }, { 354, 120 }, 100000, 1e-5),
    unitRow("mh2o", "metry sł. wody (mH  O) :", { 42, 164 }, { 42, 179 }, 9806.65,
        0.00010197162129779283),
    unitRow("mmhg", "milimetry sł. rtęci (mmHg) :", { 202, 164 }, { 202, 179 }, 133.32236842105263,
        0.007500616827041697, "1 mmHg = 1 tor"),
    // one pound-force per square inch: 0.45359237 kg x 9.80665 m/s^2 / 0.0254^2 m^2
    unitRow("funtnacal2", "lbs./sq.in. (funt/cal  ) :", { 354, 164 }, { 354, 179 },
        6894.7572931683617, 0.00014503773773020921),
};

static_assert(checks::validTable<kPressure>);

constexpr std::array kDecorations = {
    subscript("Label117", "2", { 133, 168 }, "mh2o"),
    superscript("Label118", "2", { 444, 163 }, "funtnacal2"),
};

} // namespace

const QuantityGroup pressure { "pressure", "FPressure", 10, 0.0, kPressure };
const std::span<const Decoration> pressureDecorations = kDecorations;

} // namespace miarowid::tables
