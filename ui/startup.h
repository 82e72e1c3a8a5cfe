// Start-up: the application's settings (its name, its desktop entry, Qt's texts in Polish, the
// window font) and the three windows in their order.
#pragma once

#include <QString>

#include <memory>

class TForm1;
class TOForm;
class TFormPomoc;

namespace miarowid::ui {

// Names the application, gives Qt's own texts in Polish and installs the accessible interfaces;
// called once, right after the QApplication exists.
void setUpApplication();

// Qt's own texts (a line edit's menu, the standard buttons) in Polish, from Qt's catalogue in
// `directory`, whatever the user's locale: the program speaks Polish. Where the catalogue is
// missing they stay English, and false is returned.
bool installToolkitTranslation(const QString &directory);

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
