// Late copies of Alt, as a screen reader's bridge posts them back, kept from the menu bar, which
// would otherwise take the keyboard in the middle of the next Alt+arrow. Serves Qt 6.4 (Debian 12)
// and Qt 6.8 (Debian 13): on both the menu bar is armed by a posted copy (tst_find_and_copy's
// late-Alt rows fail without this filter).
#pragma once

#include <QObject>

namespace miarowid::ui {

// Alt pressed and released alone gives the menu bar the keyboard. The menu bar tells so from the
// key events: Alt's shortcut override arms it, and it watches every object's key events from in
// front of them all until the next key, when an Alt release gives it the keyboard. A screen
// reader's bridge holds each key event while the screen reader looks at it and posts a copy
// later; Qt makes a shortcut override of its own for a posted key press. So a late copy of an
// Alt press arms the menu bar after its arrow has gone by, and a late copy of an Alt release
// gives it the keyboard, each in the middle of the next Alt+arrow, whose arrow then goes into the
// menu. This filter keeps the copies from the menu bar: it stays in front of the menu bar's, and
// keeps back the shortcut override of a key no newer than the last one the window system gave,
// and every Alt release that the window system did not give itself. The real keys reach the menu
// bar as they come, so Alt alone still opens it. Made once, with the main window as its parent.
class LateAltKeys : public QObject
{
public:
    explicit LateAltKeys(QObject *parent);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    quint64 m_latest = 0; // the time of the newest key the window system gave
    bool m_passing = false;
};

} // namespace miarowid::ui
