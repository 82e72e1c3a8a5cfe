// The unit field's key protocol on a bare field: a comma becomes a point whichever way it enters,
// Return and keypad Enter commit and do nothing else, Up and Down stay in the field, Alt with an
// arrow moves to the neighbouring field, every other key is the line edit's own. And the field as
// a screen reader asks about it: one attribute run over its text, and an answer to every query.
#include "accessible_factory.h"
#include "unit_field.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

using miarowid::ui::UnitField;

namespace {

// The field's parent: sees every key the field passes on, but for the modifiers pressed alone.
class KeyRecorder : public QWidget
{
public:
    // Codes in the order they arrive. An empty list therefore means the field kept every key the
    // test sent, modifiers aside.
    QList<int> keys;

protected:
    // Qt hands a key event on to the parent when the focused widget ignores it, so only keys the
    // field left alone reach this method.
    void keyPressEvent(QKeyEvent *event) override
    {
        const int key = event->key();
        // QTest sends a press of the modifier itself before a combination such as Ctrl+Up.
        // Recording it would make the checks for an empty list fail on a key that is not under
        // test.
        if (key != Qt::Key_Shift && key != Qt::Key_Control && key != Qt::Key_Alt
            && key != Qt::Key_Meta)
            keys.append(key);
    }
};

// Ends the run with a message, instead of letting it hang, if it lives longer than it ever should.
class Watchdog
{
public:
    // The thread starts waiting as soon as it is built and keeps only the pointer what, so the
    // text has to outlive the object. The callers pass string literals.
    explicit Watchdog(const char *what, std::chrono::seconds limit)
        : m_thread([this, what, limit] {
            std::unique_lock lock(m_mutex);
            // With a predicate, wait_for returns the predicate's last value: false means the limit
            // passed with m_done still unset. A wake without cause goes back to waiting, and a
            // flag set before the wait began ends it at once.
            if (!m_wake.wait_for(lock, limit, [this] { return m_done; }))
                qFatal("%s did not return within %lld s", what, qlonglong(limit.count()));
        })
    { }
    // Leaving the scope in time calls the watch off: set the flag, wake the thread, wait for it to
    // finish. An early return from a failed QCOMPARE passes through here too.
    ~Watchdog()
    {
        {
            // The flag changes under the mutex so that the change cannot slip in between the
            // thread's test of m_done and its going to sleep. The inner block frees the mutex
            // before join(), since the thread needs it to wake up.
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        // A std::thread destroyed while still joinable terminates the program, and the thread uses
        // the other members until it ends.
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    // Must stay the last member. Members are built in the order of declaration, and the thread
    // uses the mutex, the condition and the flag from its first moment.
    std::thread m_thread;
};

// Which of the three text queries a row asks for. It travels through the test data as an int and
// is cast back before use.
enum Where { Before, At, After };

// Lets one table of rows drive three interface methods with the same signature. The piece is
// returned, and its place comes back through start and end.
QString ask(QAccessibleTextInterface *text, Where where, int offset,
    QAccessible::TextBoundaryType boundary, int *start, int *end)
{
    switch (where) {
    case Before:
        return text->textBeforeOffset(offset, boundary, start, end);
    case At:
        return text->textAtOffset(offset, boundary, start, end);
    case After:
        return text->textAfterOffset(offset, boundary, start, end);
    }
    // Reached only by a value outside the enumeration; start and end are then left as the caller
    // set them.
    return {};
}

} // namespace

// Each test, and each row of a data-driven test, gets a new parent and a new field from init() and
// loses them in cleanup(), so no text, undo history or recorded key carries over. Functions ending
// in _data fill the table for the test of the same name.
class TestUnitField : public QObject
{
    Q_OBJECT

private slots:
    // A lone field gets its accessible interface as the program's fields do.
    void initTestCase() { miarowid::ui::installAccessibility(); }
    void init()
    {
        // Made without a parent, so it is a window of its own and can be activated. It owns the
        // field and whatever else a test puts into it.
        m_parent = new KeyRecorder;
        m_field = new UnitField(m_parent);
        m_field->setGeometry(0, 0, 121, 21);
        m_parent->show();
        m_parent->activateWindow();
        // Activation is up to the window system and may come later than the call. Without an
        // active window the field would not get the keyboard focus that the tests rely on.
        QVERIFY(QTest::qWaitFor([this] { return QApplication::activeWindow() == m_parent; }));
        m_field->setFocus();
    }
    // Deleting the parent deletes its children, the field included, so m_field must not be deleted
    // separately.
    void cleanup() { delete m_parent; }

    void typedCommaBecomesPoint_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addRow("decimal comma") << "2,5"
                                       << "2.5";
        QTest::addRow("leading comma") << ",5"
                                       << ".5";
        // The rule works on characters, not on numbers: a second comma is turned as well, even
        // though 1.2.3 is no number.
        QTest::addRow("every comma") << "1,2,3"
                                     << "1.2.3";
        QTest::addRow("point stays") << "2.5"
                                     << "2.5";
        QTest::addRow("letters pass") << "abc 7"
                                      << "abc 7";
        QTest::addRow("exponent and sign") << "-1e3"
                                           << "-1e3";
    }
    // Typed over a selected "7"; one undo takes the whole entry back, commas and all.
    void typedCommaBecomesPoint()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        m_field->setText(QStringLiteral("7"));
        // With the 7 selected, the first character typed replaces it, which makes the replacement
        // part of the entry to be undone.
        m_field->selectAll();
        QTest::keyClicks(m_field, typed);
        QCOMPARE(m_field->text(), shown);
        // After 2,5 the cursor must stand at 3, behind the last character, as if a point had been
        // typed.
        QCOMPARE(m_field->cursorPosition(), shown.size());
        // QLineEdit::setText() clears the undo history, so a field that swapped commas by setting
        // its whole text would not get back to 7 here.
        QTest::keyClick(m_field, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(m_field->text(), QStringLiteral("7"));
    }

    void commaInTheMiddleKeepsTheCursor()
    {
        QTest::keyClicks(m_field, "25");
        // Moves the cursor from 2 to 1, between the digits. The comma goes in there as a point and
        // the cursor ends at 2, just behind it, not at the end of the text.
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
        // The keypad's Enter has a key code of its own and arrives with the keypad modifier, so
        // handling Return alone would not cover it.
        QTest::addRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }
    void enterCommitsAndDoesNothingElse()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        // Set up before any typing, so the count of 1 below also shows that the digits themselves
        // asked for no commit.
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
        // 123 becomes 12 by Backspace; Home then puts the cursor in front and Delete takes the 1,
        // which leaves 2.
        QTest::keyClick(m_field, Qt::Key_Backspace);
        QTest::keyClick(m_field, Qt::Key_Home);
        QTest::keyClick(m_field, Qt::Key_Delete);
        QCOMPARE(m_field->text(), QStringLiteral("2"));
        QTest::keyClick(m_field, Qt::Key_Escape);
        // Escape stands for the keys a line edit does not use: it has to reach the parent, and it
        // must be the only one that does.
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
        // Each row takes a different way into the field, and none of them goes through a key
        // press, so a rule kept only in the key handler would fail here.
        QFETCH(QString, how);
        const QString incoming = QStringLiteral("2,5");
        if (how == QLatin1String("paste")) {
            QApplication::clipboard()->setText(incoming);
            m_field->paste();
        } else if (how == QLatin1String("drop")) {
            // Both events hold a pointer to this object. It can live on the stack because
            // sendEvent() returns only after the event has been handled.
            QMimeData data;
            data.setText(incoming);
            // A drop follows a drag that has entered the widget, so the enter event is sent first,
            // at the same point inside the field.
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

    // Tab and Backtab pass the field by, from a neighbour that takes them; a click enters it.
    void enteredOnlyByAClick()
    {
        QVERIFY(m_field->text().isEmpty());
        auto *before = new QLineEdit(m_parent);
        auto *after = new QLineEdit(m_parent);
        before->setGeometry(0, 30, 121, 21);
        after->setGeometry(0, 60, 121, 21);
        // The chain runs before, field, after. If the field accepted focus by Tab, it would be the
        // next stop in either direction.
        QWidget::setTabOrder(before, m_field);
        QWidget::setTabOrder(m_field, after);
        // A child added to a parent that is already visible stays hidden until shown, and a hidden
        // widget is passed over by Tab.
        before->show();
        after->show();
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), after);
        // Shift+Tab reaches a widget as Key_Backtab with Shift held, not as Key_Tab.
        QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), before);
        QTest::mouseClick(m_field, Qt::LeftButton, {}, m_field->rect().center());
        QCOMPARE(QApplication::focusWidget(), m_field);
    }

    void upAndDownStayInTheField_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addRow("Up") << int(Qt::Key_Up) << int(Qt::NoModifier);
        QTest::addRow("Down") << int(Qt::Key_Down) << int(Qt::NoModifier);
        QTest::addRow("keypad Down") << int(Qt::Key_Down) << int(Qt::KeypadModifier);
        QTest::addRow("Ctrl+Up") << int(Qt::Key_Up) << int(Qt::ControlModifier);
        QTest::addRow("Shift+Down") << int(Qt::Key_Down) << int(Qt::ShiftModifier);
        // The fixture holds a single field, so there is nowhere to move to and this arrow has to
        // be swallowed like the others.
        QTest::addRow("Alt+Down, no field below") << int(Qt::Key_Down) << int(Qt::AltModifier);
    }
    void upAndDownStayInTheField()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QTest::keyClicks(m_field, "160934");
        // Puts the cursor inside the text, at 5 of 6. Its place afterwards is not compared; only
        // focus, text and the parent's keys are.
        QTest::keyClick(m_field, Qt::Key_Left);
        QTest::keyClick(m_field, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(m_field->hasFocus());
        QCOMPARE(m_field->text(), QStringLiteral("160934"));
        QVERIFY2(m_parent->keys.isEmpty(), "the key went on to the parent, which turns pages");
    }

    // Alt with an arrow and no field that way: the field keeps its text, its cursor and the
    // focus, and the key goes no further (a plain line edit would leave it to its parent).
    void altArrowsWithNoNeighbourStay_data() { arrows_data(); }
    void altArrowsWithNoNeighbourStay()
    {
        QFETCH(int, key);
        QTest::keyClicks(m_field, "12 34");
        // The cursor goes from 5 to 4, between the 3 and the 4, where a step or a jump by word to
        // either side would show. Alt+Left taken as a word jump, for one, would end at 3.
        QTest::keyClick(m_field, Qt::Key_Left);
        QTest::keyClick(m_field, Qt::Key(key), Qt::AltModifier);
        QVERIFY(m_field->hasFocus());
        QCOMPARE(m_field->text(), QStringLiteral("12 34"));
        QCOMPARE(m_field->cursorPosition(), 4);
        QCOMPARE(m_parent->keys, QList<int>());
    }

    // Two columns of three fields; the right one sits a little lower, is wider and has a gap.
    void altArrowsMoveToTheNeighbour_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("arrow");
        QTest::addColumn<int>("modifiers");
        // Alt is the default because nearly all rows use it alone. The name goes through "%s"
        // since addRow() reads its first argument as a printf format.
        const auto row = [](const char *name, const char *from, const char *to, Qt::Key arrow,
                             Qt::KeyboardModifiers modifiers = Qt::AltModifier) {
            QTest::addRow("%s", name) << QString::fromLatin1(from) << QString::fromLatin1(to)
                                      << int(arrow) << int(modifiers);
        };
        row("down the column", "a1", "a2", Qt::Key_Down);
        row("up the column", "a3", "a2", Qt::Key_Up);
        // Column b has no field beside a2, so the move has to skip the empty place. The two fields
        // also differ by 4 pixels at the left edge, 136 against 140, and still count as one
        // column.
        row("across the gap", "b1", "b3", Qt::Key_Down);
        row("right, same height", "a1", "b1", Qt::Key_Right);
        // From a2 at y 56, b1 at y 20 is 36 pixels away and b3 at y 99 is 43, so b1 wins although
        // it lies higher up.
        row("right, closest height", "a2", "b1", Qt::Key_Right);
        // From b3 at y 99, a3 is 3 pixels away and a2 is 43.
        row("left, closest height", "b3", "a3", Qt::Key_Left);
        row("top stays", "a1", "a1", Qt::Key_Up);
        row("last column stays", "b1", "b1", Qt::Key_Right);
        // The keypad's arrows with Num Lock off come with the keypad's modifier beside Alt.
        row("keypad arrow, up the column", "a3", "a2", Qt::Key_Up,
            Qt::AltModifier | Qt::KeypadModifier);
    }
    void altArrowsMoveToTheNeighbour()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, arrow);
        QFETCH(int, modifiers);
        struct Place
        {
            const char *name;
            QRect rect;
        };
        // Column a ends 7 pixels before b1 begins, and no left field has its exact height on the
        // right. A search that wanted equal coordinates would find nothing sideways.
        const Place places[] = { { "a1", { 8, 16, 121, 21 } }, { "a2", { 8, 56, 121, 21 } },
            { "a3", { 8, 96, 121, 21 } }, { "b1", { 136, 20, 150, 21 } },
            { "b3", { 140, 99, 121, 21 } } };
        // The fixture's field sits at the top left corner, above a1. Left visible, it would be a
        // possible neighbour in the row where the top field has to stay.
        m_field->hide();
        for (const Place &p : places) {
            auto *f = new UnitField(m_parent);
            f->setObjectName(QLatin1String(p.name));
            f->setGeometry(p.rect);
            f->setText(QStringLiteral("42"));
            f->show();
        }
        auto *start = m_parent->findChild<UnitField *>(from);
        start->setFocus();
        // Starts without a selection, so a selection found after the move was made by the move.
        start->setCursorPosition(1);
        QTest::keyClick(start, Qt::Key(arrow), Qt::KeyboardModifiers(modifiers));
        auto *focused = qobject_cast<UnitField *>(QApplication::focusWidget());
        QVERIFY(focused);
        QCOMPARE(focused->objectName(), to);
        // On arrival the whole text is selected, ready to be typed over. Rows where the focus
        // stays put do not check the selection.
        if (focused != start)
            QCOMPARE(focused->selectedText(), QStringLiteral("42"));
        QCOMPARE(start->text(), QStringLiteral("42"));
        QVERIFY(m_parent->keys.isEmpty());
    }

    // The end of the text is where the cursor rests after typing; a screen reader asks there.
    void boundaryQueries_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("where");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("boundary");
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        // Start and end form a half-open range: the item covers start up to, but not including,
        // end. An item that is not there is an empty string with both at the same offset.
        const auto row = [](const char *name, const char *text, Where where, int offset,
                             QAccessible::TextBoundaryType boundary, const char *item, int start,
                             int end) {
            QTest::addRow("%s", name) << QString::fromLatin1(text) << int(where) << offset
                                      << int(boundary) << QString::fromLatin1(item) << start << end;
        };
        using A = QAccessible;
        row("first character", "160934", At, 0, A::CharBoundary, "1", 0, 1);
        // No character stands at offset 6 of a six-character text, so the answer is empty at 6, 6.
        // The word query at the same offset still gives the last word, as a later row shows.
        row("character at the end", "160934", At, 6, A::CharBoundary, "", 6, 6);
        row("character before the end", "160934", Before, 6, A::CharBoundary, "4", 5, 6);
        row("character after the last", "160934", After, 5, A::CharBoundary, "", 6, 6);
        row("word at the end", "160934", At, 6, A::WordBoundary, "160934", 0, 6);
        // An offset of -1 means the end of the text, here the same as 5.
        row("word at the end, as -1", "1e308", At, -1, A::WordBoundary, "1e308", 0, 5);
        row("sentence at the end", "1e308", At, 5, A::SentenceBoundary, "1e308", 0, 5);
        row("line at the end", "1", At, 1, A::LineBoundary, "1", 0, 1);
        row("paragraph inside", "2.5", At, 1, A::ParagraphBoundary, "2.5", 0, 3);
        // An offset beyond the text counts as its end, so 99 answers like 5 for words and for
        // characters.
        row("word past the end", "1e308", At, 99, A::WordBoundary, "1e308", 0, 5);
        row("character past the end", "1e308", At, 99, A::CharBoundary, "", 5, 5);
        // The minus at 0 is not part of the word; the point and the exponent are. The word runs
        // from 1 to 6, the space is an item of its own at 6 to 7, and x follows at 7 to 8.
        row("the number is one word", "-1.5e3 x", At, 2, A::WordBoundary, "1.5e3", 1, 6);
        row("word after the number", "-1.5e3 x", After, 2, A::WordBoundary, " ", 6, 7);
        // Offset 8 is the end, which belongs to the last word, x. The item before that is the
        // space, not the number.
        row("word before the last", "-1.5e3 x", Before, 8, A::WordBoundary, " ", 6, 7);
        // The text is a single line, so there is none before it and none after it. The empty
        // answers lie at 0 and at 3, the two ends of the text.
        row("no line before", "2.5", Before, 3, A::LineBoundary, "", 0, 0);
        row("no line after", "2.5", After, 0, A::LineBoundary, "", 3, 3);
        row("empty, word", "", At, 0, A::WordBoundary, "", 0, 0);
        row("empty, character", "", At, 0, A::CharBoundary, "", 0, 0);
    }
    void boundaryQueries()
    {
        QFETCH(QString, text);
        QFETCH(int, where);
        QFETCH(int, offset);
        QFETCH(int, boundary);
        QFETCH(QString, item);
        QFETCH(int, start);
        QFETCH(int, end);
        m_field->setText(text);
        QAccessibleTextInterface *iface = textInterface();
        QVERIFY(iface);
        // A query that loops for ever would never reach a comparison, so the limit has to be armed
        // before the call.
        const Watchdog watchdog("a boundary query", std::chrono::seconds(10));
        // No row expects -9, so an offset the query failed to write cannot pass for a right
        // answer.
        int s = -9;
        int e = -9;
        QCOMPARE(ask(iface, Where(where), offset, QAccessible::TextBoundaryType(boundary), &s, &e),
            item);
        QCOMPARE(s, start);
        QCOMPARE(e, end);
    }

    // Every kind of query at every offset, the ends and beyond included, returns, and returns a
    // piece of the text with its place.
    void everyBoundaryQueryAnswers()
    {
        // 32767 is the default maximum length of a QLineEdit, so this is the longest text a field
        // with that default can hold.
        const QString longText = QString(32767, QLatin1Char('9'));
        const QStringList texts = { "", "1", "1e308", "-1.5e3 x", "12. 34? ab", longText };
        const QAccessible::TextBoundaryType boundaries[] = { QAccessible::CharBoundary,
            QAccessible::WordBoundary, QAccessible::SentenceBoundary,
            QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary };
        // One limit covers all texts together, not each query.
        const Watchdog watchdog("the boundary queries", std::chrono::seconds(60));
        for (const QString &text : texts) {
            m_field->setText(text);
            QAccessibleTextInterface *iface = textInterface();
            QVERIFY(iface);
            const int count = int(text.size());
            QCOMPARE(iface->characterCount(), count);
            QList<int> offsets;
            // The long text is asked only at seven telling offsets; trying each one would take far
            // too many queries. A short text is asked at all offsets and three beyond either end:
            // for 1, that is -3 to 4.
            if (count > 100)
                offsets = { -2, -1, 0, count / 2, count - 1, count, count + 1 };
            else
                for (int o = -3; o <= count + 3; ++o)
                    offsets.append(o);
            for (const int offset : std::as_const(offsets)) {
                for (const auto boundary : boundaries) {
                    for (const Where where : { Before, At, After }) {
                        int s = -9;
                        int e = -9;
                        const QString item = ask(iface, where, offset, boundary, &s, &e);
                        // Names the failing combination, since the loops run inside one test and
                        // the bare condition would not tell which query broke it.
                        const QByteArray what = QStringLiteral("offset %1, boundary %2, kind %3")
                                                    .arg(offset)
                                                    .arg(int(boundary))
                                                    .arg(int(where))
                                                    .toLatin1();
                        // Also catches a query that leaves its outputs alone, because -9 is below
                        // 0. The range must be valid before it is used to cut the text below.
                        QVERIFY2(0 <= s && s <= e && e <= count, what.constData());
                        QVERIFY2(item == text.mid(s, e - s), what.constData());
                    }
                }
            }
        }
    }

    // Qt's own line edit gives an empty run at every offset, which makes a screen reader read one
    // character less than the field holds.
    void oneAttributeRunOverTheWholeText()
    {
        for (const QString &text : { QString(), QStringLiteral("1"), QStringLiteral("160934") }) {
            m_field->setText(text);
            QAccessibleTextInterface *iface = textInterface();
            QVERIFY(iface);
            // Goes one past the end on purpose. For 160934 the offsets 0 to 7 all have to answer 0
            // and 6; for the empty text, 0 and 1 both answer 0 and 0.
            for (int offset = 0; offset <= text.size() + 1; ++offset) {
                int s = -9;
                int e = -9;
                iface->attributes(offset, &s, &e);
                QCOMPARE(s, 0);
                QCOMPARE(e, int(text.size()));
            }
        }
    }

    void readAsAnEditableText()
    {
        m_field->setAccessibleName(QStringLiteral("metr [m]"));
        m_field->setText(QStringLiteral("2.5"));
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(m_field);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::EditableText);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("metr [m]"));
        QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("2.5"));
        QVERIFY(iface->state().editable);
        // Holds because init() gave the field the focus; nothing in this test moves it.
        QVERIFY(iface->state().focused);
        QAccessibleTextInterface *text = iface->textInterface();
        QCOMPARE(text->text(0, 3), QStringLiteral("2.5"));
        QCOMPARE(text->text(1, 99), QStringLiteral(".5"));

        // Characters lie side by side, left to right, inside the field.
        const QRect first = text->characterRect(0);
        const QRect second = text->characterRect(1);
        // characterRect() answers in screen coordinates, so the field's own rectangle is mapped to
        // the screen before the two are compared.
        QVERIFY(QRect(m_field->mapToGlobal(QPoint(0, 0)), m_field->size()).contains(first));
        // QRect::right() is the last pixel inside the rectangle, not the first one after it, so
        // neighbouring characters may share one pixel column here.
        QVERIFY(second.left() >= first.right());
        // The text has characters at 0, 1 and 2; offset 3 is its end and has no rectangle.
        QVERIFY(text->characterRect(3).isNull());
    }

    // A piece of the text by its offsets, clamped to the text; an end before the start asks for
    // nothing (the text from the start on would be read out as if it were asked for).
    void textBetweenOffsets_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("piece");
        // The text has six characters, so 0 to 6 is all of it, and 1 to 4 cuts out the characters
        // at 1, 2 and 3.
        QTest::addRow("whole") << 0 << 6 << QStringLiteral("-1.5e3");
        QTest::addRow("inside") << 1 << 4 << QStringLiteral("1.5");
        QTest::addRow("end past the text") << 3 << 99 << QStringLiteral("5e3");
        // The start is moved up to 0 and the end stays at 2. Taking 2 minus -5 as a length would
        // give seven characters instead of two.
        QTest::addRow("start before the text") << -5 << 2 << QStringLiteral("-1");
        QTest::addRow("empty at the end") << 6 << 6 << QString();
        QTest::addRow("end before the start") << 4 << 1 << QString();
    }
    void textBetweenOffsets()
    {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, piece);
        m_field->setText(QStringLiteral("-1.5e3"));
        QAccessibleTextInterface *iface = textInterface();
        QVERIFY(iface);
        QCOMPARE(iface->text(start, end), piece);
    }

    // Edits from assistive technology obey the field's rule for commas, as typed text does.
    void editsThroughTheInterfaceTurnCommasToPoints()
    {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(m_field);
        QVERIFY(iface);
        // Replaces the whole value, a different path from the piecewise edits below, which go
        // through the editable text interface.
        iface->setText(QAccessible::Value, QStringLiteral("2,5"));
        QCOMPARE(m_field->text(), QStringLiteral("2.5"));
        QAccessibleEditableTextInterface *editable = iface->editableTextInterface();
        QVERIFY(editable);
        // Offset 3 is the end of 2.5, so this appends. The comma is turned although a point is
        // already there.
        editable->insertText(3, QStringLiteral(",75"));
        QCOMPARE(m_field->text(), QStringLiteral("2.5.75"));
        // Takes out the first four characters of 2.5.75, the second point included, and puts 1. in
        // front of the remaining 75.
        editable->replaceText(0, 4, QStringLiteral("1,"));
        QCOMPARE(m_field->text(), QStringLiteral("1.75"));
        // The end is clamped to the text, so 99 clears all four characters.
        editable->deleteText(0, 99);
        QCOMPARE(m_field->text(), QString());
    }

private:
    // Kept out of the slots, so the test runner does not see it; the
    // altArrowsWithNoNeighbourStay_data slot calls it to fill its table.
    void arrows_data()
    {
        QTest::addColumn<int>("key");
        for (const auto &[name, key] :
            { std::pair { "Alt+Up", Qt::Key_Up }, std::pair { "Alt+Down", Qt::Key_Down },
                std::pair { "Alt+Left", Qt::Key_Left }, std::pair { "Alt+Right", Qt::Key_Right } })
            QTest::addRow("%s", name) << int(key);
    }

    // Gives null when the field has no interface or the interface has no text part. Callers check
    // it first, so that a missing interface fails the test instead of ending the run.
    QAccessibleTextInterface *textInterface() const
    {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(m_field);
        return iface ? iface->textInterface() : nullptr;
    }

    // Both pointers are set by init() and dangle after cleanup(), so they are good only while a
    // test runs.
    KeyRecorder *m_parent = nullptr;
    UnitField *m_field = nullptr;
};

// Supplies a main() that creates the QApplication and runs the private slots. The class is
// declared in a source file, so its moc output has to be included after it.
QTEST_MAIN(TestUnitField)
#include "tst_unit_field.moc"
