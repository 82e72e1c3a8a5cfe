// miarowid-cli on a Windows console: it writes UTF-8 by switching the console's output code page,
// and gives the old one back however it ends. This program takes a console of its own, sets a
// code page that is not UTF-8, runs the command line on it for each way of ending (a result, an
// error, the help, a write that fails), and writes "<case> <exit code> <code page after>" lines
// to REPORT. wine gives a program a console only on a terminal: the test runs it under script(1).
// Usage: windows_console_code_page MIAROWID-CLI.EXE REPORT
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

DWORD run(const std::wstring &commandLine, HANDLE output)
{
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    if (output) {
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        startup.hStdOutput = output;
        startup.hStdError = output;
    }
    PROCESS_INFORMATION process {};
    std::wstring line = commandLine;
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, output != nullptr, 0, nullptr,
            nullptr, &startup, &process))
        return 0xffffffff;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return status;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: windows_console_code_page MIAROWID-CLI.EXE REPORT\n");
        return 2;
    }
    std::FILE *report = _wfopen(argv[2], L"wb");
    if (!report)
        return 2;
    // A console of its own where it was started without one.
    if (!GetConsoleWindow() && GetConsoleOutputCP() == 0)
        AllocConsole();
    if (!SetConsoleOutputCP(852)) {
        std::fprintf(report, "no console: %lu\n", GetLastError());
        return 2;
    }
    const std::wstring cli = std::wstring(L"\"") + argv[1] + L"\"";
    // A pipe nobody reads from, closed at once: the program's write fails.
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    SECURITY_ATTRIBUTES inherit { sizeof inherit, nullptr, TRUE };
    CreatePipe(&readEnd, &writeEnd, &inherit, 0);
    CloseHandle(readEnd);
    struct Case
    {
        const char *name;
        const wchar_t *arguments;
        HANDLE output;
    } cases[] = {
        { "result", L" 2,5 metr", nullptr },
        { "error", L" 2,5 nieznana", nullptr },
        { "help", L" --help", nullptr },
        { "failed-write", L" 2,5 metr", writeEnd },
    };
    for (const Case &c : cases) {
        const DWORD status = run(cli + c.arguments, c.output);
        std::fprintf(report, "%s %lu %u\n", c.name, status, GetConsoleOutputCP());
    }
    return std::fclose(report) == 0 ? 0 : 1;
}
