// The search over every unit of every page: each unit's folded words, symbols, captions and names,
// gathered once on first use; the ranking of what a query means; and the readable captions.
#include "unit_search.h"

#include "caption_gap.h"
#include "number_text.h"
#include "unit_names.h"
#include "utf8.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace miarowid::tables {

namespace {

// The ends trimmed and every inner run of white space one space.
std::string collapseSpaces(std::string_view text)
{
    std::string out;
    bool pendingSpace = false;
    for (const char c : text) {
        if (isSpace(c)) {
            // The space is noted here and written when another character follows, so white space
            // at either end leaves nothing: " a \t b " gives "a b".
            pendingSpace = !out.empty();
            continue;
        }
        if (pendingSpace)
            out += ' ';
        pendingSpace = false;
        out += c;
    }
    return out;
}

// The UTF-8 of a mark's character raised or lowered, or empty where there is no such form.
std::string_view raised(char c, bool subscript)
{
    static constexpr std::array<std::string_view, 10> kSuper
        = { "⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹" };
    static constexpr std::array<std::string_view, 10> kSub
        = { "₀", "₁", "₂", "₃", "₄", "₅", "₆", "₇", "₈", "₉" };
    if (c >= '0' && c <= '9')
        return (subscript ? kSub : kSuper)[std::size_t(c - '0')];
    if (c == '+')
        return subscript ? "₊" : "⁺";
    if (c == '-')
        return subscript ? "₋" : "⁻";
    return {};
}

// Digits and signs are raised or lowered; a mark with anything else (a letter) is written as it
// stands: a screen reader reads a plain letter plainly, a modifier letter often not at all. As a
// symbol, though, a raised letter is its modifier letter: the grade's sign is "ᵍ", not the gram's
// "g".
std::string markText(const Decoration &mark, bool asSymbol)
{
    if (asSymbol && mark.kind == DecorationKind::Superscript && mark.text == "g")
        return "ᵍ";
    std::string shown;
    for (const char c : mark.text) {
        const std::string_view r = raised(c, mark.kind == DecorationKind::Subscript);
        if (r.empty())
            return std::string(mark.text);
        shown += r;
    }
    return shown;
}

// The caption with its mark written into its gap, the trailing ":" dropped and its white space
// collapsed.
std::string captionText(const UnitRow &row, std::span<const Decoration> decorations, bool asSymbol)
{
    std::string caption(row.caption);
    for (const Decoration &d : decorations) {
        if (d.ofField != row.field
            || (d.kind != DecorationKind::Superscript && d.kind != DecorationKind::Subscript))
            continue;
        const std::size_t gap = captionGap(row.caption);
        if (gap != std::string_view::npos)
            caption = std::string(row.caption.substr(0, gap)) + markText(d, asSymbol)
                + std::string(row.caption.substr(gap + 2));
        break;
    }
    // A trailing ":" goes with the white space on either side of it.
    std::size_t end = caption.size();
    while (end > 0 && isSpace(caption[end - 1]))
        --end;
    if (end > 0 && caption[end - 1] == ':')
        caption.resize(end - 1);
    return collapseSpaces(caption);
}

// The ASCII a code point folds to, or 0 when it stays as it is.
char foldedCodePoint(std::uint32_t cp)
{
    switch (cp) {
    case 0x0104: // Ą
    case 0x0105:
        return 'a';
    case 0x0106: // Ć
    case 0x0107:
        return 'c';
    case 0x0118: // Ę
    case 0x0119:
        return 'e';
    case 0x0141: // Ł
    case 0x0142:
        return 'l';
    case 0x0143: // Ń
    case 0x0144:
        return 'n';
    case 0x00D3: // Ó
    case 0x00F3:
        return 'o';
    case 0x015A: // Ś
    case 0x015B:
        return 's';
    case 0x0179: // Ź
    case 0x017A:
    case 0x017B: // Ż
    case 0x017C:
        return 'z';
    // Superscript 1, 2 and 3 lie in Latin-1, apart from the block that holds 0 and 4 to 9, hence
    // cases of their own.
    case 0x00B9: // ¹
        return '1';
    case 0x00B2: // ²
        return '2';
    case 0x00B3: // ³
        return '3';
    default:
        break;
    }
    if (cp == 0x2070)
        return '0';
    // U+2075 gives '4' + 1, which is '5'.
    if (cp >= 0x2074 && cp <= 0x2079)
        return char('4' + (cp - 0x2074));
    if (cp >= 0x2080 && cp <= 0x2089)
        return char('0' + (cp - 0x2080));
    return 0;
}

bool isWordByte(char c)
{
    // Where char is signed, a byte such as 0xC5 is negative and would fail the test for 0x80
    // without this cast. Capitals are not word bytes, so the text must be folded first.
    const auto b = static_cast<unsigned char>(c);
    return (b >= '0' && b <= '9') || (b >= 'a' && b <= 'z') || b >= 0x80;
}

// Appends the words of folded text to `words`.
void splitWords(std::string_view folded, std::vector<std::string> &words)
{
    std::size_t i = 0;
    while (i < folded.size()) {
        while (i < folded.size() && !isWordByte(folded[i]))
            ++i;
        const std::size_t start = i;
        while (i < folded.size() && isWordByte(folded[i]))
            ++i;
        // Text that ends in separators gets here with nothing between start and i. An empty query
        // word must not arise: findWord would find it at position 0 of any word.
        if (i > start)
            words.emplace_back(folded.substr(start, i - start));
    }
}

// The symbols of a caption: what stands inside its [...], split at commas, trimmed. (What stands
// in (...) is a name, "fathom (sążeń)", and its words are found as words.)
void addSymbols(std::string_view caption, std::vector<std::string> &symbols)
{
    std::size_t i = 0;
    while (i < caption.size()) {
        if (caption[i] != '[') {
            ++i;
            continue;
        }
        const std::size_t close = caption.find(']', i + 1);
        if (close == std::string_view::npos)
            break;
        std::string_view inside = caption.substr(i + 1, close - i - 1);
        while (!inside.empty()) {
            const std::size_t comma = inside.find(',');
            std::string symbol = collapseSpaces(inside.substr(0, comma));
            if (!symbol.empty())
                symbols.push_back(std::move(symbol));
            inside
                = comma == std::string_view::npos ? std::string_view {} : inside.substr(comma + 1);
        }
        i = close + 1;
    }
}

// A symbol as the folded comparison takes it: folded, and a trailing full stop of an
// abbreviation dropped ("lb." and "lb" are one).
std::string symbolKey(std::string_view symbol)
{
    std::string key = collapseSpaces(foldForSearch(symbol));
    while (!key.empty() && key.back() == '.')
        key.pop_back();
    return key;
}

// The letters of folded text, a code point each (a byte that is not UTF-8 is one too).
std::u32string lettersOf(std::string_view folded)
{
    std::u32string out;
    out.reserve(folded.size());
    for (std::size_t i = 0; i < folded.size();) {
        const CodePoint cp = decodeUtf8(folded, i);
        out += cp.length == 0 ? char32_t(static_cast<unsigned char>(folded[i])) : cp.value;
        i += cp.length == 0 ? 1 : cp.length;
    }
    return out;
}

std::size_t editDistance(std::u32string_view a, std::u32string_view b)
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

bool isVowel(char32_t c)
{
    return c == U'a' || c == U'e' || c == U'i' || c == U'o' || c == U'u' || c == U'y';
}

// A folded word and the stems it may be said by: without one of the common Polish endings
// ("funty", "wiorsty", "sążni", "wierszkom"), and without the "e" that falls out of a last
// syllable as the word is declined ("sążeń" -> "sążnie", "łokieć" -> "łokcie"). A stem keeps at
// least three letters.
std::vector<std::u32string> formsOf(std::u32string word)
{
    static constexpr std::u32string_view kEndings[]
        = { U"ami", U"ach", U"ow", U"om", U"ie", U"y", U"i", U"e", U"a", U"u" };
    std::vector<std::u32string> forms { word };
    for (const std::u32string_view ending : kEndings)
        if (word.size() >= ending.size() + 3 && word.ends_with(ending)) {
            forms.push_back(word.substr(0, word.size() - ending.size()));
            break;
        }
    const std::size_t n = word.size();
    if (n >= 4 && !isVowel(word[n - 1]) && word[n - 2] == U'e') {
        const std::size_t cut = word[n - 3] == U'i' ? 2 : 1;
        forms.push_back(word.substr(0, n - 1 - cut) + word[n - 1]);
    }
    return forms;
}

struct IndexedUnit
{
    UnitOnPage unit;
    std::vector<std::string> words; // folded
    std::vector<std::string> symbols; // as written
    std::vector<std::string> symbolsNoStop; // as written, a trailing full stop dropped
    std::vector<std::string> symbolKeys;
    std::vector<std::string> captions; // the readable caption and the English names, folded
    std::vector<std::string> names; // what an unknown query is held against, folded
};

std::vector<std::string> symbolsOfRow(const Page &page, const UnitRow &row)
{
    std::vector<std::string> symbols;
    addSymbols(captionText(row, page.decorations, true), symbols);
    for (const UnitName &name : kUnitNames)
        if (name.field == row.field && name.kind == UnitName::Kind::Symbol)
            symbols.emplace_back(name.text);
    return symbols;
}

std::vector<IndexedUnit> buildIndex()
{
    std::vector<IndexedUnit> index;
    for (const UnitOnPage &unit : allUnits()) {
        const UnitRow &row = *unit.ref.unit;
        IndexedUnit entry { unit, {}, symbolsOfRow(*unit.page, row), {}, {}, {}, {} };
        const std::string readable = readableCaption(*unit.page, row);
        const std::string caption = foldForSearch(readable);
        splitWords(caption, entry.words);
        splitWords(foldForSearch(row.hint), entry.words);
        splitWords(foldForSearch(row.field), entry.words);
        // A caption that is only the unit's symbol ("MPa", "hPa") is read as the symbol, whose
        // case is its meaning: "mPa" is no megapascal.
        if (std::ranges::find(entry.symbols, readable) == entry.symbols.end())
            entry.captions.push_back(caption);
        // The name before the [symbol]: "gram" of "gram [g]", unless the symbol says what the
        // name does not ("metr [m³]" is no metre).
        const std::size_t bracket = caption.find('[');
        if (bracket != std::string::npos && bracket > 0
            && caption.find_first_of("23", bracket) == std::string::npos) {
            const std::string name = collapseSpaces(std::string_view(caption).substr(0, bracket));
            if (!name.empty() && name != caption)
                entry.captions.push_back(name);
        }
        for (const std::string_view english : englishNamesOf(row)) {
            entry.captions.push_back(collapseSpaces(foldForSearch(english)));
            splitWords(entry.captions.back(), entry.words);
        }
        for (const std::string &symbol : entry.symbols) {
            entry.symbolKeys.push_back(symbolKey(symbol));
            std::string noStop = symbol;
            while (!noStop.empty() && noStop.back() == '.')
                noStop.pop_back();
            entry.symbolsNoStop.push_back(std::move(noStop));
        }

        entry.names.push_back(foldForSearch(row.field));
        splitWords(caption, entry.names);
        entry.names.insert(entry.names.end(), entry.captions.begin(), entry.captions.end());
        entry.names.insert(entry.names.end(), entry.symbolKeys.begin(), entry.symbolKeys.end());
        index.push_back(std::move(entry));
    }
    return index;
}

const std::vector<IndexedUnit> &searchIndex()
{
    static const std::vector<IndexedUnit> index = buildIndex();
    return index;
}

// Each unit's names as letters, with their stems, in index order: built on the first query that
// finds nothing, which alone needs them.
const std::vector<std::vector<std::vector<std::u32string>>> &nameForms()
{
    static const auto forms = [] {
        std::vector<std::vector<std::vector<std::u32string>>> all;
        for (const IndexedUnit &entry : searchIndex()) {
            all.emplace_back();
            for (const std::string &name : entry.names)
                all.back().push_back(formsOf(lettersOf(name)));
        }
        return all;
    }();
    return forms;
}

bool contains(const std::vector<std::string> &texts, std::string_view text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The units named closest to a query that finds none: within a third of its letters (at least
// one edit), never all of it, the closest first, at most eight. A stem of the query held against
// a stem of a name counts as the name itself.
std::vector<UnitMatch> closestUnits(std::string_view query)
{
    const std::u32string folded = lettersOf(foldForSearch(collapseSpaces(query)));
    const std::size_t limit = std::max<std::size_t>(1, folded.size() / 3);
    const std::vector<std::u32string> queryForms = formsOf(folded);
    std::vector<std::pair<std::size_t, UnitMatch>> near;
    const auto &allForms = nameForms();
    for (std::size_t u = 0; u < searchIndex().size(); ++u) {
        const IndexedUnit &entry = searchIndex()[u];
        std::size_t best = std::string::npos;
        for (const std::vector<std::u32string> &forms : allForms[u])
            for (const std::u32string &name : forms)
                for (const std::u32string &q : queryForms) {
                    // The difference of the lengths is a floor under the distance: a long query
                    // is never held against every name letter by letter.
                    const std::size_t floor
                        = q.size() > name.size() ? q.size() - name.size() : name.size() - q.size();
                    if (floor <= limit && floor < best)
                        best = std::min(best, editDistance(q, name));
                }
        if (best <= limit && best < folded.size())
            near.emplace_back(
                best, UnitMatch { entry.unit.page, entry.unit.ref, MatchTier::InsideWord });
    }
    std::stable_sort(
        near.begin(), near.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<UnitMatch> names;
    for (std::size_t i = 0; i < near.size() && i < 8; ++i)
        names.push_back(near[i].second);
    return names;
}

// The symbols that take SI prefixes, by the field of their unit.
struct PrefixableSymbol
{
    std::string_view symbol;
    std::string_view field;
};
constexpr PrefixableSymbol kPrefixable[] = { { "m", "metr" }, { "g", "gram" }, { "s", "sekunda" },
    { "l", "litr" }, { "L", "litr" }, { "t", "tonap" }, { "N", "niuton" }, { "J", "dzul" },
    { "W", "wat" }, { "Pa", "paskal" }, { "bar", "bar" }, { "K", "TempK" }, { "rad", "radiany" } };

constexpr SiPrefix kPrefixes[]
    = { { "da", 1 }, { "p", -12 }, { "n", -9 }, { "µ", -6 }, { "μ", -6 }, { "u", -6 }, { "m", -3 },
          { "c", -2 }, { "d", -1 }, { "h", 2 }, { "k", 3 }, { "M", 6 }, { "G", 9 }, { "T", 12 } };

// Declared from weakest to strongest: findUnits compares these with < to keep the worst result
// among the query's words.
enum class Found { No, InsideWord, WordStart };

// The other units of the found unit's quantity that carry the folded name as a whole word.
std::vector<UnitMatch> namesakesOf(const UnitMatch &found, std::string_view folded)
{
    std::vector<UnitMatch> others;
    for (const IndexedUnit &entry : searchIndex())
        if (entry.unit.ref.quantity == found.ref.quantity && entry.unit.ref.unit != found.ref.unit
            && contains(entry.words, folded))
            others.push_back({ entry.unit.page, entry.unit.ref, MatchTier::WholeWord });
    return others;
}

Found findWord(const std::vector<std::string> &words, std::string_view query)
{
    Found best = Found::No;
    for (const std::string &word : words) {
        // find gives the first occurrence, so a word that starts with the query gives 0 even if it
        // holds the query again later. A hit further in, as "gram" at 4 in "kilogram", does not
        // end the loop, since a later word may start with it.
        const std::size_t at = word.find(query);
        if (at == 0)
            return Found::WordStart;
        if (at != std::string::npos)
            best = Found::InsideWord;
    }
    return best;
}

} // namespace

std::string readableCaption(const UnitRow &row, std::span<const Decoration> decorations)
{
    return captionText(row, decorations, false);
}

std::string readableCaption(const Page &page, const UnitRow &row)
{
    // Marks of other pages are not looked at, so the row must belong to this page or its gap stays
    // unfilled.
    return readableCaption(row, page.decorations);
}

std::string_view pageTitle(const Page &page)
{
    // The result is a view into the page's own caption, valid as long as that text is. Inner
    // spaces stay, and a caption of spaces alone gives an empty title.
    std::string_view title = page.caption;
    while (!title.empty() && isSpace(title.front()))
        title.remove_prefix(1);
    while (!title.empty() && isSpace(title.back()))
        title.remove_suffix(1);
    return title;
}

std::string foldForSearch(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const CodePoint cp = decodeUtf8(utf8, i);
        if (cp.length == 0) {
            // Not UTF-8: the byte is kept as it is, and never joins a folded letter.
            out += utf8[i];
            ++i;
        } else if (cp.value < 0x80) {
            const char c = utf8[i];
            out += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
            ++i;
        } else {
            if (const char folded = foldedCodePoint(cp.value))
                out += folded;
            else
                out.append(utf8.substr(i, cp.length));
            i += cp.length;
        }
    }
    return out;
}

std::optional<PrefixedSymbol> readPrefixed(std::string_view query)
{
    for (const SiPrefix &prefix : kPrefixes) {
        if (!query.starts_with(prefix.text))
            continue;
        const std::string_view rest = query.substr(prefix.text.size());
        for (const PrefixableSymbol &p : kPrefixable)
            if (p.symbol == rest)
                return PrefixedSymbol { prefix, p.symbol };
    }
    return std::nullopt;
}

// The prefixed symbols no row has as its own that fold as the query does ("mpa" as "mPa", the
// millipascal, beside the megapascal's row "MPa"), as prefixed matches of their units.
std::vector<UnitMatch> prefixedFoldingAs(std::string_view key)
{
    std::vector<UnitMatch> out;
    for (const SiPrefix &prefix : kPrefixes)
        for (const PrefixableSymbol &p : kPrefixable) {
            const std::string text = std::string(prefix.text) + std::string(p.symbol);
            if (symbolKey(text) != key)
                continue;
            bool owned = false;
            for (const IndexedUnit &entry : searchIndex())
                owned = owned || contains(entry.symbols, text);
            if (owned)
                continue;
            for (const IndexedUnit &entry : searchIndex())
                if (entry.unit.ref.unit->field == p.field)
                    out.push_back({ entry.unit.page, entry.unit.ref, MatchTier::Prefixed,
                        prefix.text, prefix.scale, p.symbol });
        }
    return out;
}

std::string prefixFactor(const UnitMatch &match)
{
    if (match.tier != MatchTier::Prefixed)
        return {};
    std::string out(match.prefix);
    out.append(match.symbol).append(" = ");
    if (match.scale >= 0) {
        out.append(1, '1').append(std::size_t(match.scale), '0');
    } else {
        out.append("0.").append(std::size_t(-match.scale - 1), '0').append(1, '1');
    }
    out.append(1, ' ').append(match.symbol);
    return out;
}

std::vector<UnitMatch> findUnits(std::string_view query)
{
    const std::string trimmed = collapseSpaces(query);
    if (trimmed.empty())
        return {};
    const std::string folded = foldForSearch(trimmed);
    const std::string key = symbolKey(trimmed);
    std::vector<std::string> queryWords;
    splitWords(folded, queryWords);

    std::vector<UnitMatch> found;
    bool ownSymbol = false; // some unit has the query as its symbol
    for (const IndexedUnit &entry : searchIndex()) {
        const UnitRow &row = *entry.unit.ref.unit;
        std::optional<MatchTier> tier;
        if (row.field == trimmed)
            tier = MatchTier::FieldName;
        else if (contains(entry.symbols, trimmed))
            tier = MatchTier::Symbol;
        else if (contains(entry.captions, folded))
            tier = MatchTier::Caption;
        else if (foldForSearch(row.field) == folded)
            tier = MatchTier::FieldFolded;
        else if (contains(entry.symbolsNoStop, trimmed))
            tier = MatchTier::SymbolStop;
        else if (!key.empty() && contains(entry.symbolKeys, key))
            tier = MatchTier::SymbolFolded;
        else if (!queryWords.empty()) {
            Found words = Found::WordStart;
            for (const std::string &q : queryWords)
                words = std::min(words, findWord(entry.words, q));
            if (words == Found::WordStart)
                tier = MatchTier::WholeWord;
            else if (words == Found::InsideWord)
                tier = MatchTier::InsideWord;
        }
        ownSymbol = ownSymbol || contains(entry.symbols, trimmed);
        if (tier)
            found.push_back({ entry.unit.page, entry.unit.ref, *tier });
    }
    // A prefixed symbol means its unit where no unit has the whole as its own symbol ("km" is
    // the kilometre's row, "kN" the newton's times 1000).
    if (const std::optional<PrefixedSymbol> p = readPrefixed(trimmed); p && !ownSymbol) {
        for (const PrefixableSymbol &s : kPrefixable)
            if (s.symbol == p->symbol)
                for (const IndexedUnit &entry : searchIndex())
                    if (entry.unit.ref.unit->field == s.field) {
                        std::erase_if(found, [&entry](const UnitMatch &m) {
                            return m.ref.unit == entry.unit.ref.unit;
                        });
                        found.push_back({ entry.unit.page, entry.unit.ref, MatchTier::Prefixed,
                            p->prefix.text, p->prefix.scale, s.symbol });
                    }
    }
    std::stable_sort(found.begin(), found.end(),
        [](const UnitMatch &a, const UnitMatch &b) { return a.tier < b.tier; });
    return found;
}

Resolution resolveUnit(std::string_view query)
{
    Resolution r;
    std::vector<UnitMatch> found = findUnits(query);
    const std::string trimmed = collapseSpaces(query);
    const std::string folded = foldForSearch(trimmed);
    const MatchTier best = found.empty() ? MatchTier::InsideWord : found.front().tier;
    if (found.empty() || best > MatchTier::Caption) {
        // A name of a unit the tables do not hold is never taken for a unit they do.
        for (const UnitName &name : kUnitNames)
            if (name.kind == UnitName::Kind::Absent
                && collapseSpaces(foldForSearch(name.text)) == folded) {
                for (const IndexedUnit &entry : searchIndex())
                    if (entry.unit.ref.unit->field == name.field)
                        r.units.push_back(
                            { entry.unit.page, entry.unit.ref, MatchTier::FieldName });
                r.kind = Resolution::Kind::Absent;
                r.absent = &name;
                return r;
            }
    }
    if (found.empty()) {
        r.kind = Resolution::Kind::Unknown;
        r.units = closestUnits(query);
        return r;
    }
    // In a symbol of one or two characters the case is its meaning: folded, it only suggests. So
    // does a longer one that a prefixed symbol folds to as well: "mpa" may be MPa or mPa.
    const bool longFolded
        = best == MatchTier::SymbolFolded && lettersOf(symbolKey(trimmed)).size() >= 3;
    const std::vector<UnitMatch> prefixedAlike
        = longFolded ? prefixedFoldingAs(symbolKey(trimmed)) : std::vector<UnitMatch> {};
    const bool strong = best < MatchTier::SymbolFolded || (longFolded && prefixedAlike.empty());
    if (strong) {
        // A tier of its own: a namesake lists that tier's units, not the weaker matches.
        std::erase_if(found, [best](const UnitMatch &m) { return m.tier != best; });
        r.kind = found.size() == 1 ? Resolution::Kind::Found : Resolution::Kind::Ambiguous;
        if (r.kind == Resolution::Kind::Found
            && (best == MatchTier::FieldName || best == MatchTier::Caption
                || best == MatchTier::FieldFolded))
            r.namesakes = namesakesOf(found.front(), folded);
        r.units = std::move(found);
        return r;
    }
    // A short symbol folded suggests the units of that symbol; anything weaker, every match.
    if (best == MatchTier::SymbolFolded) {
        std::erase_if(found, [best](const UnitMatch &m) { return m.tier != best; });
        found.insert(found.end(), prefixedAlike.begin(), prefixedAlike.end());
    }
    r.kind = Resolution::Kind::Partial;
    r.units = std::move(found);
    return r;
}

std::vector<std::string> symbolsOf(const Page &page, const UnitRow &row)
{
    return symbolsOfRow(page, row);
}

std::vector<std::string_view> englishNamesOf(const UnitRow &row)
{
    std::vector<std::string_view> names;
    for (const UnitName &name : kUnitNames)
        if (name.field == row.field && name.kind == UnitName::Kind::English)
            names.push_back(name.text);
    return names;
}

} // namespace miarowid::tables
