// The previous reading, on the x87 long double (x86-64 only), kept to compare the integer one with:
// compile it with -Dmiarowid=miaref beside engine/number_text.cpp and compare.cpp.
// A small scanner for the number grammar (white space, sign, the upper-case words INF and NAN after
// a sign, one point, an exponent only after a digit); the digits it accepts are converted by
// std::from_chars into a long double and narrowed to double. Formatting takes a short exact path
// for the common magnitudes and std::to_chars for the rest.
#include "number_text.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>

namespace miarowid {

namespace {

constexpr bool isSpace(char c) noexcept
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

constexpr bool isDigit(char c) noexcept
{
    return c >= '0' && c <= '9';
}

// Narrowing a long double beyond the double range is not defined behaviour in C++, so the
// overflow is decided here: a magnitude that would round to 2^1024 or above becomes infinity.
double narrow(long double v) noexcept
{
    constexpr long double kMax = std::numeric_limits<double>::max();
    // DBL_MAX plus half an ulp of it: from here on round-to-nearest gives infinity.
    constexpr long double kOverflow = 0x1p1024L - 0x1p970L;
    const long double mag = v < 0 ? -v : v;
    if (mag >= kOverflow)
        return std::numeric_limits<double>::infinity();
    if (mag > kMax)
        return std::numeric_limits<double>::max();
    return static_cast<double>(mag);
}

// Exactly representable powers of ten in a long double's 64-bit significand: 10^0 .. 10^27.
constexpr long double kPow10[] = { 1e0L, 1e1L, 1e2L, 1e3L, 1e4L, 1e5L, 1e6L, 1e7L, 1e8L, 1e9L,
    1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L, 1e22L,
    1e23L, 1e24L, 1e25L, 1e26L, 1e27L };
constexpr int kMaxExactPow10 = 27;

constexpr std::uint64_t kPow10Int[] = { 1ULL, 10ULL, 100ULL, 1000ULL, 10000ULL, 100000ULL,
    1000000ULL, 10000000ULL, 100000000ULL, 1000000000ULL, 10000000000ULL, 100000000000ULL,
    1000000000000ULL, 10000000000000ULL, 100000000000000ULL, 1000000000000000ULL };

constexpr char kDigitPairs[] = "0001020304050607080910111213141516171819"
                               "2021222324252627282930313233343536373839"
                               "4041424344454647484950515253545556575859"
                               "6061626364656667686970717273747576777879"
                               "8081828384858687888990919293949596979899";

// printf's %.<precision>g of a finite, nonzero value, or 0 when this path cannot be sure.
// The value times an exact power of ten, scaled to `precision` integer digits, is one long double
// product: within 2^-64 of the exact one, relatively. Its rounding to an integer is therefore the
// exact rounding unless its fraction lies that close to one half; such values (exact ties among
// them, which printf rounds to even) and magnitudes beyond the exact powers go to std::to_chars.
std::size_t formatScaled(char *out, double value, int precision) noexcept
{
    // The rounding below reads the x87 extended format; elsewhere std::to_chars does it all.
    if constexpr (std::numeric_limits<long double>::digits != 64
        || std::endian::native != std::endian::little)
        return 0;
    if (precision < 1 || precision > 15)
        return 0;
    const double mag = std::fabs(value);
    const int biased = static_cast<int>(std::bit_cast<std::uint64_t>(mag) >> 52);
    if (biased == 0)
        return 0; // subnormal
    // floor(log10(mag)) is this or one more (78913 / 2^18 is log10 2 to six places).
    const int estimate = ((biased - 1023) * 78913) >> 18;
    int s = precision - 1 - estimate;
    const auto scaled = [mag](int k) {
        return k >= 0 ? static_cast<long double>(mag) * kPow10[k]
                      : static_cast<long double>(mag) / kPow10[-k];
    };
    if (s > kMaxExactPow10 || s < -kMaxExactPow10)
        return 0;
    long double y = scaled(s);
    if (y >= kPow10[precision]) {
        if (--s < -kMaxExactPow10)
            return 0;
        y = scaled(s);
    } else if (y < kPow10[precision - 1]) {
        if (++s > kMaxExactPow10)
            return 0;
        y = scaled(s);
    }

    // Adding 1.5 * 2^63 leaves no fraction bits: the sum is y rounded to the nearest integer, held
    // in the low bits of its significand. (A cast would switch the x87 rounding mode twice.)
    constexpr long double kRound = 0x1.8p63L;
    const long double shifted = y + kRound;
    std::uint64_t significand;
    std::memcpy(&significand, &shifted, sizeof significand);
    std::uint64_t n = significand - 0xC000000000000000ULL;
    const long double fraction = y - (shifted - kRound);
    if (0.5L - std::fabs(fraction)
        <= kPow10[precision] * std::numeric_limits<long double>::epsilon())
        return 0; // too near a tie to tell
    int exp10 = precision - 1 - s; // decimal exponent of the rounded value
    if (n == kPow10Int[precision]) { // rounded up to the next power of ten
        n = kPow10Int[precision - 1];
        ++exp10;
    } else if (n < kPow10Int[precision - 1] || n > kPow10Int[precision]) {
        return 0;
    }

    // All the digits, two at a time, then the trailing zeros dropped.
    char digits[16];
    int i = precision;
    while (i >= 2) {
        const std::uint64_t q = n / 100;
        i -= 2;
        std::memcpy(digits + i, kDigitPairs + 2 * (n - q * 100), 2);
        n = q;
    }
    if (i == 1)
        digits[0] = static_cast<char>('0' + n);
    int count = precision;
    while (count > 1 && digits[count - 1] == '0')
        --count;

    char *p = out;
    if (value < 0)
        *p++ = '-';
    if (exp10 < -4 || exp10 >= precision) { // d.ddde+XX
        *p++ = digits[0];
        if (count > 1) {
            *p++ = '.';
            for (int k = 1; k < count; ++k)
                *p++ = digits[k];
        }
        *p++ = 'e';
        *p++ = exp10 < 0 ? '-' : '+';
        const int e = exp10 < 0 ? -exp10 : exp10;
        if (e >= 100)
            *p++ = static_cast<char>('0' + e / 100);
        *p++ = static_cast<char>('0' + e / 10 % 10);
        *p++ = static_cast<char>('0' + e % 10);
    } else if (exp10 >= 0) { // ddd.ddd, the integer part padded with zeros
        for (int k = 0; k <= exp10; ++k)
            *p++ = k < count ? digits[k] : '0';
        if (count > exp10 + 1) {
            *p++ = '.';
            for (int k = exp10 + 1; k < count; ++k)
                *p++ = digits[k];
        }
    } else { // 0.000ddd
        *p++ = '0';
        *p++ = '.';
        for (int k = -1; k > exp10; --k)
            *p++ = '0';
        for (int k = 0; k < count; ++k)
            *p++ = digits[k];
    }
    return static_cast<std::size_t>(p - out);
}

} // namespace

double ParseNumber(std::string_view text) noexcept
{
    const char *p = text.data();
    const char *const end = p + text.size();

    while (p != end && isSpace(*p))
        ++p;

    bool negative = false;
    bool signed_ = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        signed_ = true;
        ++p;
    }
    const double sign = negative ? -1.0 : 1.0;

    if (signed_ && end - p >= 3) {
        const std::string_view word(p, 3);
        if (word == "INF")
            return sign * std::numeric_limits<double>::infinity();
        if (word == "NAN")
            return std::numeric_limits<double>::quiet_NaN();
    }

    // Mantissa: digits with at most one point among them. A text moves the point by at most its
    // own length, so the counts below fit a ptrdiff_t whatever the length.
    const char *const mantissa = p;
    std::uint64_t digits = 0; // the first 19 significant digits, for the exact fast path
    std::ptrdiff_t significant = 0; // significant digits seen (leading zeros excluded)
    std::ptrdiff_t scale = 0; // decimal exponent adjustment from the point and dropped digits
    bool anyDigit = false;
    bool point = false;
    for (; p != end; ++p) {
        const char c = *p;
        if (isDigit(c)) {
            anyDigit = true;
            if (significant == 0 && c == '0') {
                if (point)
                    --scale;
                continue;
            }
            if (significant < 19) {
                digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
                if (point)
                    --scale;
            } else if (!point) {
                ++scale;
            }
            ++significant;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!anyDigit)
        return 0.0; // no number at all: plain zero, whatever the sign

    // Exponent, only after a digit, and only when digits follow the "e" and its sign. The value
    // is the kept digits times 10^total, total = scale + exponent: the point's position and the
    // written exponent decide the magnitude together, so it is their sum that saturates, once
    // beyond kSaturated in the exponent's direction (further digits only take it further). A
    // bound on the exponent alone would let a long run of digits cancel a clipped exponent.
    constexpr std::ptrdiff_t kSaturated = 1 << 20; // far beyond both ends of any range
    std::ptrdiff_t total = scale;
    const char *numberEnd = p;
    if (p != end && (*p == 'e' || *p == 'E')) {
        const char *q = p + 1;
        bool expNegative = false;
        if (q != end && (*q == '+' || *q == '-')) {
            expNegative = *q == '-';
            ++q;
        }
        if (q != end && isDigit(*q)) {
            // The point's shift in the exponent's direction, and the largest exponent that keeps
            // their sum within kSaturated: none when the shift alone is beyond it. Unsigned, as
            // it may exceed PTRDIFF_MAX; the shift is at least -PTRDIFF_MAX, so it is exact.
            const std::ptrdiff_t toward = expNegative ? -scale : scale;
            const bool beyond = toward > kSaturated;
            const std::uint64_t limit = beyond
                ? 0
                : static_cast<std::uint64_t>(kSaturated) - static_cast<std::uint64_t>(toward);
            // Digits are taken while the exponent is at most limit / 10, so it never exceeds
            // limit + 9; past that it stays at limit + 1, which only says "beyond".
            const std::uint64_t cap = limit / 10;
            std::uint64_t exponent = 0;
            for (; q != end && isDigit(*q); ++q)
                exponent = exponent <= cap ? exponent * 10 + static_cast<std::uint64_t>(*q - '0')
                                           : limit + 1;
            if (beyond || exponent > limit) {
                total = expNegative ? -kSaturated - 1 : kSaturated + 1;
            } else {
                // toward + exponent lies in [toward, kSaturated]: exact in modular arithmetic.
                const auto sum
                    = static_cast<std::ptrdiff_t>(static_cast<std::uint64_t>(toward) + exponent);
                total = expNegative ? -sum : sum;
            }
            numberEnd = q;
        }
    }

    if (significant == 0)
        return sign * 0.0;

    // Exact fast path: at most 19 significant digits and a power of ten that a long double holds
    // exactly, so one rounding to long double gives the same result as a full conversion.
    if (significant <= 19 && total >= -27 && total <= 27) {
        const long double m = static_cast<long double>(digits);
        const long double v = total < 0 ? m / kPow10[-total] : m * kPow10[total];
        return sign * narrow(v);
    }

    // The kept digits (at most 19, the first nonzero) lie in [10^(kept-1), 10^kept), and the
    // dropped ones add less than one unit of the last kept: the value lies in
    // [10^(magnitude-1), 10^magnitude]. Beyond 10^310 it is infinite, below 10^-325 (under half
    // the smallest subnormal, 2.47e-324) it is zero, whatever the rest of the digits say.
    const std::ptrdiff_t kept = significant < 19 ? significant : 19;
    const std::ptrdiff_t magnitude = total + kept;
    if (magnitude > 310)
        return sign * std::numeric_limits<double>::infinity();
    if (magnitude < -324)
        return sign * 0.0;

    // The rest (many digits or a large exponent): the standard conversion of the scanned text.
    long double v = 0;
    const auto [ptr, ec] = std::from_chars(mantissa, numberEnd, v, std::chars_format::general);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) // not reached within the bounds above; kept safe
        return magnitude > 0 ? sign * std::numeric_limits<double>::infinity() : sign * 0.0;
    return sign * narrow(v);
}

std::size_t FormatValueTo(char *out, double value, int precision) noexcept
{
    if (std::isnan(value)) {
        constexpr std::string_view nan = "NAN";
        nan.copy(out, nan.size());
        return nan.size();
    }
    if (std::isinf(value)) {
        const std::string_view inf = value > 0 ? "+INF" : "-INF";
        inf.copy(out, inf.size());
        return inf.size();
    }
    if (value != 0) {
        if (const std::size_t n = formatScaled(out, value, precision))
            return n;
    }
    const auto r = std::to_chars(out, out + 32, value, std::chars_format::general, precision);
    return static_cast<std::size_t>(r.ptr - out);
}

NumberText FormatValue(double value, int precision) noexcept
{
    NumberText t;
    t.size = FormatValueTo(t.buf.data(), value, precision);
    return t;
}

} // namespace miarowid
