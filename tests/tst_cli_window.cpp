// The command line and the window agree: a value committed in each of the 130 fields through the
// real widgets, and the same value and field given to miarowid-cli, show the same texts in every
// field of the group, under the same names; where the window shows a fault, the command line
// fails with the same message and the fields keep their texts.
#include "cli_run.h"
#include "table_support.h"
#include "ui_support.h"

#include "application.h"
#include "tables.h"

using miarowid::ui::UnitField;

using miarowid::testing::toQString;
namespace tables = miarowid::tables;
using miarowid::QuantityGroup;
using miarowid::UnitRow;

namespace {

using clitest::Run;
using clitest::runCli;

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

    // Values typed as a user types them, across the magnitudes: a comma, a small fraction, eleven
    // digits, a negative value, an exponent with a comma, and one that overflows in most groups.
    void sameTexts_data()
    {
        QTest::addColumn<QString>("value");
        for (const char *value : { "2,5", "0.000123", "98765432109", "-7", "6,02e23", "1e305" })
            QTest::addRow("%s", value) << QString::fromLatin1(value);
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
                    Run run = runCli({ "--tsv", "--", value, name });
                    // A field name that other units carry as a word is answered with a note
                    // naming them first ("stopa"); the rest is the same.
                    const QString note
                        = QStringLiteral("miarowid-cli: „") + name + QStringLiteral("” to ");
                    if (run.err.startsWith(note))
                        run.err = run.err.section(QLatin1Char('\n'), 1);
                    if (run.status == 1) {
                        ++faults;
                        QTRY_COMPARE(watcher.seen().size(), 1);
                        QCOMPARE(QStringLiteral("miarowid-cli: ") + watcher.seen()[0].text
                                + QLatin1Char('\n'),
                            run.err);
                        for (const UnitRow &other : group->rows) {
                            const QString o = toQString(other.field);
                            if (o != name)
                                QCOMPARE(uitest::field(form, o)->text(), before.value(o));
                        }
                        continue;
                    }
                    QCOMPARE(run.status, 0);
                    QCOMPARE(run.err, QString());
                    QCOMPARE(watcher.seen().size(), 0);
                    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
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
    miarowid::ui::Windows m_windows;
};

QTEST_MAIN(TestCliWindow)
#include "tst_cli_window.moc"
