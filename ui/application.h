// What every window shares: the application's title, its fonts, its icon, the one error display,
// and the start-up that creates the three windows.
#pragma once

#include "fault.h"

#include <QFont>
#include <QIcon>
#include <QString>

#include <memory>
#include <string_view>

class QWidget;
class TForm1;
class TOForm;
class TFormPomoc;

namespace miarowid::ui {

// The title of the main window and of every message box.
inline const QString kApplicationTitle = QStringLiteral("Miarowid");

// Names the application and gives Qt's own texts in Polish; called once, right after the
// QApplication exists.
void setUpApplication();

// Qt's own texts (a line edit's menu, the standard buttons) in Polish, from Qt's catalogue in
// `directory`, whatever the user's locale: the program speaks Polish. Where the catalogue is
// missing they stay English, and false is returned.
bool installToolkitTranslation(const QString &directory);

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

// Places a top-level window at the centre of its screen.
void centreOnScreen(QWidget *window);

// The three windows in start-up order: the main window first, then About and Help, both hidden and
// owned by the main window.
struct Windows
{
    std::unique_ptr<TForm1> form1;
    TOForm *oForm = nullptr;
    TFormPomoc *formPomoc = nullptr;
};
Windows createWindows();

} // namespace miarowid::ui
