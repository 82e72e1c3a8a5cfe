// Compile-time checks every table makes of its own rows.
#pragma once

#include "unit_row.h"

#include <cstddef>

namespace miarowid::tables::checks {

template <typename Rows>
constexpr bool oneBaseRow(const Rows &rows)
{
    int n = 0;
    for (const auto &r : rows)
        n += r.base ? 1 : 0;
    return n == 1;
}

template <typename Rows>
constexpr bool uniqueFields(const Rows &rows)
{
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = i + 1; j < rows.size(); ++j)
            if (rows[i].field == rows[j].field)
                return false;
    return true;
}

} // namespace miarowid::tables::checks
