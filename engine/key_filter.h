// The key protocol of a unit field: which typed characters it changes and which one commits, and
// the one rule for the decimal comma that every way into a field follows.
#pragma once

#include <string>
#include <string_view>

namespace miarowid {

// The decimal comma: a comma in a unit field is a point, however it arrives (typed, pasted,
// dropped, from an input method or assistive technology, or as the command line's VALUE), since
// a Polish user's "2,5" always means 2.5.
constexpr char32_t commaToPoint(char32_t ch) noexcept
{
    return ch == U',' ? U'.' : ch;
}

// What a typed character does in a unit field.
enum class KeyAction {
    Insert, // insert the (possibly replaced) character as usual
    Commit, // swallow the key and commit the field
};

// The key filter: a comma becomes a point, a carriage return commits; anything else passes.
KeyAction filterKey(char32_t &ch) noexcept;

// The text a field holds after the UTF-8 `keys` were typed into it, each character through the
// key filter: every comma a point, every carriage return gone (it commits).
std::string typedText(std::string_view keys);

} // namespace miarowid
