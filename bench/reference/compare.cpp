// Compares ParseNumber with the previous long double reading, bit for bit, and FormatValue with
// snprintf:
//   g++ -O2 -std=c++20 -Dmiarowid=miaref -Iengine -c bench/reference/number_text_long_double.cpp -o
//   ref.o g++ -O2 -std=c++20 -Iengine bench/reference/compare.cpp engine/number_text.cpp ref.o -o
//   compare
//   ./compare random 25000000 SEED; ./compare format 2000000 SEED
//   python3 bench/reference/edge_texts.py 3000000 SEED | ./compare file /dev/stdin
#include "number_text.h"
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
namespace miaref {
// Declared by hand because number_text.h declares only the miarowid version. The reference file is
// compiled with its namespace renamed by the -D option, which lets both readings link into one
// program.
double ParseNumber(std::string_view) noexcept;
}
// In format mode each precision of each value counts as one check. Only bad decides the exit
// status; direct is for information.
static unsigned long long checked = 0, bad = 0, direct = 0;
// Comparing bits tells -0 from +0, which == would not. Any two NaNs count as equal, whatever their
// bits.
static bool same(double a, double b)
{
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b)
        || (std::isnan(a) && std::isnan(b));
}
static void check(const std::string &t)
{
    const double a = miarowid::ParseNumber(t), b = miaref::ParseNumber(t);
    ++checked;
    // strtod rounds once, straight to double, while the reference goes through long double and may
    // round twice. A text where the two part is counted but is not a failure.
    if (!same(a, std::strtod(t.c_str(), nullptr)))
        ++direct;
    if (!same(a, b)) {
        // Only the first 29 differences are printed, though all are counted. %a shows the exact
        // value, and very long texts are cut at 300 characters.
        if (++bad < 30)
            std::printf("DIFF \"%.300s\" (len %zu): new %a old %a\n", t.c_str(), t.size(), a, b);
    }
}
static std::mt19937_64 rng(1);
// Both ends are included. All draws share one generator, so a seed repeats the whole run with the
// same build.
static int pick(int lo, int hi)
{
    return std::uniform_int_distribution<int>(lo, hi)(rng);
}
static std::string typed()
{
    std::string s;
    if (pick(0, 3) == 0)
        s += pick(0, 1) ? '-' : '+';
    const int length = pick(1, pick(0, 3) == 0 ? 60 : 25);
    const int zeros = pick(0, 4) == 0 ? pick(1, 12) : 0;
    // At least one digit follows the leading zeros: length 1 with 12 zeros still gives 13 digits
    // in all.
    const int digits = std::max(1, length - zeros - 1);
    const int count = zeros + digits;
    const int pointAt = pick(0, 2) != 0 ? pick(0, count) : -1;
    const int trailing = pick(0, 5) == 0 ? pick(1, 20) : 0;
    // Runs one step past the last digit so that the point can also land at the end: count 3 with
    // pointAt 3 gives a text like 123. with its point last. A pointAt of -1 never matches and
    // leaves the point out.
    for (int i = 0; i <= count; ++i) {
        if (i == pointAt)
            s += '.';
        if (i < count)
            s += (i < zeros || i >= count - trailing) ? '0' : char('0' + pick(0, 9));
    }
    if (pick(0, 2) != 0) {
        s += pick(0, 1) ? 'e' : 'E';
        const int sign = pick(0, 2);
        if (sign != 0)
            s += sign == 1 ? '-' : '+';
        int e = 0;
        // The ranges aim at the edges: 280 to 345 surrounds the limits of double, near 1e308 and
        // 1e-324, and 20 to 35 surrounds 10^27, the last power the reference treats as exact. Up
        // to 5000 goes far beyond both.
        switch (pick(0, 5)) {
        case 0:
            e = pick(0, 40);
            break;
        case 1:
            e = pick(280, 345);
            break;
        case 2:
            e = pick(0, 5000);
            break;
        case 3:
            e = pick(20, 35);
            break;
        default:
            e = pick(0, 400);
            break;
        }
        s += std::to_string(e);
    }
    return s;
}
static void checkFormat(double v)
{
    char ref[64];
    for (int p : { 10, 6, 1, 15, 3 }) {
        std::snprintf(ref, sizeof ref, "%.*g", p, v);
        auto t = miarowid::FormatValue(v, p);
        ++checked;
        if (t.view() != ref) {
            if (++bad < 30)
                std::printf("FMT %a p%d: %s vs %s\n", v, p, t.str().c_str(), ref);
        }
    }
}
int main(int argc, char **argv)
{
    std::string mode = argv[1];
    if (mode == "random") {
        rng.seed(std::stoull(argv[3]));
        unsigned long long n = std::stoull(argv[2]);
        for (unsigned long long i = 0; i < n; ++i)
            check(typed());
    } else if (mode == "file") {
        std::ifstream in(argv[2]);
        std::string line;
        while (std::getline(in, line))
            check(line);
    } else if (mode == "format") {
        rng.seed(std::stoull(argv[3]));
        unsigned long long n = std::stoull(argv[2]);
        for (unsigned long long i = 0; i < n; ++i) {
            double v;
            switch (i % 4) {
            case 0:
                v = std::bit_cast<double>(rng());
                break;
            case 1: {
                int d = pick(1, 17);
                uint64_t m = rng() % (uint64_t)std::pow(10.0, d);
                // Short decimals, much like typed numbers: d = 3 draws m from 0 to 999 and then
                // moves the point by up to 30 places.
                v = double(m) * std::pow(10.0, pick(-30, 30));
                break;
            }
            case 2: { // exact ties at 10 and 6 digits: n + 0.5 scaled by powers of two / ten
                uint64_t m = rng() % 20000000000ULL;
                // With m = 1234567890 and a power of 0 the value is 1234567890.5, a tie at 10
                // digits that printf rounds to the even 1234567890. Other powers may round the
                // product, leaving it only close to a tie.
                v = (double(m) + 0.5) * std::pow(10.0, pick(-20, 20));
                break;
            }
            default: {
                double b = std::bit_cast<double>(rng());
                v = std::nextafter(b, 0.0);
                break;
            }
            }
            // Random bits can spell an infinity or a NaN. nextafter turns an infinity into the
            // largest double but leaves a NaN as it is, so both random cases need this test.
            if (!std::isfinite(v))
                continue;
            checkFormat(v);
            checkFormat(-v);
        }
    }
    std::printf("%s: checked %llu, differences %llu (unlike a direct strtod: %llu)\n", mode.c_str(),
        checked, bad, direct);
    // Any difference makes the exit status 1, so a script can rely on it.
    return bad != 0;
}
