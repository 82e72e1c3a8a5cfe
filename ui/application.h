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
// place its windows (not under Wayland). A window of fixed size is also kept out of the maximised
// and full-screen states, whoever asks for them.
void centreOnScreen(QWidget *window);

// Whether the windows are Wayland surfaces (the platform plugin "wayland", "wayland-egl"...).
bool onWayland();

// Under Wayland, takes a window's contents off the screen before the window is hidden. Qt
// destroys a hidden window's surface at once, and a compositor that fades closing windows out
// (weston) keeps the keyboard focus on the fading surface, which no longer exists for the
// client, so that every key typed in the next second is lost; a surface that is no longer shown
// when it goes hands the focus on at once. Elsewhere, and for a hidden window, it does nothing.
void unmapBeforeHiding(QWidget *window);

} // namespace miarowid::ui
