// Finding a unit's row by the object name of its field.
#include "tables.h"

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

} // namespace miarowid::tables
