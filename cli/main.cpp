// The entry of miarowid-cli: the arguments in as UTF-8, the result's bytes out unchanged. On
// Windows the arguments come as UTF-16 through wmain and the console is switched to UTF-8 while
// the program runs; its old code page is given back however the program ends.
#include "cli.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <cstdlib>
#include <exception>
#include <fcntl.h>
#include <io.h>

// From kernel32, which every Windows program links; declared here to spare <windows.h>.
extern "C" {
__declspec(dllimport) int __stdcall SetConsoleOutputCP(unsigned int codePage);
__declspec(dllimport) unsigned int __stdcall GetConsoleOutputCP();
__declspec(dllimport) int __stdcall SetConsoleCtrlHandler(
    int(__stdcall *handler)(unsigned long event), int add);
}
#endif

namespace {

// Standard input, output and error through stdio. The answers are written as they come, and a
// failed write of the output is remembered: the run ends with status 1 and says so.
class StdStreams : public miarowid::cli::Streams
{
public:
    bool readLine(std::string &line) override
    {
        line.clear();
        bool any = false;
        for (;;) {
            if (m_at == m_size) {
                m_at = 0;
                m_size = std::fread(m_buffer, 1, sizeof m_buffer, stdin);
                if (m_size == 0)
                    return any; // a last line without its line feed
            }
            any = true;
            const char *start = m_buffer + m_at;
            const void *feed = std::memchr(start, '\n', m_size - m_at);
            const std::size_t n
                = feed ? std::size_t(static_cast<const char *>(feed) - start) : m_size - m_at;
            // Past the limit the line is only skipped: memory stays bounded whatever comes in.
            if (line.size() <= miarowid::cli::kLineLimit)
                line.append(start, std::min(n, miarowid::cli::kLineLimit + 1 - line.size()));
            m_at += n;
            if (feed) {
                ++m_at;
                return true;
            }
        }
    }

    void out(std::string_view bytes) override
    {
        if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size())
            m_failed = true;
    }

    void err(std::string_view bytes) override
    {
        std::fflush(stdout); // what was answered before the error comes before it
        std::fwrite(bytes.data(), 1, bytes.size(), stderr);
        std::fflush(stderr);
    }

    bool failed() const override { return m_failed || std::ferror(stdout); }

    bool written() { return std::fflush(stdout) == 0 && !m_failed && !std::ferror(stdout); }

private:
    bool m_failed = false;
    char m_buffer[65536];
    std::size_t m_at = 0;
    std::size_t m_size = 0;
};

int finish(const std::vector<std::string> &arguments)
{
    const std::vector<std::string_view> views(arguments.begin(), arguments.end());
    StdStreams streams;
    const int status = miarowid::cli::run(views, streams);
    if (!streams.written()) {
        streams.err("miarowid-cli: nie udało się zapisać wyniku\n");
        return miarowid::cli::kExitFault;
    }
    return status;
}

#ifdef _WIN32
// UTF-16 as Windows passes it to UTF-8; a lone surrogate becomes U+FFFD.
std::string toUtf8(const wchar_t *text)
{
    std::string out;
    for (std::size_t i = 0; text[i] != 0; ++i) {
        char32_t cp = static_cast<char16_t>(text[i]);
        if (cp >= 0xd800 && cp <= 0xdbff && text[i + 1] >= 0xdc00 && text[i + 1] <= 0xdfff) {
            cp = 0x10000 + ((cp - 0xd800) << 10) + (static_cast<char16_t>(text[i + 1]) - 0xdc00);
            ++i;
        } else if (cp >= 0xd800 && cp <= 0xdfff) {
            cp = 0xfffd;
        }
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xc0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3f));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xe0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (cp & 0x3f));
        } else {
            out += static_cast<char>(0xf0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (cp & 0x3f));
        }
    }
    return out;
}
#endif

} // namespace

#ifdef _WIN32
namespace {

// The console's code page before the program's own; 0 while there is nothing to give back (no
// console, or already given back).
unsigned int savedCodePage = 0;

void restoreCodePage()
{
    if (savedCodePage != 0) {
        SetConsoleOutputCP(savedCodePage);
        savedCodePage = 0;
    }
}

// Ctrl+C, Ctrl+Break and a closing console end the program without returning from wmain.
int __stdcall onConsoleEvent(unsigned long)
{
    restoreCodePage();
    return 0; // and let the default handler end the program
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    // Without a console there is no code page to change.
    savedCodePage = GetConsoleOutputCP();
    if (savedCodePage != 0) {
        SetConsoleCtrlHandler(onConsoleEvent, 1);
        std::atexit(restoreCodePage);
        std::set_terminate([] {
            restoreCodePage();
            std::abort();
        });
        SetConsoleOutputCP(65001);
    }
    // The bytes unchanged: no line end becomes CR LF, so that a table reads the same everywhere,
    // and standard input read whole, Ctrl+Z included (a CR before a line's end is dropped).
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(toUtf8(argv[i]));
    const int status = finish(arguments);
    restoreCodePage();
    return status;
}
#else
int main(int argc, char **argv)
{
    return finish(std::vector<std::string>(argv + 1, argv + argc));
}
#endif
