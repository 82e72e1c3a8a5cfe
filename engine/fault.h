// The faults a commit can end in, their messages, and how the error display words a message.
#pragma once

#include <string>
#include <string_view>

namespace miarowid {

// The arithmetic faults a commit can raise, by the names users know them by, and the refusal of a
// group with more rows than the commit has room for.
enum class Fault {
    None,
    EOverflow, // "Floating point overflow"
    EInvalidOp, // "Invalid floating point operation"
    ETooManyRows, // "Too many units in one group"
};

std::string_view faultMessage(Fault fault) noexcept;

// The message as the error display shows it: a full stop is appended unless the message already
// ends in a character not greater than ".".
std::string displayMessage(std::string_view message);

} // namespace miarowid
