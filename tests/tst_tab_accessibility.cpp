// The page control as a screen reader meets it: a page tab list of ten named tabs, one selected,
// each pressed through its action; the page shown beside them with its fields; the events that
// announce a change of page; and the small superscript marks kept out of the way.
#include "platform_accessibility.h"
#include "table_support.h"
#include "ui_support.h"

#include "accessibility_bus.h"
#include "page_control.h"
#include "tables.h"

#include <QAccessible>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>

using miarowid::ui::PageControl;
using miarowid::ui::UnitField;

namespace tables = miarowid::tables;
using miarowid::testing::tabName;
using miarowid::testing::toQString;
using uitest::listening;

namespace {

// The tabs, one a page; the selected one holds the page shown.
int tabCount()
{
    return int(tables::pages().size());
}

// An event as a screen reader would take it in, noted while it is delivered.
struct Heard
{
    QAccessible::Event type;
    QPointer<QObject> object;
    QAccessible::Role role;
    QString name;
    QString description;
    bool selected;
    bool visible; // the object, as the reader looks at it
};

QList<Heard> &heard()
{
    static QList<Heard> events;
    return events;
}

void note(QAccessibleEvent *event)
{
    QAccessibleInterface *iface = event->accessibleInterface();
    heard().append({ event->type(), event->object(), iface ? iface->role() : QAccessible::NoRole,
        iface ? iface->text(QAccessible::Name) : QString(),
        iface ? iface->text(QAccessible::Description) : QString(), iface && iface->state().selected,
        iface && !iface->state().invisible });
}

// The events of a type that name a tab, by the tab's name.
QStringList tabsIn(QAccessible::Event type)
{
    QStringList names;
    for (const Heard &h : std::as_const(heard()))
        if (h.type == type && h.role == QAccessible::PageTab)
            names << h.name;
    return names;
}

// Every object in the tree below `iface`, with the interface that lists it.
void collect(
    QAccessibleInterface *iface, QHash<QObject *, QAccessibleInterface *> &found, int depth = 0)
{
    if (!iface || depth > 32)
        return;
    if (QObject *object = iface->object())
        found.insert(object, iface);
    for (int i = 0; i < iface->childCount(); ++i)
        collect(iface->child(i), found, depth + 1);
}

} // namespace

class TestTabAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_listening = listening();
        // The listener takes the place of the platform's screen reader bridge, before the program
        // sets its own handler in front of it: it hears what the program lets through.
        QAccessible::installUpdateHandler(note);
        m_windows = uitest::startUp();
        // The pages may be completed after the window is first shown.
        QTRY_COMPARE(std::size_t(m_windows.form1->findChildren<UnitField *>().size()),
            miarowid::testing::fieldCount());
        m_heardAtStartUp = heard();
        m_pages = m_windows.form1->findChild<PageControl *>(QStringLiteral("PageControl2"));
        QVERIFY(m_pages);
        m_list = QAccessible::queryAccessibleInterface(m_pages);
        QVERIFY(m_list);
    }
    void cleanupTestCase() { m_windows = {}; }
    void init()
    {
        // A test that shows a window of its own leaves none active when it closes it.
        m_windows.form1->activateWindow();
        QVERIFY(uitest::waitUntilActive(m_windows.form1.get()));
        m_pages->setCurrentIndex(0);
        heard().clear();
    }

    // Ten tabs and nothing else (a screen reader counts them: "2 of 10"); the selected tab holds
    // the page shown, and the others nothing.
    void tenTabsAndThePage()
    {
        QCOMPARE(m_list->role(), QAccessible::PageTabList);
        QCOMPARE(m_list->text(QAccessible::Name), QStringLiteral("Wielkości"));
        QCOMPARE(m_list->childCount(), tabCount());
        for (int i = 0; i < tabCount(); ++i) {
            QAccessibleInterface *tab = m_list->child(i);
            QVERIFY(tab);
            QCOMPARE(tab->role(), QAccessible::PageTab);
            QCOMPARE(tab->text(QAccessible::Name), tabName(std::size_t(i)));
            QCOMPARE(tab->parent(), m_list);
            QCOMPARE(m_list->indexOfChild(tab), i);
            QCOMPARE(tab->childCount(), i == 0 ? 1 : 0);
            QVERIFY(tab->actionInterface());
            QCOMPARE(tab->actionInterface()->actionNames(),
                QStringList { QAccessibleActionInterface::pressAction() });
        }
        QAccessibleInterface *area = m_list->child(0)->child(0);
        QVERIFY(area);
        QCOMPARE(area->object(), m_pages->page(0));
        QCOMPARE(area->text(QAccessible::Name), tabName(0));
        QCOMPARE(area->parent(), m_list->child(0));
        QCOMPARE(m_list->child(0)->indexOfChild(area), 0);
        QCOMPARE(m_list->indexOfChild(area), -1);
        QVERIFY(!m_list->child(tabCount()));
        QVERIFY(!m_list->child(0)->child(1));
        // A point on the page finds the page through its tab.
        const QPoint inside = m_pages->mapToGlobal(m_pages->pageArea().topLeft() + QPoint(2, 2));
        QCOMPARE(m_list->childAt(inside.x(), inside.y()), m_list->child(0));
        QCOMPARE(m_list->child(0)->childAt(inside.x(), inside.y()), area);
    }

    // Whichever page is shown, its tab is the one selected and holds the page.
    void oneSelected_data()
    {
        miarowid::testing::addPageRows("shown", miarowid::testing::PageTag::TabName);
    }
    void oneSelected()
    {
        QFETCH(int, shown);
        m_pages->setCurrentIndex(shown);
        QStringList selected;
        for (int i = 0; i < tabCount(); ++i) {
            const QAccessible::State state = m_list->child(i)->state();
            QVERIFY(state.selectable);
            QVERIFY(!state.invisible);
            if (state.selected)
                selected << m_list->child(i)->text(QAccessible::Name);
        }
        QCOMPARE(selected, QStringList { tabName(std::size_t(shown)) });
        QCOMPARE(m_list->child(shown)->child(0)->object(), m_pages->page(shown));
        QCOMPARE(m_list->text(QAccessible::Description), tabName(std::size_t(shown)));
    }

    // A tab's rectangle is where it lies on screen: a click at its centre selects it, and hit
    // testing there finds it.
    void tabsWhereTheyAreShown()
    {
        for (int i : { 9, 3, 0, 6 }) {
            const QRect r = m_list->child(i)->rect();
            QVERIFY(!r.isEmpty());
            QCOMPARE(m_list->childAt(r.center().x(), r.center().y()), m_list->child(i));
            QTest::mouseClick(m_pages, Qt::LeftButton, {}, m_pages->mapFromGlobal(r.center()));
            QCOMPARE(m_pages->currentIndex(), i);
        }
        // The tabs move as the selected row comes next to the page; the rectangles follow.
        const QRect pageArea(
            m_pages->mapToGlobal(m_pages->pageArea().topLeft()), m_pages->pageArea().size());
        for (int i = 0; i < tabCount(); ++i)
            QVERIFY(m_list->child(i)->rect().bottom() < pageArea.top());
    }

    void pressSelects_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addRow("last") << 9;
        QTest::addRow("second row") << 6;
        QTest::addRow("first, back") << 0;
        QTest::addRow("next") << 1;
    }
    void pressSelects()
    {
        QFETCH(int, tab);
        m_pages->setCurrentIndex(4);
        QAccessibleInterface *iface = m_list->child(tab);
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(m_pages->currentIndex(), tab);
        QVERIFY(m_pages->page(tab)->isVisible());
        QVERIFY(iface->state().selected);
        QCOMPARE(iface->child(0)->object(), m_pages->page(tab));
        // An unknown action does nothing.
        m_list->child(3)->actionInterface()->doAction(QStringLiteral("Jump"));
        QCOMPARE(m_pages->currentIndex(), tab);
    }

    // With the tabs focused (the arrow keys), the new tab gets the focus and the selection; with
    // the focus elsewhere, the selection; either way the old tab is heard to lose it and the
    // control's description names the new page. Typing in a field, Ctrl+Tab hides the field, and
    // the focus goes to the new page, which is heard by its name.
    void pageChangeAnnounced_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("focusedTabs");
        QTest::addColumn<QString>("lastFocus");
        const QStringList none;
        const QString secondTab = tabName(1);
        const QStringList second { secondTab };
        QTest::addRow("pressed, nothing focused") << "none"
                                                  << "press" << none << QString();
        QTest::addRow("pressed, tabs focused") << "tabs"
                                               << "press" << second << secondTab;
        QTest::addRow("arrow key") << "tabs"
                                   << "right" << second << secondTab;
        QTest::addRow("Ctrl+Tab in a field") << "field"
                                             << "ctrl+tab" << second << secondTab;
    }
    void pageChangeAnnounced()
    {
        QFETCH(QString, focus);
        QFETCH(QString, change);
        QFETCH(QStringList, focusedTabs);
        QFETCH(QString, lastFocus);
        if (!m_listening)
            QSKIP("Qt's private headers (qt6-base-private-dev) are needed to switch on "
                  "accessibility offscreen");
        UnitField *metr = uitest::field(*m_windows.form1, QStringLiteral("metr"));
        if (focus == QLatin1String("tabs"))
            m_pages->setFocus(Qt::TabFocusReason);
        else if (focus == QLatin1String("field"))
            QTest::mouseClick(metr, Qt::LeftButton, {}, metr->rect().center());
        else if (QWidget *focused = QApplication::focusWidget())
            focused->clearFocus();
        QCOMPARE(m_pages->hasFocus(), focus == QLatin1String("tabs"));
        QCOMPARE(metr->hasFocus(), focus == QLatin1String("field"));
        QCoreApplication::processEvents();
        heard().clear();

        if (change == QLatin1String("right"))
            QTest::keyClick(m_pages, Qt::Key_Right);
        else if (change == QLatin1String("ctrl+tab"))
            QTest::keyClick(metr, Qt::Key_Tab, Qt::ControlModifier);
        else
            m_list->child(1)->actionInterface()->doAction(
                QAccessibleActionInterface::pressAction());
        QCOMPARE(m_pages->currentIndex(), 1);
        QCoreApplication::processEvents();

        QCOMPARE(tabsIn(QAccessible::Selection), QStringList { tabName(1) });
        QCOMPARE(tabsIn(QAccessible::Focus), focusedTabs);
        QString last;
        for (const Heard &h : std::as_const(heard()))
            if (h.type == QAccessible::Focus)
                last = h.name;
        QCOMPARE(last, lastFocus);

        QStringList deselected;
        for (const Heard &h : std::as_const(heard()))
            if (h.type == QAccessible::SelectionRemove && h.role == QAccessible::PageTab)
                deselected << h.name + (h.selected ? " selected" : " not selected");
        QCOMPARE(deselected, QStringList { tabName(0) + " not selected" });
        for (const Heard &h : std::as_const(heard()))
            if (h.role == QAccessible::PageTab && h.type != QAccessible::SelectionRemove)
                QVERIFY2(h.selected, qPrintable(h.name));

        const auto described
            = std::find_if(heard().cbegin(), heard().cend(), [this](const Heard &h) {
                  return h.type == QAccessible::DescriptionChanged && h.object == m_pages;
              });
        QVERIFY(described != heard().cend());
        QCOMPARE(described->description, tabName(1));
        // Before the selection, with which a screen reader may read the list out again.
        const auto selected = std::find_if(heard().cbegin(), heard().cend(),
            [](const Heard &h) { return h.type == QAccessible::Selection; });
        QVERIFY(described < selected);
    }

    // A page is hidden while it is built (the window is not shown yet, and then every page but
    // the first is behind it): nothing is heard of its widgets then but their showing and hiding,
    // though each field and caption is named as it is built.
    void hiddenPagesUnheardAtStartUp_data() { oneSelected_data(); }
    void hiddenPagesUnheardAtStartUp()
    {
        QFETCH(int, shown);
        if (!m_listening)
            QSKIP("Qt's private headers (qt6-base-private-dev) are needed to switch on "
                  "accessibility offscreen");
        QVERIFY(!m_heardAtStartUp.isEmpty());
        QWidget *sheet = m_pages->page(shown);
        QStringList heardOfPage;
        for (const Heard &h : std::as_const(m_heardAtStartUp)) {
            // What concerns the page itself is heard: a reader learns of the page as a tab.
            if (!h.object || h.object == sheet || !h.object->isWidgetType()
                || !sheet->isAncestorOf(static_cast<QWidget *>(h.object.data())))
                continue;
            if (h.type != QAccessible::ObjectShow && h.type != QAccessible::ObjectHide)
                heardOfPage << QStringLiteral("event %1 of %2")
                                   .arg(int(h.type))
                                   .arg(h.object->objectName());
        }
        QVERIFY2(heardOfPage.isEmpty(), qPrintable(heardOfPage.join(QStringLiteral(", "))));
    }

    // What concerns a widget of a hidden page waits for the page: its name is told once the page
    // is shown, after the widget has become visible; a widget of the page shown is heard at once.
    void heldBackUntilThePageIsShown()
    {
        if (!m_listening)
            QSKIP("Qt's private headers (qt6-base-private-dev) are needed to switch on "
                  "accessibility offscreen");
        QWidget window;
        auto *control = new PageControl(&window);
        control->setGeometry(0, 0, 300, 200);
        auto *first = new QWidget;
        auto *second = new QWidget;
        auto *shownNow = new QLabel(QStringLiteral("a"), first);
        auto *hiddenNow = new QLabel(QStringLiteral("b"), second);
        control->addPage(first, QStringLiteral("Jeden"));
        control->addPage(second, QStringLiteral("Dwa"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!hiddenNow->isVisible());

        const auto namesHeard = [] {
            QStringList names;
            for (const Heard &h : std::as_const(heard()))
                if (h.type == QAccessible::NameChanged)
                    names << h.name;
            return names;
        };
        heard().clear();
        hiddenNow->setAccessibleName(QStringLiteral("Ukryta"));
        shownNow->setAccessibleName(QStringLiteral("Widoczna"));
        QCOMPARE(namesHeard(), QStringList { "Widoczna" });

        heard().clear();
        control->setCurrentIndex(1);
        QCOMPARE(namesHeard(), QStringList { "Ukryta" });
        const auto told = std::find_if(heard().cbegin(), heard().cend(), [&](const Heard &h) {
            return h.type == QAccessible::NameChanged && h.object == hiddenNow;
        });
        QVERIFY(told != heard().cend());
        QVERIFY(told->visible);
        // Told once: showing the page again tells nothing new.
        control->setCurrentIndex(0);
        heard().clear();
        control->setCurrentIndex(1);
        QCOMPARE(namesHeard(), QStringList());
    }

    // Entering the tabs with the keyboard, a screen reader hears the tab list itself, focused, by
    // its name (which it never says for a tab) and its description, the page shown; turning the
    // page then puts the focus on the new tab.
    void focusLandsOnTheListThenOnATab()
    {
        if (!m_listening)
            QSKIP("Qt's private headers (qt6-base-private-dev) are needed to switch on "
                  "accessibility offscreen");
        m_pages->setCurrentIndex(7);
        if (QWidget *focus = QApplication::focusWidget())
            focus->clearFocus();
        QCoreApplication::processEvents();
        heard().clear();
        m_pages->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QStringList focused;
        for (const Heard &h : std::as_const(heard()))
            if (h.type == QAccessible::Focus)
                focused << h.name;
        QCOMPARE(focused, QStringList { QStringLiteral("Wielkości") });
        QVERIFY(m_list->state().focused);
        QCOMPARE(m_list->text(QAccessible::Description), tabName(7));
        for (int i = 0; i < tabCount(); ++i)
            QVERIFY(!m_list->child(i)->state().focused);

        heard().clear();
        QTest::keyClick(m_pages, Qt::Key_Right);
        QCOMPARE(tabsIn(QAccessible::Focus), QStringList { tabName(8) });
        QVERIFY(!m_list->state().focused);
        QCOMPARE(m_list->focusChild(), m_list->child(8));
        QVERIFY(m_list->child(8)->state().focused);
        QVERIFY(!m_list->child(7)->state().focused);

        // Leaving and coming back, the focus is on the list again.
        m_pages->clearFocus();
        m_pages->setFocus(Qt::TabFocusReason);
        QVERIFY(m_list->state().focused);
        QVERIFY(!m_list->child(8)->state().focused);
    }

    // Moving on with Alt and an arrow, the field entered has all its text selected, and the one
    // left lets go of its selection unheard: a screen reader told of it would say "text
    // unselected" over the new field's name.
    void movingOnIsHeardAsOneSelection()
    {
        if (!m_listening)
            QSKIP("Qt's private headers (qt6-base-private-dev) are needed to switch on "
                  "accessibility offscreen");
        UnitField *metr = uitest::field(*m_windows.form1, QStringLiteral("metr"));
        UnitField *below = metr->neighbour(Qt::Key_Down);
        QVERIFY(below);
        metr->setText(QStringLiteral("1"));
        below->setText(QStringLiteral("2"));
        QTest::mouseClick(metr, Qt::LeftButton, {}, metr->rect().center());
        metr->selectAll();
        QCoreApplication::processEvents();
        heard().clear();
        QTest::keyClick(metr, Qt::Key_Down, Qt::AltModifier);
        QVERIFY(below->hasFocus());
        QCOMPARE(below->selectedText(), QStringLiteral("2"));
        QVERIFY(!metr->hasSelectedText());
        QStringList selections;
        for (const Heard &h : std::as_const(heard()))
            if (h.type == QAccessible::TextSelectionChanged)
                selections << h.object->objectName();
        QCOMPARE(selections, QStringList { below->objectName() });
    }

    // Each page's fields hang under the page shown, itself under the tab list, and every
    // parent lists the child that names it so; the fields of the pages not shown are not in the
    // tree, as they are not on screen.
    void fieldsUnderThePageShown_data() { oneSelected_data(); }
    void fieldsUnderThePageShown()
    {
        QFETCH(int, shown);
        m_list->child(shown)->actionInterface()->doAction(
            QAccessibleActionInterface::pressAction());
        QHash<QObject *, QAccessibleInterface *> found;
        collect(QAccessible::queryAccessibleInterface(m_windows.form1.get()), found);
        QVERIFY(found.contains(m_pages));

        const tables::Page &page = tables::pages()[std::size_t(shown)];
        int fields = 0;
        for (const miarowid::QuantityGroup *group : page.groups) {
            for (const miarowid::UnitRow &row : group->rows) {
                UnitField *f = uitest::field(*m_windows.form1, toQString(row.field));
                QVERIFY(f);
                QAccessibleInterface *iface = found.value(f);
                QVERIFY2(iface, row.field.data());
                // Directly on the page, or in a heading's group on it.
                QAccessibleInterface *up = iface->parent();
                QCOMPARE(up->indexOfChild(iface) >= 0, true);
                if (up->role() == QAccessible::Grouping)
                    up = up->parent();
                QCOMPARE(up->object(), m_pages->page(shown));
                QCOMPARE(up->parent(), m_list->child(shown));
                ++fields;
            }
        }
        int everywhere = 0;
        for (QObject *object : found.keys())
            if (qobject_cast<UnitField *>(object))
                ++everywhere;
        QCOMPARE(everywhere, fields);
    }

    // The small "2", "3" and "g" over the captions are not in the tree on any page, nor found by
    // hit testing, which finds the caption under them; the captions and the headings are there.
    void marksLeftOut_data() { oneSelected_data(); }
    void marksLeftOut()
    {
        QFETCH(int, shown);
        m_pages->setCurrentIndex(shown);
        QWidget *sheet = m_pages->page(shown);
        QHash<QObject *, QAccessibleInterface *> found;
        collect(QAccessible::queryAccessibleInterface(m_windows.form1.get()), found);
        QAccessibleInterface *pageIface = found.value(sheet);
        QVERIFY(pageIface);

        int marks = 0;
        const tables::Page &page = tables::pages()[std::size_t(shown)];
        for (const tables::Decoration &d : page.decorations) {
            auto *label = sheet->findChild<QLabel *>(toQString(d.name));
            if (d.kind == tables::DecorationKind::Bevel)
                continue;
            QVERIFY2(label && label->isVisible(), d.name.data());
            if (d.kind == tables::DecorationKind::Heading) {
                QVERIFY2(found.contains(label), d.name.data());
                QCOMPARE(found.value(label)->text(QAccessible::Name), toQString(d.text));
                continue;
            }
            ++marks;
            QVERIFY2(!found.contains(label), d.name.data());
            const QPoint centre = label->mapToGlobal(label->rect().center());
            QAccessibleInterface *hit = pageIface->childAt(centre.x(), centre.y());
            QVERIFY2(!hit || hit->object() != label, d.name.data());
        }
        // Only the marks are left out: every other widget of the page is listed.
        int widgets = 0;
        for (QWidget *w : sheet->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (!w->isWindow())
                ++widgets;
        int listed = pageIface->childCount();
        for (int i = 0; i < pageIface->childCount(); ++i) {
            QCOMPARE(pageIface->indexOfChild(pageIface->child(i)), i);
            if (pageIface->child(i)->role() == QAccessible::Grouping)
                listed += pageIface->child(i)->childCount();
        }
        QCOMPARE(listed, widgets - marks);
    }

    // The headings of the last page are heard as groups of the fields they head, as in a group
    // box; what is drawn stays a heading.
    void headingsGroupTheirFields_data()
    {
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QStringList>("fields");
        QTest::addRow("force") << "SIŁA, CIĘŻAR"
                               << QStringList { "niuton", "kilogramsila", "dyna" };
        QTest::addRow("work") << "PRACA, ENERGIA, CIEPŁO"
                              << QStringList { "dzul", "kilogramometr", "kmh", "kaloria",
                                     "kilowatogodzina", "erg" };
        QTest::addRow("power") << "MOC"
                               << QStringList { "wat", "kGmnas", "kon", "kcalnah", "kilowat" };
    }
    void headingsGroupTheirFields()
    {
        QFETCH(QString, heading);
        QFETCH(QStringList, fields);
        m_pages->setCurrentIndex(9);
        QAccessibleInterface *page = QAccessible::queryAccessibleInterface(m_pages->page(9));
        QAccessibleInterface *group = nullptr;
        for (int i = 0; i < page->childCount(); ++i)
            if (page->child(i)->role() == QAccessible::Grouping
                && page->child(i)->text(QAccessible::Name) == heading)
                group = page->child(i);
        QVERIFY(group);
        QCOMPARE(group->parent()->object(), m_pages->page(9));
        auto *label = qobject_cast<QLabel *>(group->object());
        QVERIFY(label && label->isVisible());
        QCOMPARE(label->text(), heading);

        QStringList children;
        for (int i = 0; i < group->childCount(); ++i) {
            QAccessibleInterface *field = group->child(i);
            children << field->object()->objectName();
            QCOMPARE(field->parent(), group);
            QCOMPARE(group->indexOfChild(field), i);
        }
        QCOMPARE(children, fields);
        const QPoint inside = group->child(0)->rect().center();
        QCOMPARE(group->childAt(inside.x(), inside.y()), group->child(0));
    }

    // A point on the "2" of "metr kw. [m²]" finds the caption, which says it.
    void markHitFindsItsCaption()
    {
        m_pages->setCurrentIndex(1);
        auto *mark = m_pages->page(1)->findChild<QLabel *>(QStringLiteral("Label55"));
        QVERIFY(mark);
        QCOMPARE(mark->text(), QStringLiteral("2"));
        QAccessibleInterface *pageIface = m_list->child(1)->child(0);
        const QPoint centre = mark->mapToGlobal(mark->rect().center());
        QAccessibleInterface *hit = pageIface->childAt(centre.x(), centre.y());
        QVERIFY(hit);
        QCOMPARE(hit->role(), QAccessible::StaticText);
        QCOMPARE(hit->text(QAccessible::Name), QStringLiteral("metr kw. [m²]"));
    }

    // The tree follows the control as pages come: tabs are read from it on every call, and a
    // page named before it joined the control is listed by it like the others.
    void pagesAddedLater()
    {
        QWidget window;
        auto *control = new PageControl(&window);
        control->setGeometry(0, 0, 300, 200);
        control->addPage(new QWidget, QStringLiteral("  &Dane  "));
        window.show();
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(control);
        QVERIFY(list);
        QCOMPARE(list->childCount(), 1);
        QCOMPARE(list->child(0)->text(QAccessible::Name), QStringLiteral("Dane"));

        heard().clear();
        auto *late = new QWidget;
        late->setAccessibleName(QStringLiteral("Wyniki"));
        QAccessibleInterface *before = QAccessible::queryAccessibleInterface(late);
        QVERIFY(before);
        control->addPage(late, QStringLiteral("Wyniki && uwagi"));
        QCOMPARE(list->childCount(), 2);
        QAccessibleInterface *tab = list->child(1);
        QCOMPARE(tab->text(QAccessible::Name), QStringLiteral("Wyniki & uwagi"));
        QVERIFY(!tab->state().selected);
        if (m_listening)
            QCOMPARE(tabsIn(QAccessible::ObjectCreated), QStringList { "Wyniki & uwagi" });

        tab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(control->currentIndex(), 1);
        QAccessibleInterface *area = tab->child(0);
        QCOMPARE(area->object(), late);
        QCOMPARE(area->text(QAccessible::Name), QStringLiteral("Wyniki"));
        QCOMPARE(area->parent(), tab);
        QVERIFY(tab->state().selected);
        QVERIFY(!list->child(0)->state().selected);
    }

    // Offscreen there is no accessibility bus, and nothing of Qt's bridge on it: switched on, the
    // front that answers range extents there finds nothing to stand in front of, and says so
    // once in a debug message that names what it looked for and the Qt the names come from.
    void busFrontTellsOfNoBridge()
    {
#if !MIAROWID_HAVE_QTDBUS
        QSKIP("built without Qt D-Bus: there is no front on the accessibility bus");
#endif
        if (!m_listening)
            QSKIP("Qt's private headers (qt6-base-private-dev) are needed to switch on "
                  "accessibility offscreen");
        static QStringList said;
        said.clear();
        QLoggingCategory::setFilterRules(QStringLiteral("miarowid.accessibility.bus.debug=true"));
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
                if (type == QtDebugMsg
                    && QLatin1String(context.category)
                        == QLatin1String("miarowid.accessibility.bus"))
                    said << message;
            });
        miarowid::ui::answerRangeExtentsOnTheBus();
        const bool heard = QTest::qWaitFor([] { return !said.isEmpty(); }, 5000);
        uitest::runQueuedEvents();
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
        QVERIFY(heard);
        QCOMPARE(said.size(), 1);
        for (const char *part : { "/org/a11y/atspi/accessible", "\"a11y\"", "Qt 6.4.2" })
            QVERIFY2(said.first().contains(QLatin1String(part)), qPrintable(said.first()));
    }

private:
    miarowid::ui::Windows m_windows;
    PageControl *m_pages = nullptr;
    QAccessibleInterface *m_list = nullptr;
    bool m_listening = false;
    QList<Heard> m_heardAtStartUp;
};

QTEST_MAIN(TestTabAccessibility)
#include "tst_tab_accessibility.moc"
