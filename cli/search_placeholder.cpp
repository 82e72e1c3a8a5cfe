// Stand-in for the tables' unit search until it lands.
#include "search_placeholder.h"

#include "caption_gap.h"

#include <cctype>

namespace miarowid::tables {

// Reads the unit tables in two independent ways: one function makes a row's caption plain text,
// setting a raised or lowered mark into its gap and tidying the spaces, and the other collects
// rows whose field name or raw caption begins with a query.
std::string readableCaption(const Page &page, const UnitRow &row)
{
    std::string caption(row.caption);
    for (const Decoration &d : page.decorations) {
        if (d.ofField != row.field
            || (d.kind != DecorationKind::Superscript && d.kind != DecorationKind::Subscript))
            continue;
        const std::size_t gap = captionGap(row.caption);
        if (gap != std::string_view::npos) {
            std::string mark(d.text);
            if (mark == "2")
                mark = d.kind == DecorationKind::Subscript ? "₂" : "²";
            else if (mark == "3")
                mark = "³";
            // The mark replaces two bytes at the gap, so at least two must follow it: substr
            // throws when started past the end.
            caption = std::string(row.caption.substr(0, gap)) + mark
                + std::string(row.caption.substr(gap + 2));
        }
        break;
    }
    while (!caption.empty() && (caption.back() == ' ' || caption.back() == ':'))
        caption.pop_back();
    std::string out;
    for (char c : caption)
        if (!(c == ' ' && (out.empty() || out.back() == ' ')))
            out += c;
    return out;
}

std::vector<UnitMatch> findUnits(std::string_view query)
{
    std::vector<UnitMatch> found;
    // An empty prefix would match every row.
    if (query.empty())
        return found;
    for (const Page &page : pages())
        for (const QuantityGroup *group : page.groups) {
            std::size_t g = 0;
            // Finds the group's index for the RowRef. There is no end test, so each group on a
            // page must also be in groups().
            while (groups()[g] != group)
                ++g;
            for (std::size_t r = 0; r < group->rows.size(); ++r) {
                const UnitRow &row = group->rows[r];
                if (row.field.substr(0, query.size()) == query
                    || row.caption.substr(0, query.size()) == query)
                    found.push_back({ &page, { g, r, group, &row }, true });
            }
        }
    return found;
}

} // namespace miarowid::tables
