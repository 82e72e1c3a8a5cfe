// The unit field's key protocol runs through the engine's key filter. A comma that arrives any
// other way (pasted, dropped, from an input method) becomes a point too, through a validator that
// sees every change: a Polish user's "2,5" always means 2.5.
#include "unit_field.h"

#include "key_filter.h"

#include <QKeyEvent>
#include <QValidator>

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

void UnitField::keyPressEvent(QKeyEvent *event)
{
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

    const int key = filtered == QLatin1String(".") ? int(Qt::Key_Period) : event->key();
    QKeyEvent replaced(event->type(), key, event->modifiers(), event->nativeScanCode(),
        event->nativeVirtualKey(), event->nativeModifiers(), filtered, event->isAutoRepeat(),
        quint16(event->count()));
    QLineEdit::keyPressEvent(&replaced);
    event->setAccepted(replaced.isAccepted());
}
