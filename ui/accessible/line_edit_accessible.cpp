// The line edit's accessible interface. Items (characters, words, sentences) are found by
// collecting every boundary of the text once, in one pass that always ends, and looking the offset
// up among them; a line or a paragraph is the whole text, which never holds a line break. Edits
// made through the interface pass the edit's validator, as typed text does.
#include "line_edit_accessible.h"

#include "spoken.h"
#include "uia_bridge.h"

#include <QAccessible>
#include <QLineEdit>
#include <QTextBoundaryFinder>
#include <QValidator>

#include <algorithm>

namespace miarowid::ui {

namespace {

// A piece of the text with its offsets; `end` is one past its last character, so an empty item has
// both equal.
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
    QList<int> bounds { 0 };
    QTextBoundaryFinder finder(type, text);
    // The finder gives -1 when it runs out, which fails the first test and ends the loop. "ab cd"
    // split into words gives 0, 2, 3, 5: the space between 2 and 3 is an item too.
    for (qsizetype p = finder.toNextBoundary(); p > bounds.last() && p < text.size();
         p = finder.toNextBoundary()) {
        // A boundary that neither starts nor ends an item is passed over, so it does not split the
        // item it lies in.
        if (finder.boundaryReasons()
            & (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem))
            bounds.append(int(p));
    }
    // The loop stops short of the text's length, so the closing bound is added once here.
    if (!text.isEmpty())
        bounds.append(int(text.size()));
    return bounds;
}

// The three neighbouring queries of the text interface share itemNear() and differ in this alone.
enum class Where { Before, At, After };

// The item before, at or after the one that holds `offset`. The end of the text belongs to the
// last item, a word or a sentence being read up to its end; a character there is none.
Item itemNear(const QString &text, int offset, QAccessible::TextBoundaryType boundary, Where where)
{
    const int count = int(text.size());
    offset = std::clamp(offset, 0, count);

    // Without a boundary the offset itself divides the text: for "1250" at 2, before is "12",
    // after is "50" and at is the whole.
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
    // Nothing comes before or after the only line, so those answers are empty ranges at the start
    // and at the end.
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

    const QTextBoundaryFinder::BoundaryType type = boundary == QAccessible::WordBoundary
        ? QTextBoundaryFinder::Word
        : boundary == QAccessible::SentenceBoundary ? QTextBoundaryFinder::Sentence
                                                    : QTextBoundaryFinder::Grapheme;
    const QList<int> bounds = itemBounds(text, type);
    // Neighbouring bounds enclose an item, so there is one item fewer than bounds, and none in an
    // empty text.
    const int items = int(bounds.size()) - 1;
    if (items <= 0)
        return { {}, 0, 0 };

    // The first bound beyond the offset closes the item that holds it. With bounds 0, 2, 3, 5 and
    // offset 3 that is 5, at position 3, so the index is 2 and the item is "cd", from 3 to 5.
    int index = int(std::upper_bound(bounds.begin(), bounds.end(), offset) - bounds.begin()) - 1;
    // At the end of the text no bound lies beyond, which leaves the index one past the last item.
    // Words and sentences are moved back to the last one; characters are not, so there "at" is
    // empty and "before" is the last character.
    if (offset == count && type != QTextBoundaryFinder::Grapheme)
        index = items - 1;
    if (where == Where::Before)
        --index;
    else if (where == Where::After)
        ++index;

    // Stepping off either end gives an empty range at that end, and keeps at() below within the
    // list.
    if (index < 0)
        return { {}, 0, 0 };
    if (index >= items)
        return { {}, count, count };
    const int start = bounds.at(index);
    const int end = bounds.at(index + 1);
    return { text.mid(start, end - start), start, end };
}

// -1 stands for the end of the text and -2 for the cursor, as everywhere in Qt.
QString answer(const QString &all, int cursor, int offset,
    QAccessible::TextBoundaryType boundaryType, Where where, int *startOffset, int *endOffset)
{
    // Both special values must be replaced before itemNear(), which would clamp any negative
    // offset to 0.
    if (offset == -1)
        offset = int(all.size());
    else if (offset == -2)
        offset = cursor;
    Item item = itemNear(all, offset, boundaryType, where);
    *startOffset = item.start;
    *endOffset = item.end;
    return item.text;
}

} // namespace

LineEditAccessible::LineEditAccessible(QLineEdit *edit)
    : QAccessibleWidget(edit, QAccessible::EditableText)
{ }

QLineEdit *LineEditAccessible::lineEdit() const
{
    return static_cast<QLineEdit *>(widget());
}

// The text as the edit displays it; the value and the text queries read it here, so that a
// password is never spoken. The masked modes give one '*' for each character, which keeps offsets
// equal to those in the real text; NoEcho gives nothing, so that even the length stays untold.
QString LineEditAccessible::shown() const
{
    switch (lineEdit()->echoMode()) {
    case QLineEdit::Normal:
        return lineEdit()->text();
    case QLineEdit::NoEcho:
        return {};
    default:
        return QString(lineEdit()->text().size(), QLatin1Char('*'));
    }
}

// Pressed, where a reader's activation presses (see uia_bridge.h), the edit takes the keyboard as
// a click into it gives it.
void LineEditAccessible::doAction(const QString &action)
{
    if (action == pressAction() && pressFocusesLineEdit()) {
        QAccessibleWidget::doAction(setFocusAction());
        return;
    }
    QAccessibleWidget::doAction(action);
}

// Each interface is cast to its own base because the caller reads the void pointer as exactly that
// type. Other requests go on to QAccessibleWidget.
void *LineEditAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString LineEditAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return shown();
    if (t == QAccessible::Description)
        return spoken::lineEditDescription(QAccessibleWidget::text(t), lineEdit());
    return QAccessibleWidget::text(t);
}

void LineEditAccessible::setText(QAccessible::Text t, const QString &text)
{
    // A new value goes through edit(), and so is subject to the read-only state and the validator.
    if (t == QAccessible::Value)
        edit(text);
    else
        QAccessibleWidget::setText(t, text);
}

QAccessible::State LineEditAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = !lineEdit()->isReadOnly();
    s.readOnly = lineEdit()->isReadOnly();
    s.passwordEdit = lineEdit()->echoMode() != QLineEdit::Normal;
    s.selectableText = true;
    return s;
}

QString LineEditAccessible::text(int startOffset, int endOffset) const
{
    const QString all = shown();
    startOffset = std::clamp(startOffset, 0, int(all.size()));
    // The end is held at or after the start, so a reversed range is empty: 4 to 2 becomes 4 to 4.
    endOffset = std::clamp(endOffset, startOffset, int(all.size()));
    return all.mid(startOffset, endOffset - startOffset);
}

int LineEditAccessible::characterCount() const
{
    return int(shown().size());
}

int LineEditAccessible::cursorPosition() const
{
    return lineEdit()->cursorPosition();
}

void LineEditAccessible::setCursorPosition(int position)
{
    lineEdit()->setCursorPosition(position);
}

int LineEditAccessible::selectionCount() const
{
    // A line edit has one selection at most, so 0 is the only index the selection methods accept.
    return lineEdit()->hasSelectedText() ? 1 : 0;
}

void LineEditAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !lineEdit()->hasSelectedText())
        return;
    *startOffset = lineEdit()->selectionStart();
    *endOffset = lineEdit()->selectionEnd();
}

void LineEditAccessible::addSelection(int startOffset, int endOffset)
{
    // With room for a single selection, adding one replaces what was selected.
    setSelection(0, startOffset, endOffset);
}

void LineEditAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        lineEdit()->deselect();
}

void LineEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    const int count = characterCount();
    startOffset = std::clamp(startOffset, 0, count);
    endOffset = std::clamp(endOffset, 0, count);
    // The ends are clamped apart from each other, so a reversed range survives: 4 to 1 is a start
    // of 4 and a length of -3, which QLineEdit takes as a selection made backwards.
    lineEdit()->setSelection(startOffset, endOffset - startOffset);
}

QString LineEditAccessible::textBeforeOffset(
    int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset, int *endOffset) const
{
    return answer(
        shown(), cursorPosition(), offset, boundaryType, Where::Before, startOffset, endOffset);
}

QString LineEditAccessible::textAtOffset(
    int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset, int *endOffset) const
{
    return answer(
        shown(), cursorPosition(), offset, boundaryType, Where::At, startOffset, endOffset);
}

QString LineEditAccessible::textAfterOffset(
    int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset, int *endOffset) const
{
    return answer(
        shown(), cursorPosition(), offset, boundaryType, Where::After, startOffset, endOffset);
}

// Measured from the cursor, which the edit keeps in view however far its text scrolls.
QRect LineEditAccessible::characterRect(int offset) const
{
    const QString all = shown();
    if (offset < 0 || offset >= all.size())
        return {};
    const QLineEdit *e = lineEdit();
    const QFontMetricsF metrics(e->font());
    const QRect cursor = e->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // Where the text's first character would begin, left of the edit once the text has scrolled.
    // With the cursor at x 50 and 80 pixels of text before it, the origin is -30, and a character
    // 35 pixels into the text is at 5.
    const qreal origin
        = cursor.center().x() - metrics.horizontalAdvance(all.left(e->cursorPosition()));
    const int left = qRound(origin + metrics.horizontalAdvance(all.left(offset)));
    // Both edges are measured as widths of text from its start, so one character's right edge is
    // the next one's left and rounding opens no gap between them.
    const int right = qRound(origin + metrics.horizontalAdvance(all.left(offset + 1)));
    const int height = e->fontMetrics().height();
    const QRect r(left, (e->height() - height) / 2, right - left, height);
    return QRect(e->mapToGlobal(r.topLeft()), r.size());
}

int LineEditAccessible::offsetAtPoint(const QPoint &point) const
{
    const QPoint local = lineEdit()->mapFromGlobal(point);
    // cursorPositionAt() answers with a place between characters, which can be the end of the
    // text; the count is passed along so that this case can be told. A point outside the edit
    // gives -1.
    return lineEdit()->rect().contains(local)
        ? offsetAtPointForBridge(lineEdit()->cursorPositionAt(local), characterCount())
        : -1;
}

void LineEditAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // The edit scrolls to keep its cursor in view, so the cursor is moved to scroll it. The start
    // is set last: it is where the cursor stays.
    lineEdit()->setCursorPosition(endIndex);
    lineEdit()->setCursorPosition(startIndex);
}

// The text has no formatting: one run without attributes covers all of it.
QString LineEditAccessible::attributes(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void LineEditAccessible::deleteText(int startOffset, int endOffset)
{
    // Deleting and inserting are both replacements, by an empty text and of an empty range, so
    // replaceText() and edit() hold the rules for all three.
    replaceText(startOffset, endOffset, {});
}

void LineEditAccessible::insertText(int offset, const QString &text)
{
    replaceText(offset, offset, text);
}

void LineEditAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    // Taken from the edit and not from shown(), or a password's asterisks would be written back as
    // its text. Replacing 1 to 2 of "12.5" with "0" hands "10.5" to edit().
    QString all = lineEdit()->text();
    startOffset = std::clamp(startOffset, 0, int(all.size()));
    endOffset = std::clamp(endOffset, startOffset, int(all.size()));
    edit(all.replace(startOffset, endOffset - startOffset, text));
}

// Takes the whole new text, by value because validate() may alter its argument; the altered text
// is then what is set.
void LineEditAccessible::edit(QString text)
{
    if (lineEdit()->isReadOnly())
        return;
    int position = 0;
    // Only Invalid is refused; an unfinished text (Intermediate) is let through. The check is
    // needed here because setText() does not turn down what the validator rejects. The position is
    // there only because validate() asks for one.
    if (const QValidator *validator = lineEdit()->validator();
        validator && validator->validate(text, position) == QValidator::Invalid)
        return;
    // Besides replacing the text, setText() clears the selection and the undo history and puts the
    // cursor at the end.
    lineEdit()->setText(text);
}

QAccessibleInterface *lineEditInterface(QLineEdit *edit)
{
    return new LineEditAccessible(edit);
}

} // namespace miarowid::ui
