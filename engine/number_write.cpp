// Number to text: printf's %g, by a short exact path in 128-bit integers for the common
// magnitudes and std::to_chars for the rest. No floating-point format of the platform's own takes
// part, so every machine gives the same text for a double.
#include "int128.h"
#include "number_text.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace miarowid {

namespace {

using exact::divide128;
using exact::kMaxPow5;
using exact::kPow10Int;
using exact::kPow5;
using exact::U128;

constexpr char kDigitPairs[] = "0001020304050607080910111213141516171819"
                               "2021222324252627282930313233343536373839"
                               "4041424344454647484950515253545556575859"
                               "6061626364656667686970717273747576777879"
                               "8081828384858687888990919293949596979899";

// mag * 10^s for a normal mag = m * 2^e, exactly: its integer part, and whether the fraction is
// above one half (1), exactly one half (0) or below (-1). False when the integer part would not
// fit 64 bits, which the caller's range of s rules out.
bool scaledExactly(std::uint64_t m, int e, int s, std::uint64_t &integer, int &fraction) noexcept
{
    if (s >= 0) { // m * 5^s * 2^(e+s), the product below 2^116
        const U128 x = static_cast<U128>(m) * kPow5[s];
        const int f = e + s;
        if (f >= 0) {
            if (f >= 64 || (x >> (64 - f)) != 0)
                return false;
            integer = static_cast<std::uint64_t>(x << f);
            fraction = -1;
            return true;
        }
        const int drop = -f;
        if (drop >= 128 || (x >> drop >> 64) != 0)
            return false;
        integer = static_cast<std::uint64_t>(x >> drop);
        const U128 rest = x & ((static_cast<U128>(1) << drop) - 1);
        const U128 half = static_cast<U128>(1) << (drop - 1);
        fraction = rest > half ? 1 : rest == half ? 0 : -1;
        return true;
    }
    const int k = -s; // m * 2^(e-k) / 5^k
    const std::uint64_t d = kPow5[k];
    const int f = e - k;
    std::uint64_t rem;
    std::uint64_t divisor;
    if (f >= 0) {
        if (f > 64)
            return false;
        const U128 n = static_cast<U128>(m) << f;
        const auto hi = static_cast<std::uint64_t>(n >> 64);
        if (hi >= d)
            return false;
        integer = divide128(hi, static_cast<std::uint64_t>(n), d, rem);
        divisor = d;
    } else {
        if (-f >= 64 || (d >> (64 + f)) != 0)
            return false;
        divisor = d << -f;
        integer = m / divisor;
        rem = m % divisor;
    }
    // divisor < 2^64 and rem < divisor: compare rem with divisor - rem, which cannot overflow.
    fraction = rem > divisor - rem ? 1 : rem == divisor - rem ? 0 : -1;
    return true;
}

// A finite, nonzero magnitude rounded to `precision` significant digits: n has exactly that
// many, and exp10 is the decimal exponent of its first.
struct Rounded
{
    std::uint64_t n;
    int exp10;
};

// The value's magnitude times 10^s, s within +-27, scaled to `precision` integer digits and
// rounded to nearest with ties to even, as printf rounds the exact binary value. False where this
// path does not apply: subnormals and magnitudes beyond that scale go to std::to_chars.
bool roundedScaled(double value, int precision, Rounded &r) noexcept
{
    if (precision < 1 || precision > 15)
        return false;
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value) & ~(1ULL << 63);
    const int biased = static_cast<int>(bits >> 52);
    if (biased == 0)
        return false; // subnormal
    const std::uint64_t m = (bits & ((1ULL << 52) - 1)) | (1ULL << 52);
    const int e = biased - 1075;
    // floor(log10(mag)) is this or one more (78913 / 2^18 is log10 2 to six places).
    const int estimate = ((biased - 1023) * 78913) >> 18;
    int s = precision - 1 - estimate;
    if (s > kMaxPow5 || s < -kMaxPow5)
        return false;
    std::uint64_t n;
    int fraction;
    if (!scaledExactly(m, e, s, n, fraction))
        return false;
    if (n >= kPow10Int[precision]) {
        if (--s < -kMaxPow5 || !scaledExactly(m, e, s, n, fraction))
            return false;
    } else if (n < kPow10Int[precision - 1]) {
        if (++s > kMaxPow5 || !scaledExactly(m, e, s, n, fraction))
            return false;
    }
    if (fraction > 0 || (fraction == 0 && (n & 1)))
        ++n;

    int exp10 = precision - 1 - s; // decimal exponent of the rounded value
    if (n == kPow10Int[precision]) { // rounded up to the next power of ten
        n = kPow10Int[precision - 1];
        ++exp10;
    } else if (n < kPow10Int[precision - 1] || n > kPow10Int[precision]) {
        return false;
    }
    r = { n, exp10 };
    return true;
}

// All `precision` digits of n, two at a time; returns how many are left once the trailing zeros
// are dropped.
int decimalDigits(std::uint64_t n, int precision, char *digits) noexcept
{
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
    return count;
}

// d.ddde+XX
char *writeExponential(char *p, const char *digits, int count, int exp10) noexcept
{
    *p++ = digits[0];
    if (count > 1) {
        *p++ = '.';
        for (int k = 1; k < count; ++k)
            *p++ = digits[k];
    }
    *p++ = 'e';
    *p++ = exp10 < 0 ? '-' : '+';
    const int x = exp10 < 0 ? -exp10 : exp10;
    if (x >= 100)
        *p++ = static_cast<char>('0' + x / 100);
    *p++ = static_cast<char>('0' + x / 10 % 10);
    *p++ = static_cast<char>('0' + x % 10);
    return p;
}

// ddd.ddd, the integer part padded with zeros (exp10 >= 0)
char *writeFixed(char *p, const char *digits, int count, int exp10) noexcept
{
    for (int k = 0; k <= exp10; ++k)
        *p++ = k < count ? digits[k] : '0';
    if (count > exp10 + 1) {
        *p++ = '.';
        for (int k = exp10 + 1; k < count; ++k)
            *p++ = digits[k];
    }
    return p;
}

// 0.000ddd (exp10 < 0)
char *writeFraction(char *p, const char *digits, int count, int exp10) noexcept
{
    *p++ = '0';
    *p++ = '.';
    for (int k = -1; k > exp10; --k)
        *p++ = '0';
    for (int k = 0; k < count; ++k)
        *p++ = digits[k];
    return p;
}

// printf's %.<precision>g of a finite, nonzero value, or 0 when this path does not apply (see
// roundedScaled()).
std::size_t formatScaled(char *out, double value, int precision) noexcept
{
    Rounded r;
    if (!roundedScaled(value, precision, r))
        return 0;
    char digits[16];
    const int count = decimalDigits(r.n, precision, digits);

    char *p = out;
    if (value < 0)
        *p++ = '-';
    if (r.exp10 < -4 || r.exp10 >= precision)
        p = writeExponential(p, digits, count, r.exp10);
    else if (r.exp10 >= 0)
        p = writeFixed(p, digits, count, r.exp10);
    else
        p = writeFraction(p, digits, count, r.exp10);
    return static_cast<std::size_t>(p - out);
}

} // namespace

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
