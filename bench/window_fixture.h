// What the window benchmarks share: the windows started as the program starts them, the length
// page's fields of the shown main window, and Enter pressed in one of them as a key event, the way
// a user's key reaches it.
#pragma once

#include "miarowid.h"
#include "startup.h"
#include "tables.h"
#include "text.h"
#include "unit_field.h"

#include <QApplication>
#include <QKeyEvent>

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace miarowid::bench {

using ui::UnitField;

using ui::toQString;

// The application set up and the three windows made as at start-up; the main window shown, with
// its first paint and the pages built after it done. The benchmarks type into metr, the first
// length field: were it not first, any figure would be void.
inline ui::Windows startWindows()
{
    if (tables::length.rows[0].field != "metr") {
        std::fprintf(stderr, "metr is not the first length row\n");
        std::abort();
    }
    ui::setUpApplication();
    ui::Windows windows = ui::createWindows();
    windows.form1->show();
    QCoreApplication::processEvents();
    return windows;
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
