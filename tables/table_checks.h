// The compile-time check every unit table makes of its own rows: it fits the engine, it has one
// base row, and no two rows share a field name. One line in each table file:
//     static_assert(checks::validTable<kLength>);
#pragma once

#include "quantity_group.h"

#include <cstddef>
#include <iterator>

namespace miarowid::tables::checks {

template <typename Rows> constexpr bool oneBaseRow(const Rows &rows)
{
    int n = 0;
    for (const auto &r : rows)
        n += r.base ? 1 : 0;
    return n == 1;
}

template <typename Rows> constexpr bool uniqueFields(const Rows &rows)
{
    for (std::size_t i = 0; i < std::size(rows); ++i)
        for (std::size_t j = i + 1; j < std::size(rows); ++j)
            if (rows[i].field == rows[j].field)
                return false;
    return true;
}

// Each check in its own assertion, so that the compiler names the one that failed.
template <const auto &Rows> struct TableCheck
{
    static_assert(std::size(Rows) <= kMaxRows,
        "a unit table has more rows than a commit has texts for: raise kMaxRows in "
        "engine/quantity_group.h");
    static_assert(oneBaseRow(Rows), "a unit table must have exactly one base row");
    static_assert(uniqueFields(Rows), "two rows of a unit table share a field name");
    static constexpr bool ok = true;
};

template <const auto &Rows> inline constexpr bool validTable = TableCheck<Rows>::ok;

} // namespace miarowid::tables::checks
