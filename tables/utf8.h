// Reading UTF-8 one code point at a time, and text made safe to echo: the one decoder that the
// search, the command line's column widths and its messages share.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace miarowid::tables {

struct CodePoint
{
    char32_t value = 0;
    std::size_t length = 0; // bytes taken; 0 where the byte opens no valid sequence
};

// The code point whose UTF-8 starts at `at`. Only the shortest form of a scalar value counts:
// an overlong form ("\xc0\x80"), a surrogate or a value past U+10FFFF is no code point, and
// neither is a sequence cut short. Then the length is 0 and the caller takes the one byte.
constexpr CodePoint decodeUtf8(std::string_view text, std::size_t at) noexcept
{
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80)
        return { lead, 1 };
    std::size_t length = 0;
    char32_t value = 0;
    char32_t least = 0;
    if ((lead & 0xe0) == 0xc0) {
        length = 2;
        value = lead & 0x1f;
        least = 0x80;
    } else if ((lead & 0xf0) == 0xe0) {
        length = 3;
        value = lead & 0x0f;
        least = 0x800;
    } else if ((lead & 0xf8) == 0xf0) {
        length = 4;
        value = lead & 0x07;
        least = 0x10000;
    } else {
        return {};
    }
    if (text.size() - at < length)
        return {};
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xc0) != 0x80)
            return {};
        value = (value << 6) | (next & 0x3f);
    }
    if (value < least || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff))
        return {};
    return { value, length };
}

// The text as it may be shown on a terminal or in a message: valid UTF-8 that prints stays as
// it is; an escape is "\e", any other control character (C0, DEL, C1, and the bidirectional
// controls U+061C, U+200E, U+200F, U+202A-U+202E, U+2066-U+2069) "\xNN" or "\uNNNN", a
// byte that is not UTF-8 "\xNN", and a backslash "\\", so that nothing typed can move the
// cursor, clear the screen or pass as one of these escapes.
std::string escapeControls(std::string_view text);

} // namespace miarowid::tables
