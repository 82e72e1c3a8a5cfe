// A plain unsigned integer of 32-bit limbs for the reading of the long and the far texts: exact,
// and sized for the largest numbers that conversion makes.
#pragma once

#include "int128.h"

#include <bit>
#include <cstdint>

namespace miarowid::exact {

class BigNumber
{
public:
    // 5^1174 (the largest divisor) has 2726 bits and the largest dividend 2824: 89 limbs, and
    // one more for the normalised division.
    static constexpr int kCapacity = 96;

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

    void multiplyAdd(std::uint32_t factor, std::uint32_t addend) noexcept
    {
        std::uint64_t carry = addend;
        for (int i = 0; i < m_size; ++i) {
            const std::uint64_t p = std::uint64_t(m_limbs[i]) * factor + carry;
            m_limbs[i] = static_cast<std::uint32_t>(p);
            carry = p >> 32;
        }
        if (carry != 0)
            m_limbs[m_size++] = static_cast<std::uint32_t>(carry);
    }

    void multiplyByPow5(int k) noexcept
    {
        constexpr int kStep = 13; // 5^13 is the largest power of five below 2^32
        for (; k >= kStep; k -= kStep)
            multiplyAdd(static_cast<std::uint32_t>(kPow5[kStep]), 0);
        if (k > 0)
            multiplyAdd(static_cast<std::uint32_t>(kPow5[k]), 0);
    }

    void shiftLeft(int bits) noexcept
    {
        if (m_size == 0 || bits == 0)
            return;
        const int words = bits / 32;
        const int rest = bits % 32;
        std::uint32_t out = rest == 0 ? 0 : m_limbs[m_size - 1] >> (32 - rest);
        for (int i = m_size - 1; i >= 0; --i) {
            const std::uint32_t lower = rest == 0 || i == 0 ? 0 : m_limbs[i - 1] >> (32 - rest);
            m_limbs[i + words] = (m_limbs[i] << rest) | lower;
        }
        for (int i = 0; i < words; ++i)
            m_limbs[i] = 0;
        m_size += words;
        if (out != 0)
            m_limbs[m_size++] = out;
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

    // The quotient of this by a nonzero divisor, when it fits 128 bits; this becomes the
    // remainder (zero exactly when the division is exact). Knuth's algorithm D on 32-bit limbs.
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
        // Normalised so that the divisor's top limb has its top bit set.
        const int shift = std::countl_zero(divisor.m_limbs[n - 1]);
        BigNumber v = divisor;
        v.shiftLeft(shift);
        shiftLeft(shift);
        const int m = m_size - n;
        m_limbs[m_size] = 0; // u gets one limb more than it has
        std::uint32_t *const u = m_limbs;
        const std::uint32_t *const vn = v.m_limbs;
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
        return q; // the remainder is left shifted, which keeps whether it is zero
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

} // namespace miarowid::exact
