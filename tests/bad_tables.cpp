// A small model of two pages that passes every check of the tables, and with BREAK=n the same
// model with one rule broken. tables.cmake compiles each one and expects the compiler to stop at
// that rule's assertion; BREAK=0 must compile.
#include "page_parts.h"
#include "table_checks.h"

#include <array>

#ifndef BREAK
// Without a definition the valid model is compiled. A number that no branch below tests also gives
// the valid model, so a new case needs its own branch before it can fail.
#define BREAK 0
#endif

namespace miarowid::tables {

namespace {

#if BREAK == 5
// One row more than a commit has texts for.
constexpr auto kRowsA = [] {
    // The size follows kMaxRows, so the case stays exactly one row too long when that limit
    // changes.
    std::array<UnitRow, kMaxRows + 1> rows {};
    // Repeats row "a" of the ordinary array, because kDecorations still hangs its superscript on
    // that field and needs the gap in "[m  ]".
    rows[0] = UnitRow { .field = "a",
        .caption = "a [m  ] :",
        .labelAt = { 8, 0 },
        .fieldAt = { 8, 16 },
        .base = true };
    // Starting at 1 keeps the base row and takes the names from "b" on. The 36 characters give
    // names up to i = 35. The tops step by 40 and wrap at 280: i = 6 gives 240, i = 7 gives 0. The
    // casts are needed because braces refuse a narrowing from size_t to int.
    for (std::size_t i = 1; i < rows.size(); ++i)
        rows[i] = unitRow(
            { .field = std::string_view("abcdefghijklmnopqrstuvwxyz0123456789").substr(i, 1),
                .caption = "x :",
                .labelAt = { 8, int(40 * i % 280) },
                .fieldAt = { 8, int(40 * i % 280) + 16 },
                .size = ratio(2) });
    return rows;
}();
#else
// Only row "b" varies: case 9 moves it right to 500, case 14 gives its size a zero denominator,
// and case 15 multiplies up to 9 x 10^18 over 7, which has no common factor to cancel.
constexpr std::array kRowsA = {
    UnitRow { .field = "a",
        .caption = "a [m  ] :",
        .labelAt = { 8, 0 },
        .fieldAt = { 8, 16 },
        .base = true },
#if BREAK == 9
    unitRow({ .field = "b",
        .caption = "b :",
        .labelAt = { 500, 0 },
        .fieldAt = { 500, 16 },
        .size = ratio(2) }),
#elif BREAK == 14
    unitRow({ .field = "b",
        .caption = "b :",
        .labelAt = { 136, 0 },
        .fieldAt = { 136, 16 },
        .size = ratio(2, 0) }),
#elif BREAK == 15
    unitRow({ .field = "b",
        .caption = "b :",
        .labelAt = { 136, 0 },
        .fieldAt = { 136, 16 },
        .size = ratio(3000000000) * ratio(3000000000, 7) }),
#else
    unitRow({ .field = "b",
        .caption = "b :",
        .labelAt = { 136, 0 },
        .fieldAt = { 136, 16 },
        .size = ratio(2) }),
#endif
};
#endif

// Case 6 has a second base row in one group. Cases 7 and 8 clash with the other page, by the field
// "b" of kRowsA and the "LabelA" of kDecorations: names must be unique in the whole model.
constexpr std::array kRowsB = {
    UnitRow {
        .field = "c", .caption = "c :", .labelAt = { 8, 0 }, .fieldAt = { 8, 16 }, .base = true },
#if BREAK == 6
    UnitRow { .field = "d",
        .caption = "d :",
        .labelAt = { 136, 0 },
        .fieldAt = { 136, 16 },
        .base = true },
#elif BREAK == 7
    unitRow({ .field = "b",
        .caption = "d :",
        .labelAt = { 136, 0 },
        .fieldAt = { 136, 16 },
        .size = ratio(3) }),
#elif BREAK == 8
    unitRow({ .field = "d",
        .caption = "d :",
        .labelAt = { 136, 0 },
        .fieldAt = { 136, 16 },
        .size = ratio(3),
        .labelName = "LabelA" }),
#else
    unitRow({ .field = "d",
        .caption = "d :",
        .labelAt = { 136, 0 },
        .fieldAt = { 136, 16 },
        .size = ratio(3) }),
#endif
};

constexpr QuantityGroup kA { .name = "a", .baseName = "FA", .rows = kRowsA, .place = 0 };
#if BREAK == 4
// Both groups claim place 0.
constexpr QuantityGroup kB { .name = "b", .baseName = "FB", .rows = kRowsB, .place = 0 };
#else
constexpr QuantityGroup kB { .name = "b", .baseName = "FB", .rows = kRowsB, .place = 1 };
#endif

// Belongs to the first page alone. Case 11 therefore names a field of the other page, case 12 a
// row whose caption "b :" has no gap for an exponent, and case 13 puts a second superscript on
// "a", whose caption has one gap. Case 10 moves the heading from 400 to 600.
constexpr std::array kDecorations = {
#if BREAK == 11
    Decoration { .kind = DecorationKind::Superscript,
        .name = "LabelA",
        .text = "2",
        .ofField = "c",
        .top = -2 },
#elif BREAK == 12
    Decoration { .kind = DecorationKind::Superscript,
        .name = "LabelA",
        .text = "2",
        .ofField = "b",
        .top = -2 },
#else
    Decoration { .kind = DecorationKind::Superscript,
        .name = "LabelA",
        .text = "2",
        .ofField = "a",
        .top = -2 },
#endif
#if BREAK == 13
    Decoration { .kind = DecorationKind::Superscript,
        .name = "LabelC",
        .text = "3",
        .ofField = "a",
        .top = -2 },
#endif
#if BREAK == 10
    Decoration {
        .kind = DecorationKind::Heading, .name = "LabelB", .text = "HEADING", .at = { 600, 10 } },
#else
    Decoration {
        .kind = DecorationKind::Heading, .name = "LabelB", .text = "HEADING", .at = { 400, 100 } },
#endif
};

// The groups are reference template arguments, so they must have static storage. Each list of
// groups gets an array of its own that lasts as long, which lets a span point at it.
template <const QuantityGroup &...G>
constexpr std::array<const QuantityGroup *, sizeof...(G)> kGroupsOf = { &G... };

#if BREAK == 1
constexpr std::span<const QuantityGroup *const> kSecondPage {};
#elif BREAK == 3
// The places now run 0, 1, 0 over the two pages, and kA is listed twice.
constexpr std::span<const QuantityGroup *const> kSecondPage = kGroupsOf<kB, kA>;
#else
constexpr std::span<const QuantityGroup *const> kSecondPage = kGroupsOf<kB>;
#endif

// Case 2 repeats only the name "P1"; the second page's title and groups stay as they are.
constexpr std::array kPages = {
    Page { "P1", "first", kGroupsOf<kA>, kDecorations },
#if BREAK == 2
    Page { "P1", "second", kSecondPage, {} },
#else
    Page { "P2", "second", kSecondPage, {} },
#endif
};

// Compiling is the whole test: nothing here is run.
static_assert(checks::validModel<kPages>);

} // namespace

} // namespace miarowid::tables
