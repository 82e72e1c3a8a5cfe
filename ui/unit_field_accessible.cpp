// The unit field's accessible interface. Items (characters, words, sentences) are found by
// collecting every boundary of the text once, in one pass that always ends, and looking the offset
// up among them; a line or a paragraph is the whole text, which never holds a line break. Edits
// made through the interface pass the field's validator, as typed text does.
#include "unit_field_accessible.h"

#include "accessible_group.h"
#include "unit_field.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTextBoundaryFinder>
#include <QValidator>

#include <algorithm>

namespace miarowid::ui {

namespace {

// The range is half-open and counted in UTF-16 units, as QString counts. Where nothing is found,
// text is empty and start equals end, at 0 or at the text's length.
struct Item
{
    QString text;
    int start;
    int end;
};

// The offsets where items of the kind start or end, in order, from 0 to the text's length; a
// single 0 for an empty text.
QList<int> itemBounds(const QString &text, QTextBoundaryFinder::BoundaryType type)
{
    // Seeding with 0 gives the first item its start and lets the loop compare with the last bound
    // from the first round on.
    QList<int> bounds { 0 };
    QTextBoundaryFinder finder(type, text);
    // At the end the finder returns -1, which fails the comparison and stops the loop. The text's
    // length is left to the append below, so it cannot enter twice. In "2.5 km" the word bounds
    // are 0, 3, 4, 6: the space between two words is an item of its own.
    for (qsizetype p = finder.toNextBoundary(); p > bounds.last() && p < text.size();
         p = finder.toNextBoundary()) {
        if (finder.boundaryReasons()
            & (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem))
            bounds.append(int(p));
    }
    if (!text.isEmpty())
        bounds.append(int(text.size()));
    return bounds;
}

enum class Where { Before, At, After };

// The item before, at or after the one that holds `offset`. The end of the text belongs to the
// last item, a word or a sentence being read up to its end; a character there is none.
Item itemNear(const QString &text, int offset, QAccessible::TextBoundaryType boundary, Where where)
{
    const int count = int(text.size());
    // Offsets outside the text count as its nearest end, so the lookups below need no range checks
    // on the offset.
    offset = std::clamp(offset, 0, count);

    // Without a boundary the offset itself is the divide: for "2.5" and offset 1, Before gives
    // "2", At "2.5" and After ".5".
    if (boundary == QAccessible::NoBoundary) {
        switch (where) {
        case Where::Before:
            return { text.left(offset), 0, offset };
        case Where::At:
            return { text, 0, count };
        case Where::After:
            return { text.mid(offset), offset, count };
        }
    }
    // With a single line, nothing lies before or after it; the empty answers sit at the text's
    // start and end.
    if (boundary == QAccessible::LineBoundary || boundary == QAccessible::ParagraphBoundary) {
        switch (where) {
        case Where::Before:
            return { {}, 0, 0 };
        case Where::At:
            return { text, 0, count };
        case Where::After:
            return { {}, count, count };
        }
    }

    // Any other kind falls to graphemes, so that a surrogate pair or a letter with its combining
    // mark is one character and is not split.
    const QTextBoundaryFinder::BoundaryType type = boundary == QAccessible::WordBoundary
        ? QTextBoundaryFinder::Word
        : boundary == QAccessible::SentenceBoundary ? QTextBoundaryFinder::Sentence
                                                    : QTextBoundaryFinder::Grapheme;
    const QList<int> bounds = itemBounds(text, type);
    // Neighbouring bounds enclose one item, hence one item fewer than bounds. An empty text has
    // the single bound 0 and leaves here.
    const int items = int(bounds.size()) - 1;
    if (items <= 0)
        return { {}, 0, 0 };

    // The last bound not greater than the offset starts the item. In "2.5 km", offset 5 finds
    // bound 6 at position 3, so index 2, "km" from 4 to 6; Before then gives the space from 3 to
    // 4. The index cannot be negative yet, since bound 0 is never above the offset.
    int index = int(std::upper_bound(bounds.begin(), bounds.end(), offset) - bounds.begin()) - 1;
    // At the text's end the search yields index == items, one past the last. For characters that
    // stays: in "km" at offset 2, At is empty and Before gives "m".
    if (offset == count && type != QTextBoundaryFinder::Grapheme)
        index = items - 1;
    if (where == Where::Before)
        --index;
    else if (where == Where::After)
        ++index;

    if (index < 0)
        return { {}, 0, 0 };
    if (index >= items)
        return { {}, count, count };
    const int start = bounds.at(index);
    const int end = bounds.at(index + 1);
    return { text.mid(start, end - start), start, end };
}

// Holds no state of its own: text, cursor and selection are read from the field on every call, so
// nothing can go stale. Reads by item go through answer() to itemNear(), and changes of the text
// through edit().
class UnitFieldAccessible : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface
{
public:
    explicit UnitFieldAccessible(UnitField *field)
        : QAccessibleWidget(field, QAccessible::EditableText)
    { }

    // The result is an untyped pointer, and each base lies at its own address within the object.
    // The casts are what make it point to the right base; a bare `this` would not.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // A field under a heading lies in the heading's group.
    QAccessibleInterface *parent() const override
    {
        if (QWidget *heading = groupHeading(field()))
            return QAccessible::queryAccessibleInterface(heading);
        return QAccessibleWidget::parent();
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return field()->text();
        return QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t == QAccessible::Value)
            edit(text);
        else
            QAccessibleWidget::setText(t, text);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !field()->isReadOnly();
        s.readOnly = field()->isReadOnly();
        s.selectableText = true;
        return s;
    }

    // QAccessibleTextInterface
    QString text(int startOffset, int endOffset) const override
    {
        // The end is clamped from the start upwards, so a reversed range such as 2 to 1 reads as
        // empty instead of giving a negative length, which mid() takes as "up to the end".
        const QString all = field()->text();
        startOffset = std::clamp(startOffset, 0, int(all.size()));
        endOffset = std::clamp(endOffset, startOffset, int(all.size()));
        return all.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(field()->text().size()); }
    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }

    // A line edit has at most one selection, so 0 is the one index the methods below accept.
    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !field()->hasSelectedText())
            return;
        *startOffset = field()->selectionStart();
        *endOffset = field()->selectionEnd();
    }
    void addSelection(int startOffset, int endOffset) override
    {
        // There is no second selection to add, so this replaces the present one.
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            field()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex != 0)
            return;
        // The two ends are clamped separately, so a reversed range is kept: 3 to 1 becomes start 3
        // with length -2, which selects the same characters but leaves the cursor at 1.
        const int count = characterCount();
        startOffset = std::clamp(startOffset, 0, count);
        endOffset = std::clamp(endOffset, 0, count);
        field()->setSelection(startOffset, endOffset - startOffset);
    }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
        int *startOffset, int *endOffset) const override
    {
        return answer(offset, boundaryType, Where::Before, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
        int *endOffset) const override
    {
        return answer(offset, boundaryType, Where::At, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
        int *startOffset, int *endOffset) const override
    {
        return answer(offset, boundaryType, Where::After, startOffset, endOffset);
    }

    QRect characterRect(int offset) const override
    {
        // An empty rectangle is returned as it is; mapping it would give it a place on the screen.
        const QRect r = field()->characterRect(offset);
        return r.isValid() ? QRect(field()->mapToGlobal(r.topLeft()), r.size()) : QRect();
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        const QPoint local = field()->mapFromGlobal(point);
        return field()->rect().contains(local) ? field()->cursorPositionAt(local) : -1;
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        // The field keeps its cursor in view, so the start, set last, is what is sure to be seen.
        // The cursor stays there, and a selection is lost.
        field()->setCursorPosition(endIndex);
        field()->setCursorPosition(startIndex);
    }

    // The field's text has no formatting: one run without attributes covers all of it.
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override
    {
        replaceText(startOffset, endOffset, {});
    }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        // Works on a copy of the text, so that the validator judges the whole result, not just the
        // inserted piece. In "2.5", replacing 1 to 2 with a comma gives "2,5", which edit() turns
        // back into "2.5".
        QString all = field()->text();
        startOffset = std::clamp(startOffset, 0, int(all.size()));
        endOffset = std::clamp(endOffset, startOffset, int(all.size()));
        edit(all.replace(startOffset, endOffset - startOffset, text));
    }

private:
    UnitField *field() const { return static_cast<UnitField *>(widget()); }

    // -1 stands for the end of the text and -2 for the cursor, as everywhere in Qt.
    QString answer(int offset, QAccessible::TextBoundaryType boundaryType, Where where,
        int *startOffset, int *endOffset) const
    {
        const QString all = field()->text();
        // Both special values must be resolved before itemNear(), whose clamping would turn them
        // into 0.
        if (offset == -1)
            offset = int(all.size());
        else if (offset == -2)
            offset = field()->cursorPosition();
        Item item = itemNear(all, offset, boundaryType, where);
        *startOffset = item.start;
        *endOffset = item.end;
        return item.text;
    }

    // Taken by value because the validator rewrites it in place. A read-only field or an Invalid
    // verdict leaves the field untouched, without a word to the caller. setText() emits no
    // commitRequested, which UnitField sends from its key handler.
    void edit(QString text)
    {
        if (field()->isReadOnly())
            return;
        int position = 0;
        if (const QValidator *validator = field()->validator();
            validator && validator->validate(text, position) == QValidator::Invalid)
            return;
        field()->setText(text);
    }
};

} // namespace

QAccessibleInterface *unitFieldInterface(UnitField *field)
{
    // Makes a new object on each call and keeps no pointer to it, so the caller has to take it
    // over.
    return new UnitFieldAccessible(field);
}

} // namespace miarowid::ui
