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
    double base = 0.0; // the group's new base value; NaN on a fault, when the caller keeps its own
    std::size_t count = 0; // number of texts, the group's row count on success, 0 on a fault
    std::array<NumberText, kMaxRows> texts {}; // in row order
};

// Commits `text` typed into `group.rows[row]`: the typed value to the base unit, clamped to the
// group's floor, and every row's text from it. A group of more than kMaxRows rows is refused
// with ETooManyRows before anything is written, a row outside the group with EInvalidOp.
void CommitField(const QuantityGroup &group, std::size_t row, std::string_view text,
    CommitOutcome &out) noexcept;

CommitOutcome CommitField(
    const QuantityGroup &group, std::size_t row, std::string_view text) noexcept;

} // namespace miarowid
