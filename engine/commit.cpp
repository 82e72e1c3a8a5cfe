// The commit and the refresh. Arithmetic faults are found by explicit checks on each product and
// comparison (an infinite result of finite operands, an ordered comparison with a NaN), never by
// hardware traps, which the toolkit does not survive.
#include "commit.h"

#include <cmath>
#include <limits>

namespace miarowid {

namespace {

// One product of the cycle; false when finite operands gave an infinite result.
inline bool multiply(double a, double b, double &out) noexcept
{
    out = a * b;
    return !(std::isinf(out) && std::isfinite(a) && std::isfinite(b));
}

inline bool add(double a, double b, double &out) noexcept
{
    out = a + b;
    return !(std::isinf(out) && std::isfinite(a) && std::isfinite(b));
}

// Clamps `base` and computes every row's text; `zeroRow` is the row to show as "0", or -1.
// Returns the fault, if any, and leaves `out` without texts then.
Fault refreshGroup(
    const QuantityGroup &group, double &base, int zeroRow, CommitOutcome &out) noexcept
{
    out.count = 0;
    const std::size_t n = group.rows.size();
    // A group with more rows than there are texts is refused whole, base value and all: showing
    // some of its fields and leaving the rest stale would look like a successful commit.
    if (n > out.texts.size())
        return Fault::ETooManyRows;
    if (std::isnan(base))
        return Fault::EInvalidOp; // the ordered comparison with the floor
    if (!(base >= group.lowerBound))
        base = group.lowerBound;

    for (std::size_t i = 0; i < n; ++i) {
        const UnitRow &r = group.rows[i];
        if (static_cast<int>(i) == zeroRow) {
            out.texts[i].buf[0] = '0';
            out.texts[i].size = 1;
            continue;
        }
        double shown = base;
        if (!r.base) {
            if (!multiply(base, r.fromBase, shown))
                return Fault::EOverflow;
            // Adding a zero offset would turn -0 into +0, so only affine rows add.
            if (r.fromOffset != 0.0 && !add(shown, r.fromOffset, shown))
                return Fault::EOverflow;
        }
        out.texts[i].size = FormatValueTo(out.texts[i].buf.data(), shown, group.precision);
    }
    out.count = n;
    return Fault::None;
}

} // namespace

void CommitField(
    const QuantityGroup &group, std::size_t row, std::string_view text, CommitOutcome &out) noexcept
{
    out.fault = Fault::None;
    out.base = std::numeric_limits<double>::quiet_NaN();
    out.count = 0;
    if (row >= group.rows.size()) { // no row to read a value from: no value to keep either
        out.fault = Fault::EInvalidOp;
        return;
    }

    const UnitRow &r = group.rows[row];
    const double x = ParseNumber(text);

    double base = x;
    if (!r.base) {
        // x - 0 keeps a negative zero, so the subtraction is applied to every row.
        base = x - r.toOffset;
        if (!multiply(base, r.toBase, base) || !multiply(base, r.toBase2, base)) {
            out.fault = Fault::EOverflow;
            return;
        }
    }

    int zeroRow = -1;
    if (static_cast<int>(row) == group.zeroRow) {
        if (std::isnan(x)) { // the comparison of the typed value with zero
            out.fault = Fault::EInvalidOp;
            return;
        }
        if (x == 0.0)
            zeroRow = group.zeroRow;
    }

    const Fault f = refreshGroup(group, base, zeroRow, out);
    if (f != Fault::None) {
        out.fault = f;
        out.count = 0;
        return;
    }
    out.base = base;
}

CommitOutcome CommitField(
    const QuantityGroup &group, std::size_t row, std::string_view text) noexcept
{
    CommitOutcome out;
    CommitField(group, row, text, out);
    return out;
}

} // namespace miarowid
