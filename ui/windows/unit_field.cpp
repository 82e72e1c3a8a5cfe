// The unit field's key protocol runs through the engine's key filter. A comma that arrives any
// other way (pasted, dropped, from an input method) becomes a point too, through a validator that
// sees every change: a Polish user's "2,5" always means 2.5. Alt with an arrow key moves to a
// neighbouring field, found from where the fields lie, so that a keyboard reaches every field
// without the Tab key, which never enters one.
#include "unit_field.h"

#include "key_filter.h"
#include "single_line.h"

#include <QApplication>
#include <QKeyEvent>

#include <algorithm>

namespace miarowid::ui {

namespace {

class CommaToPoint : public OneLineValidator
{
public:
    using OneLineValidator::OneLineValidator;

    State validate(QString &input, int &pos) const override
    {
        // Whatever brought the text, the field holds one line.
        OneLineValidator::validate(input, pos);
        // A comma is never half of a surrogate pair: each UTF-16 unit can be looked at alone.
        // Read through at(), so that a text without a comma is not copied (up to 32767 characters
        // at every change).
        for (qsizetype i = 0; i < input.size(); ++i) {
            const char16_t c = input.at(i).unicode();
            const auto point = char16_t(miarowid::commaToPoint(c));
            if (point != c)
                input[i] = QChar(point);
        }
        return Acceptable;
    }
};

} // namespace

UnitField::UnitField(QWidget *parent)
    : QLineEdit(parent)
{
    setFocusPolicy(Qt::ClickFocus);
    setValidator(new CommaToPoint(this));
}

UnitField *UnitField::neighbour(Qt::Key arrow) const
{
    const QWidget *page = parentWidget();
    if (!page)
        return nullptr;
    const QRect here = geometry();
    const bool vertical = arrow == Qt::Key_Up || arrow == Qt::Key_Down;
    const int sign = arrow == Qt::Key_Up || arrow == Qt::Key_Left ? -1 : 1;
    // How far two spans overlap, across the move: horizontally for Up and Down (the column),
    // vertically for Left and Right (the row).
    const auto overlap = [vertical](const QRect &a, const QRect &b) {
        return vertical ? std::min(a.right(), b.right()) - std::max(a.left(), b.left()) + 1
                        : std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) + 1;
    };

    // Up and down stay in the column, left and right in the row: of the fields ahead that share
    // it, the nearest wins, and of those as near, the one sharing most of it. Left and right
    // compare rows first, so that a narrow field further down, however near its centre lies,
    // is never taken for the next column.
    UnitField *best = nullptr;
    int bestDistance = 0;
    int bestOverlap = 0;
    // With no field beside it in its row, left and right go to the nearest field, in height
    // first, of those wholly beyond this one's edge.
    UnitField *beyond = nullptr;
    QPair<int, int> beyondDistance;
    for (UnitField *other : page->findChildren<UnitField *>(Qt::FindDirectChildrenOnly)) {
        if (other == this || !other->isEnabled() || other->isHidden())
            continue;
        const QRect there = other->geometry();
        const int ahead = vertical ? (there.center().y() - here.center().y()) * sign
                                   : (there.center().x() - here.center().x()) * sign;
        if (ahead <= 0)
            continue;
        const int shared = overlap(here, there);
        if (shared <= 0) {
            const bool wholly
                = sign > 0 ? there.left() > here.right() : there.right() < here.left();
            if (vertical || !wholly)
                continue;
            const QPair<int, int> distance(
                std::max({ 0, there.top() - here.bottom(), here.top() - there.bottom() }), ahead);
            if (!beyond || distance < beyondDistance) {
                beyond = other;
                beyondDistance = distance;
            }
            continue;
        }
        const bool better = vertical
            ? !best || ahead < bestDistance || (ahead == bestDistance && shared > bestOverlap)
            : !best || shared > bestOverlap || (shared == bestOverlap && ahead < bestDistance);
        if (better) {
            best = other;
            bestDistance = ahead;
            bestOverlap = shared;
        }
    }
    return best ? best : beyond;
}

QRect UnitField::characterRect(int offset) const
{
    return rangeRect(offset, offset + 1);
}

QRect UnitField::rangeRect(int start, int end) const
{
    const QString all = text();
    start = std::max(start, 0);
    end = std::min(end, int(all.size()));
    if (start >= end)
        return {};
    // Measured from the cursor, which the field keeps in view however far its text scrolls. The
    // cursor is placed by measuring the text up to it, once for the whole range.
    const QList<qreal> &starts = characterStarts();
    const qreal origin = cursorRect().center().x() - starts.at(cursorPosition());
    const int left = qRound(origin + starts.at(start));
    const int right = qRound(origin + starts.at(end));
    const int height = fontMetrics().height();
    return QRect(left, (this->height() - height) / 2, right - left, height);
}

// A screen reader asks for the characters one by one: measuring the text up to each of them
// would take the square of its length, so it is measured once, until it or the font changes.
// The text shares its data with the field's until it changes, which makes the check cheap.
const QList<qreal> &UnitField::characterStarts() const
{
    const QString all = text();
    if (m_starts.size() == all.size() + 1 && all.constData() == m_measuredText.constData()
        && font() == m_measuredFont)
        return m_starts;
    m_measuredText = all;
    m_measuredFont = font();
    const QFontMetricsF metrics(m_measuredFont);
    m_starts.resize(all.size() + 1);
    qreal x = 0;
    for (qsizetype i = 0; i < all.size(); ++i) {
        m_starts[i] = x;
        // A surrogate pair is one character, drawn at its first half.
        if (all.at(i).isHighSurrogate() && i + 1 < all.size() && all.at(i + 1).isLowSurrogate()) {
            x += metrics.horizontalAdvance(all.mid(i, 2));
            m_starts[i + 1] = x;
            ++i;
            continue;
        }
        x += metrics.horizontalAdvance(all.at(i));
    }
    m_starts[all.size()] = x;
    return m_starts;
}

void UnitField::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool arrow
        = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
    if (arrow && (event->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier) {
        if (UnitField *next = neighbour(Qt::Key(key))) {
            next->setFocus(Qt::OtherFocusReason);
            next->selectAll();
        } else {
            // At the edge of the page: a sign that the key was heard, for a user who cannot see
            // that the focus stayed.
            QApplication::beep();
        }
        event->accept();
        return;
    }
    // A line edit has no use for Up and Down; passed on to the page, they would turn it under the
    // user. The field keeps them, and they do nothing.
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        QLineEdit::keyPressEvent(event);
        event->accept();
        return;
    }

    // Return and keypad Enter both carry a carriage return; so does Ctrl+M, as it always has.
    QString text = event->text();
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        text = QStringLiteral("\r");
    if (text.isEmpty()) {
        QLineEdit::keyPressEvent(event);
        return;
    }

    QString filtered;
    bool changed = false;
    for (char32_t ch : text.toUcs4()) {
        const char32_t typed = ch;
        if (miarowid::filterKey(ch) == miarowid::KeyAction::Commit) {
            event->accept();
            emit commitRequested();
            return;
        }
        changed = changed || ch != typed;
        filtered += QString::fromUcs4(&ch, 1);
    }
    if (!changed) {
        QLineEdit::keyPressEvent(event);
        return;
    }

    // Replaced here, not left to the validator, whose rewrite clears undo: undo takes back all
    // typed.
    QKeyEvent replaced(event->type(),
        filtered == QLatin1String(".") ? int(Qt::Key_Period) : event->key(), event->modifiers(),
        event->nativeScanCode(), event->nativeVirtualKey(), event->nativeModifiers(), filtered,
        event->isAutoRepeat(), quint16(event->count()));
    QLineEdit::keyPressEvent(&replaced);
    event->setAccepted(replaced.isAccepted());
}

} // namespace miarowid::ui
