// The page builder: one page of the main window made from its table, a label and a unit field for
// every row, placed at the row's positions and named after it, and the page's small marks,
// headings and bevels. It knows the tables and the widgets, not the window.
#pragma once

#include <cstddef>
#include <vector>

class QWidget;

namespace miarowid::tables {
struct Page;
}

namespace miarowid::ui {
class UnitField;

// The fields of one group on a page, in row order; `group` is the group's index in
// tables::groups().
struct GroupFields
{
    std::size_t group = 0;
    std::vector<UnitField *> fields;
};

struct BuiltPage
{
    std::vector<GroupFields> groups; // in the page's order
    int bottom = 0; // the lowest edge of a label or field: the page must show it whole
};

// Fills `sheet` with the page's rows and decorations. A sheet already on screen shows them at once.
BuiltPage buildPage(QWidget *sheet, const tables::Page &page);

} // namespace miarowid::ui
