// The JSON writer. Control characters, DEL and the C1 controls are written as \u escapes, so that
// the text is safe on a terminal too; a byte that is not UTF-8 becomes U+FFFD.
#include "json_writer.h"

#include "utf8.h"

namespace miarowid::cli {

// The separator goes out before the push, so the comma and indent are those of the enclosing
// container and not of the new one.
JsonWriter &JsonWriter::open(char bracket)
{
    beforeValue();
    m_out += bracket;
    m_levels.push_back({ bracket, true });
    return *this;
}

// Needs an open container, as back() on an empty stack is undefined. An empty one closes at once,
// as {} or [].
JsonWriter &JsonWriter::close()
{
    const Level level = m_levels.back();
    m_levels.pop_back();
    // The level is already popped, so + 1 restores its own depth, while the indent below is its
    // parent's.
    if (!level.empty && !inlineLevel(m_levels.size() + 1)) {
        m_out += '\n';
        m_out.append(2 * m_levels.size(), ' ');
    }
    m_out += level.open == '{' ? '}' : ']';
    return *this;
}

JsonWriter &JsonWriter::key(std::string_view name)
{
    beforeValue();
    appendString(name);
    m_out += ": ";
    m_afterKey = true;
    return *this;
}

JsonWriter &JsonWriter::string(std::string_view text)
{
    beforeValue();
    appendString(text);
    return *this;
}

JsonWriter &JsonWriter::number(long long value)
{
    beforeValue();
    m_out += std::to_string(value);
    return *this;
}

// Puts the separator before a key or element; a value after a key gets none. With inlineFrom 2,
// key a holding the array 1, 2 gives a line feed and two spaces before the key, then [1, 2] on the
// same line.
void JsonWriter::beforeValue()
{
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (m_levels.empty())
        return;
    Level &level = m_levels.back();
    if (!level.empty)
        m_out += ',';
    if (inlineLevel(m_levels.size())) {
        if (!level.empty)
            m_out += ' ';
    } else {
        m_out += '\n';
        m_out.append(2 * m_levels.size(), ' ');
    }
    level.empty = false;
}

void JsonWriter::appendString(std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    m_out += '"';
    for (std::size_t i = 0; i < text.size();) {
        const tables::CodePoint cp = tables::decodeUtf8(text, i);
        if (cp.length == 0) {
            m_out += "\xef\xbf\xbd"; // U+FFFD
            // Only one byte is skipped, so decoding resumes at the very next one.
            ++i;
            continue;
        }
        const char32_t c = cp.value;
        if (c == '"' || c == '\\') {
            m_out += '\\';
            m_out += char(c);
        } else if (c < 0x20 || c == 0x7f || (c >= 0x80 && c <= 0x9f)) {
            m_out += "\\u00";
            m_out += kHex[(c >> 4) & 0xf];
            m_out += kHex[c & 0xf];
        } else {
            m_out.append(text.substr(i, cp.length));
        }
        i += cp.length;
    }
    m_out += '"';
}

} // namespace miarowid::cli
