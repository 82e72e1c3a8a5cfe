// Which unit a command-line UNIT names: a field's name, or anything the find rule matches
// uniquely; otherwise the candidates of an ambiguous name or the names closest to an unknown one.
#pragma once

#include "tables.h"

#include <string_view>
#include <vector>

namespace miarowid::cli {

struct Lookup
{
    enum class Kind { Found, Ambiguous, Unknown };
    Kind kind = Kind::Unknown;
    tables::RowRef unit {}; // when found
    std::vector<tables::RowRef> candidates; // ambiguous: every match, best first; unknown: the
                                            // closest names, closest first (maybe none)
};

Lookup lookUpUnit(std::string_view name);

// The page that shows a group.
const tables::Page &pageOf(const QuantityGroup &group);

} // namespace miarowid::cli
