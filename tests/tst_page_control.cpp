// The multi-line page control of the main window: every tab visible at once, the selected row
// next to the page, the mouse and keyboard ways of changing pages, and the keyboard's way into
// every field without the Tab key.
#include "table_support.h"
#include "ui_support.h"

#include "page_control.h"
#include "tables.h"

#include <QLabel>
#include <QProxyStyle>

using miarowid::ui::PageControl;
using miarowid::ui::UnitField;

namespace {

// A style whose tabs are much taller than this one's.
class TallTabs : public QProxyStyle
{
public:
    // Only the vertical space of a tab grows, by 30 pixels (a base value of 4 would become 34);
    // every other metric passes through, so a changed layout can come from nothing but tab height.
    int pixelMetric(
        PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        const int value = QProxyStyle::pixelMetric(metric, option, widget);
        return metric == PM_TabBarTabVSpace ? value + 30 : value;
    }
};

} // namespace

// QTest runs init() and cleanup() around every test function and every data row, so a selected
// page, typed text or focus left by one case never reaches the next.
class TestPageControl : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_windows = uitest::startUp();
        m_pages = m_windows.form1->findChild<PageControl *>("PageControl2");
        // A failure here makes QTest skip the test function, which is why the tests use m_pages
        // without checking it again.
        QVERIFY(m_pages);
    }
    // The control belongs to the window released here, so m_pages must not be used again until
    // init() has looked it up anew.
    void cleanup() { m_windows = {}; }

    void tenPagesInOrder()
    {
        const auto pages = miarowid::tables::pages();
        // The counts are compared first because a failed QCOMPARE returns, which keeps the index
        // into the table below in range.
        QCOMPARE(std::size_t(m_pages->count()), pages.size());
        for (int i = 0; i < m_pages->count(); ++i) {
            const miarowid::tables::Page &page = pages[std::size_t(i)];
            QCOMPARE(m_pages->page(i)->objectName(), miarowid::testing::toQString(page.name));
            QCOMPARE(m_pages->caption(i), miarowid::testing::toQString(page.caption));
        }
        QCOMPARE(m_pages->currentIndex(), 0);
        QVERIFY(m_pages->page(0)->isVisible());
    }

    // Pages are filled with the colour of the page area, so that opaque labels show no box.
    void pagesHaveThePageAreaColour()
    {
        const QColor colour = m_pages->pageColour();
        for (int i = 0; i < m_pages->count(); ++i) {
            QVERIFY(m_pages->page(i)->autoFillBackground());
            QCOMPARE(m_pages->page(i)->palette().color(QPalette::Window), colour);
        }
        // The palette only says what colour is meant; drawing the control and reading one pixel
        // back shows what is painted. The point lies 5 pixels in from the corner, away from the
        // edge.
        m_pages->setCurrentIndex(3);
        const QImage shown = m_pages->grab().toImage();
        const QPoint inside = m_pages->pageArea().bottomRight() - QPoint(5, 5);
        QCOMPARE(shown.pixelColor(inside), colour);
    }

    // Whichever page is selected: no tab is hidden or clipped, no two tabs overlap, and the
    // selected tab's row is the one next to the page.
    void everyTabVisible_data()
    {
        QTest::addColumn<int>("selected");
        // Row names count from 1 while the data counts from 0, so "1 selected" is page index 0.
        for (int i = 0; i < int(miarowid::tables::pages().size()); ++i)
            QTest::addRow("%d selected", i + 1) << i;
    }
    void everyTabVisible()
    {
        QFETCH(int, selected);
        m_pages->setCurrentIndex(selected);
        // With a single row of tabs the row checks below would hold whatever the control did.
        QVERIFY(m_pages->rowCount() > 1);
        const QRect area = m_pages->pageArea();
        for (int i = 0; i < m_pages->count(); ++i) {
            const QRect tab = m_pages->tabRect(i);
            QVERIFY(!tab.isEmpty());
            QVERIFY(m_pages->rect().contains(tab));
            // QRect::bottom() is the last line inside the rectangle, so touching is allowed: a tab
            // at y 0 with height 20 has its bottom at 19 and passes against a page area starting
            // at 20.
            QVERIFY(tab.bottom() < area.top());
            QVERIFY(m_pages->fontMetrics().horizontalAdvance(m_pages->caption(i)) < tab.width());
            // Starting at i + 1 compares each pair once, 45 pairs for ten tabs, and never a tab
            // with itself.
            for (int j = i + 1; j < m_pages->count(); ++j)
                QVERIFY(!tab.intersects(m_pages->tabRect(j)));
        }
        // Rows count from the top, so the last one borders the page. The loop after it checks the
        // same from the rectangles, without relying on tabRow().
        QCOMPARE(m_pages->tabRow(selected), m_pages->rowCount() - 1);
        for (int i = 0; i < m_pages->count(); ++i)
            QVERIFY(m_pages->tabRect(i).bottom() <= m_pages->tabRect(selected).bottom());
    }

    // Whatever the style, every page shows its lowest field and caption whole; tall tabs give way.
    void tallTabsGiveWayToThePages()
    {
        // The page height needed is the largest bottom() + 1: a field at y 200 with height 21 has
        // its bottom at 220 and needs 221 pixels.
        int lowest = 0;
        for (int i = 0; i < m_pages->count(); ++i)
            for (const QWidget *w : m_pages->page(i)->findChildren<QWidget *>())
                if (qobject_cast<const QLabel *>(w) || qobject_cast<const UnitField *>(w))
                    lowest = qMax(lowest, w->geometry().bottom() + 1);
        QVERIFY(m_pages->pageArea().height() >= lowest);

        TallTabs tall;
        // Measured before the style changes, as the base for the comparison below.
        const int before = m_pages->tabRect(0).height();
        m_pages->setStyle(&tall);
        QVERIFY(m_pages->pageArea().height() >= lowest);
        // The style asks for 30 pixels more; staying strictly under that shows the tabs gave some
        // of it back to the page.
        QVERIFY(m_pages->tabRect(0).height() < before + 30);
        for (int i = 0; i < m_pages->count(); ++i) {
            // Giving way has a floor: a tab must still be taller than a line of its text.
            QVERIFY(m_pages->tabRect(i).height() > m_pages->fontMetrics().height());
            for (int j = i + 1; j < m_pages->count(); ++j)
                QVERIFY(!m_pages->tabRect(i).intersects(m_pages->tabRect(j)));
        }
        // A widget does not own the style set on it, so the control goes back to the application's
        // style before the local one is destroyed.
        m_pages->setStyle(nullptr);
    }

    void clickSelects()
    {
        // Each index differs from the one before, starting from page 0, so every click must change
        // the page. The rectangle is asked for anew each time because the selected row moves next
        // to the page.
        for (int i : { 3, 9, 0, 6, 1 }) {
            QTest::mouseClick(m_pages, Qt::LeftButton, {}, m_pages->tabRect(i).center());
            QCOMPARE(m_pages->currentIndex(), i);
            QCOMPARE(m_pages->currentPage()->objectName(),
                miarowid::testing::toQString(miarowid::tables::pages()[std::size_t(i)].name));
            QVERIFY(m_pages->currentPage()->isVisible());
        }
    }

    void keysChangePages_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        // Keys and modifiers travel as plain ints, since QFETCH needs exactly the column's type;
        // the test casts them back.
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("to");
        const int ctrl = Qt::ControlModifier;
        const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        const int last = int(miarowid::tables::pages().size()) - 1;
        QTest::addRow("Ctrl+Tab") << 0 << int(Qt::Key_Tab) << ctrl << 1;
        QTest::addRow("Ctrl+Tab wraps") << last << int(Qt::Key_Tab) << ctrl << 0;
        // Qt reports Shift+Tab as Key_Backtab with Shift still set, so the backward rows send that
        // instead of Key_Tab.
        QTest::addRow("Ctrl+Shift+Tab") << 4 << int(Qt::Key_Backtab) << ctrlShift << 3;
        QTest::addRow("Ctrl+Shift+Tab wraps") << 0 << int(Qt::Key_Backtab) << ctrlShift << last;
        QTest::addRow("Ctrl+PgDown") << 3 << int(Qt::Key_PageDown) << ctrl << 4;
        QTest::addRow("Ctrl+PgUp") << 3 << int(Qt::Key_PageUp) << ctrl << 2;
        QTest::addRow("Ctrl+PgUp wraps") << 0 << int(Qt::Key_PageUp) << ctrl << last;
    }
    void keysChangePages()
    {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, to);
        // From a unit field the user is typing into, and from the window with nothing focused.
        m_pages->setCurrentIndex(from);
        UnitField *typing = m_pages->currentPage()->findChild<UnitField *>();
        QVERIFY(typing);
        QTest::mouseClick(typing, Qt::LeftButton, {}, typing->rect().center());
        QTest::keyClick(typing, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(m_pages->currentIndex(), to);

        // The first half has already turned the page, so the starting page is set again.
        m_pages->setCurrentIndex(from);
        if (QWidget *focus = QApplication::focusWidget())
            focus->clearFocus();
        // Sent to the window itself, the key must turn the page although neither the control nor a
        // field receives it directly.
        QTest::keyClick(m_windows.form1.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(m_pages->currentIndex(), to);
    }

    void arrowsMoveWhenTheTabsHaveTheFocus()
    {
        // Page 0 is already selected, so this click only brings the focus to the tabs.
        QTest::mouseClick(m_pages, Qt::LeftButton, {}, m_pages->tabRect(0).center());
        QVERIFY(m_pages->hasFocus());
        QTest::keyClick(m_pages, Qt::Key_Left);
        // Unlike Ctrl+Tab, the arrows stop at the first tab instead of wrapping to the last.
        QCOMPARE(m_pages->currentIndex(), 0);
        QTest::keyClick(m_pages, Qt::Key_Right);
        QTest::keyClick(m_pages, Qt::Key_Right);
        QCOMPARE(m_pages->currentIndex(), 2);
        QTest::keyClick(m_pages, Qt::Key_Left);
        QCOMPARE(m_pages->currentIndex(), 1);
    }

    void downOrEnterGoesIntoThePage_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addRow("Down") << int(Qt::Key_Down) << int(Qt::NoModifier);
        QTest::addRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::addRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }
    void downOrEnterGoesIntoThePage()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        // The text is set beforehand so that the selection check below can tell that entering the
        // field selects all of it.
        uitest::field(*m_windows.form1, "metr")->setText(QStringLiteral("2500"));
        QTest::mouseClick(m_pages, Qt::LeftButton, {}, m_pages->tabRect(0).center());
        QVERIFY(m_pages->hasFocus());
        QTest::keyClick(m_pages, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // The cast gives null both when nothing has the focus and when another kind of widget has
        // it, so one check covers both.
        auto *metr = qobject_cast<UnitField *>(QApplication::focusWidget());
        QVERIFY(metr);
        QCOMPARE(metr->objectName(), QStringLiteral("metr"));
        QCOMPARE(metr->selectedText(), QStringLiteral("2500"));
        QCOMPARE(m_pages->currentIndex(), 0);
    }

    // From the tabs, Down goes to the page's first field, and from there Alt with the arrows
    // reaches every field of the page. Up and Down in a field leave it and the page alone.
    void keyboardReachesEveryField_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("first");
        // One name for each page, in page order; the loop's bound of 10 must match the number of
        // entries.
        const char *const firsts[] = { "metr", "metr2", "metr3", "radiany", "milisekunda", "mnas",
            "TempC", "paskal", "kilogram", "niuton" };
        for (int i = 0; i < 10; ++i)
            QTest::addRow("TabSheet%d", i + 1) << i << QString::fromLatin1(firsts[i]);
    }
    void keyboardReachesEveryField()
    {
        QFETCH(int, page);
        QFETCH(QString, first);
        m_pages->setCurrentIndex(page);
        m_pages->setFocus(Qt::TabFocusReason);
        QTest::keyClick(m_pages, Qt::Key_Down);
        auto *start = qobject_cast<UnitField *>(QApplication::focusWidget());
        QVERIFY(start);
        QCOMPARE(start->objectName(), first);

        // A breadth-first walk: `queue` holds fields still to try, `reached` the names already
        // tried. Each field is expanded once, so the walk ends. On a page of three fields, 1 + 3 *
        // 4 = 13 entries are taken out and 10 of them skipped as repeats.
        QSet<QString> reached;
        QList<UnitField *> queue { start };
        while (!queue.isEmpty()) {
            UnitField *from = queue.takeFirst();
            if (reached.contains(from->objectName()))
                continue;
            reached.insert(from->objectName());
            for (const Qt::Key key : { Qt::Key_Up, Qt::Key_Down }) {
                // The focus is put back before each key, because an earlier one may have moved it
                // to another field.
                from->setFocus();
                QTest::keyClick(from, key);
                QCOMPARE(QApplication::focusWidget(), from);
                QCOMPARE(m_pages->currentIndex(), page);
            }
            for (const Qt::Key key : { Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right }) {
                from->setFocus();
                QTest::keyClick(from, key, Qt::AltModifier);
                auto *to = qobject_cast<UnitField *>(QApplication::focusWidget());
                QVERIFY(to);
                // An arrow that leads nowhere may leave the focus where it was; the field is then
                // queued again and skipped. Leaving the page or landing outside a field fails.
                QCOMPARE(to->parentWidget(), m_pages->currentPage());
                queue.append(to);
            }
        }
        QSet<QString> all;
        for (const UnitField *f : m_pages->currentPage()->findChildren<UnitField *>())
            all.insert(f->objectName());
        // Comparing whole sets names the fields that no arrow leads to; it relies on object names
        // being unique within a page.
        QCOMPARE(reached, all);
    }

    // After Ctrl+Tab from a field the tabs have the focus, and the selected tab shows it.
    void focusedTabIsMarked()
    {
        UnitField *metr = uitest::field(*m_windows.form1, "metr");
        QTest::mouseClick(metr, Qt::LeftButton, {}, metr->rect().center());
        QTest::keyClick(metr, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(m_pages->currentIndex(), 1);
        QVERIFY(m_pages->hasFocus());
        const QImage marked = m_pages->grab(m_pages->tabRect(1)).toImage();
        // This field is on the page now shown, so taking the focus leaves the selection alone and
        // the two pictures can differ only by the focus mark.
        uitest::field(*m_windows.form1, "metr2")->setFocus();
        const QImage plain = m_pages->grab(m_pages->tabRect(1)).toImage();
        QVERIFY2(marked != plain, "the focused tab looks like an unfocused one");
    }

private:
    miarowid::ui::Windows m_windows;
    PageControl *m_pages = nullptr;
};

QTEST_MAIN(TestPageControl)
#include "tst_page_control.moc"
