// A small model of two pages that passes every check of the tables, and with BREAK=n the same
// model with one rule broken. tables.cmake compiles each one and expects the compiler to stop at
// that rule's assertion; BREAK=0 must compile.
#include "page_parts.h"
#include "table_checks.h"

#include <array>

#ifndef BREAK
#define BREAK 0
#endif

namespace miarowid::tables {

namespace {

#if BREAK == 5
// One row more than a commit has texts for.
constexpr auto kRowsA = [] {
    std::array<UnitRow, kMaxRows + 1> rows {};
    rows[0] = baseRow("a", "a [m  ] :", { 8, 0 }, { 8, 16 });
    for (std::size_t i = 1; i < rows.size(); ++i)
        rows[i] = unitRow(std::string_view("abcdefghijklmnopqrstuvwxyz0123456789").substr(i, 1),
            "x :", { 8, int(40 * i % 280) }, { 8, int(40 * i % 280) + 16 }, ratio(2));
    return rows;
}();
#else
constexpr std::array kRowsA = {
    baseRow("a", "a [m  ] :", { 8, 0 }, { 8, 16 }),
#if BREAK == 9
    unitRow("b", "b :", { 500, 0 }, { 500, 16 }, ratio(2)),
#elif BREAK == 14
    unitRow("b", "b :", { 136, 0 }, { 136, 16 }, ratio(2, 0)),
#elif BREAK == 15
    unitRow("b", "b :", { 136, 0 }, { 136, 16 }, ratio(3000000000) * ratio(3000000000, 7)),
#else
    unitRow("b", "b :", { 136, 0 }, { 136, 16 }, ratio(2)),
#endif
};
#endif

constexpr std::array kRowsB = {
    baseRow("c", "c :", { 8, 0 }, { 8, 16 }),
#if BREAK == 6
    baseRow("d", "d :", { 136, 0 }, { 136, 16 }),
#elif BREAK == 7
    unitRow("b", "d :", { 136, 0 }, { 136, 16 }, ratio(3)),
#elif BREAK == 8
    withLabelName(unitRow("d", "d :", { 136, 0 }, { 136, 16 }, ratio(3)), "LabelA"),
#else
    unitRow("d", "d :", { 136, 0 }, { 136, 16 }, ratio(3)),
#endif
};

constexpr QuantityGroup kA { .name = "a",
    .baseName = "FA",
    .precision = 10,
    .lowerBound = 0.0,
    .rows = kRowsA,
    .zeroRow = -1,
    .place = 0 };
#if BREAK == 4
constexpr QuantityGroup kB { .name = "b",
    .baseName = "FB",
    .precision = 10,
    .lowerBound = 0.0,
    .rows = kRowsB,
    .zeroRow = -1,
    .place = 0 };
#else
constexpr QuantityGroup kB { .name = "b",
    .baseName = "FB",
    .precision = 10,
    .lowerBound = 0.0,
    .rows = kRowsB,
    .zeroRow = -1,
    .place = 1 };
#endif

constexpr std::array kDecorations = {
#if BREAK == 11
    superscript("LabelA", "2", "c", -2),
#elif BREAK == 12
    superscript("LabelA", "2", "b", -2),
#else
    superscript("LabelA", "2", "a", -2),
#endif
#if BREAK == 13
    superscript("LabelC", "3", "a", -2),
#endif
#if BREAK == 10
    heading("LabelB", "HEADING", { 600, 10 }),
#else
    heading("LabelB", "HEADING", { 400, 100 }),
#endif
};

template <const QuantityGroup &...G>
constexpr std::array<const QuantityGroup *, sizeof...(G)> kGroupsOf = { &G... };

#if BREAK == 1
constexpr std::span<const QuantityGroup *const> kSecondPage {};
#elif BREAK == 3
constexpr std::span<const QuantityGroup *const> kSecondPage = kGroupsOf<kB, kA>;
#else
constexpr std::span<const QuantityGroup *const> kSecondPage = kGroupsOf<kB>;
#endif

constexpr std::array kPages = {
    Page { "P1", "first", kGroupsOf<kA>, kDecorations },
#if BREAK == 2
    Page { "P1", "second", kSecondPage, {} },
#else
    Page { "P2", "second", kSecondPage, {} },
#endif
};

static_assert(checks::validModel<kPages>);

} // namespace

} // namespace miarowid::tables
