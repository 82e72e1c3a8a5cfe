// miarowid-cli run as a user runs it: units by field name, caption, folded name and symbol, values
// read as the window reads them, target units, values from standard input, the faults and the
// errors with their exit statuses, the three output forms parsed back, and what it echoes.
#include "cli_run.h"
#include "table_support.h"

#include "cli.h"
#include "tables.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <string>

using miarowid::testing::toQString;
namespace tables = miarowid::tables;
using miarowid::QuantityGroup;

namespace {

using clitest::Run;
using clitest::runCli;

// The TSV lines split into their cells.
QList<QStringList> tsvRows(const QString &out)
{
    // Only empty lines are dropped, chiefly the piece after the last line feed. Empty cells stay,
    // so the --list row of lokiec, with no symbol and no English name, still splits into six cells
    // and the indexes of later cells hold.
    QList<QStringList> rows;
    for (const QString &line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        rows.append(line.split(QLatin1Char('\t')));
    return rows;
}

// Bytes a terminal shows as they are: valid UTF-8 without a control character but line feed and
// tab.
bool printable(const QByteArray &bytes)
{
    // Decoding puts U+FFFD in place of a malformed sequence, so encoding again gives other bytes:
    // "m\xff" comes back as four bytes instead of two. Valid UTF-8 comes back unchanged, a genuine
    // U+FFFD included.
    const QString text = QString::fromUtf8(bytes);
    if (text.toUtf8() != bytes)
        return false;
    // Other_Control covers the C0 range, DEL and C1. The loop goes by UTF-16 unit, and a surrogate
    // half has a category of its own, so characters beyond the BMP pass. Bidirectional controls
    // are format characters and pass too; echoBounded checks those by their text.
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control && c != QLatin1Char('\n')
            && c != QLatin1Char('\t'))
            return false;
    return true;
}

// Finds the quantity a test row means by one of its fields, so that convert() can compare the
// output with the tables. The field must exist: an unknown one ends the whole test program.
const QuantityGroup &groupOf(const QString &field)
{
    // The view passed to findRow borrows these bytes, and the message below prints them, so they
    // need a named owner that outlives both uses.
    const QByteArray name = field.toUtf8();
    const auto ref = tables::findRow(std::string_view(name.constData(), std::size_t(name.size())));
    // qFatal does not return, so the dereference below is reached only with a row found. An
    // unknown name here is a mistake in the test's own data, not a result to compare.
    if (!ref)
        qFatal("%s names no unit", name.constData());
    return *ref->quantity;
}

// The run in this process: its input from memory, its output kept; `failAfter` writes of the
// output succeed, the rest fail.
class MemoryStreams : public miarowid::cli::Streams
{
public:
    // A negative failAfter, the default, sets no limit. With 1 the first call of out() is kept and
    // the second fails; with 0 the very first fails.
    explicit MemoryStreams(QByteArray input = {}, int failAfter = -1)
        : m_input(std::move(input))
        , m_failAfter(failAfter)
    { }
    // Hands out the bytes up to the next line feed, without it, and steps past it. "1\n2\n" and
    // "1\n2" both give two lines, since a final line feed starts no third; an empty line in the
    // middle is handed out as an empty string. A carriage return is left in the line.
    bool readLine(std::string &line) override
    {
        // After a last line without a line feed m_at is one past the size, because end was set to
        // the size and 1 was added. An equality test would miss that state.
        if (m_at >= m_input.size())
            return false;
        // Counted after the check for the end, so this is the number of lines handed out, not of
        // calls. writeErrorStopsReading depends on that.
        ++linesRead;
        qsizetype end = m_input.indexOf('\n', m_at);
        if (end < 0)
            end = m_input.size();
        // The length is passed along, so a NUL inside the line is kept and the code under test has
        // to deal with it.
        line.assign(m_input.constData() + m_at, std::size_t(end - m_at));
        m_at = end + 1;
        return true;
    }
    // The writes are counted by call, not by byte. The count moves only when a limit is set, as
    // the left side of && is tested first. Once the limit is reached each further call drops its
    // bytes and leaves m_failed set, so the output holds exactly the writes that succeeded.
    void out(std::string_view bytes) override
    {
        if (m_failAfter >= 0 && writes++ >= m_failAfter)
            m_failed = true;
        else
            output.append(bytes);
    }
    // Messages neither count as writes nor fail, so a test can still read what was reported after
    // the output broke.
    void err(std::string_view bytes) override { errors.append(bytes); }
    // Stays true after the first failed write, as nothing resets it. This is how the code under
    // test can learn of the failure, since out() returns nothing.
    bool failed() const override { return m_failed; }

    std::string output;
    std::string errors;
    // Open to the tests, which read it after the run to tell how far the input was consumed.
    int linesRead = 0;
    int writes = 0;

private:
    QByteArray m_input;
    // Where the next line starts, from 0 up to one past the size of the input.
    qsizetype m_at = 0;
    int m_failAfter;
    bool m_failed = false;
};

// Runs the command line in this process. The views borrow from args, which therefore has to live
// until run() returns; a braced list at the call does, being kept to the end of the full
// expression. targetEqualsGroup needs 130 × 17 = 2210 runs for the group form alone and many more
// for the targets, all through here.
int runHere(const std::vector<std::string> &args, MemoryStreams &streams)
{
    const std::vector<std::string_view> views(args.begin(), args.end());
    return miarowid::cli::run(views, streams);
}

} // namespace

// Qt Test calls a slot ending in _data first and then its namesake once for each row added. Most
// tests go through clitest::runCli or runCliBytes and compare the status and the two streams;
// writeErrorStopsReading and targetEqualsGroup use runHere with MemoryStreams. The class holds no
// data, so no test depends on what another left behind.
class TestCli : public QObject
{
    Q_OBJECT

private slots:
    // Widths are counted in terminal columns, which differ from both bytes and characters. The
    // rows take the cases apart: one column for several bytes, none for a combining mark, two for
    // a wide character, and one for each byte that cannot be decoded.
    void displayWidth_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("width");
        QTest::addRow("ASCII") << QByteArray("metr [m]") << 8;
        QTest::addRow("Polish letters") << QByteArray("sążeń") << 5;
        // Seven characters in ten bytes: ² takes two bytes and ₂ three, yet each fills one column.
        QTest::addRow("superscript and subscript") << QByteArray("m² mH₂O") << 7;
        // The letter and U+0301 are two code points in three bytes, but the mark is drawn over the
        // letter and adds no column.
        QTest::addRow("combining mark") << QByteArray("e\xcc\x81") << 1;
        QTest::addRow("wide") << QByteArray("\xe5\xb0\xba") << 2; // 尺
        // The literal is split because a hex escape takes every hex digit after it, and "b" is
        // one. The undecodable byte counts as one column, and reading goes on behind it: 1 + 1 + 1
        // = 3.
        QTest::addRow("invalid byte") << QByteArray("a\xff"
                                                    "b")
                                      << 3;
        // The first byte of a two-byte sequence stands at the very end. It counts as one column,
        // giving 2, and the missing second byte must not be looked for beyond the view.
        QTest::addRow("cut sequence") << QByteArray("a\xc5") << 2;
    }

    // The view is built with an explicit size, so the text needs no terminator and its bytes are
    // taken as they are, malformed ones included.
    void displayWidth()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, width);
        QCOMPARE(int(miarowid::cli::displayWidth(
                     std::string_view(text.constData(), std::size_t(text.size())))),
            width);
    }

    // VALUE UNIT: the group of the named unit, every row in table order, the texts the window
    // would show. "group" is a field of the group the unit must be found in.
    void convert_data()
    {
        // Each row is run with --tsv put before its arguments. The expected list holds entries of
        // the form "field=text" and may name just some units of the group; convert() still checks
        // that every unit is printed, in order, but compares the texts of the listed ones alone.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("note"); // on standard error, besides the answer

        // This list has an entry for each unit of the length group, as columnsAligned relies on
        // too. The rows that use it therefore check the complete answer and show that other
        // spellings of the same command change nothing in it.
        const QStringList km = miarowid::testing::kTwoAndAHalfKilometres;
        QTest::addRow("field name")
            << QStringList { "2.5", "kilometr" } << "metr" << km << QString();
        // The comma is a decimal separator on input. The answer prints 2.5 with a point all the
        // same.
        QTest::addRow("comma as typed")
            << QStringList { "2,5", "kilometr" } << "metr" << km << QString();
        QTest::addRow("options after the operands")
            << QStringList { "2,5", "kilometr", "--strict" } << "metr" << km << QString();
        QTest::addRow("caption with diacritics")
            << QStringList { "1", "łokieć" } << "metr" << QStringList { "metr=0.576", "lokiec=1" }
            << QString();
        // The letters without their diacritics find the caption "łokieć", with no note on standard
        // error, as no other unit carries that name.
        QTest::addRow("caption folded")
            << QStringList { "1", "lokiec" } << "metr" << QStringList { "metr=0.576" } << QString();
        QTest::addRow("caption in capitals")
            << QStringList { "1", "ŁOKIEĆ" } << "metr" << QStringList { "metr=0.576" } << QString();
        QTest::addRow("field name in other case")
            << QStringList { "1", "usgallon" } << "metr3" << QStringList { "litr=3.785411784" }
            << QString();
        QTest::addRow("caption word") << QStringList { "1", "wiorsta" } << "metr"
                                      << QStringList { "metr=1066.8" } << QString();
        QTest::addRow("symbol psi")
            << QStringList { "1", "psi" } << "paskal"
            << QStringList { "paskal=6894.757293", "hpaskal=68.94757293", "funtnacal2=1" }
            << QString();
        QTest::addRow("symbol mmHg") << QStringList { "760", "mmHg" } << "paskal"
                                     << QStringList { "paskal=101325" } << QString();
        QTest::addRow("symbol kWh")
            << QStringList { "1", "kWh" } << "dzul" << QStringList { "dzul=3600000" } << QString();
        QTest::addRow("field name before inside a word")
            << QStringList { "1", "gram" } << "kilogram" << QStringList { "kilogram=0.001" }
            << QString();
        // "Gram" is no field name, caption or symbol: the one unit where it starts a word, while
        // kilogram, kilogram (siła), kilogramometr and kG * m / s hold it inside one.
        QTest::addRow("single whole-word match") << QStringList { "1", "Gram" } << "kilogram"
                                                 << QStringList { "kilogram=0.001" } << QString();
        // Case decides here: KM is the metric horsepower of 735.49875 W, while "km" in other rows
        // is the kilometre.
        QTest::addRow("symbol with its case")
            << QStringList { "1", "KM" } << "wat" << QStringList { "wat=735.49875" } << QString();
        QTest::addRow("symbol m") << QStringList { "1", "m" } << "metr" << QStringList { "metr=1" }
                                  << QString();
        // "sążeń" is the exact caption of sazenp, and folded it is also the field name sazen, the
        // fathom. The caption wins, giving 1.728 m instead of the fathom's 1.8288 m. The other
        // unit is named in the note, while the status stays 0.
        QTest::addRow("caption before the field name folded")
            << QStringList { "1", "sążeń" } << "metr" << QStringList { "metr=1.728" }
            << "miarowid-cli: „sążeń” to sążeń (sazenp); tę nazwę noszą też: fathom (sążeń) [fm] "
               "(sazen)\n";
        // Two units carry this English name. One is answered, 1609.344 m, and the other is named
        // on standard error, so that standard output holds nothing but the result.
        QTest::addRow("English name")
            << QStringList { "1", "mile" } << "metr" << QStringList { "metr=1609.344" }
            << "miarowid-cli: „mile” to mila angielska [M] (milaangielska); tę nazwę noszą też: "
               "mila morska (milamorska)\n";
        QTest::addRow("--tsv twice") << QStringList { "--tsv", "1", "metr" } << "metr"
                                     << QStringList { "metr=1" } << QString();
        // A minus followed by a digit makes the argument a value and not an option. A length below
        // zero is then set to 0 without an error; "-abc" in errors_data shows the other side of
        // the rule.
        QTest::addRow("negative value clamped")
            << QStringList { "-5", "metr" } << "metr" << QStringList { "*=0" } << QString();
        // The double dash ends the options, so what follows is an operand in any case. It works
        // here because convert() puts --tsv before the row's arguments.
        QTest::addRow("negative after --") << QStringList { "--", "-5", "kilometr" } << "metr"
                                           << QStringList { "*=0" } << QString();
        // Negative zero is not less than zero, so the lower limit leaves it alone and its sign is
        // printed.
        QTest::addRow("negative zero kept")
            << QStringList { "-0", "metr" } << "metr" << QStringList { "*=-0" } << QString();
        // Temperatures stop at absolute zero instead of 0: -300 becomes -273.15 °C, and the other
        // scales follow from that value, such as 0 K, -273.15 × 1.8 + 32 = -459.67 and -273.15 ×
        // 0.8 = -218.52.
        QTest::addRow("temperature floor")
            << QStringList { "-300", "TempC" } << "TempC"
            << QStringList { "TempC=-273.15", "TempK=0", "TempR=-218.52", "TempF=-459.67" }
            << QString();
        QTest::addRow("temperature below zero") << QStringList { "-40", "TempC" } << "TempC"
                                                << QStringList { "TempF=-40" } << QString();
        // (0 - 32) / 1.8 = -17.7777… is expected to six significant digits, and so is 255.372;
        // lengths are expected to ten, as in 1367.016623.
        QTest::addRow("Fahrenheit zero")
            << QStringList { "0", "TempF" } << "TempC"
            << QStringList { "TempF=0", "TempC=-17.7778", "TempK=255.372" } << QString();
        QTest::addRow("+INF") << QStringList { "+INF", "metr" } << "metr"
                              << QStringList { "*=+INF" } << QString();
        // Negative infinity lies below zero, so it is limited to 0 just as -5 is.
        QTest::addRow("-INF clamped")
            << QStringList { "-INF", "kilometr" } << "metr" << QStringList { "*=0" } << QString();
        // A number too large for a double is read as infinity and then converted like a typed
        // +INF. That differs from 1e308 with the kilometre in errors_data: there the value itself
        // fits and the multiplication overflows, which is a fault.
        QTest::addRow("too large is infinite")
            << QStringList { "1e999", "metr" } << "metr" << QStringList { "*=+INF" } << QString();
        // Without --strict a text with no number in it is no error: it reads as 0 with status 0.
        // Under --strict the same text ends with status 2.
        QTest::addRow("bad value reads as 0")
            << QStringList { "abc", "metr" } << "metr" << QStringList { "*=0" } << QString();
        QTest::addRow("number prefix read")
            << QStringList { "12abc", "metr" } << "metr" << QStringList { "metr=12" } << QString();
        QTest::addRow("strict exponent") << QStringList { "--strict", "1e3", "metr" } << "metr"
                                         << QStringList { "metr=1000" } << QString();
        // --strict allows a space before the number but not after it; "5 " is refused in
        // errors_data.
        QTest::addRow("strict leading space") << QStringList { "--strict", " 7", "metr" } << "metr"
                                              << QStringList { "metr=7" } << QString();
        QTest::addRow("strict point only after digits")
            << QStringList { "--strict", "5.", "metr" } << "metr" << QStringList { "metr=5" }
            << QString();
        QTest::addRow("strict +INF") << QStringList { "--strict", "+INF", "metr" } << "metr"
                                     << QStringList { "*=+INF" } << QString();
        // --strict judges how the value is written, not its size, so -5 is accepted and then
        // limited to 0 as usual.
        QTest::addRow("strict negative") << QStringList { "--strict", "-5", "metr" } << "metr"
                                         << QStringList { "*=0" } << QString();
    }

    // --tsv goes in front because anything after a "--" among the row's arguments would be taken
    // as an operand. For the row that already has it, this makes the second --tsv.
    void convert()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, group);
        QFETCH(QStringList, expected);
        QFETCH(QString, note);

        const Run run = runCli(QStringList { "--tsv" } + args);
        // Compared in full, so an unexpected note fails as a missing one does. It comes before the
        // status so that a failed run shows its message first.
        QCOMPARE(run.err, note);
        QCOMPARE(run.status, 0);
        const QuantityGroup &quantity = groupOf(group);
        const QList<QStringList> rows = tsvRows(run.out);
        QStringList fields;
        for (const QStringList &row : rows) {
            // The cells are caption, field and text. Checking the count first keeps the indexes
            // below in range.
            QCOMPARE(row.size(), 3);
            fields << row[1];
        }
        // Every unit of the group must be printed, once and in table order. The loop below depends
        // on it, as it uses a row's position in the table as its position in the output.
        QCOMPARE(fields, miarowid::testing::fieldNames(quantity));
        for (const auto &e : miarowid::testing::expandExpected(quantity, expected)) {
            QVERIFY2(e.row < std::size_t(rows.size()), qPrintable(e.field));
            QCOMPARE(rows[qsizetype(e.row)][2], e.text);
        }
    }

    // Everything that is not a result: a fault exits 1 with the window's message, a usage error,
    // an unknown or ambiguous unit and a bad value under --strict exit 2. Nothing goes to
    // standard output then.
    void errors_data()
    {
        // The messages are searched for as parts of standard error, so the wording around them is
        // free. Status 1 is for a fault in the arithmetic, 2 for a command that could not be
        // understood.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("messages"); // each must be in standard error

        // 1e308 km would be 1e311 m, above the largest double of about 1.8e308, so it fails on the
        // way to the base unit.
        QTest::addRow("overflow to the base") << QStringList { "1e308", "kilometr" } << 1
                                              << QStringList { "Floating point overflow." };
        // The metre is the base unit, so 1e308 itself fits. It fails when the smaller units are
        // worked out: the millimetre would need 1e311. One such unit is enough to lose the whole
        // group.
        QTest::addRow("overflow in the refresh")
            << QStringList { "1e308", "metr" } << 1 << QStringList { "Floating point overflow." };
        QTest::addRow("not a number") << QStringList { "+NAN", "metr" } << 1
                                      << QStringList { "Invalid floating point operation." };
        QTest::addRow("not a number in Fahrenheit") << QStringList { "-NAN",
            "TempF" } << 1 << QStringList { "Invalid floating point operation." };
        // A signed NAN counts as a properly written number, so --strict lets it through and it
        // fails later as a fault, with status 1 and not 2.
        QTest::addRow("not a number under strict") << QStringList { "--strict", "+NAN",
            "metr" } << 1 << QStringList { "Invalid floating point operation." };
        QTest::addRow("unknown, a near name")
            << QStringList { "1", "wiorstaa" } << 2 << QStringList { "„wiorstaa”", "wiorsta" };
        QTest::addRow("unknown, a near caption word")
            << QStringList { "1", "łokiet" } << 2 << QStringList { "lokiec", "łokieć" };
        // With no name near enough to suggest, the message has to point to --list instead.
        QTest::addRow("unknown, nothing near")
            << QStringList { "1", "qqqqqqqqqq" } << 2 << QStringList { "--list" };
        QTest::addRow("unknown, one letter")
            << QStringList { "1", "x" } << 2 << QStringList { "„x”; ", "--list" };
        QTest::addRow("empty unit")
            << QStringList { "1", "" } << 2 << QStringList { "„”; ", "--list" };
        // The candidates come from more than one quantity: mila2 is an area. Its page is expected
        // in the message, as the field names alone would not tell a reader why it is listed.
        QTest::addRow("ambiguous")
            << QStringList { "1", "mila" } << 2
            << QStringList { "milaangielska", "milamorska", "milapolska", "mila2", "Powierzchnia" };
        // "T" folds to the tonne's [t] and the long ton's [t.]: the two, not every "t"; and in a
        // symbol this short the case is its meaning, so it only suggests them.
        QTest::addRow("ambiguous folded symbol")
            << QStringList { "1", "T" } << 2
            << QStringList { "„T” nie nazywa w całości żadnej jednostki", "tonap", "tonaa" };
        QTest::addRow("target of another quantity") << QStringList { "1", "km",
            "kg" } << 2 << QStringList { "„kg” (kilogram [kg])", "„km” (kilometr [km])" };
        // Energy and power share a page: the units found tell them apart.
        QTest::addRow("target of another quantity on the same page") << QStringList { "1", "kcal/h",
            "J" } << 2 << QStringList { "„J” (dżul [J]) to inna wielkość niż „kcal/h” (kcal / h)" };
        // The kilometre already fixes the quantity as length, yet at least two lengths carry the
        // name, so the target remains ambiguous and is refused.
        QTest::addRow("ambiguous target") << QStringList { "1", "km", "mila" } << 2
                                          << QStringList { "milaangielska", "milamorska" };
        QTest::addRow("unknown target")
            << QStringList { "1", "km", "jardd" } << 2 << QStringList { "„jardd”", "jard" };
        // A target may be given as the third operand or through --to, not both; they are not
        // merged.
        QTest::addRow("target twice over")
            << QStringList { "1", "km", "jard", "--to", "cal" } << 2 << QStringList { "--to" };
        QTest::addRow("--to without a list")
            << QStringList { "1", "km", "--to" } << 2 << QStringList { "--to" };
        QTest::addRow("four operands")
            << QStringList { "1", "metr", "cal", "jard" } << 2 << QStringList { "Użycie" };
        // The same text is read as 12 in convert_data. Under --strict the number has to reach to
        // the end of the argument.
        QTest::addRow("strict, trailing text")
            << QStringList { "--strict", "12abc", "metr" } << 2 << QStringList { "„12abc”" };
        QTest::addRow("strict, no number")
            << QStringList { "--strict", "abc", "metr" } << 2 << QStringList { "„abc”" };
        QTest::addRow("strict, empty")
            << QStringList { "--strict", "", "metr" } << 2 << QStringList { "„”" };
        QTest::addRow("strict, exponent without digits")
            << QStringList { "--strict", "1e", "metr" } << 2 << QStringList { "„1e”" };
        // Infinity needs its sign: +INF is accepted under --strict, INF is not.
        QTest::addRow("strict, INF without sign")
            << QStringList { "--strict", "INF", "metr" } << 2 << QStringList { "„INF”" };
        QTest::addRow("strict, trailing space")
            << QStringList { "--strict", "5 ", "metr" } << 2 << QStringList { "„5 ”" };
        QTest::addRow("strict, second point")
            << QStringList { "--strict", "1.2.3", "metr" } << 2 << QStringList { "„1.2.3”" };
        QTest::addRow("no arguments") << QStringList {} << 2 << QStringList { "Użycie" };
        QTest::addRow("value only") << QStringList { "1" } << 2 << QStringList { "Użycie" };
        QTest::addRow("unknown option")
            << QStringList { "--bogus", "1", "metr" } << 2 << QStringList { "„--bogus”" };
        QTest::addRow("unknown short option")
            << QStringList { "-x", "1", "metr" } << 2 << QStringList { "„-x”" };
        // No digit follows the dash, so this is taken as an unknown option and not as a negative
        // value that reads as 0.
        QTest::addRow("a word is no negative value")
            << QStringList { "-abc", "metr" } << 2 << QStringList { "„-abc”" };
        QTest::addRow("two formats")
            << QStringList { "--tsv", "--json", "1", "metr" } << 2 << QStringList { "--json" };
        // One format given twice is accepted, as "--tsv twice" in convert_data shows. Here another
        // stands between the repeats, and the message must name both.
        QTest::addRow("two formats, the first again") << QStringList { "--json", "--tsv", "--json",
            "1", "metr" } << 2 << QStringList { "--tsv i --json" };
        QTest::addRow("list with operands")
            << QStringList { "--list", "1", "metr" } << 2 << QStringList { "--list" };
    }

    // Standard output has to be empty even when the fault arises late, as in "overflow in the
    // refresh", so an answer may not be written before its whole group is known. The fixed prefix
    // belongs to the text form; under --json the errors are objects, checked by jsonErrors.
    void errors()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QStringList, messages);

        const Run run = runCli(args);
        QCOMPARE(run.status, status);
        QCOMPARE(run.out, QString());
        QVERIFY(run.err.startsWith(QStringLiteral("miarowid-cli: ")));
        for (const QString &m : messages)
            QVERIFY2(run.err.contains(m), qPrintable(run.err));
    }

    // The columns line up by what a terminal shows, not by bytes: "sążeń" is five columns in
    // nine bytes.
    void columnsAligned()
    {
        const Run run = runCli({ "2,5", "kilometr" });
        QCOMPARE(run.status, 0);
        const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        const QStringList km = miarowid::testing::kTwoAndAHalfKilometres;
        // One line for each unit and no heading, so line i belongs to entry i of the expected
        // list.
        QCOMPARE(lines.size(), km.size());
        // -1 means not yet known. The first line sets both positions and every later line must
        // repeat them, so the test fixes no column number.
        qsizetype fieldColumn = -1;
        qsizetype textColumn = -1;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // Positions below are counted in UTF-16 units. They equal columns only while each
            // character of the length captions is one unit and one column wide, as the Polish
            // letters and brackets are.
            const QString field = km[i].section(QLatin1Char('='), 0, 0);
            const QString text = km[i].section(QLatin1Char('='), 1);
            QVERIFY2(lines[i].endsWith(QStringLiteral("  ") + text), qPrintable(lines[i]));
            // After the two columns of the mark.
            const qsizetype f
                = lines[i].indexOf(QStringLiteral("  ") + field + QStringLiteral("  "), 2);
            QVERIFY2(f > 0, qPrintable(lines[i]));
            if (fieldColumn < 0) {
                fieldColumn = f;
                textColumn = lines[i].size() - text.size();
            }
            QCOMPARE(f, fieldColumn);
            // The texts are aligned on the left with nothing behind them, so a text starts at the
            // line's length less its own: its last occurrence is measured, and a like number in
            // the caption cannot mislead.
            QCOMPARE(lines[i].size() - text.size(), textColumn);
        }
        // One line spelt out in full: two blanks where the mark would stand, the padded caption
        // and field, and 2500 / 1.8288 = 1367.016623.
        QVERIFY(
            lines.contains(QStringLiteral("  fathom (sążeń) [fm]    sazen          1367.016623")));
        // The unit the value was given in is marked, and only it.
        QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^\\* "))),
            QStringList { QStringLiteral("* kilometr [km]          kilometr       2.5") });
    }

    // --json holds the same texts as --tsv, as strings, with the captions' UTF-8 intact.
    void json()
    {
        // Both forms run the same conversion, so the TSV answer serves as the expected content of
        // the JSON one, unit by unit.
        const Run tsv = runCli({ "1", "sazenp", "--tsv" });
        const Run json = runCli({ "1", "sazenp", "--json" });
        QCOMPARE(json.status, 0);
        // Without the error code, text that does not parse would look like an empty object and
        // fail later in a less telling place.
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(json.out.toUtf8(), &error);
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
        const QJsonObject root = doc.object();
        QCOMPARE(root.value("group").toString(), QStringLiteral("length"));
        QCOMPARE(root.value("page").toString(), QStringLiteral("Długość"));
        QCOMPARE(root.value("field").toString(), QStringLiteral("sazenp"));
        const QJsonArray units = root.value("units").toArray();
        const QList<QStringList> rows = tsvRows(tsv.out);
        QCOMPARE(units.size(), rows.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const QJsonObject unit = units[i].toObject();
            // The type is checked on its own because toString() gives an empty string for a
            // number. The texts are strings since JSON has no number for +INF and since the digits
            // have to stay as printed.
            QVERIFY(unit.value("text").isString());
            QCOMPARE(unit.value("caption").toString(), rows[i][0]);
            QCOMPARE(unit.value("field").toString(), rows[i][1]);
            QCOMPARE(unit.value("text").toString(), rows[i][2]);
        }
        QCOMPARE(units[0].toObject().value("text").toString(), QStringLiteral("1.728"));
        QVERIFY(json.out.contains(QStringLiteral("\"sążeń\"")));

        const Run infinite = runCli({ "+INF", "metr", "--json" });
        const QJsonArray texts
            = QJsonDocument::fromJson(infinite.out.toUtf8()).object().value("units").toArray();
        QCOMPARE(texts[0].toObject().value("text").toString(), QStringLiteral("+INF"));
    }

    // --list in its three forms: every group in page order with every unit in table order.
    void list()
    {
        // The expected order is built from the tables themselves, page by page and group by group,
        // and each of the three forms is held against it.
        QStringList fields;
        QStringList groups;
        for (const tables::Page &page : tables::pages())
            for (const QuantityGroup *group : page.groups) {
                groups << toQString(group->name);
                fields << miarowid::testing::fieldNames(*group);
            }
        // Fixes the size of the tables. Without it an empty table would match an empty listing. A
        // unit added to the tables has to be counted here and at the end of targetEqualsGroup.
        QCOMPARE(fields.size(), 130);

        const Run tsv = runCli({ "--list", "--tsv" });
        QCOMPARE(tsv.status, 0);
        QStringList listed;
        QStringList listedGroups;
        for (const QStringList &row : tsvRows(tsv.out)) {
            QCOMPARE(row.size(), 6);
            listed << row[2];
            // Groups are gathered in order of first appearance. One split in two parts would not
            // show here, but the comparison of all fields in order would catch it.
            if (!listedGroups.contains(row[0]))
                listedGroups << row[0];
        }
        QCOMPARE(listed, fields);
        QCOMPARE(listedGroups, groups);

        const Run json = runCli({ "--list", "--json" });
        QCOMPARE(json.status, 0);
        const QJsonArray array = QJsonDocument::fromJson(json.out.toUtf8()).array();
        QCOMPARE(array.size(), groups.size());
        QStringList jsonFields;
        for (const QJsonValue &group : array)
            for (const QJsonValue &unit : group.toObject().value("units").toArray())
                jsonFields << unit.toObject().value("field").toString();
        QCOMPARE(jsonFields, fields);
        QCOMPARE(array[0].toObject().value("page").toString(), QStringLiteral("Długość"));

        const Run columns = runCli({ "--list" });
        QCOMPARE(columns.status, 0);
        // The plain form heads each group with its page and its name, then indents the units by
        // two spaces.
        QVERIFY(columns.out.startsWith(QStringLiteral("Długość (length)\n  metr [m]")));
        for (const tables::Page &page : tables::pages())
            QVERIFY(columns.out.contains(miarowid::testing::tabName(page)));
        QVERIFY(columns.out.contains(QStringLiteral("metry sł. wody (mH₂O)")));
    }

    // Only what was meant is answered: each query as an engineer, a cook or a historian types
    // it, with the status, the answer and what standard error must say, worked out by hand.
    void meantOnly_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QStringList>("err"); // each in standard error; none: it is empty

        // SI prefixes, scaled on the decimal text: 1.5 kN is 1500 N exactly.
        QTest::addRow("10 kN") << QStringList { "10", "kN", "N" } << 0 << "10000\n"
                               << QStringList { "miarowid-cli: 10 kN = 10000 N\n" };
        // The note repeats the value with a point, although it was typed with a comma, and names
        // the unit the prefix was applied to.
        QTest::addRow("1,5 kN") << QStringList { "1,5", "kN", "niuton" } << 0 << "1500\n"
                                << QStringList { "1.5 kN = 1500 N" };
        QTest::addRow("kPa") << QStringList { "1", "kPa", "Pa" } << 0 << "1000\n"
                             << QStringList { "1 kPa = 1000 Pa" };
        QTest::addRow("kJ") << QStringList { "2", "kJ", "J" } << 0 << "2000\n"
                            << QStringList { "2 kJ = 2000 J" };
        QTest::addRow("ml") << QStringList { "250", "ml", "litr" } << 0 << "0.25\n"
                            << QStringList { "250 ml = 0.25 l" };
        // The prefix applies to the gram and not to the kilogram, so 500 mg is read as 0.5 g.
        QTest::addRow("mg") << QStringList { "500", "mg", "g" } << 0 << "0.5\n"
                            << QStringList { "500 mg = 0.5 g" };
        // Three units are involved: the value is read as 3e-06 m, which the note shows, and
        // answered as 0.003 mm. Numbers this small are printed with an exponent of two digits.
        QTest::addRow("µm") << QStringList { "3", "µm", "mm" } << 0 << "0.003\n"
                            << QStringList { "3 µm = 3e-06 m" };
        QTest::addRow("GW") << QStringList { "1", "GW", "kW" } << 0 << "1000000\n"
                            << QStringList { "1 GW = 1000000000 W" };
        // The prefix is added to the exponent of the typed text: -3 + 3 = 0, so the result is
        // exactly 2 with no rounding in binary. The note keeps the value as typed.
        QTest::addRow("exponent moved") << QStringList { "2e-3", "kN", "N" } << 0 << "2\n"
                                        << QStringList { "2e-3 kN = 2 N" };
        // A prefix on the target divides the answer, 1500 / 1000000 = 0.0015, and calls for no
        // note: the empty list requires an empty standard error.
        QTest::addRow("prefixed target") << QStringList { "1500", "metr", "Mm" } << 0 << "0.0015\n"
                                         << QStringList {};
        QTest::addRow("prefixed target, exponent form") << QStringList { "1", "metr",
            "Gm" } << 0 << "1e-09\n" << QStringList {};
        // What must stay: the knot, the metric horsepower, the gram.
        QTest::addRow("kn the knot") << QStringList { "1", "kn", "km/h" } << 0 << "1.852\n"
                                     << QStringList {};
        QTest::addRow("KM the metric horsepower") << QStringList { "1", "KM",
            "W" } << 0 << "735.49875\n" << QStringList {};
        // Plain g is the gram; listNames shows the grade under its own symbol ᵍ.
        QTest::addRow("g the gram") << QStringList { "1", "g", "kg" } << 0 << "0.001\n"
                                    << QStringList {};
        // Never another unit than the one meant.
        QTest::addRow("KN is no knot")
            << QStringList { "10", "KN" } << 2 << ""
            << QStringList { "„KN” nie nazywa w całości żadnej jednostki", "wezel" };
        // Case is not ignored in a symbol this short. The millimetre is suggested, but the run
        // ends with status 2 instead of answering for a unit that was not typed.
        QTest::addRow("MM is no millimetre")
            << QStringList { "1", "MM" } << 2 << "" << QStringList { "„MM”", "milimetr" };
        // This horsepower has a value of its own, 745.69987158227022 W, and is not in the tables.
        // Answering with the metric one, 735.49875 W, would be off by more than one percent, so
        // the message gives both numbers and leaves the choice to the user.
        QTest::addRow("hp") << QStringList { "100", "hp" } << 2 << ""
                            << QStringList { "745.69987158227022 W",
                                   "tej jednostki nie ma w tabelach", "735.49875 W", "kon" };
        QTest::addRow("horsepower") << QStringList { "1", "horsepower", "W" } << 2 << ""
                                    << QStringList { "550 ft·lbf/s", "kon" };
        QTest::addRow("pt, a pint of two") << QStringList { "2",
            "pt" } << 2 << "" << QStringList { "„pt” pasuje do 2 jednostek", "imppint", "USpint" };
        // kcal is an energy and kcal/h a power. The nearest unit is only suggested, as taking one
        // for the other would change the quantity.
        QTest::addRow("kcal is no kcal/h")
            << QStringList { "1", "kcal" } << 2 << "" << QStringList { "kcalnah" };
        // Namesakes: the answer, and a word on which others carry the name.
        QTest::addRow("cetnar") << QStringList { "1", "cetnar", "kilogram" } << 0 << "50.80234544\n"
                                << QStringList { "miarowid-cli: „cetnar” to cetnar ang. [cwt] "
                                                 "(cetnar); tę nazwę noszą też: cetnar USA "
                                                 "[US. cwt] (UScetnar), cetnar staropolski "
                                                 "(cetnarp)\n" };
        // The value with its unit attached; the next argument the target.
        QTest::addRow("5km metr") << QStringList { "5km", "metr" } << 0 << "5000\n"
                                  << QStringList {};
        // The argument is split where the number ends, and the decimal comma belongs to the
        // number. The target's name is shared, so the note tells which funt was used: 2.5 /
        // 6.165167298 makes it about 0.4055 kg.
        QTest::addRow("2,5kg funt") << QStringList { "2,5kg", "funt" } << 0 << "6.165167298\n"
                                    << QStringList { "„funt” to funt (funtp)" };
        QTest::addRow("-40°C F") << QStringList { "-40°C", "F" } << 0 << "-40\n" << QStringList {};
        QTest::addRow("1,5kN attached") << QStringList { "1,5kN", "N" } << 0 << "1500\n"
                                        << QStringList { "1.5 kN = 1500 N" };
        // 5 km is 500000 cm, and divided by 2.54 that gives 196850.3937.
        QTest::addRow("attached and --to") << QStringList { "5km", "--to",
            "cal" } << 0 << "196850.3937\n" << QStringList {};
        // An attached value fills the places of both value and unit, so one operand is left for
        // the target and a second is too many.
        QTest::addRow("attached, three operands")
            << QStringList { "5km", "metr", "cal" } << 2 << "" << QStringList { "za dużo" };
        // Near misses are suggested.
        QTest::addRow("3 sążnie") << QStringList { "3", "sążnie" } << 2 << ""
                                  << QStringList { "Najbliższe nazwy", "sazenp" };
        QTest::addRow("1 werszok")
            << QStringList { "1", "werszok" } << 2 << "" << QStringList { "wierszkom" };
        // The target form answers its targets alone: the ångström of the group overflows.
        QTest::addRow("1e300 metr jard")
            << QStringList { "1e300", "metr", "jard" } << 0 << "1.093613298e+300\n"
            << QStringList {};
        // 1e300 m is 1e310 Å, which no double can hold. Here the overflow is in the very unit
        // asked for, so it is a fault with status 1.
        QTest::addRow("the target itself overflows") << QStringList { "1e300", "metr",
            "angstrem" } << 1 << "" << QStringList { "Floating point overflow." };
        // Beyond the double range: infinity, and under --strict an error.
        QTest::addRow("1e309") << QStringList { "1e309", "metr", "jard" } << 0 << "+INF\n"
                               << QStringList {};
        QTest::addRow("1e309 strict") << QStringList { "--strict", "1e309",
            "metr" } << 2 << "" << QStringList { "„1e309” jest poza zakresem liczb (--strict)" };
        // 1e306 is a fine double by itself; the prefix makes it 1e309. The range is therefore
        // judged after the scaling.
        QTest::addRow("prefixed beyond the range strict") << QStringList { "--strict", "1e306",
            "kN" } << 2 << "" << QStringList { "poza zakresem" };
        // Infinity that was asked for by name is not out of range, so --strict lets it pass while
        // it refuses 1e309.
        QTest::addRow("+INF strict") << QStringList { "--strict", "+INF", "metr",
            "jard" } << 0 << "+INF\n" << QStringList {};
    }

    void meantOnly()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QStringList, err);
        const Run run = runCli(args);
        QCOMPARE(run.out, out);
        QCOMPARE(run.status, status);
        // The loop below checks nothing for an empty list, so the rule that nothing may be said
        // needs a comparison of its own.
        if (err.isEmpty())
            QCOMPARE(run.err, QString());
        for (const QString &e : err)
            QVERIFY2(run.err.contains(e), qPrintable(run.err));
    }

    // --json says which namesakes share the name and what a prefixed unit read.
    void jsonNotes()
    {
        const Run cetnar = runCli({ "--json", "1", "cetnar", "kg" });
        QCOMPARE(cetnar.status, 0);
        // Under --json the namesakes travel inside the answer, so standard error stays empty where
        // the text form would print a note.
        QCOMPARE(cetnar.err, QString());
        const QJsonObject root = QJsonDocument::fromJson(cetnar.out.toUtf8()).object();
        QStringList namesakes;
        for (const QJsonValue &u : root.value("namesakes").toArray())
            namesakes << u.toObject().value("field").toString();
        // The unit that was answered is not in its own list of namesakes; the other two come in
        // the order in which the text note names them.
        QCOMPARE(namesakes, QStringList({ "UScetnar", "cetnarp" }));

        const Run kn = runCli({ "--json", "10", "kN" });
        const QJsonObject newtons = QJsonDocument::fromJson(kn.out.toUtf8()).object();
        QCOMPARE(newtons.value("field").toString(), QStringLiteral("niuton"));
        // The same words as the note of the text form, without the program's name and the line
        // feed.
        QCOMPARE(newtons.value("read").toString(), QStringLiteral("10 kN = 10000 N"));
    }

    // --define: the definition as the tables hold it, exact, and the doubles used.
    void define_data()
    {
        // The complete output is compared, spaces included. A row states the definition, the exact
        // fraction and the two factors, the second being the inverse of the first.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("out");
        // 72 / 125 = 0.576 exactly, and 125 / 72 = 1.7361… the other way. The factors are printed
        // to 17 significant digits, enough to tell any double from its neighbours, which is why
        // 0.576 appears as 0.57599999999999996.
        QTest::addRow("łokieć") << QStringList { "--define", "łokieć" }
                                << "łokieć = 0.576 m\n"
                                   "  jednostka  łokieć (lokiec, Długość)\n"
                                   "  dokładnie  72/125 m\n"
                                   "  toBase     0.57599999999999996\n"
                                   "  fromBase   1.7361111111111112\n";
        QTest::addRow("mila morska") << QStringList { "--define=mila morska" }
                                     << "mila morska = 1852 m\n"
                                        "  jednostka  mila morska (milamorska, Długość)\n"
                                        "  dokładnie  1852 m\n"
                                        "  toBase     1852\n"
                                        "  fromBase   0.00053995680345572358\n";
        // 1852 m in 3600 s reduces to 463/900 m/s. No finite decimal equals it, so the definition
        // line itself shows the fraction.
        QTest::addRow("the knot, a fraction") << QStringList { "--define", "kn", "--tsv" }
                                              << "węzeł = 463/900 m/s\n"
                                                 "jednostka\twęzeł (wezel, Prędkość)\n"
                                                 "dokładnie\t463/900 m/s\n"
                                                 "toBase\t0.51444444444444448\n"
                                                 "fromBase\t1.9438444924406046\n";
    }

    void define()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, out);
        const Run run = runCli(args);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, out);
    }

    // The exact value comes without its unit here: 1143 / 1250 = 0.9144. The factor is a string,
    // so its 17 digits survive a reader that would round or reformat numbers.
    void defineAsJson()
    {
        const Run run = runCli({ "--json", "--define", "jard" });
        QCOMPARE(run.status, 0);
        const QJsonObject root = QJsonDocument::fromJson(run.out.toUtf8()).object();
        QCOMPARE(root.value("definition").toString(), QStringLiteral("0.9144 m"));
        QCOMPARE(root.value("exact").toString(), QStringLiteral("1143/1250"));
        QCOMPARE(root.value("toBase").toString(), QStringLiteral("0.91439999999999999"));
        // --define looks a unit up with the same care as a conversion: one outside the tables
        // gives status 2 and the nearest one as a hint.
        const Run unknown = runCli({ "--define", "hp" });
        QCOMPARE(unknown.status, 2);
        QVERIFY(unknown.err.contains(QStringLiteral("kon")));
    }

    // Wherever the group form prints a text for a unit, the target form prints the same text;
    // where the group form fails, the target form gives its target's text or the same error.
    // Every field of every group as the unit and as the target, over values at the edges.
    void targetEqualsGroup()
    {
        // Chosen for where the two forms could part: both zeros, the smallest and the largest
        // finite double, overflow, the infinities, NAN, a text beyond the range, and temperatures
        // at and above absolute zero.
        const std::vector<std::string> values = { "1", "0", "-0", "2,5", "123456.789", "1e300",
            "-1e300", "1e-300", "4.9e-324", "1.7976931348623157e308", "1e308", "+INF", "-INF",
            "+NAN", "1e309", "-40", "-273.15" };
        int fields = 0;
        for (const tables::Page &page : tables::pages())
            for (const QuantityGroup *group : page.groups)
                for (const miarowid::UnitRow &unit : group->rows) {
                    ++fields;
                    const std::string source(unit.field);
                    for (const std::string &value : values) {
                        MemoryStreams whole;
                        // The group form runs once for each value, and its status decides below
                        // what the target form is held to.
                        const int status = runHere({ "--tsv", value, source }, whole);
                        // Filled from the printed rows by field. When the group form failed it
                        // printed no rows, the hash stays empty, and no comparison below reads it.
                        QHash<QString, QString> texts;
                        for (const QStringList &row : tsvRows(toQString(whole.output)))
                            texts.insert(row[1], row[2]);
                        for (const miarowid::UnitRow &target : group->rows) {
                            MemoryStreams one;
                            const int targetStatus
                                = runHere({ value, source, std::string(target.field) }, one);
                            // Names the value, the unit, the target and what was printed.
                            // Thousands of combinations pass through the same checks, so without
                            // this a failure could not be traced to one of them.
                            const QString where = toQString(value + " " + source + " "
                                + std::string(target.field) + ": " + one.output + one.errors);
                            // Three cases. Group answered: the target must answer with the same
                            // text. Both failed: status and error must agree. Group failed but
                            // target answered: nothing is compared, as another unit may have
                            // overflowed, such as the ångström for 1e300 m while the yard is fine.
                            if (status == 0) {
                                QVERIFY2(targetStatus == 0, qPrintable(where));
                                QVERIFY2(toQString(one.output)
                                        == texts.value(toQString(target.field)) + '\n',
                                    qPrintable(where));
                            } else if (targetStatus != 0) {
                                QVERIFY2(targetStatus == status, qPrintable(where));
                                // The error is the last line, after any note on namesakes.
                                const auto lastLine = [](const std::string &text) {
                                    // Starts the search before the final line feed, which would
                                    // otherwise be found first and leave an empty line. For
                                    // "note\nerror\n" it finds the feed after "note" and returns
                                    // "error\n". With a single line nothing is found and the whole
                                    // text is returned.
                                    const std::size_t at = text.rfind('\n', text.size() - 2);
                                    return at == std::string::npos ? text : text.substr(at + 1);
                                };
                                QVERIFY2(lastLine(one.errors) == lastLine(whole.errors),
                                    qPrintable(where));
                            }
                        }
                    }
                }
        // Shows that the loops really went over all units; with empty tables every check above
        // would pass unseen.
        QCOMPARE(fields, 130);
    }

    // After a failed write nothing more is read.
    void writeErrorStopsReading()
    {
        MemoryStreams streams("1\n2\n3\n4\n", 1);
        const int status = runHere({ "-", "km", "m" }, streams);
        QCOMPARE(status, miarowid::cli::kExitFault);
        QCOMPARE(streams.linesRead, 2);
        QCOMPARE(streams.output, std::string("1\t1000\n"));
    }

    // An echo is cut at 100 characters, then "…" and the length; a bidirectional control is
    // escaped like any control character.
    void echoBounded()
    {
#ifdef Q_OS_WIN
        // A Windows command line holds at most 32,767 characters.
        constexpr int kLong = 30000;
#else
        // Linux takes at most 128 KiB, 131072 bytes, in a single argument with 4 KiB pages, the
        // ending NUL included. This stays just below it, so the program still starts.
        constexpr int kLong = 131000;
#endif
        const QString name(kLong, QLatin1Char('x'));
        const Run run = runCli({ "1", name });
        QCOMPARE(run.status, 2);
        // Leaves room for the 100 characters and the words around them. Without the cut the
        // message would be as long as the argument.
        QVERIFY2(run.err.size() < 400, qPrintable(run.err.left(400)));
        QVERIFY2(run.err.contains("„" + QString(100, QLatin1Char('x')) + QStringLiteral("…” (")
                     + QString::number(kLong) + QStringLiteral(" bajtów)")),
            qPrintable(run.err));
        // The cut is counted in characters and the length in bytes: 100 of the 120 letters are
        // kept, and 120 × 2 = 240 is reported. Cutting by bytes would keep 50 of them.
        const Run polish = runCli({ "1", QString(120, QChar(0x0105)) }); // ą: 2 bytes each
        QVERIFY(polish.err.contains(
            "„" + QString(100, QChar(0x0105)) + QStringLiteral("…” (240 bajtów)")));
        // These three are format characters and not control characters, so the test by category in
        // printable() would let them through. A terminal obeys them by reordering text, hence the
        // check for their escaped form.
        const Run bidi = runCli({ "1", QStringLiteral("abc\u202edef\u2066\u200f") });
        QVERIFY2(bidi.err.contains(QStringLiteral("„abc\\u202edef\\u2066\\u200f”")),
            qPrintable(bidi.err));
    }

    // A target unit: the bare value in it, one line a target, found by the same ranking.
    void targets_data()
    {
        // The output is compared byte for byte: bare numbers without caption or field, so a script
        // can use them directly.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("out");
        QTest::addRow("one target") << QStringList { "5", "km", "jard" } << "5468.066492\n";
        QTest::addRow("target by symbol") << QStringList { "5", "km", "yd" } << "5468.066492\n";
        // The lines follow the order of the list after --to, not the order of the tables. 5000 /
        // 0.9144 = 5468.066492 and 5000 / 1609.344 = 3.106855961.
        QTest::addRow("--to, two targets") << QStringList { "5", "km", "--to",
            "jard,milaangielska" } << "5468.066492\n3.106855961\n";
        QTest::addRow("--to=") << QStringList { "5", "km", "--to=jard" } << "5468.066492\n";
        QTest::addRow("the unit itself") << QStringList { "5", "km", "km" } << "5\n";
        QTest::addRow("temperature") << QStringList { "100", "C", "F" } << "212\n";
        // With --tsv a target gets the same three cells as a row of the group form: caption, field
        // and text.
        QTest::addRow("tsv") << QStringList { "--tsv", "5", "km", "jard" }
                             << "yard (jard) [yd]\tjard\t5468.066492\n";
    }

    void targets()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, out);
        const Run run = runCli(args);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, out);
    }

    void targetsAsJson()
    {
        const Run run = runCli({ "--json", "5", "km", "--to", "jard,milaangielska" });
        QCOMPARE(run.status, 0);
        const QJsonObject root = QJsonDocument::fromJson(run.out.toUtf8()).object();
        QCOMPARE(root.value("field").toString(), QStringLiteral("kilometr"));
        const QJsonArray units = root.value("units").toArray();
        // Only the targets are listed, in the order asked for, and not the rest of the group.
        QCOMPARE(units.size(), 2);
        QCOMPARE(units[0].toObject().value("field").toString(), QStringLiteral("jard"));
        QCOMPARE(units[0].toObject().value("text").toString(), QStringLiteral("5468.066492"));
        QCOMPARE(units[1].toObject().value("text").toString(), QStringLiteral("3.106855961"));
    }

    // "-" as VALUE: a value a line of standard input, each answered in turn; a bad line is
    // reported with its number and the run goes on, to the worst status.
    void standardInput_data()
    {
        // In the text form with targets an answer starts with the value as it was typed, followed
        // by one tab and number for each target. Both streams are compared in full, so each
        // message has to carry the right line number.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");

        const QStringList toYards { "-", "km", "jard" };
        // The first cell keeps "2,5" and "abc" as they came, so answers can be matched to the
        // input. -3 is limited to 0 and abc reads as 0, both with status 0, as on the command
        // line.
        QTest::addRow("a target") << toYards << QByteArray("1\n2,5\n-3\nabc\n") << 0
                                  << "1\t1093.613298\n2,5\t2734.033246\n-3\t0\nabc\t0\n"
                                  << "";
        QTest::addRow("two targets")
            << QStringList { "-", "km", "--to", "jard,milaangielska" } << QByteArray("1\n2,5\n")
            << 0 << "1\t1093.613298\t0.6213711922\n2,5\t2734.033246\t1.553427981\n"
            << "";
        // The carriage return is taken off together with the line feed, or the echo would carry
        // it. The last line counts without a line feed too.
        QTest::addRow("CR LF, no last line feed")
            << toYards << QByteArray("1\r\n2,5") << 0 << "1\t1093.613298\n2,5\t2734.033246\n"
            << "";
        QTest::addRow("nothing") << toYards << QByteArray() << 0 << ""
                                 << "";
        // A dash means standard input only as an argument. As a line it is a value with no digits
        // and reads as 0.
        QTest::addRow("a lone sign reads as 0")
            << QStringList { "-", "metr", "kilometr" } << QByteArray("-\n") << 0 << "-\t0\n"
            << "";
        // Lines are numbered by the input, the good ones counted too, so the bad ones are 2 and 4.
        // The value between them is still answered.
        QTest::addRow("strict, bad lines")
            << QStringList { "--strict", "-", "km", "jard" } << QByteArray("1\nabc\n2,5\n12abc\n")
            << 2 << "1\t1093.613298\n2,5\t2734.033246\n"
            << "miarowid-cli: wiersz 2: „abc” nie jest liczbą (--strict: cała wartość w wierszu "
               "musi być liczbą)\n"
               "miarowid-cli: wiersz 4: „12abc” nie jest liczbą (--strict: cała wartość w "
               "wierszu musi być liczbą)\n";
        QTest::addRow("a fault") << QStringList { "-", "kilometr", "metr" }
                                 << QByteArray("1\n1e308\n2\n") << 1 << "1\t1000\n2\t2000\n"
                                 << "miarowid-cli: wiersz 2: Floating point overflow.\n";
        // The line with status 2 comes first and the fault with status 1 after it. The result is
        // 2, so the worst status is kept and not the last.
        QTest::addRow("strict and a fault: the worse")
            << QStringList { "--strict", "-", "kilometr", "metr" } << QByteArray("x\n1e308\n") << 2
            << ""
            << "miarowid-cli: wiersz 1: „x” nie jest liczbą (--strict: cała wartość w wierszu "
               "musi być liczbą)\nmiarowid-cli: wiersz 2: Floating point overflow.\n";
        QTest::addRow("tsv") << QStringList { "--tsv", "-", "km", "jard" } << QByteArray("1\n") << 0
                             << "1\tyard (jard) [yd]\tjard\t1093.613298\n"
                             << "";
        // ESC is shown as \e and the stray byte as \xff. Neither line starts with a number, so
        // both read as 0, and the echo alone tells them apart.
        QTest::addRow("echoed escaped")
            << QStringList { "-", "metr", "kilometr" } << QByteArray("\x1b[2J1\n\xff\n") << 0
            << "\\e[2J1\t0\n\\xff\t0\n"
            << "";
        // A NUL ends the line's value, as it ends a field's text: never joins two lines, and
        // the line numbers after it stay right.
        QTest::addRow("NUL ends the value")
            << QStringList { "-", "km", "--to", "m" } << QByteArray("7\0junk\n8\n", 9) << 0
            << "7\t7000\n8\t8000\n"
            << "";
        QTest::addRow("NUL under strict, numbers right")
            << QStringList { "--strict", "-", "km", "m" } << QByteArray("7\0junk\nx\n9\n", 11) << 2
            << "7\t7000\n9\t9000\n"
            << "miarowid-cli: wiersz 2: „x” nie jest liczbą (--strict: cała wartość w wierszu "
               "musi być liczbą)\n";
        // A line over 1 MiB is reported by its number and skipped.
        QTest::addRow("long line")
            << QStringList { "-", "km", "m" }
            << (QByteArray("1\n") + QByteArray((1 << 20) + 1, '5') + QByteArray("\n2\n")) << 2
            << "1\t1000\n2\t2000\n"
            << "miarowid-cli: wiersz 2: wiersz dłuższy niż 1048576 "
               "bajtów, pominięty\n";
        // Exactly 1 << 20 = 1048576 bytes is still allowed; the row before has one byte more.
        // Spaces alone hold no number and read as 0, and the echo is cut after 100 of them.
        QTest::addRow("a line of 1 MiB is read")
            << QStringList { "-", "km", "m" } << (QByteArray(1 << 20, ' ') + QByteArray("\n")) << 0
            << QString(100, QLatin1Char(' ')) + "… (1048576 bajtów)\t0\n"
            << "";
        // Beyond the range: infinity; under --strict an error of status 2.
        QTest::addRow("range") << QStringList { "-", "metr", "jard" } << QByteArray("1e309\n") << 0
                               << "1e309\t+INF\n"
                               << "";
        QTest::addRow("range strict")
            << QStringList { "--strict", "-", "metr", "jard" } << QByteArray("1e309\n2\n") << 2
            << "2\t2.187226597\n"
            << "miarowid-cli: wiersz 1: „1e309” jest poza zakresem liczb (--strict)\n";
        // The echo of a long line is cut.
        QTest::addRow("echo cut") << QStringList { "--strict", "-", "metr", "jard" }
                                  << (QByteArray(150, 'x') + QByteArray("\n")) << 2 << ""
                                  << "miarowid-cli: wiersz 1: „" + QString(100, QLatin1Char('x'))
                + "…” (150 bajtów) nie jest liczbą (--strict: cała wartość w wierszu musi być "
                  "liczbą)\n";
    }

    // Standard error comes first, so a failed row shows the program's own message before the
    // difference in the answers.
    void standardInput()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const Run run = runCli(args, input);
        QCOMPARE(run.err, err);
        QCOMPARE(run.out, out);
        QCOMPARE(run.status, status);
    }

    // Without a target each value gets its whole group, the given unit marked, a blank line
    // between; under --json one array of the answers, and the errors as JSON lines.
    void standardInputWholeGroups()
    {
        const Run text = runCli({ "-", "km" }, "1\n2,5\n");
        QCOMPARE(text.status, 0);
        const QStringList blocks = text.out.split(QStringLiteral("\n\n"));
        QCOMPARE(blocks.size(), 2);
        for (const QString &block : blocks) {
            // The length group has 28 units, one a line. Trimming takes off the last line feed,
            // which would count as another, empty line.
            QCOMPARE(block.trimmed().split(QLatin1Char('\n')).size(), 28);
            QVERIFY(block.contains(QStringLiteral("\n* kilometr [km]")));
        }
        // 2.5 km is 2500 m. The two leading blanks show that the unit not given carries no mark.
        QVERIFY(blocks[1].contains(QStringLiteral("  metr [m]               metr           2500")));

        // The bad line between two good ones must leave no gap or empty entry in the array; it
        // appears on standard error alone.
        const Run json = runCli({ "--json", "--strict", "-", "km", "jard" }, "1\nx\n2,5\n");
        QCOMPARE(json.status, 2);
        QJsonParseError error;
        const QJsonArray answers = QJsonDocument::fromJson(json.out.toUtf8(), &error).array();
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(json.out));
        QCOMPARE(answers.size(), 2);
        QCOMPARE(answers[1].toObject().value("value").toString(), QStringLiteral("2,5"));
        QCOMPARE(answers[1].toObject().value("units").toArray()[0].toObject().value("text"),
            QStringLiteral("2734.033246"));
        // Parsed as one document, so standard error may hold this one object and nothing else.
        // With anything more the parse fails and the line number reads as 0.
        const QJsonObject bad = QJsonDocument::fromJson(json.err.toUtf8()).object();
        QCOMPARE(bad.value("line").toInt(), 2);
        QCOMPARE(bad.value("status").toInt(), 2);

        const Run none = runCli({ "--json", "-", "km" }, "");
        QCOMPARE(QJsonDocument::fromJson(none.out.toUtf8()).array().size(), 0);
    }

    // Under --json an error is a JSON object on standard error, with the same status; the units
    // an ambiguous or unknown name calls up come with it.
    void jsonErrors_data()
    {
        // The last column names one field that has to be among the units of the error. Where it is
        // empty nothing is asserted about the units.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("unit"); // a field the error names, or empty

        QTest::addRow("unknown option") << QStringList { "--json", "--bogus" } << 2 << "";
        QTest::addRow("no unit") << QStringList { "--json", "1" } << 2 << "";
        QTest::addRow("ambiguous") << QStringList { "--json", "1", "mila" } << 2 << "milapolska";
        QTest::addRow("unknown") << QStringList { "--json", "1", "wiorstaa" } << 2 << "wiorsta";
        QTest::addRow("unknown, nothing near")
            << QStringList { "--json", "1", "qqqqqqqqqq" } << 2 << "";
        QTest::addRow("another quantity") << QStringList { "--json", "1", "km", "kg" } << 2 << "";
        QTest::addRow("fault") << QStringList { "--json", "1e308", "kilometr" } << 1 << "";
        QTest::addRow("strict") << QStringList { "--json", "--strict", "abc", "metr" } << 2 << "";
        QTest::addRow("echo not UTF-8") << QStringList { "--json", "1", "m\x7f" } << 2 << "";
    }

    void jsonErrors()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, unit);
        const Run run = runCli(args);
        QCOMPARE(run.status, status);
        QCOMPARE(run.out, QString());
        // One object on one line, ended by a line feed, so a reader can take standard error line
        // by line. Printing the object indented over several lines would fail here.
        QVERIFY2(run.err.endsWith(QLatin1Char('\n')) && run.err.count(QLatin1Char('\n')) == 1,
            qPrintable(run.err));
        QJsonParseError error;
        const QJsonObject root = QJsonDocument::fromJson(run.err.toUtf8(), &error).object();
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(run.err));
        // The status inside the object has to agree with the exit status of the run.
        QCOMPARE(root.value("status").toInt(), status);
        QVERIFY(!root.value("error").toString().isEmpty());
        QStringList fields;
        for (const QJsonValue &u : root.value("units").toArray())
            fields << u.toObject().value("field").toString();
        if (!unit.isEmpty())
            QVERIFY2(fields.contains(unit), qPrintable(run.err));
    }

    // Nothing typed reaches the terminal raw: the echo in every message shows control characters
    // and bytes that are not UTF-8 escaped.
    void escapedEcho_data()
    {
        // The arguments are byte arrays because a QString cannot hold a byte that is not UTF-8: it
        // would be replaced before the program ever saw it.
        QTest::addColumn<QList<QByteArray>>("args");
        QTest::addColumn<QByteArray>("echo");
        QTest::addRow("clear screen in a unit")
            << QList<QByteArray> { "1", "metr\x1b[2J" } << QByteArray("„metr\\e[2J”");
        QTest::addRow("invalid byte in a unit")
            << QList<QByteArray> { "1", "m\xff" } << QByteArray("„m\\xff”");
        QTest::addRow("bell in an option")
            << QList<QByteArray> { "--bogus\x07" } << QByteArray("„--bogus\\x07”");
        QTest::addRow("title sequence in a value") << QList<QByteArray> { "--strict",
            "1\x1b]0;x\x07", "metr" } << QByteArray("„1\\e]0;x\\x07”");
        QTest::addRow("C1 in a target") << QList<QByteArray> { "1", "km",
            "\xc2\x9b"
            "2J" } << QByteArray("„\\u009b2J”");
        // The message as the text form has it, in a JSON string: its backslashes doubled.
        QTest::addRow("under --json")
            << QList<QByteArray> { "--json", "1", "m\xff\x1b" } << QByteArray("„m\\\\xff\\\\e”");
    }

    void escapedEcho()
    {
        QFETCH(QList<QByteArray>, args);
        QFETCH(QByteArray, echo);
#ifdef Q_OS_WIN
        // Windows hands a program its arguments as UTF-16: bytes that are not UTF-8 never reach it.
        for (const QByteArray &a : args) {
            if (QString::fromUtf8(a).toUtf8() != a)
                QSKIP("an argument that is not UTF-8 cannot be passed on Windows");
        }
#endif
        // Passed on as bytes, not through a QString, for the reason given at the columns of the
        // table.
        const Run run = clitest::runCliBytes(args);
        QCOMPARE(run.status, 2);
        QVERIFY2(run.rawErr.contains(echo), run.rawErr.constData());
        // All of standard error is looked at, not the echo alone. A failure prints the bytes in
        // hex, so the test's own log stays readable.
        QVERIFY2(printable(run.rawErr), run.rawErr.toHex().constData());
    }

    // The same over random bytes, from a fixed seed: as the unit (one run each), and as the
    // lines of standard input under --strict (one run for all), whose answers echo each line.
    void escapedEchoOfRandomBytes()
    {
        // The seed is fixed, so a failure comes back with the same bytes on the next run.
        QRandomGenerator random(2323);
        // The upper bound is exclusive: a call with 16 gives 1 to 15 bytes. NUL is left out as it
        // would end an argument or a line's value early. For input lines a line feed is allowed
        // and merely makes more lines, while a carriage return is drawn again, since one before a
        // line feed would be dropped.
        const auto randomBytes = [&random](int most, bool lines) {
            QByteArray bytes(random.bounded(1, most), '\0');
            for (char &b : bytes) {
                do
                    b = char(random.bounded(256));
                while (b == 0 || (!lines && b == '\n') || (lines && b == '\r'));
            }
            return bytes;
        };
        // Only the printing is checked and not the status: random bytes may happen to look like an
        // option or to name a unit.
        for (int i = 0; i < 60; ++i) {
            const QByteArray name = randomBytes(16, false);
            const Run run = clitest::runCliBytes({ "1", name });
            QVERIFY2(printable(run.rawErr), name.toHex().constData());
            QVERIFY2(printable(run.rawOut), name.toHex().constData());
        }
        QByteArray input;
        for (int i = 0; i < 2000; ++i)
            input += randomBytes(20, true) + '\n';
        // The two options send the echo different ways: --strict reports lines that are no number
        // on standard error, while --tsv answers each on standard output, a bad one as 0. Both
        // streams have to be printable in either run.
        for (const char *strict : { "--strict", "--tsv" }) {
            const Run run = clitest::runCliBytes({ strict, "-", "metr", "kilometr" }, input);
            QVERIFY2(printable(run.rawOut), strict);
            QVERIFY2(printable(run.rawErr), strict);
            // Shows that the lines were really echoed. An output that was merely short or empty
            // would pass the two checks above.
            QVERIFY(run.rawOut.size() + run.rawErr.size() > input.size());
        }
    }

    // --list shows each unit's symbols and English names: what finds a unit can be grepped.
    void listNames()
    {
        const Run columns = runCli({ "--list" });
        const QStringList psi = columns.out.split(QLatin1Char('\n')).filter(QStringLiteral("psi"));
        // A search for the symbol must give one line and no more, so "psi" may not occur in any
        // other name or heading.
        QCOMPARE(psi.size(), 1);
        QVERIFY2(psi[0].contains(QStringLiteral("funtnacal2")), qPrintable(psi[0]));
        // The pattern allows any number of spaces between columns. In "knot +=" the plus belongs
        // to the space before it, and the equals sign is meant literally.
        QVERIFY(columns.out.contains(
            QRegularExpression(QStringLiteral("węzeł +wezel +kn, kt, knot += 463/900 m/s\n"))));
        // Each unit's definition in its own column, exact where the tables define it so.
        QVERIFY(columns.out.contains(
            QRegularExpression(QStringLiteral("łokieć +lokiec += 0.576 m\n"))));

        // Keyed by the field in cell 2. From cell 3 on a row holds the symbols, the English names
        // and the definition, which is what mid(3) compares below.
        QHash<QString, QStringList> rows;
        for (const QStringList &row : tsvRows(runCli({ "--list", "--tsv" }).out))
            rows.insert(row[2], row);
        QCOMPARE(
            rows.value("milaangielska").mid(3), QStringList({ "M, mi", "mile", "1609.344 m" }));
        QCOMPARE(
            rows.value("litr").mid(3), QStringList({ "dm³, l, L", "litre, liter", "0.001 m³" }));
        // Two cells are taken, the symbols and the names; the definition is left out of this
        // comparison.
        QCOMPARE(rows.value("grad").mid(3, 2), QStringList({ "ᵍ", "gon, gradian" }));
        QCOMPARE(
            rows.value("kon").mid(3), QStringList({ "KM", "metric horsepower", "735.49875 W" }));
        // A unit with neither symbol nor English name keeps both cells empty, so the definition
        // stays in its column.
        QCOMPARE(rows.value("lokiec").mid(3), QStringList({ "", "", "0.576 m" }));

        const QJsonArray groups
            = QJsonDocument::fromJson(runCli({ "--list", "--json" }).out.toUtf8()).array();
        const QJsonObject metr = groups[0].toObject().value("units").toArray()[0].toObject();
        QCOMPARE(metr.value("symbols").toArray(), QJsonArray({ "m" }));
        QCOMPARE(metr.value("names").toArray(), QJsonArray());
    }

    // Help goes to standard output with status 0, as it was asked for. The usage text after a
    // wrong command goes to standard error with status 2, which errors_data covers.
    void helpAndVersion()
    {
        for (const char *option : { "--help", "-h" }) {
            const Run help = runCli({ QString::fromLatin1(option) });
            QCOMPARE(help.status, 0);
            QCOMPARE(help.err, QString());
            QVERIFY(help.out.startsWith(QStringLiteral("Użycie: miarowid-cli")));
            for (const char *word :
                { "--strict", "--tsv", "--json", "--list", "--version", "--to", "--define" })
                QVERIFY2(help.out.contains(QLatin1String(word)), word);
            // The exit statuses name every cause of a 2, --strict's too.
            const QString statuses = help.out.section(QStringLiteral("Kod wyjścia"), 1);
            QVERIFY2(statuses.contains(QStringLiteral("--strict")), qPrintable(statuses));
        }
        const Run version = runCli({ "--version" });
        QCOMPARE(version.status, 0);
        // The version macro has to be a string literal: it is joined with its neighbours before
        // QStringLiteral takes them.
        QCOMPARE(version.out, QStringLiteral("miarowid-cli " MIAROWID_VERSION "\n"));
    }
};

// Starts without the GUI module, so these tests need no display.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
