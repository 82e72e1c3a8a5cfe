// The words a screen reader hears, composed from the tables and from what the widgets show; a
// count takes its noun in the form Polish gives it.
#include "spoken.h"

#include "application.h"
#include "text.h"

#include "tables.h"
#include "unit_row.h"
#include "unit_search.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>

#include <string>

namespace tables = miarowid::tables;

namespace miarowid::ui::spoken {

namespace {

// A count with its noun: "1 wiersz", "2 wiersze", "5 wierszy", "22 wiersze", "112 wierszy". The
// few form goes with 2-4 in the ones, but not with 12-14.
QString polishCount(int n, const char *one, const char *few, const char *many)
{
    // Zero, 5 to 21 and whatever else neither test picks keep the many form. The one form needs n
    // to be exactly 1, so 21 and 101 take many. For 22 the remainders are 2 and 22, which gives
    // few; for 112 they are 2 and 12, which stays many.
    const char *noun = many;
    if (n == 1)
        noun = one;
    else if (n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 12 || n % 100 > 14))
        noun = few;
    // The nouns come in as UTF-8 bytes, and some hold Polish letters ("wyników") that a Latin-1
    // conversion would garble.
    return QString::number(n) + QLatin1Char(' ') + QString::fromUtf8(noun);
}

// Keeps a field's description equal to its buddy label's hint, whenever the hint is set.
class HintFollower : public QObject
{
public:
    using QObject::QObject;

    // Qt sends ToolTipChange after the new tooltip is stored, so the label already returns the new
    // hint here. An emptied hint empties the description too. The event goes on to the base class,
    // so the label still receives it.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ToolTipChange) {
            if (auto *label = qobject_cast<QLabel *>(watched); label && label->buddy())
                label->buddy()->setAccessibleDescription(fieldDescription(label));
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

QString mainWindowName()
{
    return kApplicationTitle;
}

QString menuName()
{
    return QStringLiteral("Menu główne");
}

QString tabListName()
{
    return QStringLiteral("Wielkości");
}

QString tabListDescription(const QWidget *shownPage)
{
    return shownPage->accessibleName();
}

QString tabName(const QString &caption)
{
    QString shown;
    shown.reserve(caption.size());
    // A doubled "&" stands for one shown "&": the inner step takes the second of the pair, so that
    // it can't start another access key. A single "&" is dropped, even at the end. "A && &B"
    // becomes "A & B".
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('&'))
                shown += caption.at(++i);
            continue;
        }
        shown += caption.at(i);
    }
    return shown.trimmed();
}

QString pageName(const tables::Page &page)
{
    return toQString(page.caption).trimmed();
}

QString pageTurned(const QWidget *page)
{
    return page->accessibleName();
}

QString fieldName(const UnitRow &row, const tables::Page &page)
{
    return toQString(tables::readableCaption(row, page.decorations));
}

QString fieldDescription(const UnitRow &row)
{
    return toQString(row.hint);
}

QString fieldDescription(const QLabel *label)
{
    return label->toolTip();
}

QString headingName(const QString &given, const QLabel *heading)
{
    return given.isEmpty() ? heading->text() : given;
}

void describeField(QLabel *label, QLineEdit *field, const UnitRow &row, const tables::Page &page)
{
    const QString name = fieldName(row, page);
    // The buddy set here is the link HintFollower uses to get from a label to its field.
    label->setBuddy(field);
    label->setAccessibleName(name);
    field->setAccessibleName(name);
    // A row without a hint leaves the field's description untouched rather than clearing it.
    if (!row.hint.empty())
        field->setAccessibleDescription(fieldDescription(row));
}

void followHints(QObject *owner, const QList<QLabel *> &labels)
{
    // One follower serves all the labels. Qt drops an event filter once it is destroyed, so the
    // watching ends with the owner. Hints set before this call are not copied.
    auto *follower = new HintFollower(owner);
    for (QLabel *label : labels)
        label->installEventFilter(follower);
}

void describePage(QWidget *sheet, const tables::Page &page)
{
    sheet->setAccessibleName(pageName(page));
}

QString lineEditDescription(const QString &given, const QLineEdit *edit)
{
    return given.isEmpty() ? edit->placeholderText() : given;
}

QString queryName()
{
    return QStringLiteral("Szukaj jednostki");
}

QString queryHint()
{
    return QStringLiteral("nazwa lub symbol jednostki");
}

Result result(const tables::UnitMatch &match)
{
    Result r;
    r.caption = toQString(tables::readableCaption(*match.page, *match.ref.unit));
    // An empty factor adds nothing, not even the parentheses.
    if (const std::string factor = tables::prefixFactor(match); !factor.empty())
        r.caption += QStringLiteral(" (") + toQString(factor) + QLatin1Char(')');
    r.page = toQString(tables::pageTitle(*match.page));
    // Joined last, so that the factor is heard too, between the caption and the page.
    r.heard = r.caption + QStringLiteral(", ") + r.page;
    return r;
}

QString resultCount(int n)
{
    // Zero is caught first, since polishCount would give "0 wyników".
    if (n == 0)
        return QStringLiteral("Brak wyników");
    return polishCount(n, "wynik", "wyniki", "wyników");
}

QString noQuery()
{
    return QStringLiteral("Wpisz nazwę lub symbol jednostki");
}

QString copied(int rows)
{
    return QStringLiteral("Skopiowano ") + polishCount(rows, "wiersz", "wiersze", "wierszy");
}

QString notCopied()
{
    return QStringLiteral("Nie skopiowano: schowek niedostępny");
}

QString noticeName(const QLabel *notice)
{
    return notice->text();
}

QString helpName()
{
    return QStringLiteral("Pomoc dla Miarowid");
}

QString helpTextName()
{
    return QStringLiteral("Tekst pomocy");
}

QString helpDescription(const QString &shownText)
{
    // Runs of spaces and line breaks become one space each, and those at the ends go.
    return shownText.simplified();
}

QString aboutName()
{
    return QStringLiteral("O programie Miarowid");
}

QString aboutIconName()
{
    return QStringLiteral("Ikona programu Miarowid");
}

QString aboutDescription(const QStringList &lines)
{
    return lines.join(QLatin1Char('\n'));
}

} // namespace miarowid::ui::spoken
