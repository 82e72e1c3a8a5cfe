// The answers given to Qt's UI Automation bridge on Windows; see uia_bridge.h.
#include "uia_bridge.h"

#include <QGuiApplication>
#include <QLatin1String>

namespace miarowid::ui {

namespace {

bool askedByTheBridge()
{
    return QGuiApplication::platformName() == QLatin1String("windows");
}

} // namespace

// Qt 6.4.2's QWindowsUiaSelectionItemProvider::get_IsSelected and
// QWindowsUiaSelectionProvider::GetSelection take a PageTab's state().focused for its selection.
bool tabFocusMeansSelected()
{
    return askedByTheBridge();
}

// Qt 6.4.2's QWindowsUiaTextProvider::RangeFromPoint makes a range only for an offset below the
// character count.
int offsetAtPointForBridge(int offset, int characterCount)
{
    if (askedByTheBridge() && characterCount > 0 && offset == characterCount)
        return characterCount - 1;
    return offset;
}

// Qt 6.4.2's QWindowsUiaMainProvider::GetPatternProvider offers Invoke wherever
// actionInterface() is not null, and QWindowsUiaInvokeProvider::Invoke does pressAction().
bool pressFocusesLineEdit()
{
    return askedByTheBridge();
}

} // namespace miarowid::ui
