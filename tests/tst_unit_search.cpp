// Finding a unit by name, symbol or hint: the matching rule and the ranking of what a query means,
// each as one table of queries and the fields they must find in order, worked out by reading the
// captions; the readable captions and page names that the find box and the command line show;
// and the escaping of echoed text. No widgets.
#include "table_support.h"
#include "tables.h"
#include "unit_search.h"
#include "utf8.h"

#include <QRandomGenerator>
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
    void resolveUnit_data();
    void resolveUnit();
    void namesakes_data();
    void namesakes();
    void prefixedMatch_data();
    void prefixedMatch();
    void everyUnitHasItsPage();
    void escapeControls_data();
    void escapeControls();
    void escapeControlsOfRandomBytes();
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
    // The exact symbol [KM] first; then [km], the same folded; then "km" starting a word of
    // "km²", of the field name kminuty, of "km/h" and of "KM*h", in page order.
    QTest::addRow("KM") << "KM"
                        << QStringList { "kon", "kilometr", "kilometr2", "kminuty", "kmnah",
                               "kmh" };
    // [yd] exactly, then "sq.yd." and "cu.yd.", where "yd" starts a word.
    QTest::addRow("yd") << "yd" << QStringList { "jard", "jard2", "jard3" };
    // Symbols with no word in them are found whole, and only whole.
    QTest::addRow("'' (seconds of arc)") << "''" << QStringList { "ksekundy" };
    QTest::addRow("' (minutes of arc)") << "'" << QStringList { "kminuty" };
    QTest::addRow("°") << " ° " << QStringList { "stopnie" };
    // Every word of the query must be found: "rok" alone also finds the light-year, after the
    // year, whose field name it is.
    QTest::addRow("rok") << "rok" << QStringList { "rok", "rokswietlny" };
    QTest::addRow("rok świetlny") << "rok  świetlny" << QStringList { "rokswietlny" };
    // The symbol "km/h" first; "km" and "h" start words of "KM*h", and of "koń mechaniczny
    // [KM]" with its English name "metric horsepower".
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
    QCOMPARE(matches[0].tier, tables::MatchTier::FieldName);
    for (std::size_t i = 1; i < matches.size(); ++i)
        QVERIFY2(!matches[i].wholeWord(), matches[i].ref.unit->field.data());
    QCOMPARE(toQString(matches[0].page->name), QStringLiteral("TabSheet9"));
    QCOMPARE(toQString(matches[4].page->name), QStringLiteral("TabSheet10"));
    QCOMPARE(matches[4].ref.quantity, &tables::power);
    QCOMPARE(matches[4].ref.quantity, tables::groups()[matches[4].ref.group]);
    QCOMPARE(&matches[4].ref.quantity->rows[matches[4].ref.row], matches[4].ref.unit);
}

// What a query means, by hand from the captions: "kind" is Found, Ambiguous or Unknown, and
// "expected" the unit found, the namesakes listed, or the first names suggested.
void UnitSearchTest::resolveUnit_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("expected");

    const auto found = [](const char *query, const char *field) {
        QTest::addRow("%s", query)
            << QString::fromUtf8(query) << "Found" << QStringList { QString::fromUtf8(field) };
    };
    // A symbol, exactly and with its case, as the captions spell it in brackets.
    found("m", "metr");
    found("M", "milaangielska"); // mila angielska [M]
    found("km", "kilometr");
    // A caption that is only a symbol keeps its case: "mPa" is the pascal a thousandth, not the
    // megapascal's "MPa :".
    found("mPa", "paskal");
    found("MPa", "mpaskal");
    found("kg", "kilogram");
    found("g", "gram"); // the grade's sign is a raised g, "ᵍ"
    found("t", "tonap");
    found("s", "sekunda");
    found("h", "godzina");
    found("l", "litr"); // litr [dm³],[l]
    found("N", "niuton");
    found("J", "dzul");
    found("W", "wat");
    found("K", "TempK");
    found("C", "TempC");
    found("F", "TempF");
    found("ft", "stopa");
    found("yd", "jard");
    found("in", "cal");
    found("KM", "kon"); // koń mechaniczny [KM], not the kilometre
    // The common symbols no bracket holds.
    found("km/h", "kmnah");
    found("m/s", "mnas");
    found("psi", "funtnacal2");
    found("°C", "TempC");
    found("kn", "wezel");
    // A field name comes first: the English foot and furlong are stopa and staje.
    found("stopa", "stopa");
    found("staje", "staje");
    found("sazen", "sazen");
    // A whole caption, folded: the Polish units whose captions are these words.
    found("sążeń", "sazenp");
    found("pręt", "pretp");
    found("ŁOKIEĆ", "lokiec");
    // An English name.
    found("mile", "milaangielska");
    found("knot", "wezel");
    found("torr", "mmhg");
    found("grain", "grany");
    // A symbol folded, its abbreviation's full stop aside: [lb.], [oz.], [kWh].
    found("lb", "funta");
    found("oz", "uncjaa");
    found("KWH", "kilowatogodzina");
    // The single whole-word match among matches inside words: "gram" starts a word of "gram
    // [g]" only, and is inside kilogram, kilogramsila, kilogramometr, kGmnas. In capitals it is
    // no field name and no caption.
    found("Gram", "gram");
    found("usgallon", "USgallon"); // a field name folded
    // The queries that must stay as they are: the knot, the metric horsepower, the gram.
    found("kn", "wezel");
    found("g", "gram");
    // Three letters or more: a symbol folded is still the symbol.
    found("HPA", "hpaskal");
    // An SI prefix on a symbol that takes one, where no unit has the whole as its symbol: the
    // unprefixed unit. "kt" is the knot's own symbol, not a kilotonne.
    found("kN", "niuton");
    found("kPa", "paskal");
    found("kJ", "dzul");
    found("ml", "litr");
    found("mL", "litr");
    found("mg", "gram");
    found("µm", "metr");
    found("um", "metr");
    found("GW", "wat");
    found("dag", "gram");
    found("mbar", "bar");
    found("Mm", "metr");
    found("kt", "wezel");
    found("km", "kilometr");
    // A name with others of its quantity carrying it: found, the others told apart below.
    found("cetnar", "cetnar");
    found("funt", "funtp");

    // Namesakes: the tier's own units, not the weaker matches. "gallon" is the English name of
    // both gallons, not of the dry gallon; "pt" is a pint, US or imperial.
    QTest::addRow("gallon") << "gallon"
                            << "Ambiguous" << QStringList { "impgallon", "USgallon" };
    QTest::addRow("pt") << "pt"
                        << "Ambiguous" << QStringList { "imppint", "USpint" };
    // A short symbol folded only suggests: "T" folds to the tonne's [t] and the long ton's [t.],
    // "kN" without its prefix's case to the knot's "kn", "MM" to the millimetre's "mm".
    QTest::addRow("T") << "T"
                       << "Partial" << QStringList { "tonap", "tonaa" };
    QTest::addRow("KN") << "KN"
                        << "Partial" << QStringList { "wezel" };
    QTest::addRow("MM") << "MM"
                        << "Partial" << QStringList { "milimetr" };
    // A longer symbol folded suggests too where a prefixed symbol folds the same: "mpa" may be
    // the megapascal or the millipascal.
    QTest::addRow("mpa") << "mpa"
                         << "Partial" << QStringList { "mpaskal", "paskal" };
    QTest::addRow("MPA") << "MPA"
                         << "Partial" << QStringList { "mpaskal", "paskal" };
    // Words of names only: every match, the whole-word ones first. "kcal" starts "kcal / h",
    // a power; "rosyjska" is a word of the verst's caption; "pt" inside a word of a hint.
    QTest::addRow("mila") << "mila"
                          << "Partial"
                          << QStringList { "milaangielska", "milamorska", "milapolska", "mila2",
                                 "mph", "wezel" };
    QTest::addRow("kcal") << "kcal"
                          << "Partial" << QStringList { "kcalnah" };
    QTest::addRow("rosyjska") << "rosyjska"
                              << "Partial" << QStringList { "wiorsta" };
    QTest::addRow("uncja j") << "uncja jub"
                             << "Partial" << QStringList { "uncjaj" };
    // A unit the tables do not hold: the mechanical horsepower, 550 ft·lbf/s, is never the
    // metric one, which is named as the nearest.
    QTest::addRow("hp") << "hp"
                        << "Absent" << QStringList { "kon" };
    QTest::addRow("HP") << "HP"
                        << "Absent" << QStringList { "kon" };
    QTest::addRow("horsepower") << "horsepower"
                                << "Absent" << QStringList { "kon" };

    // Nothing found: the names within a third of the query's length.
    QTest::addRow("celcius") << "celcius"
                             << "Unknown" << QStringList { "TempC" }; // Celsius
    QTest::addRow("psii") << "psii"
                          << "Unknown" << QStringList { "funtnacal2" }; // psi
    QTest::addRow("wiorstaa") << "wiorstaa"
                              << "Unknown" << QStringList { "wiorsta" };
    // Letters, not bytes: "łokiet" is one letter from "łokieć" ("lokiec" folded).
    QTest::addRow("łokiet") << "łokiet"
                            << "Unknown" << QStringList { "lokiec" };
    // The Polish endings: the plural and the genitive of sążeń (its "e" falls out), of łokieć,
    // of funt (every unit with the word, in page order: psi's "funt/cal²" is on an earlier
    // page), of wiorsta; "werszok" for the table's wierszkom.
    QTest::addRow("sążnie") << "sążnie"
                            << "Unknown" << QStringList { "sazen", "sazenp" };
    QTest::addRow("sążni") << "sążni"
                           << "Unknown" << QStringList { "sazen", "sazenp" };
    QTest::addRow("łokcie") << "łokcie"
                            << "Unknown" << QStringList { "lokiec" };
    QTest::addRow("funty") << "funty"
                           << "Unknown" << QStringList { "funtnacal2", "funta", "funtp" };
    QTest::addRow("wiorsty") << "wiorsty"
                             << "Unknown" << QStringList { "wiorsta" };
    QTest::addRow("werszok") << "werszok"
                             << "Unknown" << QStringList { "wierszkom" };
    // The bound itself: seven letters allow two edits (a third, rounded down), not three.
    QTest::addRow("two edits in seven") << "wiorxxa"
                                        << "Unknown" << QStringList { "wiorsta" };
    QTest::addRow("three edits in seven") << "wioxxxa"
                                          << "Unknown" << QStringList {};
    QTest::addRow("nothing near") << "qqqqqqqqqq"
                                  << "Unknown" << QStringList {};
    QTest::addRow("empty") << ""
                           << "Unknown" << QStringList {};
}

void UnitSearchTest::resolveUnit()
{
    QFETCH(QString, query);
    QFETCH(QString, kind);
    QFETCH(QStringList, expected);

    const tables::Resolution r = tables::resolveUnit(query.toStdString());
    const char *kinds[] = { "Found", "Ambiguous", "Partial", "Absent", "Unknown" };
    QCOMPARE(QString::fromLatin1(kinds[int(r.kind)]), kind);
    QStringList units;
    for (const tables::UnitMatch &m : r.units)
        units << toQString(m.ref.unit->field);
    // The first names suggested; no names expected means none suggested.
    if (r.kind == tables::Resolution::Kind::Unknown && !expected.isEmpty())
        units = units.mid(0, expected.size());
    QCOMPARE(units, expected);
}

// A unit found by a name, and the other units of its quantity that carry that name as a word.
void UnitSearchTest::namesakes_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("found");
    QTest::addColumn<QStringList>("namesakes");
    QTest::addRow("cetnar") << "cetnar"
                            << "cetnar" << QStringList { "UScetnar", "cetnarp" };
    QTest::addRow("funt") << "funt"
                          << "funtp" << QStringList { "funta" };
    QTest::addRow("sążeń") << "sążeń"
                           << "sazenp" << QStringList { "sazen" };
    QTest::addRow("kwarta") << "kwarta"
                            << "kwarta" << QStringList { "impkwarta", "USkwarta" };
    // The minute of arc is another quantity; a symbol names its unit alone.
    QTest::addRow("minuta") << "minuta"
                            << "minuta" << QStringList {};
    QTest::addRow("metr") << "metr"
                          << "metr" << QStringList {};
    QTest::addRow("m") << "m"
                       << "metr" << QStringList {};
}

void UnitSearchTest::namesakes()
{
    QFETCH(QString, query);
    QFETCH(QString, found);
    QFETCH(QStringList, namesakes);
    const tables::Resolution r = tables::resolveUnit(query.toStdString());
    QCOMPARE(int(r.kind), int(tables::Resolution::Kind::Found));
    QCOMPARE(toQString(r.units.front().ref.unit->field), found);
    QStringList others;
    for (const tables::UnitMatch &m : r.namesakes)
        others << toQString(m.ref.unit->field);
    QCOMPARE(others, namesakes);
}

// A prefixed symbol finds its unit first, with the prefix and its power of ten; a symbol that is
// a unit's own is never read as prefixed.
void UnitSearchTest::prefixedMatch_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("scale");
    QTest::addRow("kPa") << "kPa"
                         << "paskal"
                         << "k" << 3;
    QTest::addRow("µm") << "µm"
                        << "metr"
                        << "µ" << -6;
    QTest::addRow("Greek mu") << "μs"
                              << "sekunda"
                              << "μ" << -6;
    QTest::addRow("dag") << "dag"
                         << "gram"
                         << "da" << 1;
    QTest::addRow("TW") << "TW"
                        << "wat"
                        << "T" << 12;
    QTest::addRow("pF is no unit") << "pF"
                                   << ""
                                   << "" << 0;
    QTest::addRow("km is its own row") << "km"
                                       << "kilometr"
                                       << "" << 0;
    QTest::addRow("ms is its own row") << "ms"
                                       << "milisekunda"
                                       << "" << 0;
}

void UnitSearchTest::prefixedMatch()
{
    QFETCH(QString, query);
    QFETCH(QString, field);
    QFETCH(QString, prefix);
    QFETCH(int, scale);
    const auto found = tables::findUnits(query.toStdString());
    if (field.isEmpty()) {
        for (const tables::UnitMatch &m : found)
            QVERIFY(m.tier != tables::MatchTier::Prefixed);
        return;
    }
    QVERIFY(!found.empty());
    QCOMPARE(toQString(found.front().ref.unit->field), field);
    QCOMPARE(toQString(found.front().prefix), prefix);
    QCOMPARE(found.front().scale, scale);
}

// The walk over all units gives each its page, the page that carries its group.
void UnitSearchTest::everyUnitHasItsPage()
{
    QStringList walked;
    for (const tables::UnitOnPage &u : tables::allUnits()) {
        walked << toQString(u.ref.unit->field);
        QCOMPARE(&tables::pageOf(*u.ref.quantity), u.page);
        QVERIFY(std::find(u.page->groups.begin(), u.page->groups.end(), u.ref.quantity)
            != u.page->groups.end());
        QCOMPARE(tables::groups()[u.ref.group], u.ref.quantity);
        QCOMPARE(&u.ref.quantity->rows[u.ref.row], u.ref.unit);
    }
    QCOMPARE(walked.size(), 130);
    QCOMPARE(walked.first(), QStringLiteral("metr"));
    QCOMPARE(walked.last(), QStringLiteral("kilowat"));
    QCOMPARE(toQString(tables::pageOf(tables::temperature).name), QStringLiteral("TabSheet7"));
}

void UnitSearchTest::escapeControls_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");
    QTest::addRow("plain") << QByteArray("metr") << QByteArray("metr");
    QTest::addRow("Polish letters kept") << QByteArray("sążeń m²") << QByteArray("sążeń m²");
    QTest::addRow("clear screen") << QByteArray("metr\x1b[2J") << QByteArray("metr\\e[2J");
    QTest::addRow("bell, tab, line feed")
        << QByteArray("a\x07\t\nb") << QByteArray("a\\x07\\x09\\x0ab");
    QTest::addRow("DEL") << QByteArray("\x7f") << QByteArray("\\x7f");
    QTest::addRow("C1 control sequence introducer") << QByteArray("\xc2\x9b"
                                                                  "2J")
                                                    << QByteArray("\\u009b2J");
    QTest::addRow("invalid byte") << QByteArray("m\xff") << QByteArray("m\\xff");
    QTest::addRow("cut sequence") << QByteArray("\xc5") << QByteArray("\\xc5");
    QTest::addRow("overlong NUL") << QByteArray("\xc0\x80") << QByteArray("\\xc0\\x80");
    QTest::addRow("surrogate") << QByteArray("\xed\xa0\x80") << QByteArray("\\xed\\xa0\\x80");
    QTest::addRow("backslash") << QByteArray("a\\e") << QByteArray("a\\\\e");
    // The controls of direction would turn an echo around: each escaped, its neighbours kept.
    QTest::addRow("right-to-left override")
        << QByteArray("m\u202eabc") << QByteArray("m\\u202eabc");
    QTest::addRow("embeddings and overrides, first and last")
        << QByteArray("\u202a\u202e") << QByteArray("\\u202a\\u202e");
    QTest::addRow("isolates") << QByteArray("\u2066x\u2069") << QByteArray("\\u2066x\\u2069");
    QTest::addRow("marks") << QByteArray("\u200e\u200f\u061c")
                           << QByteArray("\\u200e\\u200f\\u061c");
    QTest::addRow("beside the controls, kept")
        << QByteArray("\u2029\u2065\u206a\u200d") << QByteArray("\u2029\u2065\u206a\u200d");
}

void UnitSearchTest::escapeControls()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    const std::string escaped
        = tables::escapeControls(std::string_view(text.constData(), std::size_t(text.size())));
    QCOMPARE(QByteArray::fromStdString(escaped), expected);
}

// Random bytes, from a fixed seed: the escaped text is valid UTF-8 (Qt's decoder agrees), holds
// no control character at all, and reading its escapes back gives the bytes typed.
void UnitSearchTest::escapeControlsOfRandomBytes()
{
    QRandomGenerator random(23);
    for (int i = 0; i < 20000; ++i) {
        QByteArray bytes(random.bounded(1, 24), '\0');
        for (char &b : bytes)
            b = char(random.bounded(256));
        const QByteArray escaped = QByteArray::fromStdString(
            tables::escapeControls(std::string_view(bytes.constData(), std::size_t(bytes.size()))));
        const QString text = QString::fromUtf8(escaped);
        QVERIFY2(!text.contains(QChar::ReplacementCharacter), escaped.toHex().constData());
        QVERIFY2(QString::fromUtf8(text.toUtf8()) == text && text.toUtf8() == escaped,
            escaped.toHex().constData());
        for (const QChar c : text)
            QVERIFY2(c.category() != QChar::Other_Control, escaped.toHex().constData());

        QByteArray back;
        for (qsizetype k = 0; k < escaped.size(); ++k) {
            if (escaped[k] != '\\') {
                back += escaped[k];
                continue;
            }
            const char kind = escaped[++k];
            if (kind == 'e') {
                back += '\x1b';
            } else if (kind == '\\') {
                back += '\\';
            } else if (kind == 'x') {
                back += char(escaped.mid(k + 1, 2).toInt(nullptr, 16));
                k += 2;
            } else {
                QCOMPARE(kind, 'u');
                back += QString(QChar(escaped.mid(k + 1, 4).toInt(nullptr, 16))).toUtf8();
                k += 4;
            }
        }
        QCOMPARE(back.toHex(), bytes.toHex());
    }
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
