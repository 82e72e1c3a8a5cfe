// The find box and the group copy in the window: Ctrl+F from anywhere, the list filtered as the
// query is typed, Enter, Up, Down and Escape, what a screen reader is told; Ctrl+Shift+C and the
// context menu's item putting a whole group on the clipboard, compared to texts worked by hand.
#include "platform_accessibility.h"
#include "ui_support.h"

#include "announcement.h"
#include "find_box.h"
#include "group_copy.h"
#include "spoken.h"
#include "status_notice.h"

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSpontaneKeyEvent>

using miarowid::ui::FindBox;
using miarowid::ui::UnitField;

using uitest::field;
using uitest::listening;

namespace {

QStringList resultNames(const FindBox &box)
{
    QStringList names;
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(box.results());
    for (int i = 0; list && i < list->childCount(); ++i)
        names << list->child(i)->text(QAccessible::Name);
    return names;
}

// Types the text key by key, letters beyond ASCII included.
void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// A key event as the window system gives it, at a time of its own: a shortcut override first for
// a press, as Qt sends one.
void windowSystemKey(
    QWidget *widget, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers mods, quint64 time)
{
    if (type == QEvent::KeyPress) {
        QKeyEvent override(QEvent::ShortcutOverride, key, mods);
        override.setTimestamp(time);
        QSpontaneKeyEvent::setSpontaneous(&override);
        QApplication::instance()->notify(widget, &override);
    }
    QKeyEvent event(type, key, mods);
    event.setTimestamp(time);
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(QApplication::focusWidget(), &event);
}

// Every interface of the tree under `iface` that says it is focused.
void focusedIn(QAccessibleInterface *iface, QList<QAccessibleInterface *> &found, int depth = 0)
{
    if (!iface || depth > 16)
        return;
    if (iface->state().focused)
        found << iface;
    for (int i = 0; i < iface->childCount(); ++i)
        focusedIn(iface->child(i), found, depth + 1);
}

// Asks for the widget's context menu: by the mouse, by Shift+F10 or by the Menu key (what the
// window system makes of it); the menu that opened, if one did.
QMenu *askForMenu(QWidget *widget, const QString &how)
{
    if (how == QLatin1String("Shift+F10")) {
        QTest::keyClick(widget, Qt::Key_F10, Qt::ShiftModifier);
    } else {
        QContextMenuEvent request(
            how == QLatin1String("mouse") ? QContextMenuEvent::Mouse : QContextMenuEvent::Keyboard,
            widget->rect().center(), widget->mapToGlobal(widget->rect().center()));
        QCoreApplication::sendEvent(widget, &request);
    }
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

// The menu's first item that can be chosen: where a menu opened from the keyboard starts.
QAction *firstChoosable(const QMenu *menu)
{
    for (QAction *action : menu->actions())
        if (action->isEnabled() && !action->isSeparator())
            return action;
    return nullptr;
}

QString focusedResult(const FindBox &box)
{
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(box.results());
    QAccessibleInterface *focused = list ? list->focusChild() : nullptr;
    return focused ? focused->text(QAccessible::Name) : QString();
}

} // namespace

class FindAndCopyTest : public QObject
{
    Q_OBJECT

private slots:
    // As a screen reader does: the accessible interfaces follow the list as it changes.
    void initTestCase() { m_listening = listening(); }
    void init() { m_windows = uitest::startUp(); }
    void cleanup() { m_windows = {}; }

    void opensFromAnywhere_data();
    void opensFromAnywhere();
    void filtersAsYouType_data();
    void filtersAsYouType();
    void enterGoesToTheUnit_data();
    void enterGoesToTheUnit();
    void upAndDownChooseAResult();
    void typingInTheListGoesOnWithTheQuery();
    void tabStaysInTheBox();
    void escapeGivesTheFocusBack_data();
    void escapeGivesTheFocusBack();
    void focusElsewhereClosesTheBox();
    void countIsPolish_data();
    void countIsPolish();
    void copyGroup_data();
    void copyGroup();
    void copiedIsPolish_data();
    void copiedIsPolish();
    void copyTakenAwaySaysNothingWasCopied();
    void focusIsNeverLost_data();
    void focusIsNeverLost();

private:
    FindBox *openBox(QWidget *from = nullptr)
    {
        QTest::keyClick(from                  ? from
                : QApplication::focusWidget() ? QApplication::focusWidget()
                                              : m_windows.form1.get(),
            Qt::Key_F, Qt::ControlModifier);
        return m_windows.form1->findBox();
    }

    void findBoxKeys(TForm1 &form, UnitField *start, const QString &keys, QWidget *&expected);

    miarowid::ui::Windows m_windows;
    bool m_listening = false;
};

// Ctrl+F from a field, from the tabs and from the window itself, or Alt+S: the box opens over the
// pages, which neither move nor turn, with the focus in its query. It is made only then.
void FindAndCopyTest::opensFromAnywhere_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("altS");
    QTest::addRow("field") << "field" << false;
    QTest::addRow("tabs") << "tabs" << false;
    QTest::addRow("window") << "window" << false;
    QTest::addRow("Alt+S") << "window" << true;
}

void FindAndCopyTest::opensFromAnywhere()
{
    QFETCH(QString, from);
    QFETCH(bool, altS);
    TForm1 &form = *m_windows.form1;
    QVERIFY(!form.findBox());
    QVERIFY(!form.findChild<FindBox *>());

    UnitField *metr = field(form, "metr");
    QWidget *start = &form;
    if (from == QLatin1String("field")) {
        QTest::mouseClick(metr, Qt::LeftButton, {}, metr->rect().center());
        start = metr;
    } else if (from == QLatin1String("tabs")) {
        form.pageControl()->setFocus(Qt::TabFocusReason);
        start = form.pageControl();
    }
    const int page = form.pageControl()->currentIndex();
    const QRect metrAt = metr->geometry();

    if (altS)
        QTest::keyClick(start, Qt::Key_S, Qt::AltModifier);
    else
        QTest::keyClick(start, Qt::Key_F, Qt::ControlModifier);
    FindBox *box = form.findBox();
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QCOMPARE(QApplication::focusWidget(), box->edit());
    QCOMPARE(form.pageControl()->currentIndex(), page);
    QCOMPARE(metr->geometry(), metrAt);
    // Named once, by its query: a name of the box's own would be heard before it, the same.
    QCOMPARE(box->accessibleName(), QString());
    QCOMPARE(box->edit()->accessibleName(), QStringLiteral("Szukaj jednostki"));
    // The box lies inside the window, over the pages.
    const QRect boxInWindow(box->mapTo(&form, QPoint(0, 0)), box->size());
    QVERIFY(form.rect().contains(boxInWindow));
}

// Each result as a screen reader hears it, and the count under the list, which is also the list's
// name, and a notification a screen reader speaks; the query is described by its placeholder
// alone.
void FindAndCopyTest::filtersAsYouType_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("count");
    QTest::addRow("lokiec") << "lokiec" << QStringList { "łokieć, Długość" } << "1 wynik";
    QTest::addRow("mila") << "mila"
                          << QStringList { "mila angielska [M], Długość", "mila morska, Długość",
                                 "mila polska, Długość", "square mile(mila²)[sq.M.], Powierzchnia",
                                 "mph, Prędkość", "węzeł, Prędkość" }
                          << "6 wyników";
    QTest::addRow("psi") << "psi" << QStringList { "lbs./sq.in. (funt/cal²), Ciśnienie" }
                         << "1 wynik";
    QTest::addRow("km/h") << "km/h"
                          << QStringList { "km/h, Prędkość", "KM*h, Siła/Praca/Moc",
                                 "koń mechaniczny [KM], Siła/Praca/Moc" }
                          << "3 wyniki";
    // A prefixed symbol: the unprefixed unit, with its factor shown.
    QTest::addRow("kPa") << "kPa" << QStringList { "Pa (kPa = 1000 Pa), Ciśnienie" } << "1 wynik";
    QTest::addRow("µm") << "µm" << QStringList { "metr [m] (µm = 0.000001 m), Długość" }
                        << "1 wynik";
    // The exact match first, then the short symbol folded and the words it starts: "kN" is the
    // newton times a thousand, and the knot's "kn" only after it.
    QTest::addRow("kN") << "kN"
                        << QStringList { "niuton [N] (kN = 1000 N), Siła/Praca/Moc",
                               "węzeł, Prędkość" }
                        << "2 wyniki";
    QTest::addRow("no match") << "parsek" << QStringList {} << "Brak wyników";
    QTest::addRow("empty") << "" << QStringList {} << "Wpisz nazwę lub symbol jednostki";
}

void FindAndCopyTest::filtersAsYouType()
{
    QFETCH(QString, query);
    QFETCH(QStringList, expected);
    QFETCH(QString, count);
    FindBox *box = openBox();
    QVERIFY(box);
    QTest::keyClicks(box->edit(), query);
    QCOMPARE(resultNames(*box), expected);
    QCOMPARE(box->findChild<QLabel *>("FindCount")->text(), count);
    QCOMPARE(box->results()->accessibleName(), count);
    QAccessibleInterface *notice
        = QAccessible::queryAccessibleInterface(box->findChild<QLabel *>("FindCount"));
    QCOMPARE(notice->role(), miarowid::ui::announcingRole());
    QCOMPARE(notice->text(QAccessible::Name), count);
    QCOMPARE(QAccessible::queryAccessibleInterface(box->edit())->text(QAccessible::Description),
        QStringLiteral("nazwa lub symbol jednostki"));

    // Each character refilters: one more narrows, a deletion widens again. Without Qt's platform
    // accessibility, its view of the list would not follow the rows.
    if (query.size() > 1 && m_listening) {
        QTest::keyClick(box->edit(), Qt::Key_X);
        QCOMPARE(resultNames(*box), QStringList {});
        QCOMPARE(box->results()->accessibleName(), QStringLiteral("Brak wyników"));
        QTest::keyClick(box->edit(), Qt::Key_Backspace);
        QCOMPARE(resultNames(*box), expected);
    }
}

// Enter takes the best result: its page in front, the focus in its field with the whole text
// selected, so that typing replaces it.
void FindAndCopyTest::enterGoesToTheUnit_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("page");
    QTest::addRow("lokiec, first page") << "lokiec"
                                        << "lokiec" << 0;
    QTest::addRow("psi, pressure") << "psi"
                                   << "funtnacal2" << 7;
    QTest::addRow("Celsjusz, temperature") << "celsjusz"
                                           << "TempC" << 6;
    QTest::addRow("kWh, last page") << "kWh"
                                    << "kilowatogodzina" << 9;
    QTest::addRow("łokieć with its diacritics") << "ŁOKIEĆ"
                                                << "lokiec" << 0;
    // The exact symbol comes first, before the many units where the letters start a word.
    QTest::addRow("kg, the exact symbol") << "kg"
                                          << "kilogram" << 8;
    QTest::addRow("m, the exact symbol") << "m"
                                         << "metr" << 0;
    QTest::addRow("KM, the symbol with its case") << "KM"
                                                  << "kon" << 9;
    QTest::addRow("sążeń, the whole caption") << "sążeń"
                                              << "sazenp" << 0;
    // A prefixed symbol goes to its unit, never to the knot that "kn" would fold to.
    QTest::addRow("kN, the newton prefixed") << "kN"
                                             << "niuton" << 9;
    QTest::addRow("kPa, the pascal prefixed") << "kPa"
                                              << "paskal" << 7;
}

void FindAndCopyTest::enterGoesToTheUnit()
{
    QFETCH(QString, query);
    QFETCH(QString, unit);
    QFETCH(int, page);
    TForm1 &form = *m_windows.form1;
    UnitField *target = field(form, unit);
    QVERIFY(target);
    target->setText(QStringLiteral("12.5"));
    form.pageControl()->setCurrentIndex(3);

    FindBox *box = openBox();
    typeText(box->edit(), query);
    QTest::keyClick(box->edit(), Qt::Key_Return);
    QVERIFY(!box->isVisible());
    QCOMPARE(form.pageControl()->currentIndex(), page);
    QCOMPARE(QApplication::focusWidget(), target);
    QCOMPARE(target->selectedText(), QStringLiteral("12.5"));

    QTest::keyClicks(target, QStringLiteral("2"));
    QCOMPARE(target->text(), QStringLiteral("2"));
}

// Down goes to the first result, Up to the last; each, focused in the list, is what a screen
// reader reads. Up on the first goes back to the query.
void FindAndCopyTest::upAndDownChooseAResult()
{
    TForm1 &form = *m_windows.form1;
    FindBox *box = openBox();
    QTest::keyClicks(box->edit(), QStringLiteral("gram"));

    QTest::keyClick(box->edit(), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), box->results());
    QCOMPARE(focusedResult(*box), QStringLiteral("gram [g], Masa"));
    QTest::keyClick(box->results(), Qt::Key_Down);
    QCOMPARE(focusedResult(*box), QStringLiteral("kilogram [kg], Masa"));
    QTest::keyClick(box->results(), Qt::Key_Up);
    QTest::keyClick(box->results(), Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), box->edit());

    QTest::keyClick(box->edit(), Qt::Key_Up);
    QCOMPARE(focusedResult(*box), QStringLiteral("kG * m / s, Siła/Praca/Moc"));
    QTest::keyClick(box->results(), Qt::Key_Up);
    QCOMPARE(focusedResult(*box), QStringLiteral("kilogramometr [kGm], Siła/Praca/Moc"));
    QTest::keyClick(box->results(), Qt::Key_Enter);
    QVERIFY(!box->isVisible());
    QCOMPARE(QApplication::focusWidget(), field(form, "kilogramometr"));
    QCOMPARE(form.pageControl()->currentIndex(), 9);
}

void FindAndCopyTest::typingInTheListGoesOnWithTheQuery()
{
    FindBox *box = openBox();
    QTest::keyClicks(box->edit(), QStringLiteral("gra"));
    QTest::keyClick(box->edit(), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), box->results());
    QTest::keyClicks(box->results(), QStringLiteral("m"));
    QCOMPARE(QApplication::focusWidget(), box->edit());
    QCOMPARE(box->edit()->text(), QStringLiteral("gram"));
    QCOMPARE(box->results()->count(), 5);
}

// Tab and Shift+Tab go between the query and the list, never out onto the pages; with nothing
// found, Tab stays in the query.
void FindAndCopyTest::tabStaysInTheBox()
{
    FindBox *box = openBox();
    QTest::keyClick(box->edit(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), box->edit());
    QTest::keyClicks(box->edit(), QStringLiteral("metr"));
    QTest::keyClick(box->edit(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), box->results());
    QTest::keyClick(box->results(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), box->edit());
    QTest::keyClick(box->edit(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), box->results());
    QVERIFY(box->isVisible());
}

// Escape closes the box, from the query or from the list, and the focus goes back where it was;
// the page stays. Open again, the box shows the last query selected.
void FindAndCopyTest::escapeGivesTheFocusBack_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("inList");
    QTest::addRow("field, query") << "field" << false;
    QTest::addRow("field, list") << "field" << true;
    QTest::addRow("tabs, query") << "tabs" << false;
}

void FindAndCopyTest::escapeGivesTheFocusBack()
{
    QFETCH(QString, from);
    QFETCH(bool, inList);
    TForm1 &form = *m_windows.form1;
    QWidget *start = form.pageControl();
    if (from == QLatin1String("field")) {
        start = uitest::showField(form, QStringLiteral("mmhg"));
        QTest::mouseClick(start, Qt::LeftButton, {}, start->rect().center());
    } else {
        start->setFocus(Qt::TabFocusReason);
    }
    QCOMPARE(QApplication::focusWidget(), start);
    const int page = form.pageControl()->currentIndex();

    FindBox *box = openBox(start);
    QTest::keyClicks(box->edit(), QStringLiteral("metr"));
    if (inList)
        QTest::keyClick(box->edit(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!box->isVisible());
    QCOMPARE(QApplication::focusWidget(), start);
    QCOMPARE(form.pageControl()->currentIndex(), page);

    openBox(start);
    QCOMPARE(box->edit()->selectedText(), QStringLiteral("metr"));
}

// A click onto a page takes the focus away from the box, which closes.
void FindAndCopyTest::focusElsewhereClosesTheBox()
{
    TForm1 &form = *m_windows.form1;
    FindBox *box = openBox();
    UnitField *cal = field(form, "cal");
    QTest::mouseClick(cal, Qt::LeftButton, {}, cal->rect().center());
    QCOMPARE(QApplication::focusWidget(), cal);
    QVERIFY(!box->isVisible());
}

void FindAndCopyTest::countIsPolish_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("text");
    QTest::addRow("0") << 0 << "Brak wyników";
    QTest::addRow("1") << 1 << "1 wynik";
    QTest::addRow("2") << 2 << "2 wyniki";
    QTest::addRow("4") << 4 << "4 wyniki";
    QTest::addRow("5") << 5 << "5 wyników";
    QTest::addRow("12") << 12 << "12 wyników";
    QTest::addRow("14") << 14 << "14 wyników";
    QTest::addRow("21") << 21 << "21 wyników";
    QTest::addRow("22") << 22 << "22 wyniki";
    QTest::addRow("112") << 112 << "112 wyników";
    QTest::addRow("130") << 130 << "130 wyników";
}

void FindAndCopyTest::countIsPolish()
{
    QFETCH(int, n);
    QFETCH(QString, text);
    QCOMPARE(miarowid::ui::spoken::resultCount(n), text);
}

// A commit in one field, then the group copied from another field of it, by the key or by the
// context menu's item, the menu opened by the mouse, by Shift+F10 or by the Menu key. The texts
// are the worked conversions; an empty group copies its captions. The notice under the pages says
// how many rows went, and goes by itself.
void FindAndCopyTest::copyGroup_data()
{
    QTest::addColumn<QString>("typedInto");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("copiedFrom");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("notice");

    const QString temperature = QStringLiteral("Skala Celsjusza [C]\t100\n"
                                               "Skala Kelvina [K]\t373.15\n"
                                               "Skala Reaumura [R]\t80\n"
                                               "Skala Fahrenheita [F]\t212\n");
    QTest::addRow("temperature, key") << "TempC"
                                      << "100"
                                      << "TempR"
                                      << "" << temperature << "Skopiowano 4 wiersze";
    QTest::addRow("temperature, mouse menu") << "TempC"
                                             << "100"
                                             << "TempF"
                                             << "mouse" << temperature << "Skopiowano 4 wiersze";
    QTest::addRow("temperature, Menu key") << "TempC"
                                           << "100"
                                           << "TempK"
                                           << "Menu" << temperature << "Skopiowano 4 wiersze";
    QTest::addRow("pressure, 1 atm") << "atm"
                                     << "1"
                                     << "atm"
                                     << ""
                                     << QStringLiteral("Pa\t101325\n"
                                                       "hPa\t1013.25\n"
                                                       "MPa\t0.101325\n"
                                                       "at\t1.033227453\n"
                                                       "atm\t1\n"
                                                       "bar\t1.01325\n"
                                                       "metry sł. wody (mH₂O)\t10.33227453\n"
                                                       "milimetry sł. rtęci (mmHg)\t760\n"
                                                       "lbs./sq.in. (funt/cal²)\t14.69594878\n")
                                     << "Skopiowano 9 wierszy";
    // Only the power group of the shared last page: no heading, no force or energy.
    QTest::addRow("power, 1 kW, menu") << "kilowat"
                                       << "1"
                                       << "kon"
                                       << "Shift+F10"
                                       << QStringLiteral("wat [W]\t1000\n"
                                                         "kG * m / s\t101.9716213\n"
                                                         "koń mechaniczny [KM]\t1.359621617\n"
                                                         "kcal / h\t859.8452279\n"
                                                         "kilowat [kW]\t1\n")
                                       << "Skopiowano 5 wierszy";
    QTest::addRow("angle, nothing typed") << ""
                                          << ""
                                          << "rumb"
                                          << ""
                                          << QStringLiteral("radian [rad]\t\n"
                                                            "stopień [ ° ]\t\n"
                                                            "grad [g]\t\n"
                                                            "minuta [ ' ]\t\n"
                                                            "sekunda [ '' ]\t\n"
                                                            "rumb\t\n")
                                          << "Skopiowano 6 wierszy";
}

void FindAndCopyTest::copyGroup()
{
    QFETCH(QString, typedInto);
    QFETCH(QString, value);
    QFETCH(QString, copiedFrom);
    QFETCH(QString, menu);
    QFETCH(QString, expected);
    QFETCH(QString, notice);
    TForm1 &form = *m_windows.form1;
    if (!typedInto.isEmpty()) {
        UnitField *typed = uitest::showField(form, typedInto);
        uitest::typeInto(typed, value);
        QTest::keyClick(typed, Qt::Key_Return);
    }
    UnitField *from = uitest::showField(form, copiedFrom);
    QTest::mouseClick(from, Qt::LeftButton, {}, from->rect().center());
    const QString before = from->text();
    QGuiApplication::clipboard()->setText(QStringLiteral("<nothing copied>"));

    if (!menu.isEmpty()) {
        QMenu *popup = askForMenu(from, menu);
        QVERIFY(popup);
        QAction *copy = popup->findChild<QAction *>(QStringLiteral("KopiujGrupe"));
        QVERIFY(copy);
        // The shortcut shown as Qt's own items show theirs, after a tab.
        QCOMPARE(copy->text(), QStringLiteral("Kopiuj całą grupę\tCtrl+Shift+C"));
        QVERIFY(popup->actions().first()->text().endsWith(QLatin1Char('\t')
            + QKeySequence(QKeySequence::Undo).toString(QKeySequence::NativeText)));
        // Qt's own items stay, before it.
        QVERIFY(popup->actions().size() > 2);
        QCOMPARE(popup->actions().last(), copy);
        // From the keyboard the menu opens at its first item that can be chosen, which a screen
        // reader then reads.
        QCOMPARE(popup->activeAction(),
            menu == QLatin1String("mouse") ? nullptr : firstChoosable(popup));
        copy->trigger();
        popup->close();
    } else {
        QTest::keyClick(from, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    }
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);
    QCOMPARE(from->text(), before);
    miarowid::ui::StatusNotice *said = form.notice();
    QVERIFY(said->isVisible());
    QCOMPARE(said->text(), notice);
    QAccessibleInterface *heard = QAccessible::queryAccessibleInterface(said);
    QCOMPARE(heard->role(), miarowid::ui::announcingRole());
    QCOMPARE(heard->text(QAccessible::Name), notice);
    // Gone by itself (once is enough: each row would wait as long).
    if (QTest::currentDataTag() == QLatin1String("temperature, key"))
        QTRY_VERIFY_WITH_TIMEOUT(!said->isVisible(), 20000);
}

// "Skopiowano" and the rows, in Polish.
void FindAndCopyTest::copiedIsPolish_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("text");
    QTest::addRow("1") << 1 << "Skopiowano 1 wiersz";
    QTest::addRow("2") << 2 << "Skopiowano 2 wiersze";
    QTest::addRow("4") << 4 << "Skopiowano 4 wiersze";
    QTest::addRow("5") << 5 << "Skopiowano 5 wierszy";
    QTest::addRow("12") << 12 << "Skopiowano 12 wierszy";
    QTest::addRow("14") << 14 << "Skopiowano 14 wierszy";
    QTest::addRow("21") << 21 << "Skopiowano 21 wierszy";
    QTest::addRow("22") << 22 << "Skopiowano 22 wiersze";
    QTest::addRow("28") << 28 << "Skopiowano 28 wierszy";
    QTest::addRow("112") << 112 << "Skopiowano 112 wierszy";
    QTest::addRow("124") << 124 << "Skopiowano 124 wiersze";
}

void FindAndCopyTest::copiedIsPolish()
{
    QFETCH(int, n);
    QFETCH(QString, text);
    QCOMPARE(miarowid::ui::spoken::copied(n), text);
}

// Another program takes the clipboard the moment the group is put there, as an X server does when
// it gives the clipboard to a claim later than the program's: the notice says that nothing was
// copied, not that rows were.
void FindAndCopyTest::copyTakenAwaySaysNothingWasCopied()
{
    TForm1 &form = *m_windows.form1;
    UnitField *from = uitest::showField(form, QStringLiteral("TempC"));
    QTest::mouseClick(from, Qt::LeftButton, {}, from->rect().center());
    QClipboard *clipboard = QGuiApplication::clipboard();
    const QString other = QStringLiteral("<another program's>");
    QMetaObject::Connection thief;
    thief = connect(clipboard, &QClipboard::dataChanged, this, [&] {
        disconnect(thief);
        clipboard->setText(other);
    });
    QTest::keyClick(from, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    disconnect(thief);
    QCOMPARE(clipboard->text(), other);
    QVERIFY(form.notice()->isVisible());
    QCOMPARE(form.notice()->text(), QStringLiteral("Nie skopiowano: schowek niedostępny"));
}

// After menu, page and find-box keys the keyboard's focus is on a widget in sight, and it is the
// one thing the accessibility tree says is focused: never a field of a page turned away from, nor
// a result of the closed find box. The query's context menu, from the keyboard, opens at its first
// item that can be chosen, and Escape gives the keyboard back to the query. Late copies of Alt's
// press and release, as a screen reader's bridge hands them back, in the middle of an Alt+arrow, do
// not give the menu bar the keyboard.
void FindAndCopyTest::focusIsNeverLost_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addRow("Alt, Ctrl+PgDown, Escape") << "alt";
    QTest::addRow("find box, Enter") << "enter";
    QTest::addRow("find box, Escape") << "escape";
    QTest::addRow("find box, click") << "click";
    QTest::addRow("find box, Shift+F10, Escape") << "Shift+F10";
    QTest::addRow("find box, Menu key, Escape") << "Menu";
    QTest::addRow("late Alt release, Alt+Left") << "late alt";
    QTest::addRow("Alt+Left, late Alt press") << "late alt press";
}

// The find box's rows of focusIsNeverLost: the keys in the box opened from `start`, and the
// widget that must then have the keyboard.
void FindAndCopyTest::findBoxKeys(
    TForm1 &form, UnitField *start, const QString &keys, QWidget *&expected)
{
    if (keys == QLatin1String("Shift+F10") || keys == QLatin1String("Menu")) {
        FindBox *box = openBox(start);
        QLineEdit *query = box->edit();
        QTest::keyClicks(query, QStringLiteral("kWh"));
        QMenu *popup = askForMenu(query, keys);
        QVERIFY(popup);
        QCOMPARE(popup->parentWidget(), query);
        QVERIFY(firstChoosable(popup));
        QCOMPARE(popup->activeAction(), firstChoosable(popup));
        QTest::keyClick(popup, Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QVERIFY(box->isVisible());
        QCOMPARE(query->text(), QStringLiteral("kWh"));
        expected = query;
    } else {
        FindBox *box = openBox(start);
        QTest::keyClicks(box->edit(), QStringLiteral("kWh"));
        QTest::keyClick(box->edit(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), box->results());
        if (keys == QLatin1String("enter")) {
            QTest::keyClick(box->results(), Qt::Key_Return);
            expected = uitest::field(form, "kilowatogodzina");
        } else if (keys == QLatin1String("escape")) {
            QTest::keyClick(box->results(), Qt::Key_Escape);
            expected = start;
        } else {
            // A field of the page in sight that the box does not cover.
            const QRect boxAt(box->mapTo(&form, QPoint(0, 0)), box->size());
            UnitField *other = nullptr;
            for (UnitField *f : start->parentWidget()->findChildren<UnitField *>())
                if (!other && f != start && f->isVisible()
                    && !boxAt.intersects(QRect(f->mapTo(&form, QPoint(0, 0)), f->size())))
                    other = f;
            QVERIFY(other);
            QTest::mouseClick(other, Qt::LeftButton, {}, other->rect().center());
            expected = other;
        }
        QVERIFY(!box->isVisible());
    }
}

void FindAndCopyTest::focusIsNeverLost()
{
    QFETCH(QString, keys);
    TForm1 &form = *m_windows.form1;
    QMenuBar *menu = form.menuBar();
    UnitField *start = uitest::showField(form, QStringLiteral("cal3"));
    QTest::mouseClick(start, Qt::LeftButton, {}, start->rect().center());
    QCOMPARE(QApplication::focusWidget(), start);
    QWidget *expected = nullptr;

    if (keys == QLatin1String("alt")) {
        QTest::keyClick(start, Qt::Key_Alt, Qt::AltModifier);
        QTRY_VERIFY(menu->hasFocus());
        QTest::keyClick(menu, Qt::Key_PageDown, Qt::ControlModifier);
        QTest::keyClick(menu, Qt::Key_Escape);
        expected = form.pageControl();
    } else if (keys == QLatin1String("late alt press")) {
        // The copy of the Alt press comes back after the arrow, before the real Alt release.
        windowSystemKey(start, QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier, 100);
        windowSystemKey(start, QEvent::KeyPress, Qt::Key_Left, Qt::AltModifier, 101);
        windowSystemKey(start, QEvent::KeyRelease, Qt::Key_Left, Qt::AltModifier, 102);
        auto *copy = new QKeyEvent(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
        copy->setTimestamp(100);
        QCoreApplication::postEvent(QApplication::focusWidget(), copy);
        QCoreApplication::processEvents();
        windowSystemKey(start, QEvent::KeyRelease, Qt::Key_Alt, {}, 103);
        expected = start->neighbour(Qt::Key_Left);
        QVERIFY(expected);
    } else if (keys == QLatin1String("late alt")) {
        QTest::keyPress(start, Qt::Key_Alt, Qt::AltModifier);
        // The copy of the previous Alt+arrow's release.
        QCoreApplication::postEvent(start, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Alt, {}));
        QCoreApplication::processEvents();
        // The arrow goes where the keyboard is.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left, Qt::AltModifier);
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Alt);
        expected = start->neighbour(Qt::Key_Left);
        QVERIFY(expected);
    } else {
        findBoxKeys(form, start, keys, expected);
        if (QTest::currentTestFailed())
            return;
    }
    QTRY_COMPARE(QApplication::focusWidget(), expected);
    QVERIFY(expected->isVisible());
    QVERIFY(!menu->hasFocus());
    if (!m_listening)
        return;
    QList<QAccessibleInterface *> focused;
    focusedIn(QAccessible::queryAccessibleInterface(&form), focused);
    if (FindBox *box = form.findBox())
        focusedIn(QAccessible::queryAccessibleInterface(box->results()), focused);
    QCOMPARE(focused.size(), 1);
    QCOMPARE(focused.first()->object(), expected);
}

QTEST_MAIN(FindAndCopyTest)
#include "tst_find_and_copy.moc"
