// The main window as a user meets it: its frame, the length page converting as one types and
// presses Enter, the error display, the independence of the groups, the hints and the menu.
#include "table_support.h"
#include "ui_support.h"

#include "oprog.h"
#include "page_control.h"
#include "pomoc.h"
#include "tables.h"

#include <QAccessible>
#include <QClipboard>
#include <QFontInfo>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QSet>
#include <QStyle>
#include <QStyleOptionFrame>

using miarowid::ui::PageControl;
using miarowid::ui::UnitField;

using uitest::field;
using uitest::typeInto;

namespace {

using miarowid::testing::toQString;

// Searches the whole widget tree, so fields on pages not currently shown are included.
QList<UnitField *> allFields(const TForm1 &form)
{
    return form.findChildren<UnitField *>();
}

// The field Alt with an arrow moves to from `from`, worked out from the fields' places alone:
// Up and Down the nearest below or above that shares the column; Left and Right the one beside
// it sharing most of the row, the nearest of those, or with none in the row the nearest (in
// height first) wholly past the edge; null at an edge.
UnitField *expectedNeighbour(const QList<UnitField *> &fields, const UnitField *from, Qt::Key arrow)
{
    const QRect a = from->geometry();
    const bool upDown = arrow == Qt::Key_Up || arrow == Qt::Key_Down;
    const bool back = arrow == Qt::Key_Up || arrow == Qt::Key_Left;
    UnitField *best = nullptr;
    QPair<int, int> bestKey; // (distance, -shared) for Up/Down, (-shared, distance) else
    UnitField *fallback = nullptr;
    QPair<int, int> fallbackKey; // (gap in height, distance)
    for (UnitField *f : fields) {
        const QRect b = f->geometry();
        const int dx = b.center().x() - a.center().x();
        const int dy = b.center().y() - a.center().y();
        const int distance = upDown ? (back ? -dy : dy) : (back ? -dx : dx);
        const int shared = upDown
            ? std::min(a.right(), b.right()) - std::max(a.left(), b.left()) + 1
            : std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) + 1;
        if (f == from || distance <= 0)
            continue;
        if (shared > 0) {
            const QPair<int, int> key
                = upDown ? qMakePair(distance, -shared) : qMakePair(-shared, distance);
            if (!best || key < bestKey) {
                best = f;
                bestKey = key;
            }
            continue;
        }
        // Left and right, with nothing beside in the row: the nearest, in height first,
        // of the fields wholly past the edge.
        const bool wholly = back ? b.right() < a.left() : b.left() > a.right();
        if (upDown || !wholly)
            continue;
        const int gap = std::max({ 0, b.top() - a.bottom(), a.top() - b.bottom() });
        if (!fallback || qMakePair(gap, distance) < fallbackKey) {
            fallback = f;
            fallbackKey = qMakePair(gap, distance);
        }
    }
    return best ? best : fallback;
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_windows = uitest::startUp(); }
    void cleanup() { m_windows = {}; }

    // A fixed client area under the menu, filled by the cyan panel, with the pages lying over it,
    // centred across it, 21 pixels below its top and 19 above its bottom.
    void frame()
    {
        TForm1 &form = *m_windows.form1;
        QCOMPARE(form.objectName(), QStringLiteral("Form1"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Miarowid"));
        QWidget *client = form.centralWidget();
        QCOMPARE(client->size(), QSize(569, 369));
        const QSize shown = form.size();
        form.resize(900, 700);
        QCOMPARE(form.size(), shown);
        QCOMPARE(client->size(), QSize(569, 369));
        QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(form.windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(form.windowFlags() & Qt::WindowSystemMenuHint);
        QVERIFY(!form.windowIcon().isNull());
        QVERIFY(form.windowIcon().availableSizes().contains(QSize(32, 32)));

        // The window font is "MS Sans Serif" at 11 pixels, or one of its free stand-ins; Windows
        // asks for it at 8 points, the same size at 96 dots per inch, and maps it to Microsoft
        // Sans Serif.
#ifdef Q_OS_WIN
        QCOMPARE(form.font().pointSize(), 8);
#else
        QCOMPARE(form.font().pixelSize(), 11);
#endif
        const QStringList standIns = { "MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans",
            "Arial", "DejaVu Sans" };
        QVERIFY2(standIns.contains(QFontInfo(form.font()).family()),
            qPrintable(QFontInfo(form.font()).family()));

        auto *panel = form.findChild<QFrame *>("Panel1");
        auto *pages = form.findChild<PageControl *>("PageControl2");
        QVERIFY(panel && pages);
        QCOMPARE(panel->geometry(), client->rect());
        QVERIFY(!panel->isEnabled());
        QCOMPARE(panel->frameShadow(), QFrame::Sunken);
        QVERIFY(uitest::paintedAt(&form, client->mapTo(&form, QPoint(8, 8)), QColor(0, 255, 255)));
        QVERIFY(
            uitest::paintedAt(&form, client->mapTo(&form, QPoint(284, 362)), QColor(0, 255, 255)));

        const QRect area = pages->geometry();
        QCOMPARE(pages->parentWidget(), client);
        QCOMPARE(area.left(), client->width() - 1 - area.right());
        QCOMPARE(area.left(), 19);
        QCOMPARE(area.top(), 21);
        QCOMPARE(client->height() - 1 - area.bottom(), 19);
        QWidget *atCentre = client->childAt(area.center());
        QVERIFY2(atCentre && (atCentre == pages || pages->isAncestorOf(atCentre)),
            "the panel lies over the pages");
    }

    void opensCentred()
    {
        const TForm1 &form = *m_windows.form1;
        // The available geometry leaves out space the desktop reserves, such as a task bar, and
        // the frame geometry includes the title bar, so it is the whole window that must be
        // centred.
        const QPoint screenCentre = form.screen()->availableGeometry().center();
        const QPoint windowCentre = form.frameGeometry().center();
        // The offsets of both axes are added: being off by 1 and 1 passes, by 2 and 1 does not.
        QVERIFY2((screenCentre - windowCentre).manhattanLength() <= 2,
            qPrintable(
                QStringLiteral("window centre %1,%2").arg(windowCentre.x()).arg(windowCentre.y())));
    }

    void startsEmpty()
    {
        const TForm1 &form = *m_windows.form1;
        QCOMPARE(form.pageControl()->currentPage()->objectName(), QStringLiteral("TabSheet1"));
        for (const UnitField *f : allFields(form))
            QVERIFY2(f->text().isEmpty(), qPrintable(f->objectName()));
        // Empty fields must go with base values of zero, so that neither the display nor the
        // stored state starts with a leftover quantity.
        for (std::size_t g = 0; g < miarowid::tables::groups().size(); ++g)
            QCOMPARE(form.baseValue(g), 0.0);
    }

    void lengthPageConverts_data()
    {
        // Keys and modifiers travel through the data table as plain integers and are cast back to
        // their Qt types where the key is pressed.
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<int>("enterKey");
        QTest::addColumn<int>("modifiers");
        QTest::addRow("typed, Return") << false << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::addRow("typed, keypad Enter")
            << false << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::addRow("pasted, Return") << true << int(Qt::Key_Return) << int(Qt::NoModifier);
    }
    void lengthPageConverts()
    {
        QFETCH(bool, pasted);
        QFETCH(int, enterKey);
        QFETCH(int, modifiers);
        TForm1 &form = *m_windows.form1;
        UnitField *km = field(form, "kilometr");
        QVERIFY(km);
        if (pasted) {
            // The click gives the field the focus, as a user would before pasting. The paste
            // itself goes through the clipboard and Ctrl+V, not setText(), so it takes the field's
            // own input path.
            QTest::mouseClick(km, Qt::LeftButton, {}, km->rect().center());
            QApplication::clipboard()->setText(QStringLiteral("2,5"));
            QTest::keyClick(km, Qt::Key_V, Qt::ControlModifier);
        } else {
            typeInto(km, QStringLiteral("2,5"));
        }
        // Checked before Enter is pressed: the comma has to become a point while the text is being
        // entered, not as a result of the conversion.
        QCOMPARE(km->text(), QStringLiteral("2.5"));

        // Created before the key press so that a message window raised by the commit would be
        // recorded. A valid number must raise none.
        uitest::ModalWatcher watcher;
        QTest::keyClick(km, Qt::Key(enterKey), Qt::KeyboardModifiers(modifiers));
        QVERIFY(watcher.seen().isEmpty());
        // The stored value is checked apart from the displayed texts: 2.5 in the kilometre field
        // is 2500 in the base unit. A mistake in formatting alone would show up in the loop below,
        // not here.
        QCOMPARE(form.baseValue("FLength"), 2500.0);
        for (const QString &entry : miarowid::testing::kTwoAndAHalfKilometres) {
            const auto [name, text] = miarowid::testing::parseFieldText(entry);
            const UnitField *f = field(form, name);
            QVERIFY2(f, qPrintable(name));
            QCOMPARE(f->text(), text);
        }
    }

    // Every worked example, typed into its field on its page and entered.
    void pagesShowTheWorkedExamples_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("expected"); // "field=text"
        for (const miarowid::testing::WorkedExample &e : miarowid::testing::workedExamples())
            QTest::newRow(qPrintable(e.name)) << e.field << e.typed << e.expected;
    }
    void pagesShowTheWorkedExamples()
    {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(QStringList, expected);
        TForm1 &form = *m_windows.form1;
        // The field may be on a page that is not current, so it is brought into view first; the
        // visibility check confirms that the typing below happens where a user could do it.
        UnitField *typedInto = uitest::showField(form, name);
        QVERIFY(typedInto);
        QVERIFY(typedInto->isVisible());
        // A string view does not own its bytes. The named array keeps them alive during the lookup
        // and lets pointer and length come from the same buffer.
        const QByteArray utf8 = name.toUtf8();
        const auto at = miarowid::tables::findRow(std::string_view(utf8.constData(), utf8.size()));
        QVERIFY(at);

        typeInto(typedInto, typed);
        QTest::keyClick(typedInto, Qt::Key_Return);
        // The group of the typed field is needed to turn the example's list into pairs of field
        // and text, so the expectations are tied to the quantity being converted.
        for (const miarowid::testing::ExpectedText &e :
            miarowid::testing::expandExpected(*at->quantity, expected)) {
            const UnitField *f = field(form, e.field);
            QVERIFY2(f, qPrintable(e.field));
            // The field name is put on both sides so that a failed comparison shows which field
            // was wrong as well as the two texts.
            QCOMPARE(e.field + "=" + f->text(), e.field + "=" + e.text);
        }
    }

    // A commit in any group leaves every field of every other group as it was, on this page and
    // on the others, and switching pages keeps every text.
    void groupsAreIndependent_data()
    {
        QTest::addColumn<int>("group");
        const auto groups = miarowid::tables::groups();
        for (std::size_t g = 0; g < groups.size(); ++g)
            QTest::addRow("%s", groups[g]->baseName.data()) << int(g);
    }
    void groupsAreIndependent()
    {
        QFETCH(int, group);
        TForm1 &form = *m_windows.form1;
        const miarowid::QuantityGroup &committed = *miarowid::tables::groups()[std::size_t(group)];
        // Names of the fields the commit is expected to rewrite; any field outside this set must
        // keep its marker.
        QSet<QString> own;
        for (const miarowid::UnitRow &row : committed.rows)
            own.insert(toQString(row.field));
        // The marker is not a text a conversion would produce, so a field still showing it was not
        // written to. The group's own fields get it too, which lets the final loop prove that each
        // of them was updated.
        for (UnitField *f : allFields(form))
            f->setText(QStringLiteral("7 marked"));

        UnitField *first = uitest::showField(form, toQString(committed.rows[0].field));
        QVERIFY(first);
        typeInto(first, QStringLiteral("1"));
        QTest::keyClick(first, Qt::Key_Return);
        // Each page is shown once after the commit, so a field cleared or refilled by a page
        // change would be caught by the comparison below.
        PageControl *pages = form.pageControl();
        for (int i = 0; i < pages->count(); ++i)
            pages->setCurrentIndex(i);

        for (const UnitField *f : allFields(form)) {
            if (own.contains(f->objectName()))
                QVERIFY2(f->text() != QLatin1String("7 marked"), qPrintable(f->objectName()));
            else
                QCOMPARE(f->text(), QStringLiteral("7 marked"));
        }
    }

    // A value wider than its field shows its start ("4.345061648e+290", not "345061648e+290"):
    // the first character is drawn inside the field, as it is painted. The field committed keeps
    // its caret after the text, where the typing left off.
    void rewrittenFieldsShowTheirStart_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("typed");
        const auto groups = miarowid::tables::groups();
        // Both inputs carry nine significant digits, one far below 1 and one with a three-digit
        // exponent, so that the converted texts tend to be wider than the fields.
        for (std::size_t g = 0; g < groups.size(); ++g) {
            for (const char *typed : { "0.000123456789", "1.23456789e+200" })
                QTest::addRow("%s, %s", groups[g]->baseName.data(), typed)
                    << int(g) << QString::fromLatin1(typed);
        }
    }
    void rewrittenFieldsShowTheirStart()
    {
        QFETCH(int, group);
        QFETCH(QString, typed);
        TForm1 &form = *m_windows.form1;
        const miarowid::QuantityGroup &committed = *miarowid::tables::groups()[std::size_t(group)];
        UnitField *first = uitest::showField(form, toQString(committed.rows[0].field));
        QVERIFY(first);
        typeInto(first, typed);
        // Even the large value must convert without a message window, otherwise the texts examined
        // below would not be the result of a normal commit.
        uitest::ModalWatcher watcher;
        QTest::keyClick(first, Qt::Key_Return);
        QVERIFY(watcher.seen().isEmpty());

        for (const miarowid::UnitRow &row : committed.rows) {
            UnitField *f = field(form, toQString(row.field));
            QVERIFY(f);
            f->grab(); // a line edit scrolls its text when it paints
            const QFontMetrics metrics(f->font());
            const QString text = f->text();
            // Works back from the caret to where the first character is drawn. With the caret at x
            // 33 and 30 pixels of text before it, the text starts at 3; once the field has
            // scrolled to show its end, the result falls left of the contents and may be negative.
            const int firstX = f->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x()
                - metrics.horizontalAdvance(text.left(f->cursorPosition()));
            QStyleOptionFrame option;
            // The style is asked for the rectangle inside the frame, since text hidden under the
            // border would not count as visible.
            option.initFrom(f);
            const QRect contents
                = f->style()->subElementRect(QStyle::SE_LineEditContents, &option, f);
            // The committed field is exempt from the check on its start: its caret stays at the
            // end, so a long text may rightly be scrolled there.
            if (f == first) {
                QCOMPARE(f->cursorPosition(), int(text.size()));
                continue;
            }
            QVERIFY2(firstX >= contents.left() && firstX < contents.right(),
                qPrintable(QStringLiteral("%1: \"%2\" starts at x %3, the field shows %4 to %5")
                               .arg(f->objectName(), text)
                               .arg(firstX)
                               .arg(contents.left())
                               .arg(contents.right())));
        }
    }

    // Alt with an arrow, from every field of every page: Up and Down go to the nearest field
    // below or above that shares the column, Left and Right to the one beside it sharing most of
    // the row, the nearest of those, or with none in the row to the nearest (in height first)
    // wholly past the edge; at an edge the focus stays. Every field of the page is reached from
    // its first one.
    void altArrowsWalkEveryPage_data()
    {
        QTest::addColumn<int>("page");
        const auto pages = miarowid::tables::pages();
        for (std::size_t p = 0; p < pages.size(); ++p)
            QTest::addRow("%s", qPrintable(miarowid::testing::tabName(pages[p]))) << int(p);
    }
    void altArrowsWalkEveryPage()
    {
        QFETCH(int, page);
        TForm1 &form = *m_windows.form1;
        PageControl *pages = form.pageControl();
        pages->setCurrentIndex(page);
        const QList<UnitField *> fields
            = pages->page(page)->findChildren<UnitField *>(Qt::FindDirectChildrenOnly);
        QVERIFY(!fields.isEmpty());

        auto *first = qobject_cast<UnitField *>(pages->firstField());
        QVERIFY(first);
        QSet<UnitField *> reached { first };
        QList<UnitField *> toVisit(reached.begin(), reached.end());
        for (UnitField *from : fields) {
            for (const Qt::Key arrow : { Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right }) {
                QTest::mouseClick(from, Qt::LeftButton, {}, from->rect().center());
                QVERIFY(from->hasFocus());
                QTest::keyClick(from, arrow, Qt::AltModifier);
                UnitField *want = expectedNeighbour(fields, from, arrow);
                UnitField *got = qobject_cast<UnitField *>(QApplication::focusWidget());
                QVERIFY2(got == (want ? want : from),
                    qPrintable(QStringLiteral("%1, %2: %3, expected %4")
                                   .arg(from->objectName())
                                   .arg(QKeySequence(arrow).toString())
                                   .arg(got ? got->objectName() : QStringLiteral("no field"))
                                   .arg(want ? want->objectName() : from->objectName())));
                if (want)
                    QCOMPARE(got->selectedText(), got->text());
            }
        }
        while (!toVisit.isEmpty()) {
            const UnitField *from = toVisit.takeLast();
            for (const Qt::Key arrow : { Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right })
                if (UnitField *next = from->neighbour(arrow); next && !reached.contains(next)) {
                    reached.insert(next);
                    toVisit.append(next);
                }
        }
        QStringList missed;
        for (UnitField *f : fields)
            if (!reached.contains(f))
                missed << f->objectName();
        QVERIFY2(missed.isEmpty(), qPrintable(missed.join(QLatin1String(", "))));
    }

    // The volume page's last row holds three narrow fields under two columns: moves near them, as
    // a user reading the page expects them.
    void altArrowsOnTheVolumePage_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("arrow");
        QTest::addColumn<QString>("to"); // empty: the focus stays
        const struct
        {
            const char *from;
            Qt::Key arrow;
            const char *to;
        } moves[] = {
            { "cal3", Qt::Key_Left, "stopa3" },
            { "cal3", Qt::Key_Right, "tonarej" },
            { "tonarej", Qt::Key_Right, "" },
            { "milimetr3", Qt::Key_Right, "" },
            { "impbuszel", Qt::Key_Left, "USfloz" },
            { "impbuszel", Qt::Key_Down, "korzec" },
            { "USbuszel", Qt::Key_Down, "kwarta" },
            { "korzec", Qt::Key_Left, "drygallon" },
            { "korzec", Qt::Key_Right, "garnce" },
            { "korzec", Qt::Key_Up, "impbuszel" },
            { "garnce", Qt::Key_Right, "kwarta" },
            { "garnce", Qt::Key_Left, "korzec" },
            { "kwarta", Qt::Key_Left, "garnce" },
            { "kwarta", Qt::Key_Right, "" },
            { "kwarta", Qt::Key_Up, "USbuszel" },
            { "kwarta", Qt::Key_Down, "" },
            { "drygallon", Qt::Key_Right, "korzec" },
        };
        for (const auto &m : moves)
            QTest::addRow("%s %s", m.from, qPrintable(QKeySequence(m.arrow).toString()))
                << QString::fromLatin1(m.from) << int(m.arrow) << QString::fromLatin1(m.to);
    }
    void altArrowsOnTheVolumePage()
    {
        QFETCH(QString, from);
        QFETCH(int, arrow);
        QFETCH(QString, to);
        TForm1 &form = *m_windows.form1;
        UnitField *start = uitest::showField(form, from);
        QVERIFY(start);
        QTest::mouseClick(start, Qt::LeftButton, {}, start->rect().center());
        QTest::keyClick(start, Qt::Key(arrow), Qt::AltModifier);
        // An empty target in the table stands for a move that must do nothing, so the starting
        // field is expected to keep the focus.
        QCOMPARE(QApplication::focusWidget()->objectName(), to.isEmpty() ? from : to);
    }

    void tabNeverEntersAUnitField()
    {
        TForm1 &form = *m_windows.form1;
        for (int i = 0; i < 30; ++i) {
            // Nothing may have the focus at first, in which case the key goes to the form. Backtab
            // and Tab alternate, so both directions are tried.
            QWidget *at = QApplication::focusWidget() ? QApplication::focusWidget() : &form;
            QTest::keyClick(at, i % 2 ? Qt::Key_Tab : Qt::Key_Backtab,
                i % 2 ? Qt::NoModifier : Qt::ShiftModifier);
            QVERIFY(!qobject_cast<UnitField *>(QApplication::focusWidget()));
        }

        // From a field the user clicked into, Tab never reaches another one.
        UnitField *km = field(form, "kilometr");
        QTest::mouseClick(km, Qt::LeftButton, {}, km->rect().center());
        QCOMPARE(QApplication::focusWidget(), km);
        // The clicked field may keep the focus or lose it to something other than a unit field;
        // landing on a different unit field is what fails.
        for (int i = 0; i < 30; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            auto *now = qobject_cast<UnitField *>(QApplication::focusWidget());
            QVERIFY(!now || now == km);
        }
    }

    void hints()
    {
        const TForm1 &form = *m_windows.form1;
        auto *mach = form.findChild<QLabel *>("Label106");
        QVERIFY(mach);
        QCOMPARE(mach->text(), QStringLiteral("Liczba Macha [Ma] :"));
        QCOMPARE(mach->toolTip(),
            QStringLiteral("określa ile razy dana prędkość\n"
                           "jest większa od szybkości dźwięku\n"
                           "(prędkość dźwięku w powietrzu = ok. 330 m/s)"));
        auto *metr = form.findChild<QLabel *>("label_metr");
        QVERIFY(metr);
        // The counterpart to the labels with hints: a caption without one must have an empty
        // tooltip, so a hint given to the wrong label is noticed.
        QVERIFY(metr->toolTip().isEmpty());
        auto *tonarej = form.findChild<QLabel *>("label_tonarej");
        QVERIFY(tonarej);
        QCOMPARE(tonarej->toolTip(), QStringLiteral("(Register Ton)"));
    }

    void menu()
    {
        const TForm1 &form = *m_windows.form1;
        auto *bar = form.findChild<QMenuBar *>("MainMenu1");
        QVERIFY(bar);
        QCOMPARE(form.menuBar(), bar);
        QStringList names, captions;
        // Names and captions are collected in menu order, so the comparisons below check the order
        // of the items too. None may have a submenu: each acts directly when chosen.
        for (const QAction *item : bar->actions()) {
            names << item->objectName();
            captions << item->text();
            QVERIFY(!item->menu());
        }
        QCOMPARE(names, QStringList({ "Zamknij1", "Pomoc1", "Oprogramie1", "Szukaj1" }));
        QCOMPARE(
            captions, QStringList({ "&Zamknij", "&Pomoc", "&O programie", "&Szukaj (Ctrl+F)" }));
    }

    void menuOpensItsWindow_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("accessKey");
        QTest::addColumn<QString>("window");
        // An access key of 0 means the item is clicked; any other value is pressed together with
        // Alt.
        QTest::addRow("Pomoc, clicked") << "Pomoc1" << 0 << "FormPomoc";
        QTest::addRow("Pomoc, Alt+P") << "Pomoc1" << int(Qt::Key_P) << "FormPomoc";
        QTest::addRow("O programie, clicked") << "Oprogramie1" << 0 << "OForm";
        QTest::addRow("O programie, Alt+O") << "Oprogramie1" << int(Qt::Key_O) << "OForm";
    }
    void menuOpensItsWindow()
    {
        QFETCH(QString, item);
        QFETCH(int, accessKey);
        QFETCH(QString, window);
        TForm1 &form = *m_windows.form1;
        auto *bar = form.findChild<QMenuBar *>("MainMenu1");
        auto *action = form.findChild<QAction *>(item);
        QVERIFY(bar && action);

        // While the window is open, no menu item reports itself focused.
        QStringList focusedItems;
        // The callback runs while the window is open, the one moment when the focus state of the
        // menu can be observed. It has to close the window as well, since a modal dialog holds up
        // the test until it ends.
        uitest::ModalWatcher watcher([&](QWidget *modal) {
            QAccessibleInterface *menu = QAccessible::queryAccessibleInterface(bar);
            for (int i = 0; menu && i < menu->childCount(); ++i)
                if (menu->child(i)->state().focused)
                    focusedItems << menu->child(i)->text(QAccessible::Name);
            static_cast<QDialog *>(modal)->reject();
        });
        if (accessKey) {
            QTest::keyClick(&form, Qt::Key(accessKey), Qt::AltModifier);
        } else {
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(action).center());
        }
        // Retries while events are processed, because the window may open only after the key press
        // or click has returned.
        QTRY_COMPARE(watcher.seen().size(), 1);
        QCOMPARE(watcher.seen().first().objectName, window);
        QVERIFY(!watcher.seen().first().leftOpen);
        QCOMPARE(focusedItems, QStringList());

        // Closing only hides the window: it opens again, the same window.
        action->trigger();
        // The same watcher goes on counting, so the second opening brings the total to 2, and its
        // callback closes that window too.
        QTRY_COMPARE(watcher.seen().size(), 2);
        QCOMPARE(watcher.seen().last().objectName, window);
        QVERIFY(form.findChild<QDialog *>(window));
    }

    void closeEndsTheProgram_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::addRow("clicked") << false;
        QTest::addRow("Alt+Z") << true;
    }
    void closeEndsTheProgram()
    {
        QFETCH(bool, byKey);
        TForm1 &form = *m_windows.form1;
        auto *close = form.findChild<QAction *>("Zamknij1");
        QVERIFY(close);
        // A timer of zero length fires once the event loop below is running. Closing the window
        // before exec() would be too early, as there would be no loop to end.
        QTimer::singleShot(0, &form, [&] {
            if (byKey)
                QTest::keyClick(&form, Qt::Key_Z, Qt::AltModifier);
            else
                close->trigger();
        });
        // If the close item fails to end the loop, this timer ends it after five seconds with code
        // 1, so the comparison with 0 fails instead of the test hanging.
        QTimer failsafe;
        failsafe.setSingleShot(true);
        connect(&failsafe, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        failsafe.start(5000);
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!form.isVisible());
    }

private:
    // Replaced by init() before each test; references to the form taken inside a test are good
    // until cleanup() resets this member.
    miarowid::ui::Windows m_windows;
};

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
