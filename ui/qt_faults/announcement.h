// A short text for a screen reader to speak at once (the find box's count, a copy's outcome),
// in the form each Qt can give it. Qt 6.8 and later send an announcement, which carries its text
// and which Orca speaks as it is; Qt 6.4 to 6.7 have none, and their bridge sends a changed name
// in a form Orca does not read, so there the text is the name of a notification that is shown
// anew for each text: every screen reader speaks a notification as it shows, but names its role
// with it ("powiadomienie"), and reads the name only when the event reaches it.
#pragma once

#include <QAccessible>

class QString;
class QWidget;

namespace miarowid::ui {

// The role of the widget that speaks the texts: a notification where it must show to be heard,
// otherwise a plain text.
QAccessible::Role announcingRole();

// Has a screen reader speak `text` from `widget`, which shows it and is in sight; `justShown`
// where it has been shown in this same turn, which spoke it already where a notification must
// show to be heard.
void announce(QWidget *widget, const QString &text, bool justShown);

} // namespace miarowid::ui
