// Where a caption leaves room for its small mark: the superscript "2" of "m²" and the like sit in
// a run of two spaces that the caption keeps for them.
#pragma once

#include <cstddef>
#include <string_view>

namespace miarowid::tables {

// The byte offset of the caption's last run of two spaces, where its mark sits, or npos. The last
// one, because a caption may open with spaces of its own; a run of three spaces holds its gap in
// its last two.
constexpr std::size_t captionGap(std::string_view caption) noexcept
{
    return caption.rfind("  ");
}

} // namespace miarowid::tables
