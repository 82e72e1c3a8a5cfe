// A plain unsigned integer of 32-bit limbs for the reading of the long and the far texts: exact,
// and sized for the largest numbers that conversion makes.
#pragma once

#include "int128.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// A checked build (assertions on, the sanitizers, the fuzzer) tests every write of a big number
// against its capacity: a write that would not fit writes nothing beyond it and returns false, and
// the caller's MIAROWID_FITS stops the program there. A release build trusts the bound argued at
// kCapacity: there the test is the constant true and compiles away.
#if !defined(NDEBUG) || defined(MIAROWID_CHECKED_BUILD)
#define MIAROWID_BIG_NUMBER_CHECKS 1
#define MIAROWID_FITS(write)                                                                       \
    ((write) ? void(0) : ::miarowid::exact::capacityExceeded(#write, __FILE__, __LINE__))
#else
#define MIAROWID_BIG_NUMBER_CHECKS 0
#define MIAROWID_FITS(write) void(write)
#endif

namespace miarowid::exact {

[[noreturn]] inline void capacityExceeded(const char *write, const char *file, int line) noexcept
{
    std::fprintf(stderr, "%s:%d: a big number exceeds its capacity: %s\n", file, line, write);
    std::abort();
}

class BigNumber
{
public:
    // 5^1174 (the largest divisor) has 2726 bits and the largest dividend 2824: 89 limbs, and
    // one more for the normalised division.
    static constexpr int kCapacity = 96;

    // Whether a number of `size` limbs fits; always, as far as a release build asks.
    static constexpr bool fits(int size) noexcept
    {
        return !MIAROWID_BIG_NUMBER_CHECKS || size <= kCapacity;
    }

    bool isZero() const noexcept { return m_size == 0; }
    int size() const noexcept { return m_size; }
    std::uint32_t limb(int i) const noexcept { return m_limbs[i]; }

    int bitLength() const noexcept
    {
        return m_size == 0 ? 0 : 32 * m_size - std::countl_zero(m_limbs[m_size - 1]);
    }

    bool bit(int i) const noexcept
    {
        return i / 32 < m_size && ((m_limbs[i / 32] >> (i % 32)) & 1) != 0;
    }

    // Whether any bit below `count` is set.
    bool anyBelow(int count) const noexcept
    {
        const int whole = count / 32;
        for (int i = 0; i < whole && i < m_size; ++i)
            if (m_limbs[i] != 0)
                return true;
        return whole < m_size && count % 32 != 0
            && (m_limbs[whole] & ((1U << (count % 32)) - 1)) != 0;
    }

    // Each write returns false when its result would not fit, having written nothing beyond the
    // capacity (the number's value is then lost).
    [[nodiscard]] bool multiplyAdd(std::uint32_t factor, std::uint32_t addend) noexcept
    {
        std::uint64_t carry = addend;
        for (int i = 0; i < m_size; ++i) {
            const std::uint64_t p = std::uint64_t(m_limbs[i]) * factor + carry;
            m_limbs[i] = static_cast<std::uint32_t>(p);
            carry = p >> 32;
        }
        if (carry != 0) {
            if (!fits(m_size + 1))
                return false;
            m_limbs[m_size++] = static_cast<std::uint32_t>(carry);
        }
        return true;
    }

    // Times 5^k, k at most 1174: one product with a power from the table below, then at most
    // two passes with a factor of one limb (5^13 is the largest power of five below 2^32).
    [[nodiscard]] bool multiplyByPow5(int k) noexcept;

    // Times a number of `count` limbs, least significant first, when the product fits.
    [[nodiscard]] bool multiply(const std::uint32_t *factor, int count) noexcept
    {
        if (m_size == 0)
            return true;
        std::uint32_t product[kCapacity + 1];
        const int size = m_size + count; // or one less
        if (!fits(size - 1))
            return false;
        for (int i = 0; i < size; ++i)
            product[i] = 0;
        for (int i = 0; i < m_size; ++i) {
            std::uint64_t carry = 0;
            for (int j = 0; j < count; ++j) {
                // (2^32 - 1)^2 plus two limbs is 2^64 - 1 at most: no overflow.
                const std::uint64_t t
                    = std::uint64_t(m_limbs[i]) * factor[j] + product[i + j] + carry;
                product[i + j] = static_cast<std::uint32_t>(t);
                carry = t >> 32;
            }
            product[i + count] = static_cast<std::uint32_t>(carry);
        }
        if (!fits(product[size - 1] != 0 ? size : size - 1))
            return false;
        for (int i = 0; i < size; ++i)
            m_limbs[i] = product[i];
        m_size = size;
        trim();
        return true;
    }

    [[nodiscard]] bool shiftLeft(int bits) noexcept
    {
        if (m_size == 0 || bits == 0)
            return true;
        const int words = bits / 32;
        const int rest = bits % 32;
        std::uint32_t out = rest == 0 ? 0 : m_limbs[m_size - 1] >> (32 - rest);
        if (!fits(m_size + words + (out != 0 ? 1 : 0)))
            return false;
        for (int i = m_size - 1; i >= 0; --i) {
            const std::uint32_t lower = rest == 0 || i == 0 ? 0 : m_limbs[i - 1] >> (32 - rest);
            m_limbs[i + words] = (m_limbs[i] << rest) | lower;
        }
        for (int i = 0; i < words; ++i)
            m_limbs[i] = 0;
        m_size += words;
        if (out != 0)
            m_limbs[m_size++] = out;
        return true;
    }

    void shiftRight(int bits) noexcept
    {
        const int words = bits / 32;
        const int rest = bits % 32;
        if (words >= m_size) {
            m_size = 0;
            return;
        }
        const int n = m_size - words;
        for (int i = 0; i < n; ++i) {
            const std::uint32_t upper
                = rest == 0 || i + words + 1 >= m_size ? 0 : m_limbs[i + words + 1] << (32 - rest);
            m_limbs[i] = (m_limbs[i + words] >> rest) | upper;
        }
        m_size = n;
        trim();
    }

    // The 64 bits from bit `from` upwards (bits beyond the number read as zero).
    std::uint64_t bitsFrom(int from) const noexcept
    {
        const int w = from / 32;
        const auto at = [this](int i) { return i < m_size ? U128(m_limbs[i]) : U128(0); };
        const U128 x = at(w) | at(w + 1) << 32 | at(w + 2) << 64;
        return static_cast<std::uint64_t>(x >> (from % 32));
    }

    // How far the top limb must move up for its top bit to be set.
    int leadingZeros() const noexcept { return std::countl_zero(m_limbs[m_size - 1]); }

    // The quotient of this by a nonzero divisor, when it fits 128 bits; this becomes the
    // remainder (zero exactly when the division is exact). Knuth's algorithm D on 32-bit limbs,
    // the divisor normalised (its top limb's top bit set) when it has more than one limb.
    U128 divide(const BigNumber &divisor) noexcept
    {
        const int n = divisor.m_size;
        if (n == 1) {
            const std::uint32_t d = divisor.m_limbs[0];
            std::uint64_t r = 0;
            U128 q = 0;
            for (int i = m_size - 1; i >= 0; --i) {
                const std::uint64_t cur = (r << 32) | m_limbs[i];
                q = (q << 32) | (cur / d);
                r = cur % d;
            }
            m_size = r != 0 ? 1 : 0;
            m_limbs[0] = static_cast<std::uint32_t>(r);
            return q;
        }
        if (m_size < n)
            return 0;
        const int m = m_size - n;
        m_limbs[m_size] = 0; // u gets one limb more than it has
        std::uint32_t *const u = m_limbs;
        const std::uint32_t *const vn = divisor.m_limbs;
        U128 q = 0;
        for (int j = m; j >= 0; --j) {
            const std::uint64_t num = (std::uint64_t(u[j + n]) << 32) | u[j + n - 1];
            std::uint64_t qhat = num / vn[n - 1];
            std::uint64_t rhat = num % vn[n - 1];
            while (qhat >> 32 != 0 || qhat * vn[n - 2] > ((rhat << 32) | u[j + n - 2])) {
                --qhat;
                rhat += vn[n - 1];
                if (rhat >> 32 != 0)
                    break;
            }
            // u[j .. j+n] -= qhat * v
            std::int64_t borrow = 0;
            std::uint64_t carry = 0;
            for (int i = 0; i < n; ++i) {
                const std::uint64_t p = qhat * vn[i] + carry;
                carry = p >> 32;
                const std::int64_t t
                    = std::int64_t(u[i + j]) - std::int64_t(p & 0xffffffffU) + borrow;
                u[i + j] = static_cast<std::uint32_t>(t);
                borrow = t >> 32;
            }
            const std::int64_t t = std::int64_t(u[j + n]) - std::int64_t(carry) + borrow;
            u[j + n] = static_cast<std::uint32_t>(t);
            if (t < 0) { // qhat was one too large: add the divisor back
                --qhat;
                std::uint64_t c = 0;
                for (int i = 0; i < n; ++i) {
                    const std::uint64_t s = std::uint64_t(u[i + j]) + vn[i] + c;
                    u[i + j] = static_cast<std::uint32_t>(s);
                    c = s >> 32;
                }
                u[j + n] = static_cast<std::uint32_t>(u[j + n] + c);
            }
            q = (q << 32) | qhat;
        }
        m_size = n;
        trim();
        return q;
    }

private:
    void trim() noexcept
    {
        while (m_size > 0 && m_limbs[m_size - 1] == 0)
            --m_size;
    }

    std::uint32_t m_limbs[kCapacity + 1];
    int m_size = 0;
};

// The powers 5^(27 j) for j = 0 .. kPow5Steps - 1 (5^1161 the last), one after the other, written
// to `limbs` and their starts to `start` when given; returns the limbs of all of them.
inline constexpr int kPow5Step = 27;
inline constexpr int kPow5Steps = 44;

constexpr int fillPow5Table(std::uint32_t *limbs, int *start) noexcept
{
    std::uint32_t x[BigNumber::kCapacity] {};
    int size = 1;
    x[0] = 1;
    int at = 0;
    for (int j = 0; j < kPow5Steps; ++j) {
        if (start)
            start[j] = at;
        for (int i = 0; i < size; ++i, ++at)
            if (limbs)
                limbs[at] = x[i];
        const std::uint64_t factors[] = { kPow5[13], kPow5[13], kPow5[1] }; // 5^27
        for (const std::uint64_t f : factors) {
            std::uint64_t carry = 0;
            for (int i = 0; i < size; ++i) {
                const std::uint64_t p = x[i] * f + carry;
                x[i] = static_cast<std::uint32_t>(p);
                carry = p >> 32;
            }
            if (carry != 0)
                x[size++] = static_cast<std::uint32_t>(carry);
        }
    }
    if (start)
        start[kPow5Steps] = at;
    return at;
}

// Those powers made at compile time (about 7.5 KB), so that a power of five for the far texts
// costs one product, not a pass over the limbs for every 5^13.
class Pow5Table
{
public:
    static constexpr Pow5Table make() noexcept
    {
        Pow5Table t {};
        fillPow5Table(t.m_limbs, t.m_start);
        return t;
    }

    const std::uint32_t *limbs(int j) const noexcept { return m_limbs + m_start[j]; }
    int size(int j) const noexcept { return m_start[j + 1] - m_start[j]; }

private:
    std::uint32_t m_limbs[fillPow5Table(nullptr, nullptr)];
    int m_start[kPow5Steps + 1];
};

inline constexpr Pow5Table kPow5Table = Pow5Table::make();

inline bool BigNumber::multiplyByPow5(int k) noexcept
{
    if (k >= kPow5Step) {
        const int j = k / kPow5Step;
        if (!multiply(kPow5Table.limbs(j), kPow5Table.size(j)))
            return false;
        k -= j * kPow5Step;
    }
    if (k > 13) {
        if (!multiplyAdd(static_cast<std::uint32_t>(kPow5[13]), 0))
            return false;
        k -= 13;
    }
    return k == 0 || multiplyAdd(static_cast<std::uint32_t>(kPow5[k]), 0);
}

} // namespace miarowid::exact
