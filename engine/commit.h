// The commit cycle of one unit field: parse, convert to the base unit, clamp, refresh. It is one
// transaction: the whole outcome is computed before anything is shown, and a failure changes nothing.
#pragma once

#include "number_text.h"
#include "quantity_group.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace miarowid {

// The two arithmetic faults a commit can raise, by the names users know them by.
enum class Fault {
    None,
    EOverflow,  // "Floating point overflow"
    EInvalidOp, // "Invalid floating point operation"
};

std::string_view faultMessage(Fault fault) noexcept;

// The message as the error display shows it: a full stop is appended unless the message already
// ends in a character not greater than ".".
std::string displayMessage(std::string_view message);

// What a typed character does in a unit field.
enum class KeyAction {
    Insert, // insert the (possibly replaced) character as usual
    Commit, // swallow the key and commit the field
};

// The key filter: a comma becomes a point, a carriage return commits; anything else passes.
KeyAction filterKey(char32_t &ch) noexcept;

struct CommitOutcome {
    Fault fault = Fault::None;
    double base = 0.0;     // the group's new base value (unchanged on a fault)
    std::size_t count = 0; // number of texts, the group's row count on success, 0 on a fault
    std::array<NumberText, kMaxRows> texts{}; // in row order
};

// Commits `text` typed into `group.rows[row]`, given the group's current base value.
void CommitField(const QuantityGroup &group, std::size_t row, std::string_view text,
                 double currentBase, CommitOutcome &out) noexcept;

CommitOutcome CommitField(const QuantityGroup &group, std::size_t row, std::string_view text,
                          double currentBase) noexcept;

// Clamps `base` and computes every row's text; `zeroRow` is the row to show as "0", or -1.
// Returns the fault, if any, and leaves `out` without texts then.
Fault RefreshGroup(const QuantityGroup &group, double &base, int zeroRow,
                   CommitOutcome &out) noexcept;

} // namespace miarowid
