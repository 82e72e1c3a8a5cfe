// JSON text for miarowid-cli: the one writer of its results, its lists and its errors. Strings
// are written as valid UTF-8 whatever they hold.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace miarowid::cli {

// Writes one JSON value: objects and arrays as they are opened and closed, commas between
// members and elements. A container `inlineFrom` levels deep or deeper (the outermost is 1) is
// written on one line, the others one member a line, indented by two spaces a level.
class JsonWriter
{
public:
    explicit JsonWriter(int inlineFrom = 1)
        : m_inlineFrom(inlineFrom)
    { }

    JsonWriter &openObject() { return open('{'); }
    JsonWriter &openArray() { return open('['); }
    JsonWriter &close();
    JsonWriter &key(std::string_view name);
    JsonWriter &string(std::string_view text);
    JsonWriter &number(long long value);

    // The text so far; complete once every container is closed. A line feed ends it.
    std::string text() const { return m_out + '\n'; }

private:
    struct Level
    {
        char open;
        bool empty;
    };
    JsonWriter &open(char bracket);
    void beforeValue();
    void appendString(std::string_view text);
    bool inlineLevel(std::size_t depth) const { return int(depth) >= m_inlineFrom; }

    int m_inlineFrom;
    std::string m_out;
    std::vector<Level> m_levels;
    bool m_afterKey = false;
};

} // namespace miarowid::cli
