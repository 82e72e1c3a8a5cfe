// The unit field's key protocol on a bare field: a comma becomes a point whichever way it enters,
// Return and keypad Enter commit and do nothing else, every other key is the line edit's own.
#include "unit_field.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

namespace {

// The field's parent: sees every key the field passes on.
class KeyRecorder : public QWidget
{
public:
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent *event) override { keys.append(event->key()); }
};

} // namespace

class TestUnitField : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_parent = new KeyRecorder;
        m_field = new UnitField(m_parent);
        m_field->setGeometry(0, 0, 121, 21);
        m_parent->show();
        m_field->setFocus();
    }
    void cleanup() { delete m_parent; }

    void typedCommaBecomesPoint_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addRow("decimal comma") << "2,5"
                                       << "2.5";
        QTest::addRow("leading comma") << ",5"
                                       << ".5";
        QTest::addRow("every comma") << "1,2,3"
                                     << "1.2.3";
        QTest::addRow("point stays") << "2.5"
                                     << "2.5";
        QTest::addRow("letters pass") << "abc 7"
                                      << "abc 7";
        QTest::addRow("exponent and sign") << "-1e3"
                                           << "-1e3";
    }
    void typedCommaBecomesPoint()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QTest::keyClicks(m_field, typed);
        QCOMPARE(m_field->text(), shown);
        QCOMPARE(m_field->cursorPosition(), shown.size());
    }

    void commaInTheMiddleKeepsTheCursor()
    {
        QTest::keyClicks(m_field, "25");
        QTest::keyClick(m_field, Qt::Key_Left);
        QTest::keyClick(m_field, Qt::Key_Comma, Qt::NoModifier);
        QCOMPARE(m_field->text(), QStringLiteral("2.5"));
        QCOMPARE(m_field->cursorPosition(), 2);
    }

    void enterCommitsAndDoesNothingElse_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::addRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }
    void enterCommitsAndDoesNothingElse()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QSignalSpy commits(m_field, &UnitField::commitRequested);
        QTest::keyClicks(m_field, "12");
        QTest::keyClick(m_field, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(commits.count(), 1);
        QCOMPARE(m_field->text(), QStringLiteral("12"));
        QVERIFY2(m_parent->keys.isEmpty(), "the Enter key went on to the parent");
    }

    void otherKeysBehaveAsInALineEdit()
    {
        QSignalSpy commits(m_field, &UnitField::commitRequested);
        QTest::keyClicks(m_field, "123");
        QTest::keyClick(m_field, Qt::Key_Backspace);
        QTest::keyClick(m_field, Qt::Key_Home);
        QTest::keyClick(m_field, Qt::Key_Delete);
        QCOMPARE(m_field->text(), QStringLiteral("2"));
        QTest::keyClick(m_field, Qt::Key_Escape);
        QCOMPARE(m_parent->keys, QList<int> { Qt::Key_Escape });
        QCOMPARE(commits.count(), 0);
    }

    void commaFromElsewhereBecomesPoint_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addRow("pasted") << "paste";
        QTest::addRow("dropped") << "drop";
        QTest::addRow("inserted") << "insert";
    }
    void commaFromElsewhereBecomesPoint()
    {
        QFETCH(QString, how);
        const QString incoming = QStringLiteral("2,5");
        if (how == QLatin1String("paste")) {
            QApplication::clipboard()->setText(incoming);
            m_field->paste();
        } else if (how == QLatin1String("drop")) {
            QMimeData data;
            data.setText(incoming);
            QDragEnterEvent enter(
                QPoint(5, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(m_field, &enter);
            QDropEvent drop(QPointF(5, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(m_field, &drop);
            QVERIFY(drop.isAccepted());
        } else {
            m_field->insert(incoming);
        }
        QCOMPARE(m_field->text(), QStringLiteral("2.5"));
    }

    void enteredOnlyByAClick()
    {
        QCOMPARE(m_field->focusPolicy(), Qt::ClickFocus);
        QVERIFY(m_field->text().isEmpty());
    }

private:
    KeyRecorder *m_parent = nullptr;
    UnitField *m_field = nullptr;
};

QTEST_MAIN(TestUnitField)
#include "tst_unit_field.moc"
