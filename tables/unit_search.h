// Finding a unit by what a person calls it, and its caption as a person reads it. Plain C++ over
// the tables, so that the window's find box and the command line find the same units by the same
// rule and name them with the same words.
#pragma once

#include "tables.h"
#include "unit_names.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace miarowid::tables {

// The row's caption as a person reads it, UTF-8: the small mark that names this row (a superscript
// or subscript decoration whose ofField is the row) written into the caption's gap, as a Unicode
// superscript or subscript where one exists and as the text itself otherwise (a letter "g" stays
// "g"); then the trailing ":" dropped and runs of white space collapsed to one space, with none at
// either end. "metr kw. [m  ] :" under a superscript "2" reads "metr kw. [m²]", "metry sł. wody
// (mH  O) :" under a subscript "2" reads "metry sł. wody (mH₂O)".
std::string readableCaption(const UnitRow &row, std::span<const Decoration> decorations);
std::string readableCaption(const Page &page, const UnitRow &row);

// A page's name as its tab shows it, without the spaces around the caption ("Długość").
std::string_view pageTitle(const Page &page);

// Text as the search compares it: ASCII capitals lowered, the Polish letters ą ć ę ł ń ó ś ź ż
// (either case) written as their plain ASCII letters, and the superscript and subscript digits as
// digits ("Łokieć" -> "lokiec", "m²" -> "m2"). Everything else is kept as it is.
std::string foldForSearch(std::string_view utf8);

// How a unit answers a query, best first. A query means the units of its best tier.
enum class MatchTier {
    FieldName, // the field's name, exactly ("metr", "USgallon")
    Symbol, // one of the unit's symbols, exactly and with its case ("m", "KM", "km/h")
    Caption, // its readable caption, the caption's name before its [symbol], or one of its
             // English names, as a whole, folded ("sążeń", "pret" for "pręt", "Gram", "mile")
    FieldFolded, // the field's name folded ("usgallon")
    SymbolStop, // a symbol with its case but without its abbreviation's full stop ("lb", "oz")
    Prefixed, // an SI prefix on a symbol with its case, where no unit has the whole as its own
              // symbol ("kN", "kPa", "µm"): the unit is the unprefixed one, scaled
    SymbolFolded, // a symbol folded, a trailing full stop aside ("kwh" for "kWh", "MM" for "mm")
    WholeWord, // every word of the query starts a word of the unit
    InsideWord, // every word found, at least one only inside a word of the unit
};

struct UnitMatch
{
    const Page *page;
    RowRef ref;
    MatchTier tier;
    // A Prefixed match: the prefix as typed ("k", "µ"), the power of ten it stands for and the
    // unit's symbol it is put on ("Pa").
    std::string_view prefix = {};
    int scale = 0;
    std::string_view symbol = {};
    bool wholeWord() const { return tier != MatchTier::InsideWord; }
};

// The SI prefixes taken on a symbol: p n µ (also u and the Greek μ) m c d da h k M G T.
struct SiPrefix
{
    std::string_view text;
    int scale;
};

// The prefix and symbol a prefixed query reads as ("kN" -> "k", 3, "N"), when the symbol is one
// that takes SI prefixes (m, g, s, l, L, t, N, J, W, Pa, bar, K, rad).
struct PrefixedSymbol
{
    SiPrefix prefix;
    std::string_view symbol;
};
std::optional<PrefixedSymbol> readPrefixed(std::string_view query);

// What a prefixed match stands for, its factor written out: "kPa = 1000 Pa", "µm = 0.000001 m";
// empty for any other match.
std::string prefixFactor(const UnitMatch &match);

// Every unit the query finds, each at its best tier, the tiers in order and, within a tier, the
// units in page order (the pages in tab order, a page's groups in order, each group's rows in
// table order); empty for a query with nothing to find. The find box lists them so, and Enter
// takes the first.
//
// The query is compared with its ends trimmed and its inner white space collapsed to one space.
// A unit's symbols are the texts inside its caption's [...], split at commas and trimmed ("yd",
// "sq.yd.", "°", "''"; a raised letter in the caption's gap is its modifier letter, the grade's
// "ᵍ"), and its common symbols (unit_names.h). Folded is as foldForSearch() folds.
//
// The words of a unit are the words of its readable caption, of its hint, of its field's name
// and of its English names, all folded; a word is a run of letters and digits (any character
// beyond ASCII, left after folding, counts as a letter), everything else separates words. The
// query is folded and split into words the same way: "mila" starts a word of "mila angielska",
// "km" and "h" start words of "km/h"; "gram" is inside "kilogram", "mila" inside the hint
// "1mila morska". A query without a word matches no word.
std::vector<UnitMatch> findUnits(std::string_view query);

// What a query names: one unit, several (a namesake), a part of names only, a unit the tables
// do not hold, or none.
struct Resolution
{
    enum class Kind { Found, Ambiguous, Partial, Absent, Unknown };
    Kind kind = Kind::Unknown;
    // Found: the unit. Ambiguous: the units of the best tier. Partial: the units of a short
    // folded symbol, or every match, best first.
    // Absent: the nearest unit the tables hold. Unknown: the closest names, closest first (maybe
    // none).
    std::vector<UnitMatch> units;
    // Found by a name: the other units of its quantity that carry the name as a word of theirs
    // ("cetnar" is the cetnar ang.; the cetnar USA and the cetnar staropolski carry it too).
    std::vector<UnitMatch> namesakes;
    // Absent: the name as the tables know it, with what it is.
    const UnitName *absent = nullptr;
};

// The unit the query means, only when the query names it as a whole: the one unit of the best
// tier among the field name, the symbol with its case, the caption or an English name, the
// field name folded, the symbol without its full stop and the prefixed symbol; or the one unit of
// the folded symbol when that symbol has three characters or more (in a shorter one the case is its
// meaning: "kn" is not "kN", "mm" not "MM"). Several units of that tier are namesakes (Ambiguous);
// a query that only starts or lies inside words of units lists them all, and a short symbol folded
// the units of that symbol (Partial). A name of a unit the tables do not hold (unit_names.h) is
// Absent, with the nearest unit they hold. For a query that finds nothing, the units whose field
// name, caption or caption word, symbol or English name is within a third of its length by edit
// distance over letters (at least one edit, never all of it), a common Polish ending set aside
// ("sążnie", "łokcie"), at most eight, compared folded.
Resolution resolveUnit(std::string_view query);

// A unit's symbols, as matched by findUnits(), caption's first, and its English names.
std::vector<std::string> symbolsOf(const Page &page, const UnitRow &row);
std::vector<std::string_view> englishNamesOf(const UnitRow &row);

} // namespace miarowid::tables
