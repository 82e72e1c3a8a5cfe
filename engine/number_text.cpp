// Text to number: a small scanner for the number grammar, then a conversion in integer arithmetic
// that rounds the exact decimal value once to a 64-bit significand and then to double. Number to
// text: a short exact path in 128-bit integers for the common magnitudes, std::to_chars for the
// rest. No floating-point format of the platform's own takes part, so every machine gives the
// same double for a text and the same text for a double.
#include "number_text.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

// GCC and Clang (MinGW too) have a 128-bit integer type; elsewhere a small class stands in.
#if defined(__SIZEOF_INT128__) && !defined(MIAROWID_PORTABLE_INT128)
#define MIAROWID_HAVE_INT128 1
#endif

namespace miarowid {

namespace {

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

// The six C white-space characters: the space, and tab, line feed, vertical tab, form feed and
// carriage return, which are 9 to 13.
constexpr bool isSpace(char c) noexcept
{
    return c == ' ' || static_cast<unsigned char>(c - '\t') <= '\r' - '\t';
}

constexpr bool isDigit(char c) noexcept
{
    return c >= '0' && c <= '9';
}

// 5^0 .. 5^27: the largest below 2^63, so a product with a 64-bit integer fits 128 bits.
constexpr std::uint64_t kPow5[] = { 1ULL, 5ULL, 25ULL, 125ULL, 625ULL, 3125ULL, 15625ULL, 78125ULL,
    390625ULL, 1953125ULL, 9765625ULL, 48828125ULL, 244140625ULL, 1220703125ULL, 6103515625ULL,
    30517578125ULL, 152587890625ULL, 762939453125ULL, 3814697265625ULL, 19073486328125ULL,
    95367431640625ULL, 476837158203125ULL, 2384185791015625ULL, 11920928955078125ULL,
    59604644775390625ULL, 298023223876953125ULL, 1490116119384765625ULL, 7450580596923828125ULL };
constexpr int kMaxPow5 = 27;

constexpr std::uint64_t kPow10Int[] = { 1ULL, 10ULL, 100ULL, 1000ULL, 10000ULL, 100000ULL,
    1000000ULL, 10000000ULL, 100000000ULL, 1000000000ULL, 10000000000ULL, 100000000000ULL,
    1000000000000ULL, 10000000000000ULL, 100000000000000ULL, 1000000000000000ULL };

constexpr char kDigitPairs[] = "0001020304050607080910111213141516171819"
                               "2021222324252627282930313233343536373839"
                               "4041424344454647484950515253545556575859"
                               "6061626364656667686970717273747576777879"
                               "8081828384858687888990919293949596979899";

// (hi * 2^64 + lo) / d with its remainder, for hi < d, so that the quotient fits 64 bits. One
// instruction on x86-64; elsewhere the compiler's 128-bit division gives the same result.
inline std::uint64_t divide128(
    std::uint64_t hi, std::uint64_t lo, std::uint64_t d, std::uint64_t &rem) noexcept
{
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))                               \
    && !defined(MIAROWID_PORTABLE_INT128)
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

// A positive value significand * 2^exponent, the significand with its top bit set: the value
// rounded once to the 64-bit significand of the 80-bit extended format, whose exponent range
// holds every value this reader does not send to zero or infinity beforehand.
struct Extended
{
    std::uint64_t significand;
    int exponent;
};

// Rounds a significand of more than 64 bits to 64, to nearest with ties to even: `round` is the
// highest dropped bit, `sticky` whether any lower one (or anything beyond) is set.
constexpr Extended roundedExtended(
    std::uint64_t top, bool round, bool sticky, int exponent) noexcept
{
    if (round && (sticky || (top & 1))) {
        if (++top == 0) // all ones rounded up to the next power of two
            return { 1ULL << 63, exponent + 1 };
    }
    return { top, exponent };
}

// The 128-bit integer x * 2^exponent rounded to 64 bits (x nonzero, exact but for `sticky`,
// which says that something nonzero lies below x's last bit; callers set it only when x has more
// than 64 bits, where it can decide the rounding).
Extended extendedFrom128(U128 x, int exponent, bool sticky) noexcept
{
    const auto hi = static_cast<std::uint64_t>(x >> 64);
    const auto lo = static_cast<std::uint64_t>(x);
    if (hi == 0) {
        const int lead = std::countl_zero(lo);
        return { lo << lead, exponent - lead };
    }
    const int lead = std::countl_zero(hi);
    const int drop = 64 - lead; // bits below the 64 kept
    const U128 kept = x << lead >> 64;
    const std::uint64_t rest = lo << lead; // the dropped bits, at the top of a word
    return roundedExtended(static_cast<std::uint64_t>(kept), (rest >> 63) != 0,
        (rest << 1) != 0 || sticky, exponent + drop);
}

// The double nearest to x (ties to even), with the subnormals rounded from the 64-bit value
// and everything from DBL_MAX plus half an ulp of it on infinite.
double narrowed(Extended x) noexcept
{
    const int lead = x.exponent + 63; // x lies in [2^lead, 2^(lead+1))
    if (lead > 1023)
        return std::numeric_limits<double>::infinity();
    int drop = 11; // 64 bits down to 53
    if (lead < -1022)
        drop += -1022 - lead; // a subnormal keeps fewer
    if (drop > 64)
        return 0.0; // below half the smallest subnormal
    std::uint64_t kept;
    std::uint64_t rest;
    std::uint64_t half;
    if (drop == 64) {
        kept = 0;
        rest = x.significand;
        half = 1ULL << 63;
    } else {
        kept = x.significand >> drop;
        rest = x.significand & ((1ULL << drop) - 1);
        half = 1ULL << (drop - 1);
    }
    if (rest > half || (rest == half && (kept & 1)))
        ++kept;
    // kept carries the implicit bit: adding it to the biased exponent less one gives the bits,
    // and a carry out of the significand moves into the exponent, up to infinity's pattern.
    // A subnormal rounded up to 2^52 likewise becomes the smallest normal.
    const std::uint64_t bits
        = lead >= -1022 ? (static_cast<std::uint64_t>(lead + 1022) << 52) + kept : kept;
    return std::bit_cast<double>(bits);
}

// What the scanner found: no digit at all, zero, a number, or one of the words.
enum class Kind { NoDigits, Zero, Number, Infinity, NaN };

struct Scanned
{
    Kind kind = Kind::NoDigits;
    bool negative = false;
    const char *first = nullptr; // the first significant (nonzero) digit
    const char *mantissaEnd = nullptr; // just after the mantissa's last digit or point
    const char *end = nullptr; // just after the last byte the grammar reads; null: none read
    std::uint64_t digits = 0; // the first 19 significant digits as an integer
    std::ptrdiff_t significant = 0; // significant digits, leading zeros excluded
    // The value is digits * 10^total, plus what the digits beyond the first 19 add.
    std::ptrdiff_t total = 0;
};

// The grammar: white space, a sign, the words INF and NAN (upper case, after a sign only),
// digits with at most one point among them, and an exponent only after a digit.
Scanned scan(std::string_view text) noexcept
{
    Scanned s;
    const char *p = text.data();
    const char *const end = p + text.size();

    while (p != end && isSpace(*p))
        ++p;

    bool signed_ = false;
    if (p != end && (*p == '+' || *p == '-')) {
        s.negative = *p == '-';
        signed_ = true;
        ++p;
    }

    if (signed_ && end - p >= 3) {
        const std::string_view word(p, 3);
        if (word == "INF" || word == "NAN") {
            s.kind = word == "INF" ? Kind::Infinity : Kind::NaN;
            s.end = p + 3;
            return s;
        }
    }

    // Mantissa: digits with at most one point among them. A text moves the point by at most its
    // own length, so the counts below fit a ptrdiff_t whatever the length.
    std::uint64_t digits = 0;
    std::ptrdiff_t significant = 0;
    std::ptrdiff_t scale = 0; // decimal exponent adjustment from the point and dropped digits
    bool anyDigit = false;
    bool point = false;
    // Leading zeros, the point perhaps among them: each after the point moves the value down.
    for (;;) {
        const char *const run = p;
        while (p != end && *p == '0')
            ++p;
        if (p != run) {
            anyDigit = true;
            if (point)
                scale -= p - run;
        }
        if (p == end || *p != '.' || point)
            break;
        point = true;
        ++p;
    }
    if (p != end && isDigit(*p)) {
        anyDigit = true;
        s.first = p;
        // The first 19 significant digits, which a 64-bit integer holds.
        for (; p != end; ++p) {
            const char c = *p;
            if (isDigit(c)) {
                if (significant == 19)
                    break;
                digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
                ++significant;
                if (point)
                    --scale;
            } else if (c == '.' && !point) {
                point = true;
            } else {
                break;
            }
        }
        // The rest are only counted: before the point each moves the kept digits up a place.
        if (significant == 19) {
            for (;;) {
                const char *const run = p;
                while (p != end && isDigit(*p))
                    ++p;
                significant += p - run;
                if (!point)
                    scale += p - run;
                if (p == end || *p != '.' || point)
                    break;
                point = true;
                ++p;
            }
        }
    }
    if (!anyDigit)
        return s; // no number at all: plain zero, whatever the sign
    s.mantissaEnd = p;
    s.end = p;

    // Exponent, only after a digit, and only when digits follow the "e" and its sign. The value
    // is the kept digits times 10^total, total = scale + exponent: the point's position and the
    // written exponent decide the magnitude together, so it is their sum that saturates, once
    // beyond kSaturated in the exponent's direction (further digits only take it further). A
    // bound on the exponent alone would let a long run of digits cancel a clipped exponent.
    constexpr std::ptrdiff_t kSaturated = 1 << 20; // far beyond both ends of any range
    std::ptrdiff_t total = scale;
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
            s.end = q;
        }
    }

    s.kind = significant == 0 ? Kind::Zero : Kind::Number;
    s.digits = digits;
    s.significant = significant;
    s.total = total;
    return s;
}

// At most 19 digits and a power of ten within 10^-27 .. 10^27: exact 128-bit arithmetic.
Extended convertShort(std::uint64_t w, int exp10) noexcept
{
    if (exp10 >= 0) // w * 5^k * 2^k: below 2^127
        return extendedFrom128(static_cast<U128>(w) * kPow5[exp10], exp10, false);

    // w / 10^k = w / 5^k * 2^-k. With w's top bit at bit 63 and shifted up by t, one division by
    // 5^k gives a quotient of exactly 64 bits, and the remainder says on which side of the
    // halfway point the rest lies (never on it: 5^k is odd).
    const int k = -exp10;
    const std::uint64_t d = kPow5[k];
    const int lead = std::countl_zero(w);
    const std::uint64_t wn = w << lead;
    const int dBits = 64 - std::countl_zero(d); // 5^k lies in [2^(dBits-1), 2^dBits)
    // wn * 2^dBits / d lies in [2^63, 2^65); one bit less when it would reach 2^64.
    int t = dBits;
    if ((wn >> (64 - t)) >= d)
        --t;
    std::uint64_t rem;
    const std::uint64_t q = divide128(wn >> (64 - t), wn << t, d, rem);
    return roundedExtended(q, 2 * rem >= d, 2 * rem != d, -lead - t - k);
}

// A plain unsigned integer of 32-bit limbs, least significant first, for the long and the far
// texts: exact, and sized for the largest numbers the conversion below makes.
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

// Every digit beyond the first kDecisive only says whether anything nonzero follows. Why that is
// enough: with D the value and 2^lead its leading bit, the conversion below needs floor(D / 2^a)
// for a = lead - 65 (or lead - 64), and whether D / 2^a has a fraction. Cutting D after its first
// K digits, the last worth 10^p, moves it down by less than 10^p onto a multiple of 10^p; that
// changes neither as long as every multiple of 2^a is a multiple of 10^p, which holds when
// p <= min(a, 0) (for a < 0, 2^a = 5^-a * 10^a). With D's leading digit worth 10^L, p = L - K + 1,
// so K >= L - a + 1 is enough. For a >= 0 that is K >= 310, as D < 10^310. For a < 0, D >= 10^-325
// gives lead >= -1080, and L < (lead + 1) * log10(2) gives L - lead <= 0.7 * 1080 + 1 = 757: K >=
// 823. Only a value far below 1 has that many digits before a rounding can turn; 850 leaves a
// margin.
constexpr std::ptrdiff_t kDecisive = 850;

// Many digits, or a power of ten beyond the short path. The value is M * 10^exp10 with M the
// kept digits, exact but for `sticky`.
Extended convertLong(const Scanned &s) noexcept
{
    BigNumber m;
    std::ptrdiff_t taken = 0;
    bool sticky = false;
    std::uint32_t chunk = 0;
    int inChunk = 0;
    for (const char *p = s.first; p != s.mantissaEnd; ++p) {
        if (*p == '.')
            continue;
        if (taken == kDecisive) {
            if (*p != '0') {
                sticky = true;
                break;
            }
            continue;
        }
        chunk = chunk * 10 + static_cast<std::uint32_t>(*p - '0');
        ++taken;
        if (++inChunk == 9) {
            m.multiplyAdd(1000000000U, chunk);
            chunk = 0;
            inChunk = 0;
        }
    }
    if (inChunk > 0)
        m.multiplyAdd(static_cast<std::uint32_t>(kPow10Int[inChunk]), chunk);

    const std::ptrdiff_t kept = s.significant < 19 ? s.significant : 19;
    const int exp10 = static_cast<int>(s.total + kept - taken);

    if (exp10 >= 0) { // M * 5^e * 2^e, an integer: its top 64 bits, the round bit and the rest
        m.multiplyByPow5(exp10);
        const int bits = m.bitLength();
        if (bits <= 64)
            return extendedFrom128(m.bitsFrom(0), exp10, sticky);
        const int drop = bits - 64;
        return roundedExtended(
            m.bitsFrom(drop), m.bit(drop - 1), sticky || m.anyBelow(drop - 1), exp10 + drop);
    }

    // M / (5^k * 2^k): scaled by 2^u so that the quotient by 5^k has 65 or 66 bits, enough for
    // the round bit, and the remainder (with any bits shifted out) for the rest.
    const int k = -exp10;
    BigNumber divisor;
    divisor.multiplyAdd(1, 1);
    divisor.multiplyByPow5(k);
    const int u = 65 + divisor.bitLength() - m.bitLength();
    if (u >= 0) {
        m.shiftLeft(u);
    } else {
        sticky = sticky || m.anyBelow(-u);
        m.shiftRight(-u);
    }
    const U128 q = m.divide(divisor); // in [2^64, 2^66)
    sticky = sticky || !m.isZero();
    return extendedFrom128(q, -u - k, sticky);
}

} // namespace

std::size_t NumberLength(std::string_view text) noexcept
{
    const Scanned s = scan(text);
    return s.end ? static_cast<std::size_t>(s.end - text.data()) : 0;
}

double ParseNumber(std::string_view text) noexcept
{
    const Scanned s = scan(text);
    switch (s.kind) {
    case Kind::NoDigits:
        return 0.0;
    case Kind::Infinity:
        return s.negative ? -std::numeric_limits<double>::infinity()
                          : std::numeric_limits<double>::infinity();
    case Kind::NaN:
        return std::numeric_limits<double>::quiet_NaN();
    case Kind::Zero:
        return s.negative ? -0.0 : 0.0;
    case Kind::Number:
        break;
    }

    double v;
    if (s.significant <= 19 && s.total >= -kMaxPow5 && s.total <= kMaxPow5) {
        v = narrowed(convertShort(s.digits, static_cast<int>(s.total)));
    } else {
        // The kept digits (at most 19, the first nonzero) lie in [10^(kept-1), 10^kept), and the
        // dropped ones add less than one unit of the last kept: the value lies in
        // [10^(magnitude-1), 10^magnitude]. Beyond 10^310 it is infinite, below 10^-325 (under
        // half the smallest subnormal, 2.47e-324) it is zero, whatever the rest of the digits say.
        const std::ptrdiff_t kept = s.significant < 19 ? s.significant : 19;
        const std::ptrdiff_t magnitude = s.total + kept;
        if (magnitude > 310)
            v = std::numeric_limits<double>::infinity();
        else if (magnitude < -324)
            v = 0.0;
        else
            v = narrowed(convertLong(s));
    }
    return s.negative ? -v : v;
}

namespace {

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

// printf's %.<precision>g of a finite, nonzero value, or 0 when this path does not apply: the
// value times 10^s, s within +-27, scaled to `precision` integer digits and rounded to nearest
// with ties to even, as printf rounds the exact binary value. Subnormals and magnitudes beyond
// that scale go to std::to_chars.
std::size_t formatScaled(char *out, double value, int precision) noexcept
{
    if (precision < 1 || precision > 15)
        return 0;
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value) & ~(1ULL << 63);
    const int biased = static_cast<int>(bits >> 52);
    if (biased == 0)
        return 0; // subnormal
    const std::uint64_t m = (bits & ((1ULL << 52) - 1)) | (1ULL << 52);
    const int e = biased - 1075;
    // floor(log10(mag)) is this or one more (78913 / 2^18 is log10 2 to six places).
    const int estimate = ((biased - 1023) * 78913) >> 18;
    int s = precision - 1 - estimate;
    if (s > kMaxPow5 || s < -kMaxPow5)
        return 0;
    std::uint64_t n;
    int fraction;
    if (!scaledExactly(m, e, s, n, fraction))
        return 0;
    if (n >= kPow10Int[precision]) {
        if (--s < -kMaxPow5 || !scaledExactly(m, e, s, n, fraction))
            return 0;
    } else if (n < kPow10Int[precision - 1]) {
        if (++s > kMaxPow5 || !scaledExactly(m, e, s, n, fraction))
            return 0;
    }
    if (fraction > 0 || (fraction == 0 && (n & 1)))
        ++n;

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
        const int x = exp10 < 0 ? -exp10 : exp10;
        if (x >= 100)
            *p++ = static_cast<char>('0' + x / 100);
        *p++ = static_cast<char>('0' + x / 10 % 10);
        *p++ = static_cast<char>('0' + x % 10);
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
