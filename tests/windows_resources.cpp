// Prints what Windows' loader and Explorer read from each program named: its application manifest
// ("FILE<TAB>manifest<TAB>text", the text on one line) and the images of its MAINICON group
// ("FILE<TAB>icon<TAB>WxH<TAB>BITS bit<TAB>png|bmp"). Built for Windows only and run under wine.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// Maps each program as data, prints its manifest, then walks the icon group's directory and looks
// up the image each entry points to by id. The resource bytes are copied into strings, so parsing
// works on copies and not on the mapped module. A program that can't be loaded gets a line of its
// own and makes the exit code 1, and the remaining ones are still read.
std::string utf8(const wchar_t *text)
{
    // The length -1 makes the count include the terminating null: "ab" gives 3, and the string
    // gets 2 characters.
    const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(n > 0 ? n - 1 : 0, '\0');
    if (n > 1)
        WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), n, nullptr, nullptr);
    return out;
}

// An empty string means that the lookup, the load or the lock failed; callers test for that
// instead of an error code.
std::string resource(HMODULE module, const wchar_t *name, const wchar_t *type)
{
    HRSRC found = FindResourceW(module, name, type);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void *data = loaded ? LockResource(loaded) : nullptr;
    return data ? std::string(static_cast<const char *>(data), SizeofResource(module, found))
                : std::string();
}

#pragma pack(push, 2)
// The DWORD would pad this to 16 bytes under natural alignment. Packed to 2 it is 14, the stride
// of the entries in the resource, which the offsets below rely on.
struct GroupEntry
{
    BYTE width, height, colours, reserved;
    WORD planes, bits;
    DWORD bytes;
    WORD id;
};
struct GroupHeader
{
    WORD reserved, type, count;
};
#pragma pack(pop)

} // namespace

int wmain(int argc, wchar_t **argv)
{
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string file = utf8(argv[i]);
        // Loaded as data, the program's code is not run.
        HMODULE module = LoadLibraryExW(
            argv[i], nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        if (!module) {
            std::printf("%s\tnot loaded\n", file.c_str());
            status = 1;
            continue;
        }
        std::string manifest = resource(module, MAKEINTRESOURCEW(1), RT_MANIFEST);
        // Each line-break character becomes one space, so "\r\n" leaves two, and the manifest
        // stays on one output line.
        for (char &c : manifest)
            if (c == '\r' || c == '\n')
                c = ' ';
        std::printf("%s\tmanifest\t%s\n", file.c_str(), manifest.c_str());

        const std::string group = resource(module, L"MAINICON", RT_GROUP_ICON);
        if (group.size() >= sizeof(GroupHeader)) {
            GroupHeader header;
            memcpy(&header, group.data(), sizeof header);
            // Bounded by the bytes present as well as by the declared count: five entries need 6 +
            // 5 * 14 = 76 bytes, and a group of 70 yields four.
            for (WORD k = 0;
                 k < header.count && sizeof header + (k + 1) * sizeof(GroupEntry) <= group.size();
                 ++k) {
                GroupEntry entry;
                memcpy(&entry, group.data() + sizeof header + k * sizeof entry, sizeof entry);
                const std::string image = resource(module, MAKEINTRESOURCEW(entry.id), RT_ICON);
                // Only the PNG signature is tested; any other image that isn't empty is reported
                // as bmp.
                const bool png = image.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0;
                // A side of 256 doesn't fit in a byte and is stored as 0.
                std::printf("%s\ticon\t%dx%d\t%u bit\t%s\n", file.c_str(),
                    entry.width ? entry.width : 256, entry.height ? entry.height : 256,
                    unsigned(entry.bits),
                    image.empty() ? "missing"
                        : png     ? "png"
                                  : "bmp");
            }
        }
        FreeLibrary(module);
    }
    return status;
}
