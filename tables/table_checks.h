// The compile-time checks of the whole model: every rule that spans the tables, each in an
// assertion of its own so that the compiler names the one that failed. pages.cpp makes them of
// the program's pages:
//     static_assert(checks::validModel<kPages>);
#pragma once

#include "caption_gap.h"
#include "tables.h"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace miarowid::tables::checks {

// A walk over every group of every page, until `ok` says no.
template <typename F> constexpr bool allGroups(std::span<const Page> pages, F ok)
{
    for (const Page &p : pages)
        for (const QuantityGroup *g : p.groups)
            if (!ok(p, *g))
                return false;
    return true;
}

constexpr std::size_t groupCount(std::span<const Page> pages)
{
    std::size_t n = 0;
    for (const Page &p : pages)
        n += p.groups.size();
    return n;
}

constexpr bool everyPageCarriesAGroup(std::span<const Page> pages)
{
    for (const Page &p : pages)
        if (p.groups.empty())
            return false;
    return true;
}

constexpr bool pageNamesUnique(std::span<const Page> pages)
{
    for (std::size_t i = 0; i < pages.size(); ++i)
        for (std::size_t j = i + 1; j < pages.size(); ++j)
            if (pages[i].name == pages[j].name)
                return false;
    return true;
}

// No group is listed twice, on two pages or on one.
constexpr bool eachGroupOnOnePage(std::span<const Page> pages)
{
    for (std::size_t i = 0; i < pages.size(); ++i)
        for (std::size_t a = 0; a < pages[i].groups.size(); ++a)
            for (std::size_t j = i; j < pages.size(); ++j)
                for (std::size_t b = i == j ? a + 1 : 0; b < pages[j].groups.size(); ++b)
                    if (pages[i].groups[a] == pages[j].groups[b])
                        return false;
    return true;
}

// The places of the groups are 0 ... n-1, each taken once.
constexpr bool placesDistinct(std::span<const Page> pages)
{
    const std::size_t n = groupCount(pages);
    for (std::size_t place = 0; place < n; ++place) {
        int holders = 0;
        allGroups(pages, [&](const Page &, const QuantityGroup &g) {
            holders += g.place == int(place) ? 1 : 0;
            return true;
        });
        if (holders != 1)
            return false;
    }
    return true;
}

constexpr bool rowsWithinCapacity(std::span<const Page> pages)
{
    return allGroups(pages, [](const Page &, const QuantityGroup &g) {
        return !g.rows.empty() && g.rows.size() <= kMaxRows;
    });
}

constexpr bool oneBaseRowEach(std::span<const Page> pages)
{
    return allGroups(pages, [](const Page &, const QuantityGroup &g) {
        int bases = 0;
        for (const UnitRow &r : g.rows)
            bases += r.base ? 1 : 0;
        return bases == 1;
    });
}

// Every widget name the tables give: the fields, the labels that have a name of their own and the
// decorations, across all pages. A label without one is named "label_" and its field's name,
// unique when the fields are; that prefix is kept for them.
template <typename F> constexpr bool allNames(std::span<const Page> pages, F ok)
{
    for (const Page &p : pages) {
        for (const QuantityGroup *g : p.groups)
            for (const UnitRow &r : g->rows)
                if (!ok(r.field) || (!r.labelName.empty() && !ok(r.labelName)))
                    return false;
        for (const Decoration &d : p.decorations)
            if (!ok(d.name))
                return false;
    }
    return true;
}

constexpr bool fieldNamesUnique(std::span<const Page> pages)
{
    return allNames(pages, [pages](std::string_view name) {
        int uses = 0;
        allGroups(pages, [&](const Page &, const QuantityGroup &g) {
            for (const UnitRow &r : g.rows)
                uses += r.field == name ? 1 : 0;
            return true;
        });
        return uses <= 1;
    });
}

constexpr bool labelNamesUnique(std::span<const Page> pages)
{
    return allNames(pages, [pages](std::string_view name) {
        int uses = 0;
        allNames(pages, [&](std::string_view other) {
            uses += other == name ? 1 : 0;
            return true;
        });
        return uses == 1 && !name.empty() && !name.starts_with("label_");
    });
}

constexpr bool inside(int x, int y)
{
    return x >= 0 && y >= 0 && x < kPageWidth && y < kPageHeight;
}

constexpr bool fieldsInsideTheirPage(std::span<const Page> pages)
{
    return allGroups(pages, [](const Page &, const QuantityGroup &g) {
        for (const UnitRow &r : g.rows)
            if (!inside(r.labelAt.x, r.labelAt.y) || !inside(r.fieldAt.x, r.fieldAt.y)
                || r.fieldAt.x + r.width > kPageWidth || r.fieldAt.y + 21 > kPageHeight)
                return false;
        return true;
    });
}

// The row of a mark, among the rows of its own page; null if it names none.
constexpr const UnitRow *markedRow(const Page &page, const Decoration &d)
{
    for (const QuantityGroup *g : page.groups)
        for (const UnitRow &r : g->rows)
            if (r.field == d.ofField)
                return &r;
    return nullptr;
}

constexpr bool isMark(const Decoration &d)
{
    return d.kind == DecorationKind::Superscript || d.kind == DecorationKind::Subscript;
}

// A heading starts inside its page; a mark sits within a few pixels of its caption's line, which
// is inside. A bevel is a separator line that runs across the whole page, past both edges.
constexpr bool decorationsInsideTheirPage(std::span<const Page> pages)
{
    for (const Page &p : pages)
        for (const Decoration &d : p.decorations) {
            switch (d.kind) {
            case DecorationKind::Superscript:
            case DecorationKind::Subscript:
                if (d.top < -8 || d.top > 8)
                    return false;
                break;
            case DecorationKind::Heading:
                if (!inside(d.at.x, d.at.y) || d.text.empty())
                    return false;
                break;
            case DecorationKind::Bevel:
                if (d.width <= 0 || d.height <= 0 || d.at.y < 0 || d.at.y + d.height > kPageHeight
                    || d.at.x >= kPageWidth || d.at.x + d.width <= 0)
                    return false;
                break;
            }
        }
    return true;
}

constexpr bool marksNameARowOfTheirPage(std::span<const Page> pages)
{
    for (const Page &p : pages)
        for (const Decoration &d : p.decorations)
            if (isMark(d) && markedRow(p, d) == nullptr)
                return false;
    return true;
}

constexpr bool marksHaveTheirGap(std::span<const Page> pages)
{
    for (const Page &p : pages)
        for (const Decoration &d : p.decorations)
            if (isMark(d))
                if (const UnitRow *r = markedRow(p, d);
                    r && captionGap(r->caption) == std::string_view::npos)
                    return false;
    return true;
}

// One mark to a gap: two marks naming one row would share its gap.
constexpr bool oneMarkToARow(std::span<const Page> pages)
{
    for (const Page &p : pages)
        for (std::size_t i = 0; i < p.decorations.size(); ++i)
            for (std::size_t j = i + 1; j < p.decorations.size(); ++j)
                if (isMark(p.decorations[i]) && isMark(p.decorations[j])
                    && p.decorations[i].ofField == p.decorations[j].ofField)
                    return false;
    return true;
}

template <const auto &Pages> struct ModelCheck
{
    static_assert(everyPageCarriesAGroup(Pages), "a page carries no group");
    static_assert(pageNamesUnique(Pages), "two pages share an object name");
    static_assert(eachGroupOnOnePage(Pages), "a group is listed on more than one page");
    static_assert(placesDistinct(Pages),
        "the groups' places must be 0 ... n-1, each taken by one group: a new group takes the "
        "next free place");
    static_assert(rowsWithinCapacity(Pages),
        "a group has no rows or more rows than a commit has texts for: raise kMaxRows in "
        "engine/quantity_group.h");
    static_assert(oneBaseRowEach(Pages), "a group must have exactly one base row");
    static_assert(fieldNamesUnique(Pages), "two rows share a field name");
    static_assert(labelNamesUnique(Pages),
        "two widgets share an object name (fields, named labels and decorations across all "
        "pages; \"label_\" is kept for the unnamed labels)");
    static_assert(fieldsInsideTheirPage(Pages), "a row's label or field lies outside its page");
    static_assert(decorationsInsideTheirPage(Pages), "a decoration lies outside its page");
    static_assert(marksNameARowOfTheirPage(Pages),
        "a superscript or subscript names no row of its own page as ofField");
    static_assert(marksHaveTheirGap(Pages),
        "the caption of a superscript's or subscript's row leaves no gap of two spaces for it");
    static_assert(oneMarkToARow(Pages), "two superscripts or subscripts name the same row");
    static constexpr bool ok = true;
};

template <const auto &Pages> inline constexpr bool validModel = ModelCheck<Pages>::ok;

// The groups of all pages, each at its place. Only for pages that pass the checks above.
template <const auto &Pages, std::size_t N> constexpr std::array<const QuantityGroup *, N> byPlace()
{
    std::array<const QuantityGroup *, N> all {};
    allGroups(Pages, [&](const Page &, const QuantityGroup &g) {
        if (g.place >= 0 && std::size_t(g.place) < N)
            all[std::size_t(g.place)] = &g;
        return true;
    });
    return all;
}

} // namespace miarowid::tables::checks
