// The key filter of every unit field.
#include "key_filter.h"

namespace miarowid {

KeyAction filterKey(char32_t &ch) noexcept
{
    if (ch == U'\r') {
        ch = 0;
        return KeyAction::Commit;
    }
    ch = commaToPoint(ch);
    return KeyAction::Insert;
}

std::string typedText(std::string_view keys)
{
    // Every character the filter changes is ASCII, and in UTF-8 no byte of a longer sequence is:
    // the bytes can be filtered one by one.
    std::string text;
    text.reserve(keys.size());
    for (const char c : keys) {
        char32_t ch = static_cast<unsigned char>(c);
        if (ch >= 0x80)
            text += c;
        else if (filterKey(ch) == KeyAction::Insert)
            text += static_cast<char>(ch);
    }
    return text;
}

} // namespace miarowid
