// Finding a unit by what a person calls it, and its caption as a person reads it. Plain C++ over
// the tables, so that the window's find box and the command line find the same units by the same
// rule and name them with the same words.
#pragma once

#include "tables.h"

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

struct UnitMatch
{
    const Page *page;
    RowRef ref;
    bool wholeWord; // found at the start of a word (or as a whole symbol), not inside a word
};

// Every unit the query finds, best first; empty for a query with nothing to find.
//
// The words of a unit are the words of its readable caption, of its hint and its field's name,
// all folded as above; a word is a run of letters and digits (any character beyond ASCII, left
// after folding, counts as a letter), everything else separates words. The query is folded and
// split into words the same way, and a unit matches when
//   - every word of the query starts a word of the unit: a whole-word match ("mila" in "mila
//     angielska", "km" and "h" in "km/h"); or
//   - every word of the query is found in a word of the unit, and at least one only inside it, not
//     at its start: a match inside a word ("gram" in "kilogram", "mila" in the hint "1mila
//     morska"); or
//   - the whole query, its ends trimmed and its inner white space collapsed, equals one of the
//     unit's symbols: a whole-word match. The symbols are the texts inside the caption's [...] and
//     (...), split at commas and trimmed ("yd", "mmHg", "sq.yd.", "°", "''"), and the few symbols
//     in common use that the captions do not spell ("psi"). Comparison is folded, so "kwh" finds
//     "[kWh]"; this is what finds a symbol that holds no word at all, such as "''".
// Whole-word matches come before matches inside a word; within each, units stay in page order
// (the pages in tab order, a page's groups in order, each group's rows in table order). A query
// without a word and without a symbol it equals (empty, spaces only) finds nothing.
//
// The index behind it is built on the first call.
std::vector<UnitMatch> findUnits(std::string_view query);

} // namespace miarowid::tables
