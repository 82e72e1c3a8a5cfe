// Exact rationals for writing a factor as its unit's definition ("1760 yards", "231 cubic
// inches"), and the one rounding that turns such a value into the double nearest to it. All of it
// runs at compile time, in 64-bit integers on every compiler: a definition that overflows or
// divides by zero does not compile.
#pragma once

#include <cstdint>

namespace miarowid::tables {

// A positive rational number, always in lowest terms, numerator and denominator below 2^62.
struct Exact
{
    std::uint64_t num = 0;
    std::uint64_t den = 1;
};

namespace exact_detail {

inline constexpr std::uint64_t kLimit = std::uint64_t(1) << 62;

constexpr std::uint64_t gcd(std::uint64_t a, std::uint64_t b)
{
    while (b != 0) {
        const std::uint64_t r = a % b;
        a = b;
        b = r;
    }
    return a;
}

// A value outside these bounds is a mistake in a definition; throwing makes it one that the
// compiler reports.
constexpr std::uint64_t checked(std::uint64_t v)
{
    if (v == 0 || v >= kLimit)
        throw "a definition must be a positive rational of terms below 2^62";
    return v;
}

constexpr std::uint64_t product(std::uint64_t a, std::uint64_t b)
{
    if (a != 0 && b > (kLimit - 1) / a)
        throw "a product of definitions has terms beyond 2^62";
    return a * b;
}

constexpr Exact reduced(std::uint64_t num, std::uint64_t den)
{
    const std::uint64_t g = gcd(checked(num), checked(den));
    return { num / g, den / g };
}

constexpr int bitLength(std::uint64_t v)
{
    int n = 0;
    for (; v != 0; v >>= 1)
        ++n;
    return n;
}

} // namespace exact_detail

// num / den, reduced.
constexpr Exact ratio(std::uint64_t num, std::uint64_t den = 1)
{
    return exact_detail::reduced(num, den);
}

constexpr Exact operator*(Exact a, Exact b)
{
    using exact_detail::gcd;
    using exact_detail::product;
    // Reduced crosswise first, so that the terms stay as small as the result.
    const std::uint64_t g1 = gcd(a.num, b.den);
    const std::uint64_t g2 = gcd(b.num, a.den);
    return exact_detail::reduced(product(a.num / g1, b.num / g2), product(a.den / g2, b.den / g1));
}

constexpr Exact reciprocal(Exact a)
{
    return { a.den, a.num };
}

constexpr Exact operator/(Exact a, Exact b)
{
    return a * reciprocal(b);
}

constexpr Exact operator*(std::uint64_t k, Exact a)
{
    return ratio(k) * a;
}

constexpr Exact operator/(Exact a, std::uint64_t k)
{
    return a / ratio(k);
}

// The double nearest to the exact value, ties to even. The quotient is taken by long division to
// at least 55 significant bits, the remainder kept as a sticky bit, and rounded once to 53. Every
// value here is a normal double.
constexpr double nearest(Exact v)
{
    using exact_detail::bitLength;
    const std::uint64_t den = exact_detail::checked(v.den);
    std::uint64_t m = exact_detail::checked(v.num) / den; // below 2^62
    std::uint64_t r = v.num % den; // below den < 2^62, so 2r fits
    int exponent = 0; // the value is (m + r / den) * 2^exponent
    while (bitLength(m) < 55) {
        r <<= 1;
        m <<= 1;
        if (r >= den) {
            r -= den;
            m |= 1;
        }
        --exponent;
    }
    const int drop = bitLength(m) - 53;
    const std::uint64_t half = std::uint64_t(1) << (drop - 1);
    const std::uint64_t below = m & ((std::uint64_t(1) << drop) - 1);
    m >>= drop;
    exponent += drop;
    if (below > half || (below == half && (r != 0 || (m & 1) != 0)))
        ++m; // m may reach 2^53, which a double still holds exactly
    double result = static_cast<double>(m);
    for (; exponent > 0; --exponent)
        result *= 2.0;
    for (; exponent < 0; ++exponent)
        result *= 0.5;
    return result;
}

// The double nearest to num / den: the way to write a factor that is an exact ratio.
constexpr double exactly(std::uint64_t num, std::uint64_t den = 1)
{
    return nearest(ratio(num, den));
}

} // namespace miarowid::tables
