// The faults' messages and the display rule for any message.
#include "fault.h"

namespace miarowid {

// The views refer to string literals, so they stay valid after the call; None gives an empty one.
std::string_view faultMessage(Fault fault) noexcept
{
    switch (fault) {
    case Fault::EOverflow:
        return "Floating point overflow";
    case Fault::EInvalidOp:
        return "Invalid floating point operation";
    case Fault::ETooManyRows:
        return "Too many units in one group";
    case Fault::None:
        break;
    }
    return {};
}

std::string displayMessage(std::string_view message)
{
    std::string shown(message);
    // Unsigned, so bytes from 128 up also gain the stop; "?" (63) does too, "!" (33) does not.
    // Empty text becomes ".".
    if (shown.empty() || static_cast<unsigned char>(shown.back()) > '.')
        shown += '.';
    return shown;
}

} // namespace miarowid
