// miarowid-cli answering a file of 100,000 values on its standard input: the whole program as a
// shell runs it (started, reading a file, writing to /dev/null), and its run alone in the process,
// with a target unit and with every unit of the group; and one call, a value to a target, as a
// shell runs it, with the unit found by name and by a prefixed symbol.
#include "cli.h"
#include "figures.h"

#include <benchmark/benchmark.h>

#include <array>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

constexpr std::size_t kValues = 100000;

// Values as a file of measurements holds them: whole, with a comma or a point, an exponent, a
// negative one, a long one.
const std::string &values()
{
    static const std::string text = [] {
        constexpr std::array<std::string_view, 8> kShapes
            = { "1", "2,5", "1609.344", "0.001", "1e3", "-7", "123456.789", "98765432109" };
        std::string all;
        for (std::size_t i = 0; i < kValues; ++i) {
            all += kShapes[i % kShapes.size()];
            all += std::to_string(i % 100);
            all += '\n';
        }
        return all;
    }();
    return text;
}

// The values from memory, the answers counted and dropped.
class MemoryStreams : public miarowid::cli::Streams
{
public:
    bool readLine(std::string &line) override
    {
        const std::string &all = values();
        if (m_at >= all.size())
            return false;
        const std::size_t end = all.find('\n', m_at);
        line.assign(all, m_at, end - m_at);
        m_at = end + 1;
        return true;
    }
    void out(std::string_view bytes) override { written += bytes.size(); }
    void err(std::string_view bytes) override { errors += bytes.size(); }

    std::size_t written = 0;
    std::size_t errors = 0;

private:
    std::size_t m_at = 0;
};

void runInProcess(benchmark::State &state, std::vector<std::string_view> args)
{
    for (auto _ : state) {
        MemoryStreams streams;
        const int status = miarowid::cli::run(args, streams);
        if (status != 0 || streams.errors != 0)
            state.SkipWithError("the run failed");
        benchmark::DoNotOptimize(streams.written);
    }
}

void BM_CliRunTarget(benchmark::State &state)
{
    runInProcess(state, { "-", "km", "jard" });
}
BENCHMARK(BM_CliRunTarget)->Unit(benchmark::kMillisecond);

void BM_CliRunWholeGroup(benchmark::State &state)
{
    runInProcess(state, { "-", "km" });
}
BENCHMARK(BM_CliRunWholeGroup)->Unit(benchmark::kMillisecond);

// Runs the built program once with these arguments, its input from `input` (or /dev/null) and
// its output to /dev/null; false when it did not end with status 0.
bool spawnCli(std::vector<const char *> args, const char *input)
{
    std::vector<char *> argv { const_cast<char *>(MIAROWID_CLI) };
    for (const char *a : args)
        argv.push_back(const_cast<char *>(a));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input ? input : "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int status = -1;
    const bool ok = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0
        && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    posix_spawn_file_actions_destroy(&actions);
    return ok;
}

// The built program: `miarowid-cli - km jard < values.txt > /dev/null`.
void BM_CliProcessTarget(benchmark::State &state)
{
    char path[] = "/tmp/miarowid-cli-bench-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0 || write(fd, values().data(), values().size()) != ssize_t(values().size())) {
        state.SkipWithError("no file of values");
        return;
    }
    close(fd);
    for (auto _ : state)
        if (!spawnCli({ "-", "km", "jard" }, path))
            state.SkipWithError("miarowid-cli failed");
    unlink(path);
}
BENCHMARK(BM_CliProcessTarget)->Unit(benchmark::kMillisecond)->UseRealTime();

// One call: `miarowid-cli 1,5 km jard`, and the same with a prefixed unit, `1,5 kN niuton`.
void BM_CliProcessOneCall(benchmark::State &state)
{
    for (auto _ : state)
        if (!spawnCli({ "1,5", "km", "jard" }, nullptr))
            state.SkipWithError("miarowid-cli failed");
}
BENCHMARK(BM_CliProcessOneCall)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_CliProcessOneCallPrefixed(benchmark::State &state)
{
    for (auto _ : state)
        if (!spawnCli({ "1,5", "kN", "niuton" }, nullptr))
            state.SkipWithError("miarowid-cli failed");
}
BENCHMARK(BM_CliProcessOneCallPrefixed)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // An absolute target is the time of one iteration, 100000 values; the table shows it a value.
    const std::vector<miarowid::bench::Figure> figures = {
        { "miarowid-cli - km jard, 100000 values", "BM_CliProcessTarget", 1, "", 1, 250e6,
            "<= 250 ms", "run" },
        { "cli run, 100000 values to one target", "BM_CliRunTarget", double(kValues), "", 1, 250e6,
            "<= 2.5 us", "value" },
        { "cli run, 100000 values, whole group", "BM_CliRunWholeGroup", double(kValues), "", 1, 1e9,
            "<= 10 us", "value" },
        // A call is mostly the start of a process: the target leaves room for a loaded machine.
        { "miarowid-cli 1,5 km jard, one call", "BM_CliProcessOneCall", 1, "", 1, 5e6, "<= 5 ms",
            "call" },
        { "miarowid-cli 1,5 kN niuton, one call", "BM_CliProcessOneCallPrefixed", 1, "", 1, 5e6,
            "<= 5 ms", "call" },
    };
    return miarowid::bench::runWithFigures(argc, argv, figures);
}
