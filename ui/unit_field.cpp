// The unit field's key protocol runs through the engine's key filter. A comma that arrives any
// other way (pasted, dropped, from an input method) becomes a point too, through a validator that
// sees every change: a Polish user's "2,5" always means 2.5. Alt with an arrow key moves to a
// neighbouring field, found from where the fields lie, so that a keyboard reaches every field
// without the Tab key, which never enters one.
#include "unit_field.h"

#include "key_filter.h"

#include <QKeyEvent>
#include <QValidator>

#include <cstdlib>
#include <limits>

namespace {

class CommaToPoint : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &) const override
    {
        input.replace(QLatin1Char(','), QLatin1Char('.'));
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
    const auto sameColumn = [](const QRect &a, const QRect &b) {
        return a.left() <= b.right() && b.left() <= a.right();
    };
    const bool vertical = arrow == Qt::Key_Up || arrow == Qt::Key_Down;
    const int sign = arrow == Qt::Key_Up || arrow == Qt::Key_Left ? -1 : 1;

    QList<UnitField *> candidates;
    for (UnitField *other : page->findChildren<UnitField *>(Qt::FindDirectChildrenOnly)) {
        if (other == this || !other->isEnabled() || other->isHidden())
            continue;
        const QRect there = other->geometry();
        const int ahead = vertical ? (there.center().y() - here.center().y()) * sign
                                   : (there.center().x() - here.center().x()) * sign;
        if (ahead > 0 && (!vertical || sameColumn(here, there)))
            candidates.append(other);
    }
    if (candidates.isEmpty())
        return nullptr;

    // Up and down stay in the column: the nearest field wins. Left and right go to the nearest
    // column first, then to its field closest in height.
    const auto distance = [&](const UnitField *f, bool across) {
        const QRect there = f->geometry();
        return across ? std::abs(there.center().x() - here.center().x())
                      : std::abs(there.center().y() - here.center().y());
    };
    UnitField *nearest = candidates.first();
    for (UnitField *f : std::as_const(candidates))
        if (distance(f, !vertical) < distance(nearest, !vertical))
            nearest = f;
    if (vertical)
        return nearest;
    UnitField *best = nullptr;
    int bestDistance = std::numeric_limits<int>::max();
    for (UnitField *f : std::as_const(candidates)) {
        if (!sameColumn(f->geometry(), nearest->geometry()))
            continue;
        if (const int d = distance(f, false); d < bestDistance) {
            best = f;
            bestDistance = d;
        }
    }
    return best;
}

QRect UnitField::characterRect(int offset) const
{
    const QString all = text();
    if (offset < 0 || offset >= all.size())
        return {};
    // Measured from the cursor, which the field keeps in view however far its text scrolls.
    const QFontMetrics metrics(font());
    const int cursorX = cursorRect().center().x();
    const int x = cursorX + metrics.horizontalAdvance(all.left(offset))
        - metrics.horizontalAdvance(all.left(cursorPosition()));
    const int width = metrics.horizontalAdvance(all.mid(offset, 1));
    return QRect(x, (height() - metrics.height()) / 2, width, metrics.height());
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
        }
        event->accept();
        return;
    }
    // A line edit has no use for Up and Down; passed on, they would turn the page under the
    // user, who presses them to hear the field again.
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
