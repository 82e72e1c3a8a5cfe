// What a screen reader hears of the pages: every unit field named by its caption as a person reads
// it, with its label's hint as its description, and each page named by its tab. All of it is
// derived from the tables, so a new unit needs no line here.
#pragma once

#include <QList>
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

// The row's caption as a person reads it ("metr kw. [m²]"), as tables::readableCaption spells it.
QString readableCaption(const UnitRow &row, std::span<const tables::Decoration> decorations);

// Makes the label the field's buddy and names both after the row; the row's hint is the field's
// description.
void describeField(QLabel *label, QLineEdit *field, const UnitRow &row, const tables::Page &page);

// Keeps each field's description equal to its buddy label's hint whenever the hint changes; the
// watcher is a child of `owner`.
void followHints(QObject *owner, const QList<QLabel *> &labels);

// A page is named by its tab caption without the surrounding spaces ("Długość").
void describePage(QWidget *sheet, const tables::Page &page);

} // namespace miarowid::ui
