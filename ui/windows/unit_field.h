// The edit field of one unit: it owns the key protocol (a comma becomes a point, Enter commits),
// is entered by a click or from a neighbouring field, and keeps the arrow keys to itself.
#pragma once

#include <QLineEdit>

namespace miarowid::ui {

class UnitField : public QLineEdit
{
    Q_OBJECT

public:
    explicit UnitField(QWidget *parent = nullptr);

    // The field among this one's siblings that Alt with the arrow key moves to: the nearest one
    // up or down in this field's column; left or right, the one beside it sharing most of its
    // row, the nearest of those, or with none in the row the nearest wholly beyond its edge.
    // Null where there is none (at an edge, where the key beeps).
    UnitField *neighbour(Qt::Key arrow) const;

    // Where the character at `offset` is drawn, in this field; empty for an offset past the end.
    // The text is measured once, however many characters are asked for.
    QRect characterRect(int offset) const;
    // Where the characters from `start` up to `end` are drawn, together; empty for none.
    QRect rangeRect(int start, int end) const;

signals:
    // Return or keypad Enter was pressed; the key itself did nothing else.
    void commitRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Where each character of the text starts, from the text's start, and where the last ends.
    const QList<qreal> &characterStarts() const;

    mutable QList<qreal> m_starts;
    mutable QString m_measuredText;
    mutable QFont m_measuredFont;
};

} // namespace miarowid::ui
