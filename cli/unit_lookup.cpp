// The unit a name stands for. An exact field name wins, then a field name in any case, then the
// find rule's only match or its only whole-word match. For an unknown name, the closest field
// names and caption words by edit distance, compared folded as the find rule folds them.
#include "unit_lookup.h"

#include "unit_search.h"

#include <algorithm>
#include <string>

namespace miarowid::cli {

namespace {

std::string fold(std::string_view text)
{
    return tables::foldForSearch(text);
}

// The words of a folded caption: runs of ASCII letters and digits.
std::vector<std::string_view> words(std::string_view text)
{
    std::vector<std::string_view> found;
    std::size_t start = std::string_view::npos;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const bool word = i < text.size()
            && ((text[i] >= 'a' && text[i] <= 'z') || (text[i] >= '0' && text[i] <= '9'));
        if (word && start == std::string_view::npos)
            start = i;
        else if (!word && start != std::string_view::npos) {
            found.push_back(text.substr(start, i - start));
            start = std::string_view::npos;
        }
    }
    return found;
}

std::size_t editDistance(std::string_view a, std::string_view b)
{
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({ row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1]) });
            diagonal = above;
        }
    }
    return row[b.size()];
}

// Every unit in page order.
std::vector<tables::RowRef> allUnits()
{
    std::vector<tables::RowRef> units;
    for (const tables::Page &page : tables::pages())
        for (const QuantityGroup *group : page.groups)
            for (const UnitRow &row : group->rows)
                units.push_back(*tables::findRow(row.field));
    return units;
}

// The names closest to an unknown one: within a third of its length (at least one edit), never
// all of it, the closest first, at most eight.
std::vector<tables::RowRef> closest(std::string_view name)
{
    const std::string query = fold(name);
    const std::size_t limit = std::max<std::size_t>(1, query.size() / 3);
    std::vector<std::pair<std::size_t, tables::RowRef>> near;
    for (const tables::RowRef &unit : allUnits()) {
        std::size_t best = editDistance(query, fold(unit.unit->field));
        const std::string caption
            = fold(tables::readableCaption(pageOf(*unit.quantity), *unit.unit));
        for (std::string_view word : words(caption))
            best = std::min(best, editDistance(query, word));
        if (best <= limit && best < query.size())
            near.emplace_back(best, unit);
    }
    std::stable_sort(
        near.begin(), near.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<tables::RowRef> names;
    for (std::size_t i = 0; i < near.size() && i < 8; ++i)
        names.push_back(near[i].second);
    return names;
}

} // namespace

const tables::Page &pageOf(const QuantityGroup &group)
{
    for (const tables::Page &page : tables::pages())
        for (const QuantityGroup *shown : page.groups)
            if (shown == &group)
                return page;
    return tables::pages().front(); // every group is on a page: the tables check it
}

Lookup lookUpUnit(std::string_view name)
{
    Lookup found;
    if (const auto exact = tables::findRow(name)) {
        found.kind = Lookup::Kind::Found;
        found.unit = *exact;
        return found;
    }
    const std::string folded = fold(name);
    std::vector<tables::RowRef> sameName;
    for (const tables::RowRef &unit : allUnits())
        if (fold(unit.unit->field) == folded)
            sameName.push_back(unit);
    if (sameName.size() == 1) {
        found.kind = Lookup::Kind::Found;
        found.unit = sameName.front();
        return found;
    }

    const std::vector<tables::UnitMatch> matches = tables::findUnits(name);
    // One match, or one whole-word match before matches only inside words ("gram" is the gram,
    // not the kilogram).
    const auto wholeWords = std::count_if(
        matches.begin(), matches.end(), [](const tables::UnitMatch &m) { return m.wholeWord; });
    if (matches.size() == 1 || wholeWords == 1) {
        found.kind = Lookup::Kind::Found;
        found.unit = matches.front().ref;
        return found;
    }
    if (!matches.empty()) {
        found.kind = Lookup::Kind::Ambiguous;
        for (const tables::UnitMatch &m : matches)
            found.candidates.push_back(m.ref);
        return found;
    }
    found.kind = Lookup::Kind::Unknown;
    found.candidates = closest(name);
    return found;
}

} // namespace miarowid::cli
