// One line in a line edit: the rule for control characters and the validator that applies it.
#include "single_line.h"

#include <algorithm>

namespace miarowid::ui {

bool keepOnOneLine(QString &text)
{
    bool changed = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() == 0) {
            text.truncate(i);
            return true;
        }
        const QChar::Category category = c.category();
        if (category == QChar::Other_Control || category == QChar::Separator_Line
            || category == QChar::Separator_Paragraph) {
            text[i] = QLatin1Char(' ');
            changed = true;
        }
    }
    return changed;
}

QValidator::State OneLineValidator::validate(QString &input, int &pos) const
{
    if (keepOnOneLine(input))
        pos = std::min(pos, int(input.size()));
    return Acceptable;
}

} // namespace miarowid::ui
