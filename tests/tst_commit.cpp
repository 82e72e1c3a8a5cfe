// The commit cycle on the length group: parse, convert to metres, clamp, refresh all 28 fields,
// and the faults that leave the group as it was. Expected texts are worked out from the unit
// definitions with exact decimal arithmetic, not from the table.
#include "commit.h"
#include "double_bits.h"
#include "engine_locale.h"
#include "table_support.h"
#include "tables.h"

#include <QByteArray>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

using miarowid::CommitField;
using miarowid::CommitOutcome;
using miarowid::Fault;
using miarowid::tables::length;

// Lets a Fault be used as a column type: addColumn<Fault>, the rows and QFETCH carry values
// through Qt's meta-type system. The macro specialises a Qt template, so it has to stand outside
// the anonymous namespace.
Q_DECLARE_METATYPE(miarowid::Fault)

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// NaN is unequal even to itself, so refreshClamps checks for it with std::isnan instead of a
// comparison.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

using miarowid::testing::describe;
using miarowid::testing::sameBits;

// The index found here serves both as the row to commit into and as the position of that field's
// text in the outcome.
std::size_t rowOf(const QByteArray &field)
{
    return miarowid::testing::rowIn(length, std::string_view(field.constData(), field.size()));
}

CommitOutcome commit(const QByteArray &field, const QByteArray &text)
{
    return CommitField(length, rowOf(field), std::string_view(text.constData(), text.size()));
}

// Copies the text out by its explicit size. The row has to be below out.count for the text to
// belong to this commit, which is why the compare helpers check the count first.
QByteArray textOf(const CommitOutcome &out, std::size_t row)
{
    const auto v = out.texts[row].view();
    return QByteArray(v.data(), static_cast<qsizetype>(v.size()));
}

// "field=text" for every field named; a missing or wrong text fails with the field's name.
void compareTexts(const CommitOutcome &out, const QStringList &expected)
{
    // Checked even when the expected list is empty, so a commit that filled only part of the group
    // fails here. A failing QCOMPARE returns from this helper only, and the calling test function
    // carries on.
    QCOMPARE(out.count, length.rows.size());
    for (const QString &entry : expected) {
        const miarowid::testing::FieldText expectedText = miarowid::testing::parseFieldText(entry);
        const QByteArray field = expectedText.field.toUtf8();
        const QByteArray text = expectedText.text.toUtf8();
        // Both sides carry the field name, so a mismatch reads "metr=7" against "metr=8" in the
        // log and shows which unit is wrong.
        QCOMPARE(
            QByteArray(field + "=" + textOf(out, rowOf(field))), QByteArray(field + "=" + text));
    }
}

// For values that no unit conversion changes: zero, negative zero and infinity read the same in
// every field, so one text is expected for the whole group.
void compareAllTexts(const CommitOutcome &out, const QByteArray &text)
{
    QCOMPARE(out.count, length.rows.size());
    for (std::size_t i = 0; i < out.count; ++i) {
        const QByteArray field(
            length.rows[i].field.data(), static_cast<qsizetype>(length.rows[i].field.size()));
        QCOMPARE(QByteArray(field + "=" + textOf(out, i)), QByteArray(field + "=" + text));
    }
}

// 2.5 km in every unit, from 2500 m divided by each unit's length in metres (table_support.h).
using miarowid::testing::kTwoAndAHalfKilometres;

} // namespace

class TstCommit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { miarowid::testing::adoptProcessLocale(); }

    void commitShowsEveryUnit_data();
    void commitShowsEveryUnit();
    void commitFailsAndChangesNothing_data();
    void commitFailsAndChangesNothing();
    void validCommitAfterFaults();
    void refreshClamps_data();
    void refreshClamps();
    void oversizedGroupIsRefused();
    void rowOutsideTheGroupIsRefused();
    void faultMessages_data();
    void faultMessages();
};

void TstCommit::commitShowsEveryUnit_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<double>("base"); // the group's base value after the commit
    QTest::addColumn<QByteArray>("all"); // the text of every field, when they are all the same
    QTest::addColumn<QStringList>("some");

    // The worked examples of the length group are tst_tables' (table_support.h).
    const QByteArray none;
    QTest::addRow("2.5 in kilometr")
        << QByteArray("kilometr") << QByteArray("2.5") << 2500.0 << none << kTwoAndAHalfKilometres;
    QTest::addRow("-5 in stopa") << QByteArray("stopa") << QByteArray("-5") << 0.0
                                 << QByteArray("0") << QStringList {};
    QTest::addRow("empty") << QByteArray("metr") << QByteArray("") << 0.0 << QByteArray("0")
                           << QStringList {};
    QTest::addRow("letters only") << QByteArray("cal") << QByteArray("abc") << 0.0
                                  << QByteArray("0") << QStringList {};
    QTest::addRow("007") << QByteArray("metr") << QByteArray("007") << 7.0 << none
                         << QStringList { "metr=7", "centymetr=700" };
    QTest::addRow("1e3 in metr") << QByteArray("metr") << QByteArray("1e3") << 1000.0 << none
                                 << QStringList { "metr=1000", "kilometr=1" };
    QTest::addRow("1609.340") << QByteArray("metr") << QByteArray("1609.340") << 1609.34 << none
                              << QStringList { "metr=1609.34", "milaangielska=0.9999975145" };
    QTest::addRow("pasted 2,5") << QByteArray("kilometr") << QByteArray("2,5") << 2000.0 << none
                                << QStringList { "metr=2000", "kilometr=2" };
    // Enter again in a field that shows a refreshed ten-digit text: the rounded text is the value.
    QTest::addRow("re-commit of a refreshed text")
        << QByteArray("milaangielska") << QByteArray("0.6213711922") << 0x1.f3ffffff7ef8fp+9 << none
        << QStringList { "milaangielska=0.6213711922", "metr=999.9999999", "kilometr=0.9999999999",
               "stopa=3280.839895", "jard=1093.613298" };

    // Infinity is a value like any other; a negative one is clamped to zero.
    QTest::addRow("+INF in metr") << QByteArray("metr") << QByteArray("+INF") << kInf
                                  << QByteArray("+INF") << QStringList {};
    QTest::addRow("+INF in rokswietlny") << QByteArray("rokswietlny") << QByteArray("+INF") << kInf
                                         << QByteArray("+INF") << QStringList {};
    QTest::addRow("1e999 in kilometr") << QByteArray("kilometr") << QByteArray("1e999") << kInf
                                       << QByteArray("+INF") << QStringList {};
    QTest::addRow("-1e999 in kilometr") << QByteArray("kilometr") << QByteArray("-1e999") << 0.0
                                        << QByteArray("0") << QStringList {};
    QTest::addRow("-INF in metr") << QByteArray("metr") << QByteArray("-INF") << 0.0
                                  << QByteArray("0") << QStringList {};

    // Negative zero is not below zero: it is kept, in every unit.
    QTest::addRow("-0 in metr") << QByteArray("metr") << QByteArray("-0") << -0.0
                                << QByteArray("-0") << QStringList {};
    QTest::addRow("-0 in kilometr")
        << QByteArray("kilometr") << QByteArray("-0") << -0.0 << QByteArray("-0") << QStringList {};
    QTest::addRow("-1e-400 in cal")
        << QByteArray("cal") << QByteArray("-1e-400") << -0.0 << QByteArray("-0") << QStringList {};
}

void TstCommit::commitShowsEveryUnit()
{
    QFETCH(QByteArray, field);
    QFETCH(QByteArray, text);
    QFETCH(double, base);
    QFETCH(QByteArray, all);
    QFETCH(QStringList, some);

    const CommitOutcome out = commit(field, text);
    QCOMPARE(out.fault, Fault::None);
    COMPARE_BITS(out.base, base);
    if (!all.isEmpty())
        compareAllTexts(out, all);
    compareTexts(out, some);
}

void TstCommit::commitFailsAndChangesNothing_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QByteArray>("message");

    // The messages carry no full stop at this stage; displayMessage adds it, as faultMessages
    // checks.
    const QByteArray overflow("Floating point overflow");
    const QByteArray invalid("Invalid floating point operation");
    // 1e311 m is no double.
    QTest::addRow("1e308 in kilometr")
        << QByteArray("kilometr") << QByteArray("1e308") << Fault::EOverflow << overflow;
    // A light year is about 9.46e15 m, so 1e300 of them is near 9.46e315 m, past the largest
    // double of about 1.8e308.
    QTest::addRow("1e300 in rokswietlny")
        << QByteArray("rokswietlny") << QByteArray("1e300") << Fault::EOverflow << overflow;
    // 1e308 m is, but not in centimetres: the refresh fails as a whole, no field changes.
    QTest::addRow("1e308 in metr")
        << QByteArray("metr") << QByteArray("1e308") << Fault::EOverflow << overflow;
    // 1e303 m fails only in angstroms, the thirteenth row.
    QTest::addRow("1e306 in milimetr")
        << QByteArray("milimetr") << QByteArray("1e306") << Fault::EOverflow << overflow;
    // NaN is accepted as text but not as a value: the commit faults, unlike +INF, which is stored
    // and shown.
    QTest::addRow("+NAN in metr") << QByteArray("metr") << QByteArray("+NAN") << Fault::EInvalidOp
                                  << invalid;
    QTest::addRow("-NAN in kilometr")
        << QByteArray("kilometr") << QByteArray("-NAN") << Fault::EInvalidOp << invalid;
}

void TstCommit::commitFailsAndChangesNothing()
{
    QFETCH(QByteArray, field);
    QFETCH(QByteArray, text);
    QFETCH(Fault, fault);
    QFETCH(QByteArray, message);

    const CommitOutcome out = commit(field, text);
    QCOMPARE(out.fault, fault);
    const auto shown = miarowid::faultMessage(out.fault);
    QCOMPARE(QByteArray(shown.data(), static_cast<qsizetype>(shown.size())), message);
    QVERIFY(std::isnan(out.base)); // no value for the caller to keep
    QCOMPARE(out.count, std::size_t(0));
}

// One outcome reused through faults, as the window does: nothing of a failed commit lingers.
void TstCommit::validCommitAfterFaults()
{
    CommitOutcome out;
    double base = 0.0;
    const auto step = [&](const char *field, const char *text) {
        CommitField(length, rowOf(field), text, out);
        if (out.fault == Fault::None)
            base = out.base;
        return out.fault;
    };

    QCOMPARE(step("kilometr", "1"), Fault::None);
    QCOMPARE(base, 1000.0);
    QCOMPARE(step("metr", "+NAN"), Fault::EInvalidOp);
    QCOMPARE(out.count, std::size_t(0));
    COMPARE_BITS(base, 1000.0);
    QCOMPARE(step("milimetr", "1e306"), Fault::EOverflow);
    QCOMPARE(out.count, std::size_t(0));
    COMPARE_BITS(base, 1000.0);
    QCOMPARE(step("kilometr", "1e308"), Fault::EOverflow);
    COMPARE_BITS(base, 1000.0);

    QCOMPARE(step("kilometr", "2.5"), Fault::None);
    COMPARE_BITS(out.base, 2500.0);
    compareTexts(out, kTwoAndAHalfKilometres);

    QCOMPARE(step("stopa", "-5"), Fault::None);
    compareAllTexts(out, "0");
    QCOMPARE(step("metr", "+INF"), Fault::None);
    compareAllTexts(out, "+INF");
    QCOMPARE(step("metr", "1"), Fault::None);
    compareTexts(out, { "metr=1", "angstrem=1e+10", "rokswietlny=1.057000834e-16" });
}

// The clamp to the group's floor, seen through a commit in the base row, metr, whose typed value
// is the base value itself.
void TstCommit::refreshClamps_data()
{
    QTest::addColumn<QByteArray>("typed");
    QTest::addColumn<double>("after");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QByteArray>("metr");

    QTest::addRow("positive stays") << QByteArray("2.5") << 2.5 << Fault::None << QByteArray("2.5");
    QTest::addRow("negative becomes zero")
        << QByteArray("-3") << 0.0 << Fault::None << QByteArray("0");
    QTest::addRow("-0 stays") << QByteArray("-0") << -0.0 << Fault::None << QByteArray("-0");
    QTest::addRow("-inf becomes zero")
        << QByteArray("-INF") << 0.0 << Fault::None << QByteArray("0");
    QTest::addRow("NaN faults") << QByteArray("+NAN") << kNaN << Fault::EInvalidOp << QByteArray();
    QTest::addRow("overflow after the clamp")
        << QByteArray("1e308") << kNaN << Fault::EOverflow << QByteArray();
}

void TstCommit::refreshClamps()
{
    QFETCH(QByteArray, typed);
    QFETCH(double, after);
    QFETCH(Fault, fault);
    QFETCH(QByteArray, metr);

    const CommitOutcome out = commit("metr", typed);
    QCOMPARE(out.fault, fault);
    if (std::isnan(after))
        QVERIFY(std::isnan(out.base));
    else
        COMPARE_BITS(out.base, after);
    if (fault == Fault::None)
        QCOMPARE(textOf(out, rowOf("metr")), metr);
    else
        QCOMPARE(out.count, std::size_t(0));
}

// A group with one row more than a commit's outcome has texts for: the length rows and one more.
// Nothing is written past the texts, nothing is clamped, and the commit is refused as a fault.
void TstCommit::oversizedGroupIsRefused()
{
    std::array<miarowid::UnitRow, miarowid::kMaxRows + 1> rows {};
    QCOMPARE(length.rows.size(), miarowid::kMaxRows);
    std::copy(length.rows.begin(), length.rows.end(), rows.begin());
    rows.back() = miarowid::UnitRow {
        .field = "extra", .caption = "extra", .toBase = 2.0, .fromBase = 0.5
    };
    miarowid::QuantityGroup oversized = length;
    oversized.rows = rows;

    // In the extra row and in the base row, a value the clamp would change among them.
    for (const std::size_t row : { rows.size() - 1, rowOf("metr") }) {
        for (const char *typed : { "3", "-3" }) {
            CommitOutcome out;
            CommitField(oversized, row, typed, out);
            QCOMPARE(out.fault, Fault::ETooManyRows);
            QVERIFY(std::isnan(out.base));
            QCOMPARE(out.count, std::size_t(0));
            for (const auto &text : out.texts)
                QCOMPARE(text.size, std::size_t(0));
        }
    }
}

// A row the group does not have gives no value, rather than one the caller would store.
void TstCommit::rowOutsideTheGroupIsRefused()
{
    for (const std::size_t row : { length.rows.size(), std::size_t(-1) }) {
        const CommitOutcome out = CommitField(length, row, "1");
        QCOMPARE(out.fault, Fault::EInvalidOp);
        QVERIFY(std::isnan(out.base));
        QCOMPARE(out.count, std::size_t(0));
    }
}

// What the error display shows (the one test of that rule): a message with a full stop appended,
// unless it ends in a character not greater than "." (a full stop, a comma, a hyphen, "!", a
// space...).
void TstCommit::faultMessages_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QByteArray>("shown");
    const auto message = [](Fault fault) {
        const std::string_view m = miarowid::faultMessage(fault);
        return QByteArray(m.data(), qsizetype(m.size()));
    };
    QTest::addRow("overflow") << message(Fault::EOverflow)
                              << QByteArray("Floating point overflow.");
    QTest::addRow("not a number") << message(Fault::EInvalidOp)
                                  << QByteArray("Invalid floating point operation.");
    QTest::addRow("too many rows")
        << message(Fault::ETooManyRows) << QByteArray("Too many units in one group.");
    QTest::addRow("ends in a full stop") << QByteArray("Done.") << QByteArray("Done.");
    QTest::addRow("ends in an ellipsis") << QByteArray("Wait...") << QByteArray("Wait...");
    QTest::addRow("ends in a space") << QByteArray("Odd ") << QByteArray("Odd ");
    QTest::addRow("ends in a comma") << QByteArray("a, b,") << QByteArray("a, b,");
    QTest::addRow("ends in !") << QByteArray("Stop!") << QByteArray("Stop!");
    QTest::addRow("ends in ?, above the stop") << QByteArray("Why?") << QByteArray("Why?.");
    QTest::addRow("ends in a digit") << QByteArray("1e308") << QByteArray("1e308.");
    QTest::addRow("ends in a Polish letter")
        << QByteArray("zła wartość") << QByteArray("zła wartość.");
    QTest::addRow("a full stop inside") << QByteArray("1.5 m") << QByteArray("1.5 m.");
    QTest::addRow("empty") << QByteArray() << QByteArray(".");
    QTest::addRow("ends in a hyphen") << QByteArray("Done -") << QByteArray("Done -");
    QTest::addRow("ends in a comma after a word") << QByteArray("Done,") << QByteArray("Done,");
    QTest::addRow("ends in a space after a word") << QByteArray("Done ") << QByteArray("Done ");
    QTest::addRow("ends in ! after a word") << QByteArray("Done!") << QByteArray("Done!");
    QTest::addRow("ends in a slash, above the stop") << QByteArray("a/b") << QByteArray("a/b.");
    QTest::addRow("ends in a digit after a space")
        << QByteArray("Error 7") << QByteArray("Error 7.");
    QTest::addRow("ends in a Polish letter, one word") << QByteArray("Błąd") << QByteArray("Błąd.");
}

void TstCommit::faultMessages()
{
    QFETCH(QByteArray, message);
    QFETCH(QByteArray, shown);
    const std::string display
        = miarowid::displayMessage(std::string_view(message.constData(), message.size()));
    QCOMPARE(QByteArray::fromStdString(display), shown);
}

// Runs with a core application only, so these tests need no display.
QTEST_GUILESS_MAIN(TstCommit)
#include "tst_commit.moc"
