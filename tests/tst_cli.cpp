// miarowid-cli run as a user runs it: units by field name, caption, folded name and symbol, values
// read as the window reads them, the faults and the errors with their exit statuses, and the
// three output forms parsed back.
#include "cli_run.h"
#include "table_support.h"

#include "cli.h"
#include "tables.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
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
    QList<QStringList> rows;
    for (const QString &line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        rows.append(line.split(QLatin1Char('\t')));
    return rows;
}

const QuantityGroup &groupOf(const QString &field)
{
    const QByteArray name = field.toUtf8();
    const auto ref = tables::findRow(std::string_view(name.constData(), std::size_t(name.size())));
    if (!ref)
        qFatal("%s names no unit", name.constData());
    return *ref->quantity;
}

} // namespace

class TestCli : public QObject
{
    Q_OBJECT

private slots:
    void displayWidth_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("width");
        QTest::addRow("ASCII") << QByteArray("metr [m]") << 8;
        QTest::addRow("Polish letters") << QByteArray("sążeń") << 5;
        QTest::addRow("superscript and subscript") << QByteArray("m² mH₂O") << 7;
        QTest::addRow("combining mark") << QByteArray("e\xcc\x81") << 1;
        QTest::addRow("wide") << QByteArray("\xe5\xb0\xba") << 2; // 尺
        QTest::addRow("invalid byte") << QByteArray("a\xff"
                                                    "b")
                                      << 3;
        QTest::addRow("cut sequence") << QByteArray("a\xc5") << 2;
    }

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
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("expected");

        const QStringList km = miarowid::testing::kTwoAndAHalfKilometres;
        QTest::addRow("field name") << QStringList { "2.5", "kilometr" } << "metr" << km;
        QTest::addRow("comma as typed") << QStringList { "2,5", "kilometr" } << "metr" << km;
        QTest::addRow("options after the operands")
            << QStringList { "2,5", "kilometr", "--strict" } << "metr" << km;
        QTest::addRow("caption with diacritics")
            << QStringList { "1", "łokieć" } << "metr" << QStringList { "metr=0.576", "lokiec=1" };
        QTest::addRow("caption folded")
            << QStringList { "1", "lokiec" } << "metr" << QStringList { "metr=0.576" };
        QTest::addRow("caption in capitals")
            << QStringList { "1", "ŁOKIEĆ" } << "metr" << QStringList { "metr=0.576" };
        QTest::addRow("field name in other case")
            << QStringList { "1", "usgallon" } << "metr3" << QStringList { "litr=3.785411784" };
        QTest::addRow("caption word")
            << QStringList { "1", "wiorsta" } << "metr" << QStringList { "metr=1066.8" };
        QTest::addRow("symbol psi")
            << QStringList { "1", "psi" } << "paskal"
            << QStringList { "paskal=6894.757293", "hpaskal=68.94757293", "funtnacal2=1" };
        QTest::addRow("symbol mmHg")
            << QStringList { "760", "mmHg" } << "paskal" << QStringList { "paskal=101325" };
        QTest::addRow("symbol kWh")
            << QStringList { "1", "kWh" } << "dzul" << QStringList { "dzul=3600000" };
        QTest::addRow("whole word before inside a word")
            << QStringList { "1", "gram" } << "kilogram" << QStringList { "kilogram=0.001" };
        QTest::addRow("negative value clamped")
            << QStringList { "-5", "metr" } << "metr" << QStringList { "*=0" };
        QTest::addRow("negative after --")
            << QStringList { "--", "-5", "kilometr" } << "metr" << QStringList { "*=0" };
        QTest::addRow("negative zero kept")
            << QStringList { "-0", "metr" } << "metr" << QStringList { "*=-0" };
        QTest::addRow("temperature floor")
            << QStringList { "-300", "TempC" } << "TempC"
            << QStringList { "TempC=-273.15", "TempK=0", "TempR=-218.52", "TempF=-459.67" };
        QTest::addRow("temperature below zero")
            << QStringList { "-40", "TempC" } << "TempC" << QStringList { "TempF=-40" };
        QTest::addRow("Fahrenheit zero") << QStringList { "0",
            "TempF" } << "TempC" << QStringList { "TempF=0", "TempC=-17.7778", "TempK=255.372" };
        QTest::addRow("+INF") << QStringList { "+INF", "metr" } << "metr"
                              << QStringList { "*=+INF" };
        QTest::addRow("-INF clamped")
            << QStringList { "-INF", "kilometr" } << "metr" << QStringList { "*=0" };
        QTest::addRow("too large is infinite")
            << QStringList { "1e999", "metr" } << "metr" << QStringList { "*=+INF" };
        QTest::addRow("bad value reads as 0")
            << QStringList { "abc", "metr" } << "metr" << QStringList { "*=0" };
        QTest::addRow("number prefix read")
            << QStringList { "12abc", "metr" } << "metr" << QStringList { "metr=12" };
        QTest::addRow("lone sign reads as 0")
            << QStringList { "-", "metr" } << "metr" << QStringList { "*=0" };
        QTest::addRow("strict exponent")
            << QStringList { "--strict", "1e3", "metr" } << "metr" << QStringList { "metr=1000" };
        QTest::addRow("strict leading space")
            << QStringList { "--strict", " 7", "metr" } << "metr" << QStringList { "metr=7" };
        QTest::addRow("strict point only after digits")
            << QStringList { "--strict", "5.", "metr" } << "metr" << QStringList { "metr=5" };
        QTest::addRow("strict +INF")
            << QStringList { "--strict", "+INF", "metr" } << "metr" << QStringList { "*=+INF" };
        QTest::addRow("strict negative")
            << QStringList { "--strict", "-5", "metr" } << "metr" << QStringList { "*=0" };
    }

    void convert()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, group);
        QFETCH(QStringList, expected);

        const Run run = runCli(QStringList { "--tsv" } + args);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        const QuantityGroup &quantity = groupOf(group);
        const QList<QStringList> rows = tsvRows(run.out);
        QStringList fields;
        for (const QStringList &row : rows) {
            QCOMPARE(row.size(), 3);
            fields << row[1];
        }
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
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("messages"); // each must be in standard error

        QTest::addRow("overflow to the base") << QStringList { "1e308", "kilometr" } << 1
                                              << QStringList { "Floating point overflow." };
        QTest::addRow("overflow in the refresh")
            << QStringList { "1e308", "metr" } << 1 << QStringList { "Floating point overflow." };
        QTest::addRow("not a number") << QStringList { "+NAN", "metr" } << 1
                                      << QStringList { "Invalid floating point operation." };
        QTest::addRow("not a number in Fahrenheit") << QStringList { "-NAN",
            "TempF" } << 1 << QStringList { "Invalid floating point operation." };
        QTest::addRow("not a number under strict") << QStringList { "--strict", "+NAN",
            "metr" } << 1 << QStringList { "Invalid floating point operation." };
        QTest::addRow("unknown, a near name")
            << QStringList { "1", "wiorstaa" } << 2 << QStringList { "„wiorstaa”", "wiorsta" };
        QTest::addRow("unknown, a near caption word")
            << QStringList { "1", "łokiet" } << 2 << QStringList { "lokiec", "łokieć" };
        QTest::addRow("unknown, nothing near")
            << QStringList { "1", "qqqqqqqqqq" } << 2 << QStringList { "--list" };
        QTest::addRow("unknown, one letter")
            << QStringList { "1", "x" } << 2 << QStringList { "„x”; ", "--list" };
        QTest::addRow("empty unit")
            << QStringList { "1", "" } << 2 << QStringList { "„”; ", "--list" };
        QTest::addRow("ambiguous")
            << QStringList { "1", "mila" } << 2
            << QStringList { "milaangielska", "milamorska", "milapolska", "mila2", "Powierzchnia" };
        QTest::addRow("ambiguous symbol")
            << QStringList { "1", "yd" } << 2 << QStringList { "jard", "jard2", "jard3" };
        QTest::addRow("strict, trailing text")
            << QStringList { "--strict", "12abc", "metr" } << 2 << QStringList { "„12abc”" };
        QTest::addRow("strict, no number")
            << QStringList { "--strict", "abc", "metr" } << 2 << QStringList { "„abc”" };
        QTest::addRow("strict, empty")
            << QStringList { "--strict", "", "metr" } << 2 << QStringList { "„”" };
        QTest::addRow("strict, exponent without digits")
            << QStringList { "--strict", "1e", "metr" } << 2 << QStringList { "„1e”" };
        QTest::addRow("strict, INF without sign")
            << QStringList { "--strict", "INF", "metr" } << 2 << QStringList { "„INF”" };
        QTest::addRow("strict, trailing space")
            << QStringList { "--strict", "5 ", "metr" } << 2 << QStringList { "„5 ”" };
        QTest::addRow("strict, second point")
            << QStringList { "--strict", "1.2.3", "metr" } << 2 << QStringList { "„1.2.3”" };
        QTest::addRow("no arguments") << QStringList {} << 2 << QStringList { "Użycie" };
        QTest::addRow("value only") << QStringList { "1" } << 2 << QStringList { "Użycie" };
        QTest::addRow("three operands")
            << QStringList { "1", "metr", "cal" } << 2 << QStringList { "Użycie" };
        QTest::addRow("unknown option")
            << QStringList { "--bogus", "1", "metr" } << 2 << QStringList { "„--bogus”" };
        QTest::addRow("unknown short option")
            << QStringList { "-x", "1", "metr" } << 2 << QStringList { "„-x”" };
        QTest::addRow("a word is no negative value")
            << QStringList { "-abc", "metr" } << 2 << QStringList { "„-abc”" };
        QTest::addRow("two formats")
            << QStringList { "--tsv", "--json", "1", "metr" } << 2 << QStringList { "--json" };
        QTest::addRow("list with operands")
            << QStringList { "--list", "1", "metr" } << 2 << QStringList { "--list" };
    }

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
        QCOMPARE(lines.size(), km.size());
        qsizetype fieldColumn = -1;
        qsizetype textColumn = -1;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString field = km[i].section(QLatin1Char('='), 0, 0);
            const QString text = km[i].section(QLatin1Char('='), 1);
            QVERIFY2(lines[i].endsWith(QStringLiteral("  ") + text), qPrintable(lines[i]));
            const qsizetype f
                = lines[i].indexOf(QStringLiteral("  ") + field + QStringLiteral("  "));
            QVERIFY2(f > 0, qPrintable(lines[i]));
            if (fieldColumn < 0) {
                fieldColumn = f;
                textColumn = lines[i].size() - text.size();
            }
            QCOMPARE(f, fieldColumn);
            QCOMPARE(lines[i].size() - text.size(), textColumn);
        }
        QVERIFY(
            lines.contains(QStringLiteral("fathom (sążeń) [fm]    sazen          1367.016623")));
    }

    // --json holds the same texts as --tsv, as strings, with the captions' UTF-8 intact.
    void json()
    {
        const Run tsv = runCli({ "1", "sazenp", "--tsv" });
        const Run json = runCli({ "1", "sazenp", "--json" });
        QCOMPARE(json.status, 0);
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
        QStringList fields;
        QStringList groups;
        for (const tables::Page &page : tables::pages())
            for (const QuantityGroup *group : page.groups) {
                groups << toQString(group->name);
                fields << miarowid::testing::fieldNames(*group);
            }
        QCOMPARE(fields.size(), 130);

        const Run tsv = runCli({ "--list", "--tsv" });
        QCOMPARE(tsv.status, 0);
        QStringList listed;
        QStringList listedGroups;
        for (const QStringList &row : tsvRows(tsv.out)) {
            QCOMPARE(row.size(), 3);
            listed << row[2];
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
        QVERIFY(columns.out.startsWith(QStringLiteral("Długość (length)\n  metr [m]")));
        for (const tables::Page &page : tables::pages())
            QVERIFY(columns.out.contains(miarowid::testing::tabName(page)));
        QVERIFY(columns.out.contains(QStringLiteral("metry sł. wody (mH₂O)")));
    }

    void helpAndVersion()
    {
        for (const char *option : { "--help", "-h" }) {
            const Run help = runCli({ QString::fromLatin1(option) });
            QCOMPARE(help.status, 0);
            QCOMPARE(help.err, QString());
            QVERIFY(help.out.startsWith(QStringLiteral("Użycie: miarowid-cli")));
            for (const char *word : { "--strict", "--tsv", "--json", "--list", "--version" })
                QVERIFY2(help.out.contains(QLatin1String(word)), word);
        }
        const Run version = runCli({ "--version" });
        QCOMPARE(version.status, 0);
        QCOMPARE(version.out, QStringLiteral("miarowid-cli " MIAROWID_VERSION "\n"));
    }
};

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
