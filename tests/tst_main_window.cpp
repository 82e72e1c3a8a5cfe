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

using uitest::field;
using uitest::typeInto;

namespace {

using miarowid::testing::toQString;

QList<UnitField *> allFields(const TForm1 &form)
{
    return form.findChildren<UnitField *>();
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_windows = uitest::startUp(); }
    void cleanup() { m_windows = {}; }

    void frame()
    {
        TForm1 &form = *m_windows.form1;
        QCOMPARE(form.objectName(), QStringLiteral("Form1"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Miarowid"));
        QCOMPARE(form.centralWidget()->size(), QSize(569, 369));
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(form.windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(form.windowFlags() & Qt::WindowSystemMenuHint);
        QVERIFY(!form.windowIcon().isNull());
        QVERIFY(form.windowIcon().availableSizes().contains(QSize(32, 32)));

        // The window font is "MS Sans Serif" at 11 pixels, or one of its free stand-ins.
        QCOMPARE(form.font().pixelSize(), 11);
        const QStringList standIns = { "MS Sans Serif", "Liberation Sans", "Arial", "DejaVu Sans" };
        QVERIFY2(standIns.contains(QFontInfo(form.font()).family()),
            qPrintable(QFontInfo(form.font()).family()));

        auto *panel = form.findChild<QFrame *>("Panel1");
        auto *pages = form.findChild<PageControl *>("PageControl2");
        QVERIFY(panel && pages);
        QCOMPARE(panel->geometry(), QRect(0, 0, 569, 369));
        QVERIFY(!panel->isEnabled());
        QCOMPARE(panel->palette().color(QPalette::Window), QColor(0, 255, 255));
        QCOMPARE(panel->frameShadow(), QFrame::Sunken);
        QCOMPARE(pages->geometry(), QRect(19, 21, 531, 329));
        QCOMPARE(pages->parentWidget(), panel->parentWidget());
        const QObjectList order = panel->parentWidget()->children();
        QVERIFY2(order.indexOf(panel) < order.indexOf(pages), "the panel lies behind the pages");
    }

    void opensCentred()
    {
        const TForm1 &form = *m_windows.form1;
        const QPoint screenCentre = form.screen()->availableGeometry().center();
        const QPoint windowCentre = form.frameGeometry().center();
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
        for (std::size_t g = 0; g < miarowid::tables::groups().size(); ++g)
            QCOMPARE(form.baseValue(g), 0.0);
    }

    void lengthPageConverts_data()
    {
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
            QTest::mouseClick(km, Qt::LeftButton, {}, km->rect().center());
            QApplication::clipboard()->setText(QStringLiteral("2,5"));
            QTest::keyClick(km, Qt::Key_V, Qt::ControlModifier);
        } else {
            typeInto(km, QStringLiteral("2,5"));
        }
        QCOMPARE(km->text(), QStringLiteral("2.5"));

        uitest::ModalWatcher watcher;
        QTest::keyClick(km, Qt::Key(enterKey), Qt::KeyboardModifiers(modifiers));
        QVERIFY(watcher.seen().isEmpty());
        QCOMPARE(form.baseValue("FLength"), 2500.0);
        for (const QString &entry : miarowid::testing::kTwoAndAHalfKilometres) {
            const QString name = entry.section(QLatin1Char('='), 0, 0);
            const UnitField *f = field(form, name);
            QVERIFY2(f, qPrintable(name));
            QCOMPARE(f->text(), entry.section(QLatin1Char('='), 1));
        }
    }

    // Units with exact definitions, on their own pages: each example is worked out from the
    // definitions with exact arithmetic and rounded to ten significant digits.
    void pagesShowExactConversions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("expected"); // "field=text"
        QTest::addRow("1 in funta")
            << "funta"
            << "1"
            << QStringList { "kilogram=0.45359237", "uncjaa=16", "drachmaa=256", "grany=7000" };
        QTest::addRow("1 in funtp")
            << "funtp"
            << "1" << QStringList { "kilogram=0.405504", "uncjap=16", "luta=32", "drachmap=128" };
        QTest::addRow("1 in kilogram")
            << "kilogram"
            << "1"
            << QStringList { "kilogram=1", "gram=1000", "tonap=0.001", "kwintal=0.01",
                   "funta=2.204622622", "uncjaa=35.27396195", "drachmaa=564.3833912",
                   "pud=0.06104749989", "cetnar=0.01968413055", "tonaa=0.0009842065276",
                   "UScetnar=0.02204622622", "UStona=0.001102311311", "cetnarp=0.02466066919",
                   "funtp=2.466066919", "uncjap=39.45707071", "luta=78.91414141",
                   "drachmap=315.6565657", "karat=5000", "uncjaj=32.15074657",
                   "grany=15432.35835" };
        QTest::addRow("100 in kmnah")
            << "kmnah"
            << "100" << QStringList { "mnas=27.77777778", "mph=62.13711922", "wezel=53.99568035" };
        QTest::addRow("1 in atm") << "atm"
                                  << "1"
                                  << QStringList { "paskal=101325", "funtnacal2=14.69594878" };
        QTest::addRow("1 in metr3")
            << "metr3"
            << "1" << QStringList { "stopa3=35.31466672", "jard3=1.307950619" };
        QTest::addRow("27 in stopa3") << "stopa3"
                                      << "27" << QStringList { "jard3=1", "cal3=46656" };
        QTest::addRow("1 in wiorsta") << "wiorsta"
                                      << "1" << QStringList { "metr=1066.8", "arszyn=1500" };
        QTest::addRow("1 in hektar") << "hektar"
                                     << "1"
                                     << QStringList { "metr2=10000", "akr=2.471053815",
                                            "morga=1.786122542", "stopa2=107639.1042" };
    }
    void pagesShowExactConversions()
    {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(QStringList, expected);
        TForm1 &form = *m_windows.form1;
        UnitField *typedInto = field(form, name);
        QVERIFY(typedInto);
        PageControl *pages = form.pageControl();
        for (int i = 0; i < pages->count(); ++i)
            if (pages->page(i)->isAncestorOf(typedInto))
                pages->setCurrentIndex(i);
        QVERIFY(typedInto->isVisible());

        typeInto(typedInto, typed);
        QTest::keyClick(typedInto, Qt::Key_Return);
        for (const QString &entry : expected) {
            const QString shown = entry.section(u'=', 0, 0);
            const UnitField *f = field(form, shown);
            QVERIFY2(f, qPrintable(shown));
            QCOMPARE(shown + "=" + f->text(), entry);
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
        QSet<QString> own;
        for (const miarowid::UnitRow &row : committed.rows)
            own.insert(toQString(row.field));
        for (UnitField *f : allFields(form))
            f->setText(QStringLiteral("7 marked"));

        UnitField *first = uitest::showField(form, toQString(committed.rows[0].field));
        QVERIFY(first);
        typeInto(first, QStringLiteral("1"));
        QTest::keyClick(first, Qt::Key_Return);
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

    void tabNeverEntersAUnitField()
    {
        TForm1 &form = *m_windows.form1;
        for (int i = 0; i < 30; ++i) {
            QWidget *at = QApplication::focusWidget() ? QApplication::focusWidget() : &form;
            QTest::keyClick(at, i % 2 ? Qt::Key_Tab : Qt::Key_Backtab,
                i % 2 ? Qt::NoModifier : Qt::ShiftModifier);
            QVERIFY(!qobject_cast<UnitField *>(QApplication::focusWidget()));
        }

        // From a field the user clicked into, Tab never reaches another one.
        UnitField *km = field(form, "kilometr");
        QTest::mouseClick(km, Qt::LeftButton, {}, km->rect().center());
        QCOMPARE(QApplication::focusWidget(), km);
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
        for (const QAction *item : bar->actions()) {
            names << item->objectName();
            captions << item->text();
            QVERIFY(!item->menu());
        }
        QCOMPARE(names, QStringList({ "Zamknij1", "Pomoc1", "Oprogramie1" }));
        QCOMPARE(captions, QStringList({ "&Zamknij", "&Pomoc", "&O programie" }));
    }

    void menuOpensItsWindow_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("accessKey");
        QTest::addColumn<QString>("window");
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
        QTRY_COMPARE(watcher.seen().size(), 1);
        QCOMPARE(watcher.seen().first().objectName, window);
        QVERIFY(!watcher.seen().first().leftOpen);
        QCOMPARE(focusedItems, QStringList());

        // Closing only hides the window: it opens again, the same window.
        action->trigger();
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
        QTimer::singleShot(0, &form, [&] {
            if (byKey)
                QTest::keyClick(&form, Qt::Key_Z, Qt::AltModifier);
            else
                close->trigger();
        });
        QTimer failsafe;
        failsafe.setSingleShot(true);
        connect(&failsafe, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        failsafe.start(5000);
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!form.isVisible());
    }

private:
    miarowid::ui::Windows m_windows;
};

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
