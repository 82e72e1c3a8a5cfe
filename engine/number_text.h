// Text to number and number to text: the only two places where a value meets a string.
// Both ignore the process locale: the decimal point is always ".".
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace miarowid {

// The six C white-space characters: the space, and tab, line feed, vertical tab, form feed and
// carriage return, which are 9 to 13. The number grammar skips them before a number, and the unit
// search reads them as the gaps between words.
constexpr bool isSpace(char c) noexcept
{
    return c == ' ' || static_cast<unsigned char>(c - '\t') <= '\r' - '\t';
}

// Reads the longest prefix of text that forms a number; anything else reads as 0. Never fails.
double ParseNumber(std::string_view text) noexcept;

// How many bytes of text, from its start, ParseNumber reads as the number (white space, sign, a
// word, digits and point, exponent); 0 when it finds none, so that the text reads as 0.
std::size_t NumberLength(std::string_view text) noexcept;

// A formatted value, kept on the stack: the longest text ("-1.234567891e-308") has 17 bytes.
struct NumberText
{
    std::array<char, 32> buf {};
    std::size_t size = 0;
    std::string_view view() const noexcept { return { buf.data(), size }; }
    std::string str() const { return std::string(view()); }
};

// printf's %.<precision>g in the C locale, with "+INF" for positive infinity.
NumberText FormatValue(double value, int precision) noexcept;

// Formats into a caller's buffer of at least 32 bytes; returns the length written.
std::size_t FormatValueTo(char *out, double value, int precision) noexcept;

} // namespace miarowid
