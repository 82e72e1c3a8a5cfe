// Stand-in for the tables' unit search until it lands: the readable caption and a plain prefix
// find over field names and caption words.
#pragma once

#include "tables.h"

#include <string>
#include <string_view>
#include <vector>

namespace miarowid::tables {

std::string readableCaption(const Page &page, const UnitRow &row);

struct UnitMatch
{
    const Page *page;
    RowRef ref;
    bool wholeWord;
};

std::vector<UnitMatch> findUnits(std::string_view query);

} // namespace miarowid::tables
