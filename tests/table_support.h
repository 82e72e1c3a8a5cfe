// What the tests share about the tables: their texts as Qt strings, rows found by their field's
// name, the tabs' names, data rows per page, expected texts written "field=text", and the worked
// example of 2.5 km in every length unit. Widget-free, for the engine and table tests as for the
// window tests.
#pragma once

#include "tables.h"

// The windows' text helper is header-only and needs only QtCore, so the widget-free tests use it
// too.
#include "../ui/text.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTest>

#include <cstddef>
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

// Expected texts are written "field=text"; "*=text" stands for every field of the group. Each
// entry becomes one text per row it names; a field that is not the group's gets row npos.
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
        const QString name = entry.section(QLatin1Char('='), 0, 0);
        const QString text = entry.section(QLatin1Char('='), 1);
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

} // namespace miarowid::testing
