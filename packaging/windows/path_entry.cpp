// miarowid-path: puts one folder on the PATH of the user or of the machine, or takes it off, for
// the installer and the uninstaller (NSIS has no PATH editing of its own, and its strings end at
// 1024 characters, shorter than many a PATH). Every other entry is kept as it was, byte for byte,
// the value keeps its type (REG_EXPAND_SZ keeps its %VARIABLES%), nothing is ever cut short, and
// running windows are told the environment changed.
//   miarowid-path add|remove user|machine FOLDER
// Exits with 0 when the PATH holds (or no longer holds) the folder, 1 when it was left unchanged
// because it could not be read or written.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The longest environment variable Windows passes to a program, its terminator included.
constexpr std::size_t kLongestVariable = 32767;

bool readPath(HKEY key, std::wstring &value, DWORD &type, bool &present)
{
    present = false;
    std::vector<wchar_t> buffer(1024);
    for (;;) {
        DWORD bytes = DWORD(buffer.size() * sizeof(wchar_t));
        const LONG status = RegQueryValueExW(
            key, L"Path", nullptr, &type, reinterpret_cast<BYTE *>(buffer.data()), &bytes);
        if (status == ERROR_FILE_NOT_FOUND)
            return true;
        if (status == ERROR_MORE_DATA) {
            buffer.resize(bytes / sizeof(wchar_t) + 2);
            continue;
        }
        if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
            return false;
        value.assign(buffer.data(), bytes / sizeof(wchar_t));
        while (!value.empty() && value.back() == L'\0')
            value.pop_back();
        present = true;
        return true;
    }
}

// An entry as Windows looks a folder up by it: without quotes, with its variables expanded,
// without a trailing backslash (but for a drive's root), in any case.
std::wstring comparable(std::wstring entry)
{
    if (entry.size() >= 2 && entry.front() == L'"' && entry.back() == L'"')
        entry = entry.substr(1, entry.size() - 2);
    if (entry.find(L'%') != std::wstring::npos) {
        std::vector<wchar_t> expanded(kLongestVariable);
        const DWORD n
            = ExpandEnvironmentStringsW(entry.c_str(), expanded.data(), DWORD(expanded.size()));
        if (n > 0 && n <= expanded.size())
            entry.assign(expanded.data());
    }
    while (entry.size() > 3 && (entry.back() == L'\\' || entry.back() == L'/'))
        entry.pop_back();
    return entry;
}

bool sameFolder(const std::wstring &a, const std::wstring &b)
{
    const std::wstring x = comparable(a), y = comparable(b);
    return !x.empty()
        && CompareStringOrdinal(x.c_str(), int(x.size()), y.c_str(), int(y.size()), TRUE)
        == CSTR_EQUAL;
}

std::vector<std::wstring> entries(const std::wstring &path)
{
    std::vector<std::wstring> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = path.find(L';', start);
        out.push_back(path.substr(start, end - start));
        if (end == std::wstring::npos)
            return out;
        start = end + 1;
    }
}

int fail(const char *what)
{
    std::fprintf(stderr, "miarowid-path: %s (error %lu)\n", what, GetLastError());
    return 1;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc != 4 || (wcscmp(argv[1], L"add") != 0 && wcscmp(argv[1], L"remove") != 0)
        || (wcscmp(argv[2], L"user") != 0 && wcscmp(argv[2], L"machine") != 0) || !argv[3][0]) {
        std::fprintf(stderr, "usage: miarowid-path add|remove user|machine FOLDER\n");
        return 2;
    }
    const bool add = wcscmp(argv[1], L"add") == 0;
    const bool machine = wcscmp(argv[2], L"machine") == 0;
    std::wstring folder = argv[3];

    HKEY key = nullptr;
    const REGSAM access = KEY_QUERY_VALUE | KEY_SET_VALUE | KEY_WOW64_64KEY;
    const LONG opened = machine
        ? RegOpenKeyExW(HKEY_LOCAL_MACHINE,
            L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment", 0, access, &key)
        : RegCreateKeyExW(
            HKEY_CURRENT_USER, L"Environment", 0, nullptr, 0, access, nullptr, &key, nullptr);
    if (opened != ERROR_SUCCESS) {
        SetLastError(DWORD(opened));
        return fail("the environment's registry key does not open");
    }

    std::wstring path;
    DWORD type = REG_SZ;
    bool present = false;
    if (!readPath(key, path, type, present)) {
        RegCloseKey(key);
        return fail("PATH is not a string that can be read");
    }

    const std::vector<std::wstring> old = entries(path);
    bool found = false;
    std::wstring changed;
    bool first = true;
    for (const std::wstring &entry : old) {
        if (present && sameFolder(entry, folder)) {
            found = true;
            if (add)
                break;
            continue;
        }
        if (!first)
            changed += L';';
        changed += entry;
        first = false;
    }

    LONG status = ERROR_SUCCESS;
    if (add && !found) {
        // A folder whose name holds the separator is found only in quotes.
        if (folder.find(L';') != std::wstring::npos)
            folder = L'"' + folder + L'"';
        changed = path;
        if (!changed.empty() && changed.back() != L';')
            changed += L';';
        changed += folder;
        if (changed.size() + 1 > kLongestVariable) {
            RegCloseKey(key);
            std::fprintf(stderr,
                "miarowid-path: PATH would be longer than Windows allows; left as it was\n");
            return 1;
        }
        if (!present)
            type = REG_EXPAND_SZ;
        status
            = RegSetValueExW(key, L"Path", 0, type, reinterpret_cast<const BYTE *>(changed.c_str()),
                DWORD((changed.size() + 1) * sizeof(wchar_t)));
    } else if (!add && found) {
        // A user's PATH that held only this folder goes with it; the machine's stays, empty.
        if (changed.empty() && !machine)
            status = RegDeleteValueW(key, L"Path");
        else
            status = RegSetValueExW(key, L"Path", 0, type,
                reinterpret_cast<const BYTE *>(changed.c_str()),
                DWORD((changed.size() + 1) * sizeof(wchar_t)));
    } else {
        RegCloseKey(key);
        return 0; // already as asked
    }
    RegCloseKey(key);
    if (status != ERROR_SUCCESS) {
        SetLastError(DWORD(status));
        return fail("PATH could not be written");
    }
    // Explorer and the other running programs read the environment again; a program that does
    // not answer within five seconds is not waited for.
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0,
        reinterpret_cast<LPARAM>(L"Environment"), SMTO_ABORTIFHUNG, 5000, &ignored);
    return 0;
}
