// A small scanner for the number grammar (white space, sign, the upper-case words INF and NAN after
// a sign, one point, an exponent only after a digit); the digits it accepts are converted by
// std::from_chars into a long double and narrowed to double.
#include "number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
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

    // Mantissa: digits with at most one point among them.
    const char *const mantissa = p;
    std::uint64_t digits = 0; // the first 19 significant digits, for the exact fast path
    int significant = 0; // significant digits seen (leading zeros excluded)
    int scale = 0; // decimal exponent adjustment from the point and dropped digits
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

    // Exponent, only after a digit, and only when digits follow the "e" and its sign.
    long exponent = 0;
    const char *numberEnd = p;
    if (p != end && (*p == 'e' || *p == 'E')) {
        const char *q = p + 1;
        bool expNegative = false;
        if (q != end && (*q == '+' || *q == '-')) {
            expNegative = *q == '-';
            ++q;
        }
        if (q != end && isDigit(*q)) {
            for (; q != end && isDigit(*q); ++q) {
                if (exponent < 100000) // far beyond any saturation point; stops the growth
                    exponent = exponent * 10 + (*q - '0');
            }
            if (expNegative)
                exponent = -exponent;
            numberEnd = q;
        }
    }

    if (significant == 0)
        return sign * 0.0;

    // Exact fast path: at most 19 significant digits and a power of ten that a long double holds
    // exactly, so one rounding to long double gives the same result as a full conversion.
    const long total = exponent + scale;
    if (significant <= 19 && total >= -27 && total <= 27) {
        const long double m = static_cast<long double>(digits);
        const long double v = total < 0 ? m / kPow10[-total] : m * kPow10[total];
        return sign * narrow(v);
    }

    // The rest (many digits or a large exponent): the standard conversion of the scanned text.
    long double v = 0;
    const auto [ptr, ec] = std::from_chars(mantissa, numberEnd, v, std::chars_format::general);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) {
        // Beyond the long double range: the decimal magnitude says which way it went. The kept
        // digits (at most 19) times 10^(exponent + scale) is the value, so its order of magnitude
        // counts only those digits; the dropped ones are already in the scale.
        const long kept = significant < 19 ? significant : 19;
        const long magnitude = exponent + scale + kept;
        return magnitude > 0 ? sign * std::numeric_limits<double>::infinity() : sign * 0.0;
    }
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
