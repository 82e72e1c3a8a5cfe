// The engine's figures, each beside its baseline: a commit of the length group against 28 bare
// std::to_chars calls of the same values, FormatValue against snprintf and against std::to_chars,
// ParseNumber against strtold_l on typed texts and on the slow path's, and ParseNumber on ever
// longer input.
#include "commit.h"
#include "figures.h"
#include "number_text.h"
#include "tables.h"

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace miarowid;

// What a user types into metr: small and large, whole and fractional, an exponent.
constexpr std::array<std::string_view, 6> kTyped
    = { "2.5", "1609.34", "12", "0.001", "1e3", "123456.789" };

// A missing row ends the program, so no benchmark can quietly time the wrong field. findRow yields
// something that tests false when it finds nothing.
std::size_t rowOf(std::string_view field)
{
    if (const auto found = tables::findRow(field))
        return found->row;
    // A string_view need not end in NUL, so the length is passed to printf as the precision.
    std::fprintf(stderr, "no row %.*s\n", static_cast<int>(field.size()), field.data());
    std::abort();
}

// The 28 values a commit of each typed text shows, in row order: what the baselines format.
const std::vector<std::array<double, kMaxRows>> &shownValues()
{
    // Built on the first call and returned by reference afterwards. That first call comes from
    // sameTexts, before any benchmark runs, so the cost of parsing and multiplying stays out of
    // the timings.
    static const std::vector<std::array<double, kMaxRows>> values = [] {
        std::vector<std::array<double, kMaxRows>> all;
        for (std::string_view text : kTyped) {
            const double base = ParseNumber(text);
            // The array has kMaxRows slots; any slot past the table's rows stays 0, and the loop
            // below never touches it.
            std::array<double, kMaxRows> v {};
            for (std::size_t i = 0; i < tables::length.rows.size(); ++i) {
                const UnitRow &r = tables::length.rows[i];
                // The base row takes the parsed number unmultiplied, and the other rows multiply
                // it by fromBase. sameTexts compares the resulting texts with the commit's, so a
                // change in how the engine computes a row has to be followed here.
                v[i] = r.base ? base : base * r.fromBase;
            }
            all.push_back(v);
        }
        return all;
    }();
    return values;
}

// Both sides of the commit figure must produce the same 28 texts, or the ratio means nothing.
bool sameTexts()
{
    const std::size_t metr = rowOf("metr");
    for (std::size_t t = 0; t < kTyped.size(); ++t) {
        const CommitOutcome out = CommitField(tables::length, metr, kTyped[t]);
        if (out.fault != Fault::None || out.count != tables::length.rows.size())
            return false;
        for (std::size_t k = 0; k < out.count; ++k) {
            char b[32];
            const auto r = std::to_chars(
                b, b + sizeof b, shownValues()[t][k], std::chars_format::general, 10);
            if (out.texts[k].view() != std::string_view(b, static_cast<std::size_t>(r.ptr - b)))
                return false;
        }
    }
    return true;
}

void BM_EngineCommitLength(benchmark::State &state)
{
    const std::size_t metr = rowOf("metr");
    CommitOutcome out;
    std::size_t i = 0;
    for (auto _ : state) {
        CommitField(tables::length, metr, kTyped[i], out);
        benchmark::DoNotOptimize(out);
        if (++i == kTyped.size())
            i = 0;
    }
}
BENCHMARK(BM_EngineCommitLength);

// The baseline walks through the typed texts in the same order as BM_EngineCommitLength and also
// handles one text per iteration. The two times can therefore be divided directly, with a
// per-iteration count of 1 on both sides.
void BM_ToChars28(benchmark::State &state)
{
    const auto &values = shownValues();
    std::array<NumberText, kMaxRows> texts {};
    std::size_t i = 0;
    for (auto _ : state) {
        const auto &v = values[i];
        for (std::size_t k = 0; k < kMaxRows; ++k) {
            char *b = texts[k].buf.data();
            // The texts and their sizes are stored in NumberText, the type FormatValue returns, so
            // the baseline pays for storing its results as well as for converting them.
            texts[k].size = static_cast<std::size_t>(
                std::to_chars(b, b + texts[k].buf.size(), v[k], std::chars_format::general, 10).ptr
                - b);
        }
        // Without this the compiler could drop the conversions, since nothing else reads the
        // texts.
        benchmark::DoNotOptimize(texts);
        if (++i == values.size())
            i = 0;
    }
}
BENCHMARK(BM_ToChars28);

// Every value a length commit of the typed texts shows: from 1e-16 to 1e+15 and beyond.
std::vector<double> formatSet()
{
    // The arrays are joined whole, giving 6 times kMaxRows values. figures() divides by this size
    // to get the time of one value.
    std::vector<double> set;
    for (const auto &v : shownValues())
        set.insert(set.end(), v.begin(), v.end());
    return set;
}

// One iteration formats the whole set, not one value. BM_Snprintf and BM_ToChars loop over the
// same set in the same order, so the three differ only in the call they time.
void BM_FormatValue(benchmark::State &state)
{
    const std::vector<double> set = formatSet();
    char buf[32];
    for (auto _ : state) {
        for (double v : set) {
            const std::size_t n = FormatValueTo(buf, v, 10);
            benchmark::DoNotOptimize(buf);
            benchmark::DoNotOptimize(n);
        }
    }
}
BENCHMARK(BM_FormatValue);

void BM_Snprintf(benchmark::State &state)
{
    // The process never calls setlocale, so printf runs in the C locale, as it should here.
    const std::vector<double> set = formatSet();
    // The longest text of %.10g is 17 characters, as in -1.234567891e-308, so 32 bytes leave room
    // for it and the NUL.
    char buf[32];
    for (auto _ : state) {
        for (double v : set) {
            const int n = std::snprintf(buf, sizeof buf, "%.10g", v);
            benchmark::DoNotOptimize(buf);
            benchmark::DoNotOptimize(n);
        }
    }
}
BENCHMARK(BM_Snprintf);

void BM_ToChars(benchmark::State &state)
{
    const std::vector<double> set = formatSet();
    char buf[32];
    for (auto _ : state) {
        for (double v : set) {
            // General format with precision 10 gives the text that %.10g gives in the C locale.
            const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 10);
            benchmark::DoNotOptimize(buf);
            benchmark::DoNotOptimize(r.ptr);
        }
    }
}
BENCHMARK(BM_ToChars);

// One iteration parses all six texts; figures() divides by their number.
void BM_ParseNumber(benchmark::State &state)
{
    for (auto _ : state) {
        for (std::string_view text : kTyped)
            benchmark::DoNotOptimize(ParseNumber(text));
    }
}
BENCHMARK(BM_ParseNumber);

// The slow path: magnitudes near both ends of the double range, and more than 19 digits, which
// the big-integer conversion reads.
constexpr std::array<std::string_view, 8> kSlow = { "1.7976931348623157e308",
    "2.2250738585072014e-308", "4.9406564584124654e-324", "6.02214076e300", "1e-307",
    "3.14159265358979323846264338327950288", "123456789012345678901234567890",
    "0.000000000000000000000000000000000000000012345678901234567890123" };

void BM_ParseSlow(benchmark::State &state)
{
    for (auto _ : state) {
        for (std::string_view text : kSlow)
            benchmark::DoNotOptimize(ParseNumber(text));
    }
}
BENCHMARK(BM_ParseSlow);

template <std::size_t N>
void strtoldOver(benchmark::State &state, const std::array<std::string_view, N> &set)
{
    const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    std::array<std::string, N> texts; // NUL-terminated copies
    for (std::size_t i = 0; i < N; ++i)
        texts[i] = std::string(set[i]);
    for (auto _ : state) {
        for (const std::string &text : texts) {
            char *end = nullptr;
            benchmark::DoNotOptimize(static_cast<double>(strtold_l(text.c_str(), &end, c)));
            benchmark::DoNotOptimize(end);
        }
    }
    freelocale(c);
}

void BM_Strtold_l(benchmark::State &state)
{
    strtoldOver(state, kTyped);
}
BENCHMARK(BM_Strtold_l);

void BM_Strtold_l_Slow(benchmark::State &state)
{
    strtoldOver(state, kSlow);
}
BENCHMARK(BM_Strtold_l_Slow);

// Long inputs of three shapes: one long mantissa, long leading white space, long leading zeros.
std::string longInput(std::string_view shape, std::size_t n)
{
    // Each shape comes out exactly n characters long, which the cost per character in figures()
    // relies on. The zeros shape needs n of at least 3, because n - 3 is unsigned and would wrap;
    // the smallest length registered is 16.
    std::string s;
    if (shape == "digits") {
        // The digits run 1 to 9 and start again, so none is a zero: n = 11 gives 12345678912.
        for (std::size_t i = 0; s.size() < n; ++i)
            s += static_cast<char>('1' + i % 9);
    } else if (shape == "spaces") {
        s.assign(n - 1, ' ');
        s += '7';
    } else { // zeros
        s = "0.";
        // Two characters go to the 0. and one to the final 1: for n = 16 that is 2 + 13 + 1.
        s.append(n - 3, '0');
        s += '1';
    }
    return s;
}

void BM_ParseLong(benchmark::State &state, std::string_view shape)
{
    const std::string text = longInput(shape, static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseNumber(text));
    // The length is reported as N, which the linear fit asked for at registration needs.
    state.SetComplexityN(state.range(0));
}

constexpr std::array<const char *, 3> kShapes = { "digits", "spaces", "zeros" };

void registerLongInputs()
{
    for (const char *shape : kShapes) {
        // The library adds the argument to the name, as in BM_ParseLong_digits/4096. figures()
        // builds the same names by hand, so the prefix, the shapes and the lengths 4096 and 32767
        // must change in both places. The view handed over points into a string literal and so
        // stays valid until the benchmark runs.
        benchmark::RegisterBenchmark(
            (std::string("BM_ParseLong_") + shape).c_str(), BM_ParseLong, std::string_view(shape))
            ->Arg(16)
            ->Arg(256)
            ->Arg(4096)
            ->Arg(32767)
            ->Complexity(benchmark::oN);
    }
}

std::vector<bench::Figure> figures()
{
    const double typed = static_cast<double>(kTyped.size());
    const double slow = static_cast<double>(kSlow.size());
    const double values = static_cast<double>(formatSet().size());
    std::vector<bench::Figure> f = {
        { "engine commit, length (28 texts)", "BM_EngineCommitLength", 1, "BM_ToChars28", 1, 1.5,
            "<= 1.5 x 28 to_chars", "commit" },
        { "FormatValue vs snprintf %.10g", "BM_FormatValue", values, "BM_Snprintf", values, 0.25,
            "<= 0.25 (4x faster)", "value" },
        { "FormatValue vs std::to_chars %.10g", "BM_FormatValue", values, "BM_ToChars", values, 1.0,
            "< 1.0", "value" },
        { "ParseNumber vs strtold_l, typed input", "BM_ParseNumber", typed, "BM_Strtold_l", typed,
            1.0, "<= 1.0", "text" },
        { "ParseNumber vs strtold_l, near 1e+-308 and long", "BM_ParseSlow", slow,
            "BM_Strtold_l_Slow", slow, 1.3, "<= 1.3", "text" },
    };
    // Linear: the cost of a character at 32767 characters is about its cost at 4096.
    for (const char *shape : kShapes) {
        const std::string name = std::string("BM_ParseLong_") + shape;
        f.push_back({ std::string("ParseNumber linear, ") + shape + " 32767 vs 4096",
            name + "/32767", 32767, name + "/4096", 4096, 1.5, "<= 1.5 (linear)", "char" });
    }
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    if (!sameTexts()) {
        std::fprintf(stderr, "the commit and its baseline disagree on the length texts\n");
        return 1;
    }
    // Must come before runWithFigures, which runs only what is registered by then.
    registerLongInputs();
    const std::vector<bench::Figure> f = figures();
    return bench::runWithFigures(argc, argv, f);
}
