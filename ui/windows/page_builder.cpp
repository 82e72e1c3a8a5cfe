// The page builder and its layout rules. Positions are the tables' own; what the builder adds is
// what a font other than the original needs: a crowded caption is condensed, and a small mark is
// placed over the gap its caption leaves for it, measured in the fonts in use.
#include "page_builder.h"

#include "accessible_group.h"
#include "application.h"
#include "page_control.h"
#include "spoken.h"
#include "text.h"
#include "unit_field.h"

#include "caption_gap.h"
#include "tables.h"

#include <QFontMetrics>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <limits>
#include <string_view>

namespace tables = miarowid::tables;

namespace miarowid::ui {

namespace {

constexpr int kFieldHeight = 21;

// A row's caption label with what the mark placement needs of its row.
struct Caption
{
    QLabel *label;
    std::string_view text;
};

// A superscript or subscript sits over the gap of two spaces that its caption leaves, measured in
// the fonts in use, so that it stays in its gap whatever the font's widths. Vertically it keeps
// its offset from the caption's top. The tables make sure that every mark's caption has its gap.
QPoint markPlace(const tables::Decoration &decoration, const QLabel *mark, const Caption &caption)
{
    const std::size_t gapAt = tables::captionGap(caption.text);
    const QString before = toQString(caption.text.substr(0, gapAt));
    const QFontMetrics metrics(caption.label->font());
    const int gapLeft = metrics.horizontalAdvance(before);
    const int gapWidth = metrics.horizontalAdvance(before + QLatin1String("  ")) - gapLeft;
    const QLabel *label = caption.label;
    return { label->x() + label->contentsRect().left() + gapLeft + (gapWidth - mark->width()) / 2,
        label->y() + decoration.top };
}

// A caption that would run into the label or field to its right, or past the page's right edge,
// is condensed until it leaves a space's width before it. With the usual fonts only the longest
// captions of the narrowest columns need this, and only by a few per cent; the wider DejaVu Sans,
// where Liberation Sans is missing, needs more.
void condenseCrowdedCaptions(
    const QList<QLabel *> &captions, const QList<QWidget *> &neighbours, int pageRight)
{
    constexpr int kGap = 3;
    constexpr int kNarrowest = 80; // per cent
    for (QLabel *caption : captions) {
        const QRect box = caption->geometry();
        int right = pageRight;
        for (const QWidget *other : neighbours) {
            const QRect o = other->geometry();
            if (other != caption && o.left() > box.left() && o.top() <= box.bottom()
                && box.top() <= o.bottom())
                right = std::min(right, o.left());
        }
        const int room = right - box.left() - kGap;
        QFont font = caption->font();
        for (int stretch = 99;
             stretch >= kNarrowest && QFontMetrics(font).horizontalAdvance(caption->text()) > room;
             --stretch)
            font.setStretch(stretch);
        if (font != caption->font()) {
            caption->setFont(font);
            caption->adjustSize();
        }
    }
}

// A bevel, drawn as a sunken groove: a shadow line, the groove's floor, and a highlight line,
// shaded from the page's own colour. The style's box draws a white highlight, which vanishes on
// a light page and leaves a flat hairline.
class Groove : public QFrame
{
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QColor page = palette().color(QPalette::Window);
        const QColor shadow = page.darker(170);
        const QColor floor = page.darker(120);
        const QColor highlight = Qt::white;
        QPainter painter(this);
        const bool across = width() >= height();
        const int depth = across ? height() : width();
        for (int i = 0; i < depth; ++i) {
            const QColor &colour = i == 0 ? shadow : i == depth - 1 ? highlight : floor;
            painter.fillRect(across ? QRect(0, i, width(), 1) : QRect(i, 0, 1, height()), colour);
        }
    }
};

QLabel *plainLabel(std::string_view text, const QString &name, QWidget *sheet)
{
    auto *label = new QLabel(toQString(text), sheet);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A heading names the group of the page whose fields lie nearest to it in height (it stands
// beside or below them, between the bevels that part the groups); a screen reader hears the
// fields as that heading's group.
void groupNearest(QLabel *heading, const std::vector<GroupFields> &groups)
{
    const int middle = heading->geometry().center().y();
    const GroupFields *nearest = nullptr;
    int nearestDistance = std::numeric_limits<int>::max();
    for (const GroupFields &group : groups) {
        int top = std::numeric_limits<int>::max();
        int bottom = std::numeric_limits<int>::min();
        for (const UnitField *f : group.fields) {
            top = std::min(top, f->geometry().top());
            bottom = std::max(bottom, f->geometry().bottom());
        }
        const int distance = middle < top ? top - middle : middle > bottom ? middle - bottom : 0;
        if (!group.fields.empty() && distance < nearestDistance) {
            nearest = &group;
            nearestDistance = distance;
        }
    }
    if (nearest)
        groupUnderHeading(
            heading, QList<QWidget *>(nearest->fields.begin(), nearest->fields.end()));
}

QLabel *addDecoration(
    const tables::Decoration &decoration, const QHash<QString, Caption> &captions, QWidget *sheet)
{
    switch (decoration.kind) {
    case tables::DecorationKind::Superscript:
    case tables::DecorationKind::Subscript: {
        QLabel *mark = plainLabel(decoration.text, toQString(decoration.name), sheet);
        mark->setFont(serifFont(9));
        mark->setAutoFillBackground(decoration.opaque);
        mark->adjustSize();
        // The tables make sure that the mark's row is on its page.
        const auto caption = captions.constFind(toQString(decoration.ofField));
        if (caption != captions.constEnd())
            mark->move(markPlace(decoration, mark, *caption));
        // What the mark shows is heard in its row's names.
        PageControl::leaveOutOfAccessibleTree(mark);
        break;
    }
    case tables::DecorationKind::Heading: {
        QLabel *heading = plainLabel(decoration.text, toQString(decoration.name), sheet);
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        heading->move(decoration.at.x, decoration.at.y);
        heading->adjustSize();
        return heading;
    }
    case tables::DecorationKind::Bevel: {
        auto *bevel = new Groove(sheet);
        bevel->setObjectName(toQString(decoration.name));
        bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
        bevel->setGeometry(decoration.at.x, decoration.at.y, decoration.width, decoration.height);
        break;
    }
    }
    return nullptr;
}

} // namespace

BuiltPage buildPage(QWidget *sheet, const tables::Page &page)
{
    BuiltPage built;
    QHash<QString, Caption> captions;
    QList<QLabel *> labels;
    QList<QWidget *> rowWidgets;

    for (const QuantityGroup *group : page.groups) {
        GroupFields &fields = built.groups.emplace_back();
        fields.group = std::size_t(group->place);
        for (const UnitRow &row : group->rows) {
            const QString name = toQString(row.field);

            QLabel *label = plainLabel(row.caption,
                row.labelName.empty() ? QStringLiteral("label_") + name : toQString(row.labelName),
                sheet);
            label->move(row.labelAt.x, row.labelAt.y);
            label->adjustSize();
            if (!row.hint.empty())
                label->setToolTip(toQString(row.hint));
            captions.insert(name, { label, row.caption });
            labels.append(label);
            rowWidgets.append(label);

            auto *field = new UnitField(sheet);
            field->setObjectName(name);
            field->setGeometry(row.fieldAt.x, row.fieldAt.y, row.width, kFieldHeight);
            fields.fields.push_back(field);
            rowWidgets.append(field);
            spoken::describeField(label, field, row, page);
        }
    }
    spoken::followHints(sheet, labels);

    // Before the marks are placed: they are measured in their caption's final font.
    condenseCrowdedCaptions(labels, rowWidgets, sheet->width());

    for (const tables::Decoration &decoration : page.decorations)
        if (QLabel *heading = addDecoration(decoration, captions, sheet))
            groupNearest(heading, built.groups);

    // Every caption, mark, heading and field must show whole; the bevels may run off the page.
    for (const QWidget *w : sheet->findChildren<QWidget *>())
        if (qobject_cast<const QLabel *>(w) || qobject_cast<const UnitField *>(w))
            built.bottom = std::max(built.bottom, w->geometry().bottom() + 1);

    // A page already on screen shows what was added to it only when told to.
    if (sheet->isVisible())
        for (QWidget *w : sheet->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            w->show();
    return built;
}

} // namespace miarowid::ui
