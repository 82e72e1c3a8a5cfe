// Start-up: the application's settings (its name, its desktop entry, Qt's texts in Polish, the
// window font) and the main window.
#pragma once

#include <QString>

#include <memory>

class TForm1;

namespace miarowid::ui {

// Names the application, gives Qt's own texts in Polish and installs the accessible interfaces;
// called once, right after the QApplication exists.
void setUpApplication();

// Qt's own texts (a line edit's menu, the standard buttons) in Polish, from Qt's catalogue in
// `directory`, whatever the user's locale: the program speaks Polish. Where the catalogue is
// missing they stay English, and false is returned.
bool installToolkitTranslation(const QString &directory);

// The windows start-up makes: the main window. About and Help are the main window's, made on
// their first opening.
struct Windows
{
    std::unique_ptr<TForm1> form1;
};
Windows createWindows();

} // namespace miarowid::ui
