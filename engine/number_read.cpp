// Text to number: a small scanner for the number grammar, then a conversion in integer arithmetic
// that rounds the exact decimal value once to a 64-bit significand and then to double. No
// floating-point reading of the platform's own takes part, so every machine gives the same double
// for a text.
#include "big_number.h"
#include "int128.h"
#include "number_text.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace miarowid {

namespace {

using exact::BigNumber;
using exact::divide128;
using exact::kMaxPow5;
using exact::kPow10Int;
using exact::kPow5;
using exact::U128;

constexpr bool isDigit(char c) noexcept
{
    return c >= '0' && c <= '9';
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

// White space, a sign, and after a sign only the words INF and NAN (upper case). True when a
// word is the number, which `s` then holds whole.
bool scanSignAndWord(const char *&p, const char *end, Scanned &s) noexcept
{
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
            return true;
        }
    }
    return false;
}

// The mantissa as it is read: digits with at most one point among them. A text moves the point
// by at most its own length, so the counts fit a ptrdiff_t whatever the length.
struct Mantissa
{
    std::uint64_t digits = 0; // the first 19 significant digits as an integer
    std::ptrdiff_t significant = 0; // significant digits, leading zeros excluded
    std::ptrdiff_t scale = 0; // decimal exponent adjustment from the point and dropped digits
    bool anyDigit = false;
    bool point = false;
};

// Leading zeros, the point perhaps among them: each after the point moves the value down.
void skipLeadingZeros(const char *&p, const char *end, Mantissa &m) noexcept
{
    for (;;) {
        const char *const run = p;
        while (p != end && *p == '0')
            ++p;
        if (p != run) {
            m.anyDigit = true;
            if (m.point)
                m.scale -= p - run;
        }
        if (p == end || *p != '.' || m.point)
            break;
        m.point = true;
        ++p;
    }
}

// The first 19 significant digits, which a 64-bit integer holds.
void takeLeadingDigits(const char *&p, const char *end, Mantissa &m) noexcept
{
    for (; p != end; ++p) {
        const char c = *p;
        if (isDigit(c)) {
            if (m.significant == 19)
                break;
            m.digits = m.digits * 10 + static_cast<std::uint64_t>(c - '0');
            ++m.significant;
            if (m.point)
                --m.scale;
        } else if (c == '.' && !m.point) {
            m.point = true;
        } else {
            break;
        }
    }
}

// The digits beyond the first 19 are only counted: before the point each moves the kept digits
// up a place.
void countDigitTail(const char *&p, const char *end, Mantissa &m) noexcept
{
    for (;;) {
        const char *const run = p;
        while (p != end && isDigit(*p))
            ++p;
        m.significant += p - run;
        if (!m.point)
            m.scale += p - run;
        if (p == end || *p != '.' || m.point)
            break;
        m.point = true;
        ++p;
    }
}

// The exponent from `p`, only after a digit, and only when digits follow the "e" and its sign;
// returns where the number ends, after the exponent or at `p` when there is none. The value is
// the kept digits times 10^total, total = scale + exponent: the point's position and the written
// exponent decide the magnitude together, so it is their sum that saturates, once beyond
// kSaturated in the exponent's direction (further digits only take it further). A bound on the
// exponent alone would let a long run of digits cancel a clipped exponent.
const char *scanExponent(
    const char *p, const char *end, std::ptrdiff_t scale, std::ptrdiff_t &total) noexcept
{
    constexpr std::ptrdiff_t kSaturated = 1 << 20; // far beyond both ends of any range
    total = scale;
    if (p == end || (*p != 'e' && *p != 'E'))
        return p;
    const char *q = p + 1;
    bool expNegative = false;
    if (q != end && (*q == '+' || *q == '-')) {
        expNegative = *q == '-';
        ++q;
    }
    if (q == end || !isDigit(*q))
        return p;
    // The point's shift in the exponent's direction, and the largest exponent that keeps their
    // sum within kSaturated: none when the shift alone is beyond it. Unsigned, as it may exceed
    // PTRDIFF_MAX; the shift is at least -PTRDIFF_MAX, so it is exact.
    const std::ptrdiff_t toward = expNegative ? -scale : scale;
    const bool beyond = toward > kSaturated;
    const std::uint64_t limit
        = beyond ? 0 : static_cast<std::uint64_t>(kSaturated) - static_cast<std::uint64_t>(toward);
    // Digits are taken while the exponent is at most limit / 10, so it never exceeds limit + 9;
    // past that it stays at limit + 1, which only says "beyond".
    const std::uint64_t cap = limit / 10;
    std::uint64_t exponent = 0;
    for (; q != end && isDigit(*q); ++q)
        exponent
            = exponent <= cap ? exponent * 10 + static_cast<std::uint64_t>(*q - '0') : limit + 1;
    if (beyond || exponent > limit) {
        total = expNegative ? -kSaturated - 1 : kSaturated + 1;
    } else {
        // toward + exponent lies in [toward, kSaturated]: exact in modular arithmetic.
        const auto sum = static_cast<std::ptrdiff_t>(static_cast<std::uint64_t>(toward) + exponent);
        total = expNegative ? -sum : sum;
    }
    return q;
}

// The grammar: white space, a sign, the words INF and NAN (upper case, after a sign only),
// digits with at most one point among them, and an exponent only after a digit.
Scanned scan(std::string_view text) noexcept
{
    Scanned s;
    const char *p = text.data();
    const char *const end = p + text.size();
    if (scanSignAndWord(p, end, s))
        return s;

    Mantissa m;
    skipLeadingZeros(p, end, m);
    if (p != end && isDigit(*p)) {
        m.anyDigit = true;
        s.first = p;
        takeLeadingDigits(p, end, m);
        if (m.significant == 19)
            countDigitTail(p, end, m);
    }
    if (!m.anyDigit)
        return s; // no number at all: plain zero, whatever the sign
    s.mantissaEnd = p;
    s.end = scanExponent(p, end, m.scale, s.total);

    s.kind = m.significant == 0 ? Kind::Zero : Kind::Number;
    s.digits = m.digits;
    s.significant = m.significant;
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
            MIAROWID_FITS(m.multiplyAdd(1000000000U, chunk));
            chunk = 0;
            inChunk = 0;
        }
    }
    if (inChunk > 0)
        MIAROWID_FITS(m.multiplyAdd(static_cast<std::uint32_t>(kPow10Int[inChunk]), chunk));

    const std::ptrdiff_t kept = s.significant < 19 ? s.significant : 19;
    const int exp10 = static_cast<int>(s.total + kept - taken);

    if (exp10 >= 0) { // M * 5^e * 2^e, an integer: its top 64 bits, the round bit and the rest
        MIAROWID_FITS(m.multiplyByPow5(exp10));
        const int bits = m.bitLength();
        if (bits <= 64)
            return extendedFrom128(m.bitsFrom(0), exp10, sticky);
        const int drop = bits - 64;
        return roundedExtended(
            m.bitsFrom(drop), m.bit(drop - 1), sticky || m.anyBelow(drop - 1), exp10 + drop);
    }

    // M / (5^k * 2^k): scaled by 2^u so that the quotient by 5^k has 65 or 66 bits, enough for
    // the round bit, and the remainder (with any bits shifted out) for the rest. Both sides move
    // up by the divisor's normalising shift too, which leaves the quotient as it is.
    const int k = -exp10;
    BigNumber divisor;
    MIAROWID_FITS(divisor.multiplyAdd(1, 1));
    MIAROWID_FITS(divisor.multiplyByPow5(k));
    const int u = 65 + divisor.bitLength() - m.bitLength();
    const int norm = divisor.leadingZeros();
    MIAROWID_FITS(divisor.shiftLeft(norm));
    if (u + norm >= 0) {
        MIAROWID_FITS(m.shiftLeft(u + norm));
    } else {
        sticky = sticky || m.anyBelow(-u - norm);
        m.shiftRight(-u - norm);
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

} // namespace miarowid
