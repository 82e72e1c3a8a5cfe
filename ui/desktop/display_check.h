// Before the application exists: whether the display that Qt is about to open a window on is
// there. Qt aborts when none of its platform plugins comes up, after a text of its own that
// advises reinstalling the program; a missing display deserves a plain word and a plain exit.
#pragma once

namespace miarowid::ui {

// Works out the platforms Qt will try, as Qt does (the -platform argument, else QT_QPA_PLATFORM,
// else the session's: Wayland where WAYLAND_DISPLAY or XDG_SESSION_TYPE says so, then X11), and
// looks for a Wayland compositor or an X server where each would be. Where only Wayland was asked
// for and no compositor is there while an X server is, the X server is added to the list, as
// "wayland;xcb" would, and a line on standard error says so. Where nothing is there at all, one
// line on standard error says what is missing and false is returned. Any other platform is taken
// to be there. Elsewhere than under X11 and Wayland's systems it always returns true.
bool findDisplay(int argc, char **argv);

} // namespace miarowid::ui
