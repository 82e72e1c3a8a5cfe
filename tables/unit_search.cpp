// The search over every unit of every page: each unit's folded words and symbols, gathered once on
// first use, and the readable captions they come from.
#include "unit_search.h"

#include "caption_gap.h"
#include "number_text.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace miarowid::tables {

namespace {

// Symbols in common use that no caption spells, by field name.
struct ExtraSymbol
{
    std::string_view field;
    std::string_view symbol;
};

constexpr std::array kExtraSymbols = {
    ExtraSymbol { "funtnacal2", "psi" }, // pound-force per square inch
};

// The ends trimmed and every inner run of white space one space.
std::string collapseSpaces(std::string_view text)
{
    std::string out;
    bool pendingSpace = false;
    for (const char c : text) {
        if (isSpace(c)) {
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
// stands: a screen reader reads a plain letter plainly, a modifier letter often not at all.
std::string markText(const Decoration &mark)
{
    std::string shown;
    for (const char c : mark.text) {
        const std::string_view r = raised(c, mark.kind == DecorationKind::Subscript);
        if (r.empty())
            return std::string(mark.text);
        shown += r;
    }
    return shown;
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
    if (cp >= 0x2074 && cp <= 0x2079)
        return char('4' + (cp - 0x2074));
    if (cp >= 0x2080 && cp <= 0x2089)
        return char('0' + (cp - 0x2080));
    return 0;
}

bool isWordByte(char c)
{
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
        if (i > start)
            words.emplace_back(folded.substr(start, i - start));
    }
}

// The folded symbols of a readable caption: what stands inside [...] and (...), split at commas.
void addSymbols(std::string_view caption, std::vector<std::string> &symbols)
{
    std::size_t i = 0;
    while (i < caption.size()) {
        const char open = caption[i];
        if (open != '[' && open != '(') {
            ++i;
            continue;
        }
        const std::size_t close = caption.find(open == '[' ? ']' : ')', i + 1);
        if (close == std::string_view::npos)
            break;
        std::string_view inside = caption.substr(i + 1, close - i - 1);
        while (!inside.empty()) {
            const std::size_t comma = inside.find(',');
            std::string symbol = collapseSpaces(foldForSearch(inside.substr(0, comma)));
            if (!symbol.empty())
                symbols.push_back(std::move(symbol));
            inside
                = comma == std::string_view::npos ? std::string_view {} : inside.substr(comma + 1);
        }
        i = close + 1;
    }
}

struct IndexedUnit
{
    const Page *page;
    RowRef ref;
    std::vector<std::string> words;
    std::vector<std::string> symbols;
};

std::vector<IndexedUnit> buildIndex()
{
    std::vector<IndexedUnit> units;
    const auto all = groups();
    for (const Page &page : pages()) {
        for (const QuantityGroup *group : page.groups) {
            std::size_t g = 0;
            while (g < all.size() && all[g] != group)
                ++g;
            for (std::size_t r = 0; r < group->rows.size(); ++r) {
                const UnitRow &row = group->rows[r];
                IndexedUnit unit { &page, RowRef { g, r, group, &row }, {}, {} };
                const std::string caption = readableCaption(page, row);
                splitWords(foldForSearch(caption), unit.words);
                splitWords(foldForSearch(row.hint), unit.words);
                splitWords(foldForSearch(row.field), unit.words);
                addSymbols(caption, unit.symbols);
                for (const ExtraSymbol &extra : kExtraSymbols)
                    if (extra.field == row.field)
                        unit.symbols.push_back(foldForSearch(extra.symbol));
                units.push_back(std::move(unit));
            }
        }
    }
    return units;
}

enum class Found { No, InsideWord, WordStart };

Found findWord(const std::vector<std::string> &words, std::string_view query)
{
    Found best = Found::No;
    for (const std::string &word : words) {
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
    std::string caption(row.caption);
    for (const Decoration &d : decorations) {
        if (d.ofField != row.field
            || (d.kind != DecorationKind::Superscript && d.kind != DecorationKind::Subscript))
            continue;
        const std::size_t gap = captionGap(row.caption);
        if (gap != std::string_view::npos)
            caption = std::string(row.caption.substr(0, gap)) + markText(d)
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

std::string readableCaption(const Page &page, const UnitRow &row)
{
    return readableCaption(row, page.decorations);
}

std::string_view pageTitle(const Page &page)
{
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
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            out += (lead >= 'A' && lead <= 'Z') ? char(lead - 'A' + 'a') : char(lead);
            ++i;
            continue;
        }
        std::size_t length = 0;
        std::uint32_t cp = 0;
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            cp = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            cp = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            cp = lead & 0x07;
        }
        bool valid = length != 0 && i + length <= utf8.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            valid = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!valid) {
            // Not UTF-8: the byte is kept as it is, and never joins a folded letter.
            out += utf8[i];
            ++i;
            continue;
        }
        if (const char folded = foldedCodePoint(cp))
            out += folded;
        else
            out.append(utf8.substr(i, length));
        i += length;
    }
    return out;
}

std::vector<UnitMatch> findUnits(std::string_view query)
{
    static const std::vector<IndexedUnit> index = buildIndex();

    const std::string folded = foldForSearch(query);
    const std::string asSymbol = collapseSpaces(folded);
    std::vector<std::string> queryWords;
    splitWords(folded, queryWords);
    if (asSymbol.empty())
        return {};

    std::vector<UnitMatch> wholeWord;
    std::vector<UnitMatch> insideWord;
    for (const IndexedUnit &unit : index) {
        Found found = queryWords.empty() ? Found::No : Found::WordStart;
        for (const std::string &q : queryWords) {
            const Found f = findWord(unit.words, q);
            if (f < found)
                found = f;
        }
        if (found != Found::WordStart) {
            for (const std::string &symbol : unit.symbols)
                if (symbol == asSymbol)
                    found = Found::WordStart;
        }
        if (found == Found::WordStart)
            wholeWord.push_back({ unit.page, unit.ref, true });
        else if (found == Found::InsideWord)
            insideWord.push_back({ unit.page, unit.ref, false });
    }
    wholeWord.insert(wholeWord.end(), insideWord.begin(), insideWord.end());
    return wholeWord;
}

} // namespace miarowid::tables
