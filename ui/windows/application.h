// What every window shares: the application's title, its fonts, its icon, the one error display,
// the centring of a window and its leaving under Wayland. It knows no window.
#pragma once

#include "fault.h"

#include <QFont>
#include <QIcon>
#include <QString>

#include <string_view>

class QWidget;

namespace miarowid::ui {

// The title of the main window and of every message box.
inline const QString kApplicationTitle = QStringLiteral("Miarowid");

// The window font, "MS Sans Serif" at the given pixel height, and the small serif of the
// superscripts, "MS Serif"; on a machine without them the closest free fonts stand in.
QFont sansFont(int pixelSize = 11);
QFont serifFont(int pixelSize = 9);

// The program icon (32 x 32, 16 colours), compiled in.
QIcon programIcon();

// The application's error display: a modal critical box titled with the application title and a
// single OK button. `message` is shown as given.
void showErrorMessage(QWidget *parent, const QString &message);

// A failure's message (a fault's, an exception's) in the error display, worded by the display
// rule: a full stop is appended unless the message ends in one already.
void showFailure(QWidget *parent, std::string_view message);
void showFault(QWidget *parent, miarowid::Fault fault);

// Places a top-level window at the centre of its screen, where the window system lets a client
// place its windows (not under Wayland). Every window of ours passes here as it is shown, and
// gets what it needs of the window system: a window of fixed size is kept out of the maximised
// and full-screen states, whoever asks for them, and under Wayland a window gives the keyboard
// back at once as it is hidden (the error display, which Qt places over its parent, gets that
// alone).
void centreOnScreen(QWidget *window);

// Whether the windows are Wayland surfaces (the platform plugin "wayland", "wayland-egl"...).
bool onWayland();

} // namespace miarowid::ui
