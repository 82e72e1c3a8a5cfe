// The commit cycle of one unit field: parse, convert to the base unit, clamp, refresh. It is one
// transaction: the whole outcome is computed before anything is shown, and a failure changes
// nothing.
#pragma once

#include "fault.h"
#include "number_text.h"
#include "quantity_group.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace miarowid {

struct CommitOutcome
{
    Fault fault = Fault::None;
    double base = 0.0; // the group's new base value (unchanged on a fault)
    std::size_t count = 0; // number of texts, the group's row count on success, 0 on a fault
    std::array<NumberText, kMaxRows> texts {}; // in row order
};

// Commits `text` typed into `group.rows[row]`, given the group's current base value.
void CommitField(const QuantityGroup &group, std::size_t row, std::string_view text,
    double currentBase, CommitOutcome &out) noexcept;

CommitOutcome CommitField(const QuantityGroup &group, std::size_t row, std::string_view text,
    double currentBase) noexcept;

// Clamps `base` and computes every row's text; `zeroRow` is the row to show as "0", or -1.
// Returns the fault, if any, and leaves `out` without texts then. A group of more than kMaxRows
// rows is refused with ETooManyRows before anything is written or clamped.
Fault RefreshGroup(
    const QuantityGroup &group, double &base, int zeroRow, CommitOutcome &out) noexcept;

} // namespace miarowid
