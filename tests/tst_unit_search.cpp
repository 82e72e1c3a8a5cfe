// Finding a unit by name, symbol or hint: the matching rule as one table of queries and the
// fields they must find in order, worked out by reading the tables; and the readable captions and
// page names that the find box and the command line show. No widgets.
#include "table_support.h"
#include "tables.h"
#include "unit_search.h"

#include <QStringList>
#include <QTest>

#include <string>

using namespace miarowid;
using miarowid::testing::toQString;

class UnitSearchTest : public QObject
{
    Q_OBJECT

private slots:
    void findUnits_data();
    void findUnits();
    void insideWordMatchesComeLast();
    void readableCaption_data();
    void readableCaption();
    void pageTitle();
    void fold_data();
    void fold();
    void foldKeepsBytesThatAreNotUtf8();
};

// "expected" lists the fields found, best first; a field's group is implied by its unique name.
void UnitSearchTest::findUnits_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("expected");

    // Diacritics and case are folded both ways.
    QTest::addRow("lokiec") << "lokiec" << QStringList { "lokiec" };
    QTest::addRow("łokieć") << "łokieć" << QStringList { "lokiec" };
    QTest::addRow("ŁOKIEĆ, capitals") << "ŁOKIEĆ" << QStringList { "lokiec" };
    // The English fathom names its Polish counterpart in brackets; then the old Polish sążeń.
    QTest::addRow("sazen") << "sazen" << QStringList { "sazen", "sazenp" };
    // Every mile: the three of the length page, the square mile by its caption "(mila²)", the
    // mile an hour by its hint "mila(ang.)/godz."; the knot's hint "1mila morska" holds it only
    // inside a word, so the knot comes last.
    QTest::addRow("mila") << "mila"
                          << QStringList { "milaangielska", "milamorska", "milapolska", "mila2",
                                 "mph", "wezel" };
    // Symbols: the pound per square inch is known by a symbol its caption does not spell.
    QTest::addRow("psi") << "psi" << QStringList { "funtnacal2" };
    QTest::addRow("mmHg") << "mmHg" << QStringList { "mmhg" };
    QTest::addRow("kWh") << "kWh" << QStringList { "kilowatogodzina" };
    QTest::addRow("kwh, lower case") << "kwh" << QStringList { "kilowatogodzina" };
    // "km" starts a word of each: the symbols [km], [km²] and [KM], the field names kminuty,
    // kmnah, kmh, the captions "km/h" and "KM*h". Page order, not symbol first.
    QTest::addRow("KM") << "KM"
                        << QStringList { "kilometr", "kilometr2", "kminuty", "kmnah", "kmh",
                               "kon" };
    QTest::addRow("yd") << "yd" << QStringList { "jard", "jard2", "jard3" };
    // Symbols with no word in them are found whole, and only whole.
    QTest::addRow("'' (seconds of arc)") << "''" << QStringList { "ksekundy" };
    QTest::addRow("' (minutes of arc)") << "'" << QStringList { "kminuty" };
    QTest::addRow("°") << " ° " << QStringList { "stopnie" };
    // Every word of the query must be found: "rok" alone also finds the year.
    QTest::addRow("rok") << "rok" << QStringList { "rokswietlny", "rok" };
    QTest::addRow("rok świetlny") << "rok  świetlny" << QStringList { "rokswietlny" };
    // "km" and "h" start words of "km/h" and of "KM*h"; "koń mechaniczny [KM]" has the "h" only
    // inside "mechaniczny".
    QTest::addRow("km/h") << "km/h" << QStringList { "kmnah", "kmh", "kon" };
    // "gram" starts one word; it is inside kilogram, kilogram (siła), kilogramometr, and the
    // hint "kilogramometr/sek" of kG * m / s.
    QTest::addRow("gram, inside words after")
        << "gram" << QStringList { "gram", "kilogram", "kilogramsila", "kilogramometr", "kGmnas" };
    QTest::addRow("empty") << "" << QStringList {};
    QTest::addRow("spaces only") << "   " << QStringList {};
    QTest::addRow("no such unit") << "parsek" << QStringList {};
    QTest::addRow("punctuation only") << "?" << QStringList {};
    QTest::addRow("one word found, one not") << "mila xyz" << QStringList {};
}

void UnitSearchTest::findUnits()
{
    QFETCH(QString, query);
    QFETCH(QStringList, expected);

    const std::string utf8 = query.toStdString();
    QStringList found;
    for (const tables::UnitMatch &m : tables::findUnits(utf8))
        found << toQString(m.ref.unit->field);
    QCOMPARE(found, expected);
}

// The flag and the page of each match agree with where the unit lives.
void UnitSearchTest::insideWordMatchesComeLast()
{
    const auto matches = tables::findUnits("gram");
    QCOMPARE(matches.size(), std::size_t(5));
    QVERIFY(matches[0].wholeWord);
    for (std::size_t i = 1; i < matches.size(); ++i)
        QVERIFY2(!matches[i].wholeWord, matches[i].ref.unit->field.data());
    QCOMPARE(toQString(matches[0].page->name), QStringLiteral("TabSheet9"));
    QCOMPARE(toQString(matches[4].page->name), QStringLiteral("TabSheet10"));
    QCOMPARE(matches[4].ref.quantity, &tables::power);
    QCOMPARE(matches[4].ref.quantity, tables::groups()[matches[4].ref.group]);
    QCOMPARE(&matches[4].ref.quantity->rows[matches[4].ref.row], matches[4].ref.unit);
}

void UnitSearchTest::readableCaption_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");

    QTest::addRow("plain") << "metr"
                           << "metr [m]";
    QTest::addRow("no colon, Polish letters") << "wezel"
                                              << "węzeł";
    QTest::addRow("superscript 2") << "metr2"
                                   << "metr kw. [m²]";
    QTest::addRow("superscript 3, two brackets") << "litr"
                                                 << "litr [dm³],[l]";
    QTest::addRow("three spaces before the gap") << "metr3"
                                                 << "metr [m³]";
    QTest::addRow("gap before a bracket") << "mila2"
                                          << "square mile(mila²)[sq.M.]";
    QTest::addRow("subscript 2") << "mh2o"
                                 << "metry sł. wody (mH₂O)";
    QTest::addRow("letter mark") << "grad"
                                 << "grad [g]";
    QTest::addRow("spaces inside brackets") << "stopnie"
                                            << "stopień [ ° ]";
    QTest::addRow("comma kept") << "rok"
                                << "rok , lata";
}

void UnitSearchTest::readableCaption()
{
    QFETCH(QString, field);
    QFETCH(QString, expected);

    const std::string name = field.toStdString();
    const auto ref = tables::findRow(name);
    QVERIFY(ref);
    for (const tables::Page &page : tables::pages())
        for (const QuantityGroup *group : page.groups)
            if (group == ref->quantity)
                QCOMPARE(toQString(tables::readableCaption(page, *ref->unit)), expected);
}

void UnitSearchTest::pageTitle()
{
    QStringList titles;
    for (const tables::Page &page : tables::pages())
        titles << toQString(tables::pageTitle(page));
    QCOMPARE(titles,
        QStringList({ "Długość", "Powierzchnia", "Objętość", "Kąt płaski", "Czas", "Prędkość",
            "Temperatura", "Ciśnienie", "Masa", "Siła/Praca/Moc" }));
}

void UnitSearchTest::fold_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::addRow("Polish small") << "ąćęłńóśźż"
                                  << "acelnoszz";
    QTest::addRow("Polish capitals") << "ĄĆĘŁŃÓŚŹŻ"
                                     << "acelnoszz";
    QTest::addRow("marks") << "m² dm³ mH₂O"
                           << "m2 dm3 mh2o";
    QTest::addRow("others kept") << "°C é ' ⁺"
                                 << "°c é ' ⁺";
}

void UnitSearchTest::fold()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(toQString(tables::foldForSearch(text.toStdString())), expected);
}

// Bytes that are not UTF-8 are kept one by one and never taken for a letter to fold.
void UnitSearchTest::foldKeepsBytesThatAreNotUtf8()
{
    QCOMPARE(tables::foldForSearch("\xff\xc5"
                                   "A\xc5"),
        std::string("\xff\xc5"
                    "a\xc5"));
    QCOMPARE(tables::foldForSearch("\xe2\x81"), std::string("\xe2\x81"));
}

QTEST_GUILESS_MAIN(UnitSearchTest)
#include "tst_unit_search.moc"
