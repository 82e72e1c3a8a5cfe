// A text as one word of plain ASCII for a log line: the engine digest's answers and the fuzzer's
// reports write a typed text this way, so that white space, control bytes and UTF-8 stay visible.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace miarowid::testing {

// Every byte outside '!' .. '~', and the backslash, as \xHH; a text longer than `limit` bytes cut
// there, with its whole length after it: "...(32767)".
inline std::string printable(std::string_view text, std::size_t limit)
{
    std::string out;
    for (const char c : text.substr(0, limit)) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x21 && u < 0x7f && u != '\\') {
            out += c;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", u);
            out += hex;
        }
    }
    if (text.size() > limit)
        out += "...(" + std::to_string(text.size()) + ")";
    return out;
}

} // namespace miarowid::testing
