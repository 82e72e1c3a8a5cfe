// Accessible names and descriptions, derived from the page tables. A caption's gap is filled with
// the mark drawn over it, so that a gap under a small "2" is heard as "²", not as nothing and a
// stray "2" elsewhere on the page.
#include "accessibility.h"

#include "text.h"

#include "caption_gap.h"
#include "tables.h"
#include "unit_row.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

namespace tables = miarowid::tables;

namespace miarowid::ui {

namespace {

// The Unicode superscript or subscript form of a digit or sign, or a null character.
QChar raised(QChar c, bool subscript)
{
    static constexpr char16_t kSuper[] = u"⁰¹²³⁴⁵⁶⁷⁸⁹";
    static constexpr char16_t kSub[] = u"₀₁₂₃₄₅₆₇₈₉";
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return QChar((subscript ? kSub : kSuper)[c.unicode() - u'0']);
    if (c == QLatin1Char('+'))
        return QChar(subscript ? u'₊' : u'⁺');
    if (c == QLatin1Char('-'))
        return QChar(subscript ? u'₋' : u'⁻');
    return {};
}

// Digits and signs are raised or lowered; a mark with anything else (a letter) is written as it
// stands: a screen reader reads a plain letter plainly, a modifier letter often not at all.
QString markText(const tables::Decoration &mark)
{
    const QString text = toQString(mark.text);
    QString shown;
    for (const QChar c : text) {
        const QChar r = raised(c, mark.kind == tables::DecorationKind::Subscript);
        if (r.isNull())
            return text;
        shown += r;
    }
    return shown;
}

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
    QString caption = toQString(row.caption);
    for (const tables::Decoration &d : decorations) {
        if (d.ofField != row.field
            || (d.kind != tables::DecorationKind::Superscript
                && d.kind != tables::DecorationKind::Subscript))
            continue;
        const std::size_t gap = tables::captionGap(row.caption);
        if (gap != std::string_view::npos)
            caption = toQString(row.caption.substr(0, gap)) + markText(d)
                + toQString(row.caption.substr(gap + 2));
        break;
    }
    static const QRegularExpression trailingColon(QStringLiteral("\\s*:\\s*$"));
    caption.remove(trailingColon);
    return caption.simplified();
}

void describeField(QLabel *label, QLineEdit *field, const UnitRow &row, const tables::Page &page)
{
    const QString name = readableCaption(row, page.decorations);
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
