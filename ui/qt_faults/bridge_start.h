// Qt's accessibility bridge starts with calls that wait for their answers: on the session bus
// (the accessibility bus's address, the screen reader's status), then on the accessibility bus
// (its connection, the registry's events and the application's place). Each waits up to D-Bus's
// 25 s when the one asked is there but does not answer, so a stopped bus daemon or registry keeps
// the window from appearing, or freezes it once it has. Qt 6.4 and 6.8 both start so.
#pragma once

namespace miarowid::ui {

// Asks, before the application exists, each of those the bridge will ask, with a second for all of
// them together, without waiting on anything beyond it. Where one is there but has not answered
// in that time, the bridge is told of an accessibility bus that cannot be reached (which it finds
// out at once) and stays off; where every one answers, or none is there to ask, the bridge starts
// as Qt starts it. Does nothing on other systems.
void leaveHungAccessibilityBusAlone();

// Once the application exists: where the bridge was kept off, the stack is asked again on a
// thread of its own, and the bridge started on the window's thread once everything answers
// (Qt 6.4; another Qt's bridge stays off for the run, which a warning says).
void startBridgeWhenTheStackAnswers();

} // namespace miarowid::ui
