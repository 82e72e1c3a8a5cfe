// What assistive technology sees of a line edit, any line edit in the program: an editable text
// whose value is read whole. Qt's own line edit interface never returns from some of its word and
// sentence queries at the end of the text, which hangs the program for good, and reports an empty
// attribute run at every offset, which makes a screen reader speak one character less than the
// field holds; this interface answers every query over the whole text, at any offset. It stands
// in for Qt's in Qt 6.4 (Debian 12) and Qt 6.8 (Debian 13), which both have those faults
// (tst_qt_faults shows the attribute runs; Qt 6.8.2's word and sentence at the end still hang).
#pragma once

#include <QAccessibleWidget>

class QLineEdit;

namespace miarowid::ui {

class LineEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface
{
public:
    explicit LineEditAccessible(QLineEdit *edit);

    void *interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QAccessible::State state() const override;
    void doAction(const QString &action) override;

    // QAccessibleTextInterface
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    int selectionCount() const override;
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
        int *startOffset, int *endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
        int *endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
        int *startOffset, int *endOffset) const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int startOffset, int endOffset, const QString &text) override;

protected:
    QLineEdit *lineEdit() const;

private:
    // The text as the edit shows it: a password's characters are stars, or none.
    QString shown() const;
    void edit(QString text);
};

// The interface of a line edit that has no interface of its own, for the program's one interface
// factory.
QAccessibleInterface *lineEditInterface(QLineEdit *edit);

} // namespace miarowid::ui
