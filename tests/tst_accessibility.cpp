// What a screen reader learns from the windows, read through Qt's accessibility interfaces: every
// unit field named as a person reads its caption and described by its hint, and reachable with
// that name from the main window down through its page.
#include "table_support.h"
#include "ui_support.h"

#include "oprog.h"
#include "page_control.h"
#include "pomoc.h"
#include "tables.h"

#include <QAccessible>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>

using miarowid::ui::PageControl;
using miarowid::ui::UnitField;

namespace tables = miarowid::tables;
using miarowid::testing::fieldCount;
using miarowid::testing::tabName;
using miarowid::testing::toQString;

namespace {

QAccessibleInterface *accessible(QObject *object)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    if (!iface)
        qWarning("no accessible interface for %s", qPrintable(object->objectName()));
    return iface;
}

QString nameOf(QObject *object)
{
    QAccessibleInterface *iface = accessible(object);
    return iface ? iface->text(QAccessible::Name) : QString();
}

QString descriptionOf(QObject *object)
{
    QAccessibleInterface *iface = accessible(object);
    return iface ? iface->text(QAccessible::Description) : QString();
}

// A field as the accessibility tree shows it: its name and the name of the page it lies in.
struct Seen
{
    QString name;
    QString page;
};

bool isPage(const QObject *object)
{
    for (const tables::Page &page : tables::pages())
        if (object->objectName() == toQString(page.name))
            return true;
    return false;
}

// Walks the tree from `iface` down, noting every unit field with the page above it.
void walk(
    QAccessibleInterface *iface, const QString &page, QHash<QObject *, Seen> &fields, int depth = 0)
{
    if (!iface || depth > 32)
        return;
    QObject *object = iface->object();
    QString within = page;
    if (object && isPage(object))
        within = iface->text(QAccessible::Name);
    if (qobject_cast<UnitField *>(object)) {
        fields.insert(object, { iface->text(QAccessible::Name), within });
        return;
    }
    for (int i = 0; i < iface->childCount(); ++i)
        walk(iface->child(i), within, fields, depth + 1);
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QAccessible::setActive(true);
        m_windows = uitest::startUp();
        // The pages may be completed after the window is first shown.
        QTRY_COMPARE(
            std::size_t(m_windows.form1->findChildren<UnitField *>().size()), fieldCount());
    }
    void cleanupTestCase() { m_windows = {}; }

    // On every page: each field has a name of its own and its label for a buddy, the name reads
    // without the caption's colon or gap, and a hint is the field's description.
    void fieldsNamedOnEveryPage_data() { miarowid::testing::addPageRows("index"); }
    void fieldsNamedOnEveryPage()
    {
        QFETCH(int, index);
        const tables::Page &page = tables::pages()[std::size_t(index)];
        QWidget *sheet = m_windows.form1->findChild<QWidget *>(toQString(page.name));
        QVERIFY(sheet);

        QHash<QString, QString> byName;
        for (const miarowid::QuantityGroup *group : page.groups) {
            for (const miarowid::UnitRow &row : group->rows) {
                const QString field = toQString(row.field);
                auto *f = sheet->findChild<UnitField *>(field);
                QVERIFY2(f, qPrintable(field));
                const QString name = nameOf(f);
                QVERIFY2(!name.isEmpty(), qPrintable(field));
                QVERIFY2(!byName.contains(name),
                    qPrintable(QStringLiteral("%1 and %2 both read \"%3\"")
                                   .arg(byName.value(name), field, name)));
                byName.insert(name, field);
                QVERIFY2(!name.endsWith(QLatin1Char(':')), qPrintable(name));
                QVERIFY2(!name.contains(QLatin1String("  ")), qPrintable(name));
                QCOMPARE(name, name.trimmed());

                const QList<QLabel *> labels = sheet->findChildren<QLabel *>();
                const auto buddy = std::find_if(labels.begin(), labels.end(),
                    [f](const QLabel *label) { return label->buddy() == f; });
                QVERIFY2(buddy != labels.end(), qPrintable(field));
                QCOMPARE((*buddy)->text(), toQString(row.caption));
                QCOMPARE(descriptionOf(f), (*buddy)->toolTip());
                if (!row.hint.empty())
                    QCOMPARE(descriptionOf(f), toQString(row.hint));
            }
        }
    }

    // A field is named by its caption as a person reads it, and described by its label's hint.
    void readAsAPersonWould_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        const QString none;
        QTest::addRow("plain") << "metr" << QStringLiteral("metr [m]") << none;
        QTest::addRow("plain, longer") << "kilometr" << QStringLiteral("kilometr [km]") << none;
        QTest::addRow("square") << "metr2" << QStringLiteral("metr kw. [m²]") << none;
        QTest::addRow("square, in words")
            << "mila2" << QStringLiteral("square mile(mila²)[sq.M.]") << none;
        QTest::addRow("cubic, wide gap before") << "metr3" << QStringLiteral("metr [m³]") << none;
        QTest::addRow("cubic, two brackets") << "litr" << QStringLiteral("litr [dm³],[l]") << none;
        QTest::addRow("subscript") << "mh2o" << QStringLiteral("metry sł. wody (mH₂O)") << none;
        QTest::addRow("square in pressure")
            << "funtnacal2" << QStringLiteral("lbs./sq.in. (funt/cal²)") << none;
        QTest::addRow("grade sign") << "grad" << QStringLiteral("grad [g]") << none;
        QTest::addRow("degree sign kept") << "stopnie" << QStringLiteral("stopień [ ° ]") << none;
        QTest::addRow("no colon, a hint")
            << "wezel" << QStringLiteral("węzeł")
            << QStringLiteral("(stos. w żegludze) 1mila morska na godzinę");
        QTest::addRow("colon without space")
            << "jard3" << QStringLiteral("cubic yard(jard³)[cu.yd.]") << none;
        QTest::addRow("temperature") << "TempF" << QStringLiteral("Skala Fahrenheita [F]") << none;
        QTest::addRow("Polish letters") << "lokiec" << QStringLiteral("łokieć") << none;
        QTest::addRow("labelled in the code, three lines given after the pages")
            << "lmacha" << QStringLiteral("Liczba Macha [Ma]")
            << QStringLiteral("określa ile razy dana prędkość\n"
                              "jest większa od szybkości dźwięku\n"
                              "(prędkość dźwięku w powietrzu = ok. 330 m/s)");
        QTest::addRow("volume hint")
            << "USpeck" << QStringLiteral("US. peck") << QStringLiteral("dla ciał sypkich");
        QTest::addRow("pressure hint")
            << "at" << QStringLiteral("at")
            << QStringLiteral("atmosfera techniczna (1at=1kG/cm/cm) - odpowiada ciśnieniu 10 m "
                              "sł. wody");
        QTest::addRow("force hint")
            << "niuton" << QStringLiteral("niuton [N]") << QStringLiteral("N = kg * m / s^2");
    }
    void readAsAPersonWould()
    {
        QFETCH(QString, field);
        QFETCH(QString, name);
        QFETCH(QString, description);
        UnitField *f = uitest::field(*m_windows.form1, field);
        QVERIFY(f);
        QCOMPARE(nameOf(f), name);
        QCOMPARE(descriptionOf(f), description);
    }

    // A hint the label gets later reaches its field's description too.
    void laterHintFollows()
    {
        auto *label = m_windows.form1->findChild<QLabel *>(QStringLiteral("Label106"));
        QVERIFY(label);
        UnitField *f = uitest::field(*m_windows.form1, QStringLiteral("lmacha"));
        const QString before = label->toolTip();
        label->setToolTip(QStringLiteral("inna podpowiedź"));
        QCOMPARE(descriptionOf(f), QStringLiteral("inna podpowiedź"));
        label->setToolTip(before);
        QCOMPARE(descriptionOf(f), before);
    }

    // From the window's own interface down: every field is there, in its page, by its name. The
    // tree holds the page shown, as the screen does; each page is turned to by its tab's action.
    void treeNamesEveryField()
    {
        PageControl *pages = m_windows.form1->pageControl();
        QAccessibleInterface *tabs = accessible(pages);
        QVERIFY(tabs);
        QHash<QObject *, Seen> seen;
        for (int i = 0; i < pages->count(); ++i) {
            QAccessibleInterface *tab = tabs->child(i);
            QVERIFY(tab && tab->actionInterface());
            tab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            QCOMPARE(pages->currentIndex(), i);
            walk(accessible(m_windows.form1.get()), QString(), seen);
        }
        pages->setCurrentIndex(0);
        QCOMPARE(std::size_t(seen.size()), fieldCount());
        for (const tables::Page &page : tables::pages()) {
            const QString pageName = tabName(page);
            for (const miarowid::QuantityGroup *group : page.groups) {
                for (const miarowid::UnitRow &row : group->rows) {
                    UnitField *f = uitest::field(*m_windows.form1, toQString(row.field));
                    QVERIFY(f);
                    const auto found = seen.constFind(f);
                    QVERIFY2(found != seen.constEnd(), row.field.data());
                    QCOMPARE(found->name, nameOf(f));
                    QCOMPARE(found->page, pageName);
                }
            }
        }
    }

    void pagesNamedByTheirTabs()
    {
        // Each page is named by its tab's caption, without the spaces around it.
        PageControl *pages = m_windows.form1->pageControl();
        QCOMPARE(std::size_t(pages->count()), tables::pages().size());
        for (int i = 0; i < pages->count(); ++i)
            QCOMPARE(nameOf(pages->page(i)), tabName(std::size_t(i)));

        QVERIFY(!nameOf(pages).isEmpty());
        // The page control tells which page it shows.
        pages->setCurrentIndex(2);
        QCOMPARE(descriptionOf(pages), tabName(2));
        pages->setCurrentIndex(0);
        QCOMPARE(descriptionOf(pages), tabName(0));
    }

    void menuItemsNamedWithoutAccessKeys()
    {
        QMenuBar *menu = m_windows.form1->menuBar();
        QAccessibleInterface *bar = accessible(menu);
        QVERIFY(bar);
        QVERIFY(!bar->text(QAccessible::Name).isEmpty());
        QStringList names;
        for (int i = 0; i < bar->childCount(); ++i)
            names << bar->child(i)->text(QAccessible::Name);
        QCOMPARE(names, QStringList({ "Zamknij", "Pomoc", "O programie", "Szukaj (Ctrl+F)" }));
    }

    void dialogsNamed()
    {
        TFormPomoc *help = uitest::openedOnce<TFormPomoc>(*m_windows.form1, "Pomoc1");
        TOForm *about = uitest::openedOnce<TOForm>(*m_windows.form1, "Oprogramie1");
        QVERIFY(help && about);
        QCOMPARE(nameOf(m_windows.form1.get()), QStringLiteral("Miarowid"));
        QCOMPARE(nameOf(help), QStringLiteral("Pomoc dla Miarowid"));
        auto *memo = help->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
        QVERIFY(memo);
        QVERIFY(!nameOf(memo).isEmpty());

        QVERIFY(nameOf(about).startsWith(QLatin1String("O programie Miarowid")));
        auto *ok = about->findChild<QPushButton *>(QStringLiteral("BitBtn1"));
        QVERIFY(ok);
        QCOMPARE(nameOf(ok), QStringLiteral("OK"));
        for (const char *name : { "Image1", "Label1", "Label2", "Label3", "Label4", "Label5" }) {
            auto *label = about->findChild<QLabel *>(QLatin1String(name));
            QVERIFY2(label, name);
            QVERIFY2(!nameOf(label).isEmpty(), name);
        }
        for (const auto &[name, text] : uitest::kAboutLabels)
            QCOMPARE(nameOf(about->findChild<QLabel *>(name)), text);
    }

    // A dialog's whole text is its description, read out when it opens, as a message box's is.
    void dialogsDescribedByTheirText()
    {
        TFormPomoc *help = uitest::openedOnce<TFormPomoc>(*m_windows.form1, "Pomoc1");
        TOForm *about = uitest::openedOnce<TOForm>(*m_windows.form1, "Oprogramie1");
        QVERIFY(help && about);
        // Help's lines as one text: no line break, one space where a line ended.
        QCOMPARE(descriptionOf(help),
            QStringLiteral("Wypełnienie jakiegokolwiek pola i potwierdzenie [Enter]'em powoduje "
                           "zmianę pozostałych pól odpowiadających poszczególnym jednostkom (w "
                           "obrębie zakładki dla danej wielkości). Niektóre etykiety z nazwami "
                           "jednostek mają wpisane dodatkowe informacje w podpowiedzi."));
        // About's labels, one a line.
        QStringList labels;
        for (const auto &label : uitest::kAboutLabels)
            labels << label.second;
        QCOMPARE(descriptionOf(about).split(QLatin1Char('\n')), labels);

        // Each line is heard once, in the description: no child of the window reads one again.
        QAccessibleInterface *window = accessible(about);
        QVERIFY(window);
        QCOMPARE(window->role(), QAccessible::Dialog);
        QStringList children;
        for (int i = 0; i < window->childCount(); ++i) {
            QAccessibleInterface *child = window->child(i);
            QVERIFY(child);
            QCOMPARE(window->indexOfChild(child), i);
            children << child->object()->objectName();
            QVERIFY2(!labels.contains(child->text(QAccessible::Name)),
                qPrintable(child->text(QAccessible::Name)));
        }
        QVERIFY(children.contains(QStringLiteral("BitBtn1")));
        QVERIFY(children.contains(QStringLiteral("Image1")));
    }

    // A fault in a commit, as a screen reader meets its box: titled with the program's name, the
    // message worded by the display rule among its texts, and its one button named.
    void errorBoxHeard()
    {
        QString title;
        QStringList texts;
        QStringList buttons;
        uitest::ModalWatcher watcher([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            if (!box)
                return;
            QAccessibleInterface *iface = accessible(box);
            title = iface->text(QAccessible::Name);
            for (int i = 0; i < iface->childCount(); ++i) {
                QAccessibleInterface *child = iface->child(i);
                if (child->role() == QAccessible::StaticText)
                    texts << child->text(QAccessible::Name);
                else if (child->role() == QAccessible::PushButton)
                    buttons << child->text(QAccessible::Name);
                for (int j = 0; j < child->childCount(); ++j)
                    if (child->child(j)->role() == QAccessible::PushButton)
                        buttons << child->child(j)->text(QAccessible::Name);
            }
            box->button(QMessageBox::Ok)->click();
        });
        UnitField *km = uitest::showField(*m_windows.form1, QStringLiteral("kilometr"));
        QVERIFY(km);
        uitest::typeInto(km, QStringLiteral("1e308"));
        QTest::keyClick(km, Qt::Key_Return);
        QCOMPARE(watcher.seen().size(), 1);
        QCOMPARE(title, QStringLiteral("Miarowid"));
        QVERIFY2(texts.contains(QStringLiteral("Floating point overflow.")),
            qPrintable(texts.join(u'|')));
        QCOMPARE(buttons, QStringList({ "OK" }));
    }

private:
    miarowid::ui::Windows m_windows;
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
