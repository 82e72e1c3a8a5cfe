// The command line and the window agree: a value committed in each of the 130 fields through the
// real widgets, and the same value and field given to miarowid-cli, show the same texts in every
// field of the group, under the same names; where the window shows a fault, the command line
// fails with the same message and the fields keep their texts. The command line is asked once
// per field, all the values on its standard input (a process start is dear under wine).
#include "cli_run.h"
#include "table_support.h"
#include "ui_support.h"

#include "application.h"
#include "tables.h"

#include <algorithm>

using miarowid::ui::UnitField;

using miarowid::testing::toQString;
namespace tables = miarowid::tables;
using miarowid::QuantityGroup;
using miarowid::UnitRow;

namespace {

using clitest::Run;
using clitest::runCli;

// Values typed as a user types them, across the magnitudes: a comma, a small fraction, eleven
// digits, a negative value, an exponent with a comma, and one that overflows in most groups.
const QStringList &values()
{
    static const QStringList list
        = { QStringLiteral("2,5"), QStringLiteral("0.000123"), QStringLiteral("98765432109"),
              QStringLiteral("-7"), QStringLiteral("6,02e23"), QStringLiteral("1e305") };
    return list;
}

// What the command line answers to one value: its lines (caption, field, text), or its error.
struct Answer
{
    QStringList lines;
    QString error; // the message after "miarowid-cli: wiersz N: ", or empty
};

} // namespace

class TestCliWindow : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_windows = uitest::startUp();
        QTRY_COMPARE(m_windows.form1->findChildren<UnitField *>().size(),
            qsizetype(miarowid::testing::fieldCount()));
    }
    void cleanup() { m_windows = {}; }

    void sameTexts_data()
    {
        QTest::addColumn<QString>("value");
        for (const QString &value : values())
            QTest::addRow("%s", qPrintable(value)) << value;
    }

    void sameTexts()
    {
        QFETCH(QString, value);
        TForm1 &form = *m_windows.form1;
        int faults = 0;
        for (const tables::Page &page : tables::pages())
            for (const QuantityGroup *group : page.groups)
                for (const UnitRow &row : group->rows) {
                    const QString name = toQString(row.field);
                    const QHash<QString, QString> before = uitest::fieldTexts(form);
                    uitest::ModalWatcher watcher;
                    UnitField *typed = uitest::showField(form, name);
                    QVERIFY2(typed, qPrintable(name));
                    uitest::typeInto(typed, value);
                    QTest::keyClick(typed, Qt::Key_Return);

                    // The field's text as typed, comma and all: the command line applies the
                    // same key rule to it.
                    const Answer *answer = cliAnswer(name, value);
                    QVERIFY(answer);
                    if (!answer->error.isEmpty()) {
                        ++faults;
                        QTRY_COMPARE(watcher.seen().size(), 1);
                        QCOMPARE(watcher.seen()[0].text, answer->error);
                        for (const UnitRow &other : group->rows) {
                            const QString o = toQString(other.field);
                            if (o != name)
                                QCOMPARE(uitest::field(form, o)->text(), before.value(o));
                        }
                        continue;
                    }
                    QCOMPARE(watcher.seen().size(), 0);
                    const QStringList &lines = answer->lines;
                    QCOMPARE(lines.size(), qsizetype(group->rows.size()));
                    for (qsizetype i = 0; i < lines.size(); ++i) {
                        const QStringList cells = lines[i].split(QLatin1Char('\t'));
                        QCOMPARE(cells.size(), 3);
                        const UnitField *shown = uitest::field(form, cells[1]);
                        QVERIFY2(shown, qPrintable(cells[1]));
                        QCOMPARE(cells[1], toQString(group->rows[std::size_t(i)].field));
                        QCOMPARE(cells[0], shown->accessibleName());
                        QCOMPARE(cells[2], shown->text());
                    }
                }
        // "1e305" must reach the faults, the others must not.
        QCOMPARE(faults > 0, value == QLatin1String("1e305"));
    }

    // The window's error display shows a failure's text as the command line echoes it: control
    // characters and bytes that are not UTF-8 escaped.
    void windowMessagesEscapeControls()
    {
        uitest::ModalWatcher watcher;
        miarowid::ui::showFailure(m_windows.form1.get(), "metr\x1b[2J\xff\x07");
        QTRY_COMPARE(watcher.seen().size(), 1);
        QCOMPARE(watcher.seen()[0].text, QStringLiteral("metr\\e[2J\\xff\\x07."));
    }

private:
    // The command line's answers for one field, all values in one run: each line of its output
    // begins with the value it answers, each error names the value's line.
    const Answer *cliAnswer(const QString &field, const QString &value)
    {
        auto found = m_answers.find(field);
        if (found == m_answers.end()) {
            QByteArray input;
            for (const QString &v : values())
                input += v.toUtf8() + '\n';
            const Run run = runCli({ "--tsv", "-", field }, input);
            QList<Answer> answers(values().size());
            for (const QString &line : run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                const qsizetype tab = line.indexOf(QLatin1Char('\t'));
                const qsizetype i = values().indexOf(line.left(tab));
                if (tab < 0 || i < 0)
                    return nullptr;
                answers[i].lines.append(line.mid(tab + 1));
            }
            const QString prefix = QStringLiteral("miarowid-cli: wiersz ");
            // A field name that other units carry as a word is answered with a note naming
            // them first ("stopa"); the answers are the same.
            const QString note
                = QStringLiteral("miarowid-cli: „") + field + QStringLiteral("” to ");
            for (const QString &line : run.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                if (line.startsWith(note))
                    continue;
                const qsizetype colon = line.indexOf(QStringLiteral(": "), prefix.size());
                bool isNumber = false;
                const int number = line.mid(prefix.size(), colon - prefix.size()).toInt(&isNumber);
                if (!line.startsWith(prefix) || colon < 0 || !isNumber || number < 1
                    || number > values().size() || !answers[number - 1].lines.isEmpty())
                    return nullptr;
                answers[number - 1].error = line.mid(colon + 2);
            }
            // 1 where a value failed in its computation, else 0.
            const bool anyError = std::any_of(answers.cbegin(), answers.cend(),
                [](const Answer &a) { return !a.error.isEmpty(); });
            if (run.status != (anyError ? 1 : 0))
                return nullptr;
            found = m_answers.insert(field, answers);
        }
        return &found.value()[values().indexOf(value)];
    }

    miarowid::ui::Windows m_windows;
    QHash<QString, QList<Answer>> m_answers;
};

QTEST_MAIN(TestCliWindow)
#include "tst_cli_window.moc"
