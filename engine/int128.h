// Exact 128-bit unsigned arithmetic for the number conversions: the compiler's own 128-bit type
// where it has one, a small class of two 64-bit halves elsewhere (forced everywhere by
// MIAROWID_FORCE_U128_FALLBACK, so that the suite can check it), a 128-by-64-bit division, and the
// powers of five and ten that fit 64 bits.
#pragma once

#include <compare>
#include <cstdint>

// GCC and Clang (MinGW too) have a 128-bit integer type; elsewhere a small class stands in.
#if defined(__SIZEOF_INT128__) && !defined(MIAROWID_FORCE_U128_FALLBACK)
#define MIAROWID_HAVE_INT128 1
#endif

namespace miarowid::exact {

#if MIAROWID_HAVE_INT128
__extension__ typedef unsigned __int128 U128;
#else
// An unsigned 128-bit integer with what the conversions use of one, for compilers without it.
class U128
{
public:
    constexpr U128(std::uint64_t v = 0) noexcept
        : m_lo(v)
    { }
    constexpr explicit operator std::uint64_t() const noexcept { return m_lo; }

    friend constexpr U128 operator<<(U128 x, int n) noexcept
    {
        if (n == 0)
            return x;
        if (n >= 128)
            return 0;
        if (n >= 64)
            return make(x.m_lo << (n - 64), 0);
        return make((x.m_hi << n) | (x.m_lo >> (64 - n)), x.m_lo << n);
    }
    friend constexpr U128 operator>>(U128 x, int n) noexcept
    {
        if (n == 0)
            return x;
        if (n >= 128)
            return 0;
        if (n >= 64)
            return make(0, x.m_hi >> (n - 64));
        return make(x.m_hi >> n, (x.m_lo >> n) | (x.m_hi << (64 - n)));
    }
    friend constexpr U128 operator|(U128 a, U128 b) noexcept
    {
        return make(a.m_hi | b.m_hi, a.m_lo | b.m_lo);
    }
    friend constexpr U128 operator&(U128 a, U128 b) noexcept
    {
        return make(a.m_hi & b.m_hi, a.m_lo & b.m_lo);
    }
    friend constexpr U128 operator-(U128 a, U128 b) noexcept
    {
        return make(a.m_hi - b.m_hi - (a.m_lo < b.m_lo ? 1 : 0), a.m_lo - b.m_lo);
    }
    // The low 128 bits of the product, from 32-bit halves.
    friend constexpr U128 operator*(U128 a, U128 b) noexcept
    {
        const std::uint64_t a0 = a.m_lo & 0xffffffffU, a1 = a.m_lo >> 32;
        const std::uint64_t b0 = b.m_lo & 0xffffffffU, b1 = b.m_lo >> 32;
        const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
        const std::uint64_t middle = (p00 >> 32) + (p01 & 0xffffffffU) + (p10 & 0xffffffffU);
        const std::uint64_t lo = (middle << 32) | (p00 & 0xffffffffU);
        const std::uint64_t hi
            = p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32) + a.m_hi * b.m_lo + a.m_lo * b.m_hi;
        return make(hi, lo);
    }
    friend constexpr bool operator==(const U128 &, const U128 &) noexcept = default;
    friend constexpr auto operator<=>(const U128 &, const U128 &) noexcept = default;

private:
    static constexpr U128 make(std::uint64_t hi, std::uint64_t lo) noexcept
    {
        U128 r(lo);
        r.m_hi = hi;
        return r;
    }

    std::uint64_t m_hi = 0; // first, so that the default comparison orders by it
    std::uint64_t m_lo;
};
#endif

// 5^0 .. 5^27: the largest below 2^63, so a product with a 64-bit integer fits 128 bits.
inline constexpr std::uint64_t kPow5[]
    = { 1ULL, 5ULL, 25ULL, 125ULL, 625ULL, 3125ULL, 15625ULL, 78125ULL, 390625ULL, 1953125ULL,
          9765625ULL, 48828125ULL, 244140625ULL, 1220703125ULL, 6103515625ULL, 30517578125ULL,
          152587890625ULL, 762939453125ULL, 3814697265625ULL, 19073486328125ULL, 95367431640625ULL,
          476837158203125ULL, 2384185791015625ULL, 11920928955078125ULL, 59604644775390625ULL,
          298023223876953125ULL, 1490116119384765625ULL, 7450580596923828125ULL };
inline constexpr int kMaxPow5 = 27;

inline constexpr std::uint64_t kPow10Int[] = { 1ULL, 10ULL, 100ULL, 1000ULL, 10000ULL, 100000ULL,
    1000000ULL, 10000000ULL, 100000000ULL, 1000000000ULL, 10000000000ULL, 100000000000ULL,
    1000000000000ULL, 10000000000000ULL, 100000000000000ULL, 1000000000000000ULL };

// (hi * 2^64 + lo) / d with its remainder, for hi < d, so that the quotient fits 64 bits. One
// instruction on x86-64; elsewhere the compiler's 128-bit division gives the same result.
inline std::uint64_t divide128(
    std::uint64_t hi, std::uint64_t lo, std::uint64_t d, std::uint64_t &rem) noexcept
{
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))                               \
    && !defined(MIAROWID_FORCE_U128_FALLBACK)
    std::uint64_t q;
    __asm__("divq %[d]" : "=a"(q), "=d"(rem) : [d] "rm"(d), "a"(lo), "d"(hi) : "cc");
    return q;
#elif MIAROWID_HAVE_INT128
    const U128 n = (static_cast<U128>(hi) << 64) | lo;
    rem = static_cast<std::uint64_t>(n % d);
    return static_cast<std::uint64_t>(n / d);
#else
    // Bit by bit: the remainder stays below d, with the bit shifted out of it kept apart.
    std::uint64_t q = 0;
    std::uint64_t r = hi;
    for (int i = 63; i >= 0; --i) {
        const bool out = (r >> 63) != 0;
        r = (r << 1) | ((lo >> i) & 1);
        q <<= 1;
        if (out || r >= d) {
            r -= d;
            q |= 1;
        }
    }
    rem = r;
    return q;
#endif
}

} // namespace miarowid::exact
