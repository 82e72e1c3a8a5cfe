// Collects every repetition of every benchmark while the console report runs, then reads the
// figures from the medians.
#include "figures.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <unistd.h>
#include <vector>

namespace miarowid::bench {

namespace {

// Keeps the times that the table needs while the base class prints as usual. Samples pile up over
// the calls of ReportRuns, so median gives its final answer only after the whole run.
class CollectingReporter : public benchmark::ConsoleReporter
{
public:
    // Colours only on a terminal, so that a saved log stays readable.
    CollectingReporter()
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular)
    { }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs) {
            // Failed runs have no usable time, zero iterations would divide by zero below, and the
            // complexity rows hold fitted coefficients, not times of a run.
            if (r.error_occurred || r.iterations == 0 || r.report_big_o || r.report_rms)
                continue;
            // The key is made of the function name and arguments alone, as in
            // BM_ParseLong_zeros/4096. The full run name can also carry parts such as the
            // repetition count, and then it would no longer match the names in Figure.
            std::string key = r.run_name.function_name;
            if (!r.run_name.args.empty())
                key += "/" + r.run_name.args;
            // The accumulated time is in seconds over all iterations: 0.5 s over 1000000
            // iterations gives 500 ns.
            const double ns = r.real_accumulated_time * 1e9 / static_cast<double>(r.iterations);
            if (r.run_type == Run::RT_Iteration)
                m_ns[key].push_back(ns);
            else if (r.aggregate_name == "median") // --benchmark_report_aggregates_only
                m_medianNs[key] = ns;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The median time of one iteration in ns, or a negative value when the benchmark did not run.
    double median(const std::string &name) const
    {
        const auto it = m_ns.find(name);
        if (it == m_ns.end() || it->second.empty()) {
            // The library's own median is used only when no single repetition was recorded.
            const auto m = m_medianNs.find(name);
            return m == m_medianNs.end() ? -1 : m->second;
        }
        // Sorting works on a copy, as the method is const and the samples stay in the order they
        // came.
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        const std::size_t n = v.size();
        // An even count takes the mean of the middle two: 3, 4, 5, 10 gives 4.5.
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }

private:
    std::map<std::string, std::vector<double>> m_ns;
    std::map<std::string, double> m_medianNs;
};

// The unit and the decimals follow the size: 0.25 becomes 0.250 ns, 12.34 becomes 12.3 ns and 1500
// becomes 1.50 us. A negative time, the mark of a missing benchmark, becomes a dash.
std::string formatTime(double ns, const std::string &per)
{
    char buf[64];
    if (ns < 0)
        return "-";
    if (ns < 1)
        std::snprintf(buf, sizeof buf, "%.3f ns/%s", ns, per.c_str());
    else if (ns < 1000)
        std::snprintf(buf, sizeof buf, "%.1f ns/%s", ns, per.c_str());
    else
        std::snprintf(buf, sizeof buf, "%.2f us/%s", ns / 1000, per.c_str());
    return buf;
}

} // namespace

int runWithFigures(int argc, char **argv, std::span<const Figure> figures)
{
    std::string out;
    // Starts at 1 to keep the program name. The kept arguments move down within argv itself, which
    // works because kept never passes i.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        constexpr const char *flag = "--figures_out=";
        if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0)
            out = argv[i] + std::strlen(flag);
        else
            argv[kept++] = argv[i];
    }
    // Our own flag has to be gone before the library sees the arguments, or it would be reported
    // as unrecognized and end the program.
    argc = kept;

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::FILE *file = out.empty() ? nullptr : std::fopen(out.c_str(), "a");
    if (!out.empty() && !file) {
        std::perror(out.c_str());
        return 1;
    }
    std::printf("\n%-44s %-22s %-22s %8s %-24s %s\n", "figure", "Miarowid", "baseline", "ratio",
        "target", "met");
    for (const Figure &f : figures) {
        const double s = reporter.median(f.subject);
        if (s < 0)
            continue; // filtered out on the command line
        const double perCall = s / f.subjectPer;
        std::string subjectText = formatTime(perCall, f.perUnit);
        std::string baselineText = "-";
        std::string ratioText = "-";
        bool met = false;
        if (f.baseline.empty()) {
            met = s <= f.target;
        } else {
            const double b = reporter.median(f.baseline);
            // A ratio needs both sides, so a figure whose baseline was filtered out is left out
            // too.
            if (b < 0)
                continue;
            const double baselinePerCall = b / f.baselinePer;
            // Say 168 values take 1680 ns against 8400 ns: 10 ns against 50 ns per value, a ratio
            // of 0.20, which meets a target of 0.25.
            const double ratio = perCall / baselinePerCall;
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.2f", ratio);
            ratioText = buf;
            baselineText = formatTime(baselinePerCall, f.perUnit);
            // The unrounded ratio decides, so 1.504 prints as 1.50 and still misses a target of
            // 1.5.
            met = ratio <= f.target;
        }
        const char *metText = f.target <= 0 ? "-" : met ? "yes" : "NO";
        std::printf("%-44s %-22s %-22s %8s %-24s %s\n", f.name.c_str(), subjectText.c_str(),
            baselineText.c_str(), ratioText.c_str(), f.targetText.c_str(), metText);
        if (file)
            std::fprintf(file, "%s\t%s\t%s\t%s\t%s\t%s\n", f.name.c_str(), subjectText.c_str(),
                baselineText.c_str(), ratioText.c_str(), f.targetText.c_str(), metText);
    }
    if (file)
        std::fclose(file);
    // A missed target shows only as NO in the table; the exit status stays 0.
    return 0;
}

} // namespace miarowid::bench
