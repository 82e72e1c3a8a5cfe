// The key protocol of a unit field: which typed characters it changes and which one commits.
#pragma once

namespace miarowid {

// What a typed character does in a unit field.
enum class KeyAction {
    Insert, // insert the (possibly replaced) character as usual
    Commit, // swallow the key and commit the field
};

// The key filter: a comma becomes a point, a carriage return commits; anything else passes.
KeyAction filterKey(char32_t &ch) noexcept;

} // namespace miarowid
