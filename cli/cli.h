// The whole behaviour of miarowid-cli as one function of its arguments and its input: the bytes
// for standard output and standard error and the exit status. The entry point only moves bytes.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace miarowid::cli {

// The exit statuses: a result, an arithmetic fault (or output that could not be written), and a
// usage error (bad option, unknown or ambiguous unit, a bad value under --strict).
inline constexpr int kExitOk = 0;
inline constexpr int kExitFault = 1;
inline constexpr int kExitUsage = 2;

// Where the run reads its values from ("-" as VALUE) and writes its answers, as it goes.
class Streams
{
public:
    virtual ~Streams() = default;
    // The next line of standard input, without its line feed, NULs and all; false at the end. A
    // line longer than kLineLimit is given as its first kLineLimit + 1 bytes, the rest dropped
    // unread into memory.
    virtual bool readLine(std::string &line) = 0;
    virtual void out(std::string_view bytes) = 0;
    virtual void err(std::string_view bytes) = 0;
    // Whether a write of the output has failed: then nothing more is read.
    virtual bool failed() const { return false; }
};

// The longest line of standard input that is read as a value: 1 MiB.
inline constexpr std::size_t kLineLimit = std::size_t(1) << 20;

// `args` are the arguments after the program's name, as UTF-8. Returns the exit status.
int run(std::span<const std::string_view> args, Streams &streams);

// The columns a terminal gives UTF-8 text: combining marks take none, East Asian wide and full
// width characters two, everything else one (an invalid byte counts as one).
std::size_t displayWidth(std::string_view text) noexcept;

} // namespace miarowid::cli
