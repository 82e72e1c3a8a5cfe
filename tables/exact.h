// Exact rationals for writing a factor as its unit's definition ("1760 yards", "231 cubic
// inches"), and the one rounding that turns such a value into the double nearest to it. All of it
// runs at compile time: a definition that overflows or divides by zero does not compile.
#pragma once

#include <cstdint>

namespace miarowid::tables {

__extension__ typedef unsigned __int128 Wide;

// A positive rational number, always in lowest terms. Numerator and denominator stay below 2^100,
// so a product of two of them, reduced crosswise first, fits 128 bits for every definition here.
struct Exact
{
    Wide num = 0;
    Wide den = 1;
};

namespace exact_detail {

inline constexpr Wide kLimit = Wide(1) << 100;

constexpr Wide gcd(Wide a, Wide b)
{
    while (b != 0) {
        const Wide r = a % b;
        a = b;
        b = r;
    }
    return a;
}

// A value outside these bounds is a mistake in a definition; throwing makes it one that the
// compiler reports.
constexpr Wide checked(Wide v)
{
    if (v == 0 || v >= kLimit)
        throw "a definition must be a positive rational below 2^100";
    return v;
}

constexpr Exact reduced(Wide num, Wide den)
{
    const Wide g = gcd(checked(num), checked(den));
    return { num / g, den / g };
}

constexpr int bitLength(Wide v)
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
    const Wide g1 = gcd(a.num, b.den);
    const Wide g2 = gcd(b.num, a.den);
    const Wide n1 = a.num / g1;
    const Wide n2 = b.num / g2;
    const Wide d1 = a.den / g2;
    const Wide d2 = b.den / g1;
    if ((n1 != 0 && n2 > ~Wide(0) / n1) || (d1 != 0 && d2 > ~Wide(0) / d1))
        throw "a product of definitions overflows 128 bits";
    return exact_detail::reduced(n1 * n2, d1 * d2);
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

// The double nearest to the exact value, ties to even: the quotient is taken to 55 bits and the
// remainder kept as a sticky bit, then rounded once. Every value here is a normal double.
constexpr double nearest(Exact v)
{
    using exact_detail::bitLength;
    Wide num = v.num;
    Wide den = v.den;
    // Scale so that the quotient has 54 or 55 bits: q = floor(num * 2^shift / den).
    const int shift = 54 - (bitLength(num) - bitLength(den));
    if (shift >= 0) {
        if (bitLength(num) + shift > 127)
            throw "a definition too large to round";
        num <<= shift;
    } else {
        if (bitLength(den) - shift > 127)
            throw "a definition too large to round";
        den <<= -shift;
    }
    Wide q = num / den;
    const bool remainder = num % den != 0;
    int exponent = -shift; // value = q * 2^exponent, before rounding
    const int drop = bitLength(q) - 53;
    const Wide half = Wide(1) << (drop - 1);
    const Wide below = q & ((Wide(1) << drop) - 1);
    q >>= drop;
    exponent += drop;
    if (below > half || (below == half && (remainder || (q & 1) != 0)))
        ++q; // q may reach 2^53, which a double still holds exactly
    double result = static_cast<double>(static_cast<std::uint64_t>(q));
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
