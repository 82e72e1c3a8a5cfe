// What a screen reader asks over the accessibility bus that Qt's bridge would answer badly: the
// extents of a range of text, which the bridge measures character by character up to whatever end
// offset the caller names, never ending for an end near the largest integer. Serves Qt 6.4
// (Debian 12) and Qt 6.8 (Debian 13): on both the bridge gives no answer to (0, 2147483647)
// without the front (the extents check of ui_atspi_real_window), and the names the front reads
// from the bridge hold on both.
#pragma once

namespace miarowid::ui {

// Where the environment names no session bus and none waits at $XDG_RUNTIME_DIR/bus, libdbus,
// asked for one (by the accessibility bridge as the application starts, by the platform theme),
// launches a bus of its own (autolaunch), which outlives the program. This tells it, before the
// application exists, that there is none: nothing then asks a bus that is not there, nor the
// desktop portal behind it (which Qt 6.8 asks at start-up). Does nothing where a bus is named or
// waiting, and on other systems.
void leaveAbsentSessionBusAlone();

// From the moment the bridge comes up (at once, or when a screen reader starts later), range
// extents on the bus are answered here, over the text the object holds; every other call goes on
// to Qt's bridge. Does nothing where there is no such bus. Once, however often it is called; it
// starts no bridge itself. Where the bridge's object is not where Qt 6.4.2 put it, a debug message
// (category "miarowid.accessibility.bus") says so once.
void answerRangeExtentsOnTheBus();

} // namespace miarowid::ui
