// Widgets tied to a heading for assistive technology: the heading is heard as a group named by its
// text, with the widgets as its children, as in a group box, while nothing is drawn differently.
#pragma once

#include <QList>

class QAccessibleInterface;
class QLabel;
class QObject;
class QWidget;

namespace miarowid::ui {

// Makes `heading` the group of `members`, which are its siblings.
void groupUnderHeading(QLabel *heading, const QList<QWidget *> &members);

// The heading of the group the widget belongs to, or null.
QWidget *groupHeading(const QObject *member);

// A heading's interface, for the program's one interface factory (accessible_factory); a label
// that heads no group gets none, and keeps Qt's.
QAccessibleInterface *headingInterface(QLabel *label);

} // namespace miarowid::ui
