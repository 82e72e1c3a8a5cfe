// The tab selection as Qt's UI Automation bridge reads it; see tab_selection.h.
#include "tab_selection.h"

#include <QGuiApplication>
#include <QLatin1String>

namespace miarowid::ui {

bool tabFocusMeansSelected()
{
    // Qt 6.4.2's QWindowsUiaSelectionItemProvider::get_IsSelected and
    // QWindowsUiaSelectionProvider::GetSelection take a PageTab's state().focused for its
    // selection. The offscreen platform, which the widget tests use on Windows too, has no bridge.
    return QGuiApplication::platformName() == QLatin1String("windows");
}

} // namespace miarowid::ui
