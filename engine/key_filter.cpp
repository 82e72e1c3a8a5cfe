// The key filter of every unit field.
#include "key_filter.h"

namespace miarowid {

KeyAction filterKey(char32_t &ch) noexcept
{
    if (ch == U',') {
        ch = U'.';
        return KeyAction::Insert;
    }
    if (ch == U'\r') {
        ch = 0;
        return KeyAction::Commit;
    }
    return KeyAction::Insert;
}

} // namespace miarowid
