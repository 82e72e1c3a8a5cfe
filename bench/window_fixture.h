// What the window benchmarks share: the length page's fields of a shown main window, and Enter
// pressed in one of them as a key event, the way a user's key reaches it.
#pragma once

#include "miarowid.h"
#include "tables.h"
#include "unit_field.h"

#include <QApplication>
#include <QKeyEvent>

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace miarowid::bench {

inline QString toQString(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// The 28 length fields in table order; a missing one ends the run, since any figure would be void.
inline std::vector<UnitField *> lengthFields(const TForm1 &window)
{
    std::vector<UnitField *> fields;
    for (const UnitRow &r : tables::length.rows) {
        auto *f = window.findChild<UnitField *>(toQString(r.field));
        if (!f) {
            std::fprintf(stderr, "no field %.*s\n", int(r.field.size()), r.field.data());
            std::abort();
        }
        fields.push_back(f);
    }
    return fields;
}

inline void pressEnter(UnitField *field)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(field, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(field, &release);
}

} // namespace miarowid::bench
