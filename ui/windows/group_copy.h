// Copying a whole group: the text of a group's fields for the clipboard, and the two ways a user
// asks for it in a unit field, Ctrl+Shift+C and an item added to the field's context menu.
#pragma once

#include <QObject>
#include <QString>

#include <vector>

namespace miarowid {
struct QuantityGroup;
namespace tables {
struct Page;
} // namespace tables
} // namespace miarowid

namespace miarowid::ui {
class UnitField;

// One line per field of the group in table order: the readable caption, a tab, the text the field
// shows, and a line feed, the last line's too. It pastes into a spreadsheet as two columns, and
// reads line by line in a shell. `fields` are the group's fields in row order.
QString groupText(
    const tables::Page &page, const QuantityGroup &group, const std::vector<UnitField *> &fields);

// Watches unit fields for Ctrl+Shift+C and adds "Kopiuj całą grupę" to their context menus;
// either reports the field it came from. The menu opens with the Menu key and with Shift+F10 as
// any line edit's does (see keyboard_menu.h).
class GroupCopy : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    void watch(UnitField *field);

    // The item's caption, without the shortcut it shows.
    static QString menuText();

signals:
    void copyRequested(UnitField *field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace miarowid::ui
