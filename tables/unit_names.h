// What people call the units beside their captions: the symbols in common use that no caption
// holds in its brackets, and a short list of English names for units whose caption gives none.
// And the names of units the tables do not hold, each with the nearest unit they do: such a
// name is never taken for that unit. Kept by field name beside the rows; pages.cpp checks at
// compile time that each names a row.
#pragma once

#include "tables.h"

#include <array>
#include <span>
#include <string_view>

namespace miarowid::tables {

struct UnitName
{
    enum class Kind { Symbol, English, Absent };
    std::string_view field; // Absent: the nearest unit the tables hold
    Kind kind;
    std::string_view text;
    std::string_view what = {}; // Absent: the unit it names, and its definition
};

namespace unit_names {

constexpr UnitName symbol(std::string_view field, std::string_view text)
{
    return { field, UnitName::Kind::Symbol, text };
}

constexpr UnitName english(std::string_view field, std::string_view text)
{
    return { field, UnitName::Kind::English, text };
}

constexpr UnitName absent(std::string_view nearest, std::string_view text, std::string_view what)
{
    return { nearest, UnitName::Kind::Absent, text, what };
}

inline constexpr std::string_view kHorsepower
    = "koń mechaniczny brytyjski (horsepower): 550 ft·lbf/s = 745.69987158227022 W";

// A symbol is matched with its case first ("M" is the mile, "m" the metre), then folded. An
// English name is matched folded, as a caption is; a name that fits two units is given to both.
constexpr std::array kUnitNames = {
    // length
    symbol("milaangielska", "mi"),
    english("milaangielska", "mile"),
    symbol("milamorska", "NM"),
    symbol("milamorska", "nmi"),
    english("milamorska", "nautical mile"),
    english("kable", "cable"),
    symbol("angstrem", "Å"),
    english("angstrem", "angstrom"),
    english("wiorsta", "verst"),
    english("arszyn", "arshin"),
    symbol("rokswietlny", "ly"),
    english("rokswietlny", "light-year"),
    // area
    english("hektar", "hectare"),
    // volume
    symbol("litr", "L"),
    english("litr", "litre"),
    english("litr", "liter"),
    english("tonarej", "register ton"),
    english("impgallon", "gallon"),
    english("USgallon", "gallon"),
    english("USbarylka", "oil barrel"),
    // a pint is one of two, and which one is never guessed
    symbol("imppint", "pt"),
    english("imppint", "pint"),
    symbol("USpint", "pt"),
    english("USpint", "pint"),
    // plane angle: the grade's own sign is the raised "g" of its caption
    symbol("stopnie", "deg"),
    english("stopnie", "degree"),
    english("grad", "gon"),
    english("grad", "gradian"),
    symbol("kminuty", "′"),
    english("kminuty", "arcminute"),
    symbol("ksekundy", "″"),
    english("ksekundy", "arcsecond"),
    // time
    english("milisekunda", "millisecond"),
    english("sekunda", "second"),
    english("minuta", "minute"),
    english("godzina", "hour"),
    english("doba", "day"),
    english("rok", "year"),
    // speed: the captions that are a symbol and nothing else, and the knot's
    symbol("mnas", "m/s"),
    symbol("kmnah", "km/h"),
    symbol("wezel", "kn"),
    symbol("wezel", "kt"),
    english("wezel", "knot"),
    symbol("mph", "mph"),
    // temperature
    symbol("TempC", "°C"),
    english("TempC", "Celsius"),
    symbol("TempF", "°F"),
    // pressure
    symbol("paskal", "Pa"),
    english("paskal", "pascal"),
    symbol("hpaskal", "hPa"),
    symbol("mpaskal", "MPa"),
    symbol("at", "at"),
    english("at", "technical atmosphere"),
    symbol("atm", "atm"),
    english("atm", "atmosphere"),
    symbol("bar", "bar"),
    symbol("mh2o", "mH₂O"),
    symbol("mmhg", "mmHg"),
    english("mmhg", "torr"),
    symbol("funtnacal2", "psi"),
    // mass
    english("tonap", "tonne"),
    english("kwintal", "quintal"),
    english("funta", "pound"),
    english("pud", "pood"),
    english("cetnar", "hundredweight"),
    english("UScetnar", "hundredweight"),
    symbol("karat", "ct"),
    english("karat", "carat"),
    english("uncjaj", "troy ounce"),
    symbol("grany", "gr"),
    english("grany", "grain"),
    // force, energy, power
    english("niuton", "newton"),
    symbol("kilogramsila", "kgf"),
    symbol("kilogramsila", "kp"),
    english("kilogramsila", "kilogram-force"),
    english("dyna", "dyne"),
    english("dzul", "joule"),
    symbol("erg", "erg"),
    english("kaloria", "calorie"),
    english("kilowatogodzina", "kilowatt-hour"),
    english("wat", "watt"),
    symbol("kGmnas", "kGm/s"),
    english("kon", "metric horsepower"),
    symbol("kcalnah", "kcal/h"),
    english("kilowat", "kilowatt"),
    // the mechanical horsepower has no row: the metric one is 1.4 % smaller
    absent("kon", "hp", kHorsepower),
    absent("kon", "horsepower", kHorsepower),
    absent("kon", "mechanical horsepower", kHorsepower),
    absent("kon", "bhp", kHorsepower),
};

} // namespace unit_names

inline constexpr std::span<const UnitName> kUnitNames = unit_names::kUnitNames;

namespace checks {

// Every name is given to a row of the model, and no row is given the same name twice.
constexpr bool unitNamesNameRows(std::span<const Page> pages, std::span<const UnitName> names)
{
    for (std::size_t i = 0; i < names.size(); ++i) {
        bool found = false;
        for (const Page &p : pages)
            for (const QuantityGroup *g : p.groups)
                found = found || indexOfField(g->rows, names[i].field) != std::string_view::npos;
        if (!found || names[i].text.empty())
            return false;
        for (std::size_t j = i + 1; j < names.size(); ++j)
            if (names[i].field == names[j].field && names[i].text == names[j].text)
                return false;
    }
    return true;
}

} // namespace checks

} // namespace miarowid::tables
