// What a screen reader hears: every unit field named by its caption as a person reads it, with its
// label's hint as its description; the pages, the page control and the dialogs' parts named too.
// All of it is derived from the tables, so a new unit needs no line here.
#pragma once

#include <QString>

#include <span>

class QLabel;
class QLineEdit;
class QObject;
class QWidget;

namespace miarowid {
struct UnitRow;
namespace tables {
struct Decoration;
struct Page;
} // namespace tables
} // namespace miarowid

namespace miarowid::ui {

struct Windows;

// The row's caption as a person reads it: the small mark that names this row (a superscript or
// subscript decoration whose ofField is the row) written into the caption's gap, the last run of
// two spaces, as a Unicode superscript or subscript where one exists and as plain text otherwise;
// the trailing ":" dropped and runs of spaces collapsed. A caption "x [y  ] :" under a superscript
// "2" reads "x [y²]"; under a subscript "2", "x [y₂]"; under a letter "g", "x [yg]".
QString readableCaption(const UnitRow &row, std::span<const tables::Decoration> decorations);

// Makes the label the field's buddy and names both after the row. The label's hint is the field's
// description, also a hint given to the label later (the Mach-number label gets its own after the
// pages are built).
void describeField(QLabel *label, QLineEdit *field, const UnitRow &row, const tables::Page &page);

// A small superscript or subscript mark of a page (a decoration of that kind in the page's table,
// by its object name, on the page of that name). What it shows is heard in its row's names, so
// the page's accessible interface leaves it out of the page's children.
bool isDecorationMark(const QObject *object);

// A page is named by its tab caption without the surrounding spaces ("Długość").
void describePage(QWidget *sheet, const tables::Page &page);

// Names what the windows show beyond the pages: the page control (its description follows the
// page shown), the menu bar, Help's text box and About's icon. Menu items and push buttons are
// named by Qt from their captions, without the "&".
void describeWindows(const Windows &windows);

} // namespace miarowid::ui
