// Prints the version resource of each Windows program named, as Explorer's Properties show it:
// one line per value, "file<TAB>name<TAB>value" in UTF-8, for the fixed file and product
// versions and the string table's values. Built for Windows only and run under wine.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Loads each program's version block into a buffer and queries it three times over: for the fixed
// file version, for the translation pair, and for the named strings, whose path is built from that
// pair. The pointers the queries return lead into the buffer, so they are valid only while it
// lives and are not freed. A program without a version block or a translation makes the exit code
// 1, and the next one is still read.
std::string utf8(const wchar_t *text)
{
    const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(n > 0 ? n - 1 : 0, '\0');
    if (n > 1)
        WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), n, nullptr, nullptr);
    return out;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string file = utf8(argv[i]);
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeW(argv[i], &ignored);
        std::vector<char> data(size);
        // A size of 0 means there is nothing to read, and the short circuit then skips the second
        // call.
        if (size == 0 || !GetFileVersionInfoW(argv[i], 0, size, data.data())) {
            std::printf("%s\tno version resource\n", file.c_str());
            status = 1;
            continue;
        }
        VS_FIXEDFILEINFO *fixed = nullptr;
        UINT length = 0;
        if (VerQueryValueW(data.data(), L"\\", reinterpret_cast<void **>(&fixed), &length)) {
            // Each DWORD packs two parts, the higher first: 0x00010002 and 0x00030004 print as
            // 1.2.3.4.
            std::printf("%s\tfixed FileVersion\t%u.%u.%u.%u\n", file.c_str(),
                unsigned(HIWORD(fixed->dwFileVersionMS)), unsigned(LOWORD(fixed->dwFileVersionMS)),
                unsigned(HIWORD(fixed->dwFileVersionLS)), unsigned(LOWORD(fixed->dwFileVersionLS)));
        }
        struct Translation
        {
            WORD language;
            WORD codePage;
        } *translations = nullptr;
        // The block may list several pairs; the length check ensures at least one, and the first
        // is the one used.
        if (!VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation",
                reinterpret_cast<void **>(&translations), &length)
            || length < sizeof(Translation)) {
            std::printf("%s\tno translation\n", file.c_str());
            status = 1;
            continue;
        }
        for (const wchar_t *name : { L"FileDescription", L"ProductName", L"FileVersion",
                 L"ProductVersion", L"LegalCopyright", L"CompanyName", L"OriginalFilename" }) {
            wchar_t path[128];
            // Language 0x0409 with code page 0x04b0 gives \StringFileInfo\040904b0\FileVersion;
            // the zero padding matters, as the key is eight hex digits.
            swprintf(path, 128, L"\\StringFileInfo\\%04x%04x\\%ls", translations->language,
                translations->codePage, name);
            wchar_t *value = nullptr;
            if (VerQueryValueW(data.data(), path, reinterpret_cast<void **>(&value), &length)
                && length > 0) {
                std::printf("%s\t%s\t%s\n", file.c_str(), utf8(name).c_str(), utf8(value).c_str());
            } else {
                // A missing or empty value is shown in the output but leaves the exit code alone.
                std::printf("%s\t%s\t(none)\n", file.c_str(), utf8(name).c_str());
            }
        }
    }
    return status;
}
