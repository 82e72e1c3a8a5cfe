// What the tests share about the tables: their texts as Qt strings, rows found by their field's
// name, the tabs' names, data rows per page, expected texts written "field=text" and the one
// parser of them, and the worked examples, 2.5 km in every length unit among them. Widget-free,
// for the engine and table tests as for the window tests.
#pragma once

#include "tables.h"

// The windows' text helper is header-only and needs only QtCore, so the widget-free tests use it
// too.
#include "../ui/windows/text.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTest>

#include <cstddef>
#include <limits>
#include <string_view>

namespace miarowid::testing {

using miarowid::ui::toQString;

// Every unit field of every page.
inline std::size_t fieldCount()
{
    std::size_t fields = 0;
    for (const tables::Page &page : tables::pages())
        for (const QuantityGroup *group : page.groups)
            fields += group->rows.size();
    return fields;
}

// The index of `field` among the rows of `group`. A name that is not that group's is a mistake in
// the test itself, and ends it at once.
inline std::size_t rowIn(const QuantityGroup &group, std::string_view field)
{
    const std::size_t row = tables::indexOfField(group.rows, field);
    if (row == std::string_view::npos)
        qFatal("%.*s is no row of %.*s", int(field.size()), field.data(), int(group.name.size()),
            group.name.data());
    return row;
}

// The object names of a group's fields, in table order.
inline QStringList fieldNames(const QuantityGroup &group)
{
    QStringList names;
    for (const UnitRow &row : group.rows)
        names << toQString(row.field);
    return names;
}

// A tab's name as a reader hears it: its caption without the spaces around it.
inline QString tabName(const tables::Page &page)
{
    return toQString(page.caption).trimmed();
}

inline QString tabName(std::size_t index)
{
    return tabName(tables::pages()[index]);
}

// One data row per page, holding the page's index in tab order and named after the page's object
// name ("TabSheet1") or its tab ("Długość").
enum class PageTag { ObjectName, TabName };

inline void addPageRows(const char *column, PageTag tag = PageTag::ObjectName)
{
    QTest::addColumn<int>(column);
    const auto pages = tables::pages();
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const QString name = tag == PageTag::ObjectName ? toQString(pages[i].name) : tabName(i);
        QTest::newRow(qPrintable(name)) << int(i);
    }
}

// Expected texts are written "field=text"; "*=text" stands for every field of the group.
struct FieldText
{
    QString field;
    QString text;
};

// The one reading of the notation: the field is everything before the first "=", the text all
// after it. An entry without one is a mistake in the test itself, and ends it at once.
inline FieldText parseFieldText(const QString &entry)
{
    const qsizetype eq = entry.indexOf(QLatin1Char('='));
    if (eq < 0)
        qFatal("\"%s\" is not written field=text", qPrintable(entry));
    return { entry.left(eq), entry.mid(eq + 1) };
}

// Each entry becomes one text per row it names; a field that is not the group's gets row npos.
struct ExpectedText
{
    QString field;
    std::size_t row;
    QString text;
};

inline QList<ExpectedText> expandExpected(const QuantityGroup &group, const QStringList &entries)
{
    QList<ExpectedText> texts;
    for (const QString &entry : entries) {
        const auto [name, text] = parseFieldText(entry);
        if (name == QLatin1String("*")) {
            for (std::size_t i = 0; i < group.rows.size(); ++i)
                texts.append({ toQString(group.rows[i].field), i, text });
            continue;
        }
        const QByteArray utf8 = name.toUtf8();
        texts.append({ name,
            tables::indexOfField(group.rows, std::string_view(utf8.constData(), utf8.size())),
            text });
    }
    return texts;
}

// 2.5 km in every length unit, worked out with exact decimal arithmetic from the units'
// definitions (2500 m divided by each unit's length in metres) and rounded to ten significant
// digits; not taken from the table's factors.
inline const QStringList kTwoAndAHalfKilometres = {
    "metr=2500",
    "kilometr=2.5",
    "centymetr=250000",
    "milimetr=2500000",
    "milaangielska=1.553427981",
    "jard=2734.033246",
    "stopa=8202.099738",
    "cal=98425.19685",
    "linia=984251.9685",
    "sazen=1367.016623",
    "pret=497.0969538",
    "staje=12.42742384",
    "angstrem=2.5e+13",
    "kwadratwp=138504.1551",
    "cycero=554016.6205",
    "punkty=6648199.446",
    "milamorska=1.349892009",
    "kable=13.49892009",
    "milapolska=0.2929458636",
    "stajep=2.343566909",
    "pretp=578.7037037",
    "stopap=8680.555556",
    "sazenp=1446.759259",
    "lokiec=4340.277778",
    "wiorsta=2.343457068",
    "arszyn=3515.185602",
    "wierszkom=56242.96963",
    "rokswietlny=2.642502085e-13",
};

// The worked examples: a number typed into one field of an empty group and Enter, and what the
// group's other fields then show. Each is worked out from the units' definitions with exact
// decimal arithmetic and rounded to ten significant digits, never taken from the tables' factors.
// The engine, the tables and the window each run every one that concerns them.
struct WorkedExample
{
    QString name; // the data row's name
    QString group; // the group's name in the tables
    QString field;
    QString typed;
    // The group's value in its base unit afterwards, where the definitions give it exactly as the
    // nearest double of a decimal; NaN where they do not.
    double base;
    QStringList expected; // "field=text"
};

inline const QList<WorkedExample> &workedExamples()
{
    constexpr double unstated = std::numeric_limits<double>::quiet_NaN();
    static const QList<WorkedExample> examples = {
        { "length: 1 mila angielska", "length", "milaangielska", "1", 1609.344,
            { "metr=1609.344", "kilometr=1.609344", "centymetr=160934.4", "milimetr=1609344",
                "milaangielska=1", "rokswietlny=1.70107795e-13" } },
        { "length: 1 metr", "length", "metr", "1", 1.0,
            { "metr=1", "angstrem=1e+10", "punkty=2659.279778", "rokswietlny=1.057000834e-16",
                "milaangielska=0.0006213711922", "staje=0.004970969538" } },
        { "length: 1 kilometr", "length", "kilometr", "1", 1000.0,
            { "milaangielska=0.6213711922", "jard=1093.613298", "stopa=3280.839895",
                "cal=39370.07874", "kilometr=1" } },
        { "length: 2.5 kilometr", "length", "kilometr", "2.5", 2500.0, kTwoAndAHalfKilometres },
        { "length: 1 wiorsta", "length", "wiorsta", "1", 1066.8,
            { "metr=1066.8", "arszyn=1500", "wierszkom=24000", "wiorsta=1" } },

        { "area: 1 hektar", "area", "hektar", "1", 10000.0,
            { "metr2=10000", "kilometr2=0.01", "ar=100", "akr=2.471053815", "morga=1.786122542",
                "stopa2=107639.1042", "hektar=1" } },
        { "area: negative clamps", "area", "akr", "-3", 0.0, { "*=0" } },
        // A square mile is 1609.344^2 square metres, 640 acres; a square inch 6.4516 * 10^-4.
        { "area: 1 mila2", "area", "mila2", "1", 2589988.110336,
            { "metr2=2589988.11", "kilometr2=2.58998811", "hektar=258.998811", "akr=640",
                "mila2=1" } },
        { "area: 1 cal2", "area", "cal2", "1", 0.00064516,
            { "metr2=0.00064516", "centymetr2=6.4516", "milimetr2=645.16", "cal2=1" } },

        { "volume: 1 litr", "volume", "litr", "1", 0.001,
            { "metr3=0.001", "centymetr3=1000", "milimetr3=1000000", "USgallon=0.2641720524",
                "impgallon=0.2199692483", "korzec=0.0078125", "garnce=0.25", "kwarta=1" } },
        { "volume: 1 metr3", "volume", "metr3", "1", 1.0,
            { "litr=1000", "stopa3=35.31466672", "jard3=1.307950619", "cal3=61023.74409" } },
        { "volume: 27 stopa3", "volume", "stopa3", "27", unstated,
            { "jard3=1", "cal3=46656", "tonarej=0.27", "stopa3=27" } },
        { "volume: kwarta is a litre", "volume", "kwarta", "2.5", unstated,
            { "litr=2.5", "kwarta=2.5" } },

        { "angle: 180 stopnie", "angle", "stopnie", "180", unstated,
            { "radiany=3.141592654", "grad=200", "kminuty=10800", "ksekundy=648000", "rumb=16" } },
        { "angle: negative clamps", "angle", "stopnie", "-90", 0.0, { "*=0" } },

        { "time: 1 godzina", "time", "godzina", "1", 3600.0,
            { "milisekunda=3600000", "sekunda=3600", "minuta=60", "doba=0.04166666667",
                "rok=0.0001141552511" } },
        { "time: 1 milisekunda", "time", "milisekunda", "1", 0.001,
            { "sekunda=0.001", "milisekunda=1", "minuta=1.666666667e-05" } },

        { "speed: 100 km/h", "speed", "kmnah", "100", unstated,
            { "mnas=27.77777778", "wezel=53.99568035", "mph=62.13711922",
                "lmacha=0.08417508418" } },

        { "pressure: 1 atm", "pressure", "atm", "1", 101325.0,
            { "paskal=101325", "hpaskal=1013.25", "mpaskal=0.101325", "at=1.033227453",
                "bar=1.01325", "mh2o=10.33227453", "mmhg=760", "funtnacal2=14.69594878" } },
        { "pressure: 1 at", "pressure", "at", "1", 98066.5, { "paskal=98066.5" } },
        { "pressure: 10 mH2O", "pressure", "mh2o", "10", unstated, { "paskal=98066.5", "at=1" } },

        { "mass: 1 funt ang.", "mass", "funta", "1", 0.45359237,
            { "kilogram=0.45359237", "gram=453.59237", "uncjaa=16", "drachmaa=256",
                "funtp=1.118589138", "grany=7000" } },
        { "mass: 1 funt", "mass", "funtp", "1", 0.405504,
            { "kilogram=0.405504", "uncjap=16", "luta=32", "drachmap=128", "cetnarp=0.01" } },
        { "mass: 1 kilogram", "mass", "kilogram", "1", 1.0,
            { "kilogram=1", "gram=1000", "tonap=0.001", "kwintal=0.01", "funta=2.204622622",
                "uncjaa=35.27396195", "drachmaa=564.3833912", "pud=0.06104749989",
                "cetnar=0.01968413055", "tonaa=0.0009842065276", "UScetnar=0.02204622622",
                "UStona=0.001102311311", "cetnarp=0.02466066919", "funtp=2.466066919",
                "uncjap=39.45707071", "luta=78.91414141", "drachmap=315.6565657", "karat=5000",
                "uncjaj=32.15074657", "grany=15432.35835" } },
        { "mass: 1 tona", "mass", "tonap", "1", 1000.0, { "kilogram=1000" } },
        { "mass: 10 kwintal", "mass", "kwintal", "10", 1000.0, { "kilogram=1000", "tonap=1" } },

        { "force: 1 kG", "force", "kilogramsila", "1", 9.80665,
            { "niuton=9.80665", "dyna=980665" } },
        { "energy: 1 kWh", "energy", "kilowatogodzina", "1", 3600000.0,
            { "dzul=3600000", "kilogramometr=367097.8367", "kmh=1.359621617", "kaloria=859845.2279",
                "erg=3.6e+13" } },
        { "power: 1 KM", "power", "kon", "1", 735.49875,
            { "wat=735.49875", "kGmnas=75", "kcalnah=632.4150903", "kilowat=0.73549875" } },
    };
    return examples;
}

} // namespace miarowid::testing
