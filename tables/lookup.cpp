// Finding a unit's row by the object name of its field, a group's page, and the walk over every
// unit with its page.
#include "tables.h"

#include <vector>

namespace miarowid::tables {

std::optional<RowRef> findRow(std::string_view fieldName)
{
    const auto all = groups();
    for (std::size_t g = 0; g < all.size(); ++g) {
        const QuantityGroup *group = all[g];
        if (const std::size_t r = indexOfField(group->rows, fieldName); r != std::string_view::npos)
            return RowRef { g, r, group, &group->rows[r] };
    }
    return std::nullopt;
}

const Page &pageOf(const QuantityGroup &group)
{
    for (const Page &page : pages())
        for (const QuantityGroup *shown : page.groups)
            if (shown == &group)
                return page;
    return pages().front(); // not reached: every group is on a page
}

std::span<const UnitOnPage> allUnits()
{
    static const std::vector<UnitOnPage> all = [] {
        std::vector<UnitOnPage> list;
        for (const Page &page : pages())
            for (const QuantityGroup *group : page.groups)
                for (std::size_t r = 0; r < group->rows.size(); ++r)
                    list.push_back(
                        { &page, RowRef { std::size_t(group->place), r, group, &group->rows[r] } });
        return list;
    }();
    return all;
}

} // namespace miarowid::tables
