// Hostile text pasted into a real unit field and committed with Enter: the longest text a field
// holds, lone signs, control characters, digits of other scripts, the signed words, numbers with
// thousands of digits. Each gives a number, 0, "+INF" or one error box, and the window carries on.
// A field and the find query hold one line whatever is pasted, and the find box gives back what a
// long paste took.
#include "table_support.h"
#include "ui_support.h"

#include "commit.h"
#include "find_box.h"
#include "paste_guard.h"
#include "tables.h"

#include <QClipboard>
#include <QFile>

#include <cmath>
#include <optional>

#ifdef Q_OS_LINUX
#include <unistd.h>
#endif

using miarowid::ui::FindBox;
using miarowid::ui::UnitField;

using miarowid::testing::fieldNames;
using uitest::field;
using uitest::fieldTexts;
using uitest::showField;
using uitest::typeInto;

namespace {

constexpr int kFieldLimit = 32767; // the most a line edit holds

const QString kOverflow = QStringLiteral("Floating point overflow.");
const QString kInvalidOp = QStringLiteral("Invalid floating point operation.");

std::optional<miarowid::tables::RowRef> locate(const QString &name)
{
    const QByteArray utf8 = name.toUtf8();
    return miarowid::tables::findRow(std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

// The texts of every field outside `group`.
QHash<QString, QString> outside(QHash<QString, QString> texts, const miarowid::QuantityGroup &group)
{
    for (const QString &name : fieldNames(group))
        texts.remove(name);
    return texts;
}

QHash<QString, QString> textsOutside(const TForm1 &form, const miarowid::QuantityGroup &group)
{
    return outside(fieldTexts(form), group);
}

// An ordinary commit per group, with a few of its texts worked out by hand.
struct Ordinary
{
    QString field;
    QString typed;
    QStringList expected; // "field=text"
};

Ordinary ordinaryCommit(const miarowid::QuantityGroup &group)
{
    if (&group == &miarowid::tables::temperature)
        return { "TempC", "100", { "TempC=100", "TempK=373.15", "TempR=80", "TempF=212" } };
    if (&group == &miarowid::tables::mass)
        return { "kilogram", "2,5",
            { "kilogram=2.5", "gram=2500", "tonap=0.0025", "kwintal=0.025" } };
    return { "kilometr", "2,5", { "metr=2500", "kilometr=2.5", "centymetr=250000" } };
}

// The group whose untouched fields and ordinary commit stand beside the one under test.
const miarowid::QuantityGroup &otherGroup(const miarowid::QuantityGroup &group)
{
    return &group == &miarowid::tables::length ? miarowid::tables::mass : miarowid::tables::length;
}

// Checks "field=text" entries; "*=text" means every field of the group.
void compareTexts(
    const TForm1 &form, const miarowid::QuantityGroup &group, const QStringList &expected)
{
    for (const miarowid::testing::ExpectedText &e :
        miarowid::testing::expandExpected(group, expected)) {
        const UnitField *f = field(form, e.field);
        QVERIFY2(f, qPrintable(e.field));
        QVERIFY2(f->text() == e.text,
            qPrintable(
                QStringLiteral("%1 shows \"%2\", not \"%3\"").arg(e.field, f->text(), e.text)));
    }
}

// What a window manager does when an error box closes: it activates the box's parent again. The
// offscreen platform leaves no window active.
void reactivate(TForm1 &form)
{
    form.activateWindow();
    QVERIFY(uitest::waitUntilActive(&form));
}

void pressEnter(UnitField *f)
{
    QTest::keyClick(f, Qt::Key_Return);
    uitest::runQueuedEvents(); // a second box, queued, would be up now
}

// Types into the field and commits it, with no box expected.
void commitTyped(TForm1 &form, const QString &name, const QString &typed)
{
    UnitField *f = showField(form, name);
    QVERIFY2(f, qPrintable(name));
    typeInto(f, typed);
    QCOMPARE(QApplication::focusWidget(), f);
    uitest::ModalWatcher watcher;
    pressEnter(f);
    QVERIFY2(watcher.seen().isEmpty(), qPrintable(name + QStringLiteral(": an unexpected box")));
}

QString digits(int n, QChar digit = QLatin1Char('1'))
{
    return QString(n, digit);
}

// "0." with the zeros that make the text exactly `length` characters long, then "1e" and the
// exponent: 10^(exponent - number of zeros - 1).
QString tinyMantissa(int length, int exponent)
{
    const QString tail = QStringLiteral("1e%1").arg(exponent);
    return QStringLiteral("0.") + QString(length - 2 - int(tail.size()), QLatin1Char('0')) + tail;
}

// A pasted text as a single-line field holds it: up to its first NUL, every other control
// character a space.
QString heldOnOneLine(QString text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0)
        text.truncate(nul);
    for (QChar &c : text)
        if (c.unicode() < 0x20)
            c = QLatin1Char(' ');
    return text;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// The process's resident size in bytes, where the system tells it.
qint64 residentBytes()
{
#ifndef Q_OS_LINUX
    return -1;
#else
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> pages = statm.readAll().split(' ');
    return pages.size() > 1 ? pages.at(1).toLongLong() * sysconf(_SC_PAGESIZE) : -1;
#endif
}

// The text over the whole of the field's text, as `how` says: "insert" as an input method does,
// "paste" through the clipboard as the context menu does, or through the clipboard by Ctrl+V.
void pasteInto(QLineEdit *target, const QString &how, const QString &text)
{
    target->selectAll();
    if (how == QLatin1String("insert")) {
        target->insert(text);
    } else {
        QApplication::clipboard()->setText(text);
        if (how == QLatin1String("paste"))
            target->paste();
        else
            QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    }
}

} // namespace

class TestHostileInput : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_windows = uitest::startUp(); }
    void cleanup() { m_windows = {}; }

    // Each text is pasted over the field's committed value (by Ctrl+V, by paste() or by insert(),
    // as a user's paste or an input method would put it there) and committed with Enter.
    void pastedAndCommitted_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QStringList>("expected"); // on success
        QTest::addColumn<QString>("error"); // or the one box's message

        const QStringList zeroLength = { "*=0" };
        const QStringList infinite = { "*=+INF" };
        const QStringList fahrenheitZero
            = { "TempC=-17.7778", "TempK=255.372", "TempR=-14.2222", "TempF=0" };
        const QStringList celsiusZero = { "TempC=0", "TempK=273.15", "TempR=0", "TempF=32" };
        const QString none;

        // The longest texts: 10^32766 and more is infinite; the zeros lead to a small number.
        QTest::addRow("32767 digits") << "metr"
                                      << "ctrl+v" << digits(kFieldLimit) << infinite << none;
        QTest::addRow("32767 digits in kilometr")
            << "kilometr"
            << "paste" << digits(kFieldLimit, QLatin1Char('9')) << infinite << none;
        QTest::addRow("32766 zeros, then 7")
            << "metr"
            << "ctrl+v" << digits(kFieldLimit - 1, QLatin1Char('0')) + QLatin1Char('7')
            << QStringList { "metr=7", "kilometr=0.007", "centymetr=700" } << none;
        // Qt keeps the first 32767 characters of a longer paste; the 8 beyond them never counts.
        QTest::addRow("longer than the field holds")
            << "metr"
            << "ctrl+v" << digits(kFieldLimit - 1, QLatin1Char('0')) + QStringLiteral("78")
            << QStringList { "metr=7", "kilometr=0.007", "centymetr=700" } << none;
        QTest::addRow("32767 characters of 0.000...1e32759")
            << "metr"
            << "ctrl+v" << tinyMantissa(kFieldLimit, 32759)
            << QStringList { "metr=1", "kilometr=0.001", "centymetr=100" } << none;
        QTest::addRow("32767 characters of 0.000...1e32000, too small")
            << "metr"
            << "ctrl+v" << tinyMantissa(kFieldLimit, 32000) << zeroLength << none;
        QTest::addRow("32767 characters worth 1e306 km")
            << "kilometr"
            << "ctrl+v" << tinyMantissa(kFieldLimit, 33065) << QStringList() << kOverflow;

        // 5000 zeros before the exponent.
        const QString fiveThousandZeros = QLatin1Char('1') + digits(5000, QLatin1Char('0'));
        QTest::addRow("1, 5000 zeros, e-5000")
            << "metr"
            << "ctrl+v" << fiveThousandZeros + QStringLiteral("e-5000")
            << QStringList { "metr=1", "kilometr=0.001", "centymetr=100" } << none;
        QTest::addRow("1, 5000 zeros, e-4692 km")
            << "kilometr"
            << "ctrl+v" << fiveThousandZeros + QStringLiteral("e-4692") << QStringList()
            << kOverflow;
        QTest::addRow("1, 5000 zeros, e-4692 m, overflow in the refresh")
            << "metr"
            << "ctrl+v" << fiveThousandZeros + QStringLiteral("e-4692") << QStringList()
            << kOverflow;

        // A sign and nothing else.
        QTest::addRow("lone minus") << "metr"
                                    << "ctrl+v"
                                    << "-" << zeroLength << none;
        QTest::addRow("lone plus") << "kilometr"
                                   << "insert"
                                   << "+" << zeroLength << none;
        QTest::addRow("lone minus in TempC") << "TempC"
                                             << "ctrl+v"
                                             << "-" << celsiusZero << none;
        QTest::addRow("lone plus in TempF") << "TempF"
                                            << "ctrl+v"
                                            << "+" << fahrenheitZero << none;

        // NUL and the other control characters.
        QTest::addRow("NUL after 12")
            << "metr"
            << "ctrl+v" << QStringLiteral("12") + QChar(0) + QStringLiteral("34")
            << QStringList { "metr=12", "kilometr=0.012", "centymetr=1200" } << none;
        QTest::addRow("NUL before 12")
            << "metr"
            << "insert" << QString(QChar(0)) + QStringLiteral("12") << zeroLength << none;
        QTest::addRow("space, tab, LF, VT, FF, CR before 7")
            << "metr"
            << "ctrl+v" << QStringLiteral(" \t\n\v\f\r7")
            << QStringList { "metr=7", "kilometr=0.007", "centymetr=700" } << none;
        QTest::addRow("CR LF before 7")
            << "metr"
            << "paste" << QStringLiteral("\r\n7")
            << QStringList { "metr=7", "kilometr=0.007", "centymetr=700" } << none;
        QTest::addRow("tab before +INF")
            << "metr"
            << "ctrl+v" << QStringLiteral("\t+INF") << infinite << none;
        QTest::addRow("tab before -5") << "metr"
                                       << "ctrl+v" << QStringLiteral("\t-5") << zeroLength << none;
        // White space of other scripts is not the grammar's.
        QTest::addRow("no-break space before 7")
            << "metr"
            << "ctrl+v" << QString(QChar(0x00A0)) + QLatin1Char('7') << zeroLength << none;
        QTest::addRow("em space before 7")
            << "metr"
            << "ctrl+v" << QString(QChar(0x2003)) + QLatin1Char('7') << zeroLength << none;
        QTest::addRow("ideographic space before 7")
            << "metr"
            << "insert" << QString(QChar(0x3000)) + QLatin1Char('7') << zeroLength << none;

        // Only ASCII digits are digits.
        QTest::addRow("right-to-left mark before 12")
            << "metr"
            << "ctrl+v" << QString::fromUtf8("\u200F12") << zeroLength << none;
        QTest::addRow("Arabic-Indic 123")
            << "metr"
            << "ctrl+v" << QString::fromUtf8("١٢٣") << zeroLength << none;
        QTest::addRow("full-width 123")
            << "metr"
            << "ctrl+v" << QString::fromUtf8("１２３") << zeroLength << none;
        QTest::addRow("1, full-width 2, 3")
            << "metr"
            << "insert" << QString::fromUtf8("1２3")
            << QStringList { "metr=1", "kilometr=0.001", "centymetr=100" } << none;
        QTest::addRow("5, Arabic decimal separator, 5")
            << "metr"
            << "ctrl+v" << QString::fromUtf8("5٫5")
            << QStringList { "metr=5", "kilometr=0.005", "centymetr=500" } << none;
        QTest::addRow("full-width comma")
            << "metr"
            << "ctrl+v" << QString::fromUtf8("2，5")
            << QStringList { "metr=2", "kilometr=0.002", "centymetr=200" } << none;
        QTest::addRow("Arabic-Indic 123 in TempF")
            << "TempF"
            << "ctrl+v" << QString::fromUtf8("١٢٣") << fahrenheitZero << none;
        QTest::addRow("emoji before 5")
            << "metr"
            << "ctrl+v" << QString::fromUtf8("😀5") << zeroLength << none;
        QTest::addRow("lone surrogate before 5")
            << "metr"
            << "insert" << QString(QChar(0xD83D)) + QLatin1Char('5') << zeroLength << none;

        // The signed words.
        QTest::addRow("-NAN") << "metr"
                              << "ctrl+v"
                              << "-NAN" << QStringList() << kInvalidOp;
        QTest::addRow("+NAN") << "kilometr"
                              << "paste"
                              << "+NAN" << QStringList() << kInvalidOp;
        QTest::addRow("+INF") << "kilometr"
                              << "ctrl+v"
                              << "+INF" << infinite << none;
        QTest::addRow("+NAN in TempF") << "TempF"
                                       << "ctrl+v"
                                       << "+NAN" << QStringList() << kInvalidOp;
        QTest::addRow("-NAN in TempK") << "TempK"
                                       << "insert"
                                       << "-NAN" << QStringList() << kInvalidOp;
        QTest::addRow("+INF in TempF") << "TempF"
                                       << "ctrl+v"
                                       << "+INF" << QStringList { "*=+INF" } << none;
        QTest::addRow("-INF in TempK")
            << "TempK"
            << "ctrl+v"
            << "-INF"
            << QStringList { "TempC=-273.15", "TempK=0", "TempR=-218.52", "TempF=-459.67" } << none;
        QTest::addRow("+NAN in gram") << "gram"
                                      << "ctrl+v"
                                      << "+NAN" << QStringList() << kInvalidOp;

        // A pasted comma is a decimal point.
        QTest::addRow("2,5 in kilometr")
            << "kilometr"
            << "ctrl+v"
            << "2,5" << QStringList { "metr=2500", "kilometr=2.5", "centymetr=250000" } << none;
        QTest::addRow("2,5 in gram")
            << "gram"
            << "insert"
            << "2,5"
            << QStringList { "kilogram=0.0025", "gram=2.5", "tonap=2.5e-06", "kwintal=2.5e-05" }
            << none;
    }
    void pastedAndCommitted()
    {
        QFETCH(QString, name);
        QFETCH(QString, how);
        QFETCH(QString, pasted);
        QFETCH(QStringList, expected);
        QFETCH(QString, error);
        TForm1 &form = *m_windows.form1;
        const auto at = locate(name);
        QVERIFY(at);
        const miarowid::QuantityGroup &group = *at->quantity;
        const miarowid::QuantityGroup &other = otherGroup(group);
        const Ordinary same = ordinaryCommit(group);
        const Ordinary elsewhere = ordinaryCommit(other);

        // Both groups hold a committed value first, so that a change would show.
        commitTyped(form, name, QStringLiteral("3"));
        commitTyped(form, elsewhere.field, QStringLiteral("3"));
        const QHash<QString, QString> before = fieldTexts(form);
        const double baseBefore = form.baseValue(at->group);

        UnitField *target = showField(form, name);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        pasteInto(target, how, pasted);
        QString shown = heldOnOneLine(pasted.left(kFieldLimit));
        shown.replace(QLatin1Char(','), QLatin1Char('.'));
        QCOMPARE(QApplication::focusWidget(), target);
        QCOMPARE(target->text(), shown);

        {
            uitest::ModalWatcher watcher;
            pressEnter(target);
            if (error.isEmpty()) {
                QVERIFY2(watcher.seen().isEmpty(), qPrintable(watcher.seen().value(0).text));
                compareTexts(form, group, expected);
                if (QTest::currentTestFailed())
                    return;
                // Every field of the group agrees with the engine on the text the field held.
                const QByteArray utf8 = shown.toUtf8();
                const miarowid::CommitOutcome outcome = miarowid::CommitField(
                    group, at->row, std::string_view(utf8.constData(), std::size_t(utf8.size())));
                QCOMPARE(outcome.fault, miarowid::Fault::None);
                const QStringList names = fieldNames(group);
                for (qsizetype i = 0; i < names.size(); ++i)
                    QCOMPARE(field(form, names[i])->text(),
                        miarowid::testing::toQString(outcome.texts[std::size_t(i)].view()));
                const double base = form.baseValue(at->group);
                QVERIFY(!std::isnan(base) && base >= group.lowerBound);
                QCOMPARE(base, outcome.base);
            } else {
                QCOMPARE(watcher.seen().size(), 1);
                QCOMPARE(watcher.seen().first().text, error);
                QHash<QString, QString> now = fieldTexts(form);
                QCOMPARE(now.take(name), shown); // the typed field still shows what was pasted
                QHash<QString, QString> unchanged = before;
                unchanged.remove(name);
                QCOMPARE(now, unchanged);
                QCOMPARE(form.baseValue(at->group), baseBefore);
                QCOMPARE(form.focusWidget(), target);
                reactivate(form);
                QCOMPARE(QApplication::focusWidget(), target);
            }
            QCOMPARE(textsOutside(form, group), outside(before, group));
        }

        // The next ordinary commit in the same group, then in another one.
        const QHash<QString, QString> otherBefore = textsOutside(form, group);
        commitTyped(form, same.field, same.typed);
        compareTexts(form, group, same.expected);
        QCOMPARE(textsOutside(form, group), otherBefore);

        const QHash<QString, QString> sameAfter = textsOutside(form, other);
        commitTyped(form, elsewhere.field, elsewhere.typed);
        compareTexts(form, other, elsewhere.expected);
        QCOMPARE(textsOutside(form, other), sameAfter);
    }

    // After a fault the window carries on: each Enter on the faulty text shows exactly one box
    // (the error display: critical, titled with the program's name, OK alone), changes nothing,
    // and gives the focus back to the field, so that the user types on and the next commit is
    // right.
    void carriesOnAfterAFault_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("error");
        QTest::addRow("overflow to the base unit") << "kilometr"
                                                   << "1e308" << kOverflow;
        QTest::addRow("overflow in the refresh") << "metr"
                                                 << "1e308" << kOverflow;
        QTest::addRow("overflow in the temperature refresh") << "TempC"
                                                             << "1e308" << kOverflow;
        QTest::addRow("overflow in the mass") << "tonap"
                                              << "1e306" << kOverflow;
        QTest::addRow("not a number in the refresh") << "milimetr"
                                                     << "-NAN" << kInvalidOp;
        QTest::addRow("not a number, plus sign") << "milimetr"
                                                 << "+NAN" << kInvalidOp;
        QTest::addRow("not a number in TempF") << "TempF"
                                               << "+NAN" << kInvalidOp;
        QTest::addRow("not a number in TempC") << "TempC"
                                               << "+NAN" << kInvalidOp;
    }
    void carriesOnAfterAFault()
    {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(QString, error);
        TForm1 &form = *m_windows.form1;
        const auto at = locate(name);
        QVERIFY(at);
        const miarowid::QuantityGroup &group = *at->quantity;
        const Ordinary same = ordinaryCommit(group);

        // Every group of these tests holds a value.
        for (const miarowid::QuantityGroup *g :
            { &miarowid::tables::length, &miarowid::tables::temperature, &miarowid::tables::mass })
            commitTyped(form, ordinaryCommit(*g).field, QStringLiteral("3"));
        UnitField *target = showField(form, name);
        typeInto(target, typed);
        const QHash<QString, QString> before = fieldTexts(form);
        const double baseBefore = form.baseValue(at->group);

        uitest::ModalWatcher watcher;
        for (int fault = 1; fault <= 3; ++fault) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            uitest::runQueuedEvents();
            QCOMPARE(watcher.seen().size(), fault);
            const uitest::ModalWatcher::Seen &box = watcher.seen().last();
            QCOMPARE(box.className, QStringLiteral("QMessageBox"));
            QCOMPARE(box.title, QStringLiteral("Miarowid"));
            QCOMPARE(box.text, error);
            QCOMPARE(box.icon, QMessageBox::Critical);
            QCOMPARE(box.buttons, QList<QMessageBox::StandardButton> { QMessageBox::Ok });
            QVERIFY(!box.leftOpen);
            QCOMPARE(fieldTexts(form), before);
            QCOMPARE(form.baseValue(at->group), baseBefore);
            // The field keeps the window's focus, and has it again as the window becomes active.
            QCOMPARE(form.focusWidget(), target);
            reactivate(form);
            QCOMPARE(QApplication::focusWidget(), target);
        }

        // Typing on where the focus is: the next commit in the group is right, no box appears, and
        // nothing outside the group moves.
        UnitField *next = showField(form, same.field);
        if (next != target)
            QTest::mouseClick(next, Qt::LeftButton, {}, next->rect().center());
        QCOMPARE(QApplication::focusWidget(), next);
        next->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), same.typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        uitest::runQueuedEvents();
        QCOMPARE(watcher.seen().size(), 3);
        compareTexts(form, group, same.expected);
        QCOMPARE(textsOutside(form, group), outside(before, group));
    }

    // A paste of line feeds, tabs, carriage returns or NULs leaves one line in a unit field and
    // in the find query. A group copied before Enter keeps its promise: one line per unit, its
    // caption, a tab and the field's text.
    void pasteHoldsOneLine_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("held");
        const QString nul(QChar(0));
        const struct
        {
            const char *name;
            QString pasted;
            QString held;
        } payloads[] = {
            { "LF", QStringLiteral("1\n2"), QStringLiteral("1 2") },
            { "TAB", QStringLiteral("1\t2"), QStringLiteral("1 2") },
            { "CR", QStringLiteral("1\r2"), QStringLiteral("1 2") },
            { "NUL", QStringLiteral("1") + nul + QStringLiteral("2"), QStringLiteral("1") },
            { "LF and TAB", QStringLiteral("1\n2\t3"), QStringLiteral("1 2 3") },
            { "all four", QStringLiteral("\t1\r\n2") + nul + QStringLiteral("\n3"),
                QStringLiteral(" 1  2") },
        };
        for (const auto &p : payloads) {
            QTest::addRow("%s, Ctrl+V in metr", p.name) << "metr"
                                                        << "ctrl+v" << p.pasted << p.held;
            QTest::addRow("%s, inserted in metr", p.name) << "metr"
                                                          << "insert" << p.pasted << p.held;
            QTest::addRow("%s, Ctrl+V in the query", p.name) << "query"
                                                             << "ctrl+v" << p.pasted << p.held;
        }
    }
    void pasteHoldsOneLine()
    {
        QFETCH(QString, where);
        QFETCH(QString, how);
        QFETCH(QString, pasted);
        QFETCH(QString, held);
        TForm1 &form = *m_windows.form1;
        UnitField *metr = showField(form, QStringLiteral("metr"));
        QTest::mouseClick(metr, Qt::LeftButton, {}, metr->rect().center());
        QLineEdit *target = metr;
        if (where == QLatin1String("query")) {
            QTest::keyClick(metr, Qt::Key_F, Qt::ControlModifier);
            QVERIFY(form.findBox());
            target = form.findBox()->edit();
        }
        QCOMPARE(QApplication::focusWidget(), target);
        target->selectAll();
        if (how == QLatin1String("insert")) {
            target->insert(pasted);
        } else {
            QApplication::clipboard()->setText(pasted);
            QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        }
        QCOMPARE(target->text(), held);
        if (target != metr)
            return;

        QApplication::clipboard()->setText(QStringLiteral("<nothing copied>"));
        QTest::keyClick(metr, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        const QString copied = QApplication::clipboard()->text();
        QVERIFY2(copied.endsWith(QLatin1Char('\n')), qPrintable(copied));
        const QStringList lines = copied.chopped(1).split(QLatin1Char('\n'));
        const miarowid::QuantityGroup &length = miarowid::tables::length;
        QCOMPARE(lines.size(), fieldNames(length).size());
        for (const QString &line : lines) {
            QVERIFY2(line.count(QLatin1Char('\t')) == 1, qPrintable(line));
            QVERIFY2(
                !line.contains(QLatin1Char('\r')) && !line.contains(QChar(0)), qPrintable(line));
        }
        const QString metrLine = lines.at(qsizetype(miarowid::testing::rowIn(length, "metr")));
        QVERIFY2(metrLine.endsWith(QLatin1Char('\t') + held), qPrintable(metrLine));
    }

    // The find box keeps nothing of what was pasted into its query once it closes: twenty pastes
    // of a megabyte, the box closed, and the window is within a few hundred kilobytes of its size
    // before (the first time, the line edit's undo keeps the room its history took); twenty more,
    // and it is as large as after the first twenty. The next opening has no undo left over.
    void findBoxGivesMemoryBack()
    {
#ifndef Q_OS_LINUX
        QSKIP("the resident size is read from /proc");
#endif
        // The address sanitizer holds freed memory back, in quarantine, for a while; under an
        // emulator the resident size is the emulator's, the code it has translated included.
        const bool measured = !kSanitized && qEnvironmentVariableIsEmpty("MIAROWID_EMULATOR");
        TForm1 &form = *m_windows.form1;
        QString megabyte;
        while (megabyte.size() < (1 << 20))
            megabyte += QStringLiteral("metr kilogram ");
        QApplication::clipboard()->setText(megabyte);
        const auto pasteAndClose = [&form](int times) {
            QTest::keyClick(&form, Qt::Key_F, Qt::ControlModifier);
            FindBox *box = form.findBox();
            QVERIFY(box && box->isVisible());
            QCOMPARE(QApplication::focusWidget(), box->edit());
            QVERIFY(!box->edit()->isUndoAvailable());
            for (int i = 0; i < times; ++i) {
                QTest::keyClick(box->edit(), Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(box->edit(), Qt::Key_V, Qt::ControlModifier);
                QVERIFY(box->edit()->text().startsWith(QStringLiteral("metr kilogram metr")));
            }
            QTest::keyClick(box->edit(), Qt::Key_Escape);
            QVERIFY(!box->isVisible());
        };
        const auto kilobytes = [](qint64 bytes) {
            return QStringLiteral("%1 kB more after the pastes").arg(bytes / 1024);
        };
        // The first opening builds the box and the search's index.
        pasteAndClose(1);
        if (QTest::currentTestFailed())
            return;
        const qint64 before = residentBytes();
        QVERIFY(before > 0);
        pasteAndClose(20);
        if (QTest::currentTestFailed())
            return;
        const qint64 after = residentBytes();
        pasteAndClose(20);
        if (QTest::currentTestFailed())
            return;
        const qint64 again = residentBytes();
        if (measured) {
            QVERIFY2(after - before < 512 * 1024, qPrintable(kilobytes(after - before)));
            QVERIFY2(again - after < 64 * 1024, qPrintable(kilobytes(again - after)));
        }
        pasteAndClose(0);
    }

    // A paste that the program reads itself (under X11, from another client's clipboard) goes in
    // as Qt's own paste puts it: the same text, cursor and selection, and the same undo steps
    // after it and after a key typed next. Qt's paste, here from the program's own clipboard, is
    // the measure.
    void insertedAsQtPastes_data()
    {
        QTest::addColumn<QString>("kind"); // "plain", "unit" (a unit field, its comma rule)
        QTest::addColumn<QString>("typed"); // before the paste
        QTest::addColumn<int>("selectFrom"); // -1: no selection, the cursor where typing left it
        QTest::addColumn<int>("selectLength"); // with selectFrom -1 and >= 0: the cursor there
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("pasted");
        QTest::addRow("after typing") << "plain"
                                      << "12" << -1 << -1 << 32767 << "34";
        QTest::addRow("at the start") << "plain"
                                      << "12" << -1 << 0 << 32767 << "9";
        QTest::addRow("in the middle") << "plain"
                                       << "1234" << -1 << 2 << 32767 << "ab";
        QTest::addRow("over a selection") << "plain"
                                          << "1234" << 1 << 2 << 32767 << "x";
        QTest::addRow("over all") << "plain"
                                  << "1234" << 0 << 4 << 32767 << "5";
        QTest::addRow("into nothing") << "plain"
                                      << "" << -1 << -1 << 32767 << "77";
        QTest::addRow("nothing over a selection") << "plain"
                                                  << "1234" << 1 << 2 << 32767 << "";
        QTest::addRow("nothing, no selection") << "plain"
                                               << "12" << -1 << -1 << 32767 << "";
        QTest::addRow("past the length limit") << "plain"
                                               << "123" << -1 << -1 << 5 << "4567";
        QTest::addRow("a full line") << "plain"
                                     << "12345" << -1 << -1 << 5 << "6";
        QTest::addRow("unit field, after typing") << "unit"
                                                  << "1" << -1 << -1 << 32767 << "25";
        QTest::addRow("unit field, a comma") << "unit"
                                             << "1" << -1 << -1 << 32767 << "2,5";
        QTest::addRow("unit field, a line feed") << "unit"
                                                 << "0" << -1 << -1 << 32767 << "1\n2";
    }
    void insertedAsQtPastes()
    {
        QFETCH(QString, kind);
        QFETCH(QString, typed);
        QFETCH(int, selectFrom);
        QFETCH(int, selectLength);
        QFETCH(int, maxLength);
        QFETCH(QString, pasted);
        // What the line edit shows after the paste, after a key, and after each undo and redo.
        const auto run = [&](bool qtPaste) {
            QWidget window;
            QLineEdit *edit
                = kind == QLatin1String("unit") ? new UnitField(&window) : new QLineEdit(&window);
            edit->setMaxLength(maxLength);
            QTest::keyClicks(edit, typed);
            if (selectFrom >= 0)
                edit->setSelection(selectFrom, selectLength);
            else if (selectLength >= 0)
                edit->setCursorPosition(selectLength);
            QStringList seen;
            const auto look = [&seen, edit](const char *when) {
                seen << QStringLiteral("%1: \"%2\" cursor %3 selected \"%4\"")
                            .arg(QLatin1String(when), edit->text())
                            .arg(edit->cursorPosition())
                            .arg(edit->selectedText());
            };
            if (qtPaste) {
                QApplication::clipboard()->setText(pasted);
                edit->paste();
            } else {
                miarowid::ui::insertAsPasted(edit, pasted);
            }
            look("pasted");
            QTest::keyClicks(edit, QStringLiteral("7"));
            look("typed");
            for (int i = 0; i < 3; ++i) {
                edit->undo();
                look("undone");
            }
            for (int i = 0; i < 3; ++i) {
                edit->redo();
                look("redone");
            }
            return seen;
        };
        const QStringList qt = run(true);
        const QStringList ours = run(false);
        QCOMPARE(ours, qt);
    }

private:
    miarowid::ui::Windows m_windows;
};

QTEST_MAIN(TestHostileInput)
#include "tst_hostile_input.moc"
