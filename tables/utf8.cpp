// Text made safe to echo.
#include "utf8.h"

namespace miarowid::tables {

namespace {

// The controls that reorder the text around them: the embeddings, overrides and isolates, the
// marks of direction and the Arabic letter mark. Shown, they would turn an echo around.
bool isBidiControl(char32_t c)
{
    return (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069) || c == 0x200e
        || c == 0x200f || c == 0x061c;
}

} // namespace

std::string escapeControls(std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    const auto hex = [&out](unsigned value, int digits) {
        for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
            out += kHex[(value >> shift) & 0xf];
    };
    for (std::size_t i = 0; i < text.size();) {
        const CodePoint cp = decodeUtf8(text, i);
        if (cp.length == 0) {
            out += "\\x";
            hex(static_cast<unsigned char>(text[i]), 2);
            ++i;
            continue;
        }
        if (cp.value == 0x1b) {
            out += "\\e";
        } else if (cp.value == '\\') {
            out += "\\\\";
        } else if (cp.value < 0x20 || cp.value == 0x7f) {
            out += "\\x";
            hex(unsigned(cp.value), 2);
        } else if ((cp.value >= 0x80 && cp.value <= 0x9f) || isBidiControl(cp.value)) {
            out += "\\u";
            hex(unsigned(cp.value), 4);
        } else {
            out.append(text.substr(i, cp.length));
        }
        i += cp.length;
    }
    return out;
}

} // namespace miarowid::tables
