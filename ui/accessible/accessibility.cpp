// Accessible names and descriptions, derived from the page tables. A field is named by its
// readable caption, whose gap holds the mark drawn over it, so that a gap under a small "2" is
// heard as "²", not as nothing and a stray "2" elsewhere on the page.
#include "accessibility.h"

#include "text.h"

#include "tables.h"
#include "unit_row.h"
#include "unit_search.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>

namespace tables = miarowid::tables;

namespace miarowid::ui {

namespace {

// Keeps a field's description equal to its buddy label's hint, whenever the hint is set.
class HintFollower : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ToolTipChange) {
            if (auto *label = qobject_cast<QLabel *>(watched); label && label->buddy())
                label->buddy()->setAccessibleDescription(label->toolTip());
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

QString readableCaption(const UnitRow &row, std::span<const tables::Decoration> decorations)
{
    return toQString(tables::readableCaption(row, decorations));
}

void describeField(QLabel *label, QLineEdit *field, const UnitRow &row, const tables::Page &page)
{
    const QString name = ui::readableCaption(row, page.decorations);
    label->setBuddy(field);
    label->setAccessibleName(name);
    field->setAccessibleName(name);
    if (!row.hint.empty())
        field->setAccessibleDescription(toQString(row.hint));
}

void followHints(QObject *owner, const QList<QLabel *> &labels)
{
    auto *follower = new HintFollower(owner);
    for (QLabel *label : labels)
        label->installEventFilter(follower);
}

void describePage(QWidget *sheet, const tables::Page &page)
{
    sheet->setAccessibleName(toQString(page.caption).trimmed());
}

} // namespace miarowid::ui
