// The hook that keeps Qt's style helper window from the keyboard; see theme_helper_focus.h.
#include "theme_helper_focus.h"

#include <QtGlobal>

#if defined(Q_OS_WIN) && QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)

#include <windows.h>

#include <cwchar>
#include <iterator>

namespace miarowid::ui {

namespace {

// Qt names the class after its version ("Qt682QTreeViewThemeHelperWindowClass").
bool isThemeHelper(HWND window)
{
    static constexpr wchar_t kSuffix[] = L"QTreeViewThemeHelperWindowClass";
    constexpr int kSuffixLength = int(std::size(kSuffix)) - 1;
    wchar_t name[128];
    const int length = GetClassNameW(window, name, int(std::size(name)));
    return length >= kSuffixLength && std::wcscmp(name + length - kSuffixLength, kSuffix) == 0;
}

LRESULT CALLBACK refuseThemeHelper(int code, WPARAM wParam, LPARAM lParam)
{
    if ((code == HCBT_ACTIVATE || code == HCBT_SETFOCUS)
        && isThemeHelper(reinterpret_cast<HWND>(wParam)))
        return 1;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

void keepKeyboardFromThemeHelper()
{
    static HHOOK hook = nullptr; // kept for the process's life, on the thread that sets it
    if (!hook)
        hook = SetWindowsHookExW(WH_CBT, refuseThemeHelper, nullptr, GetCurrentThreadId());
}

} // namespace miarowid::ui

#else

namespace miarowid::ui {

void keepKeyboardFromThemeHelper() { }

} // namespace miarowid::ui

#endif
