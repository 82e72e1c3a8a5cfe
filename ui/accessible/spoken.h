// What a screen reader hears, in one place: every accessible name and description the program
// gives, and every notice it has spoken. Each widget asks here for its words and composes none
// itself; how a notice is spoken on each Qt (an announcement or a notification) is
// announcement.h's. Widgets not listed are heard by what they show: a menu item or a button by its
// caption, a label by its text, the About window's lines by theirs.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QObject;
class QWidget;

namespace miarowid {
struct UnitRow;
namespace tables {
struct Page;
struct UnitMatch;
} // namespace tables
} // namespace miarowid

namespace miarowid::ui::spoken {

// The main window, by the application's title ("Miarowid"); its menu bar, "Menu główne".
QString mainWindowName();
QString menuName();

// The tab list, "Wielkości", described by the name of the page shown.
QString tabListName();
QString tabListDescription(const QWidget *shownPage);
// A tab, by its caption as shown: without the access key's "&" and the surrounding spaces.
QString tabName(const QString &caption);
// A page, by its tab caption without the surrounding spaces ("Długość").
QString pageName(const tables::Page &page);
// A page turned from the find box or the menu bar, where the focus stays, is named in the notice.
QString pageTurned(const QWidget *page);

// A unit field and its label, by the row's caption as a person reads it ("metr kw. [m²]"): the
// caption's gap holds the mark drawn over it, so that a gap under a small "2" is heard as "²",
// not as nothing and a stray "2" elsewhere on the page. The field is described by its label's
// hint, which the tables give for some rows only.
QString fieldName(const UnitRow &row, const tables::Page &page);
QString fieldDescription(const UnitRow &row);
QString fieldDescription(const QLabel *label);
// A heading's group, by the name it was given, or else by the heading's text.
QString headingName(const QString &given, const QLabel *heading);

// Makes the label the field's buddy and names both after the row; the row's hint, where it has
// one, is the field's description.
void describeField(QLabel *label, QLineEdit *field, const UnitRow &row, const tables::Page &page);
// Keeps each field's description equal to its buddy label's hint whenever the hint changes; the
// watcher is a child of `owner`.
void followHints(QObject *owner, const QList<QLabel *> &labels);
void describePage(QWidget *sheet, const tables::Page &page);

// A line edit with no description of its own is described by its placeholder, as Qt's is.
QString lineEditDescription(const QString &given, const QLineEdit *edit);

// The find box: its query, named "Szukaj jednostki" and hinted "nazwa lub symbol jednostki" (the
// hint is also the query's placeholder, and so its description). The box itself is not named: a
// screen reader would say its name before the query's, which is the same.
QString queryName();
QString queryHint();

// A result: its caption, with the factor a prefixed query stands for ("Pa (kPa = 1000 Pa)"), the
// name of its page, shown at the right, and the two as they are heard ("łokieć, Długość").
struct Result
{
    QString caption;
    QString page;
    QString heard;
};
Result result(const tables::UnitMatch &match);

// The count under the results, which is also the list's name: "Brak wyników", "1 wynik",
// "3 wyniki", "5 wyników", "22 wyniki"; before a query, what to type.
QString resultCount(int n);
QString noQuery();

// What the window says after a copy of a group: "Skopiowano 4 wiersze", "Skopiowano 28
// wierszy"; or that nothing was copied, the clipboard taken by no one or by another program.
QString copied(int rows);
QString notCopied();

// A notice (status_notice.h), by the text it shows.
QString noticeName(const QLabel *notice);

// The Help window: its title; its text, "Tekst pomocy"; and, read out when the window opens as a
// message box's text is, its text's lines as one.
QString helpName();
QString helpTextName();
QString helpDescription(const QString &shownText);

// The About window: its title; its icon; and, read out when it opens, its lines one under another.
QString aboutName();
QString aboutIconName();
QString aboutDescription(const QStringList &lines);

} // namespace miarowid::ui::spoken
