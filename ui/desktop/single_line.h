// What a single-line field may hold: no control character. A paste, a drop or an input method can
// bring line feeds, tabs, carriage returns and NULs into a line edit, which keeps them as they
// are; a line that holds them breaks every line-by-line use of its text (a copied group gains
// rows and columns).
#pragma once

#include <QString>
#include <QValidator>

namespace miarowid::ui {

// Makes `text` fit on one line: a NUL ends it, as it ends a C string and a text on the desktops'
// clipboards, and every other control character, line separator or paragraph separator becomes a
// space. Returns whether anything changed.
bool keepOnOneLine(QString &text);

// The validator of a plain line edit that holds one line: keepOnOneLine() over every change,
// nothing refused.
class OneLineValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;
};

} // namespace miarowid::ui
