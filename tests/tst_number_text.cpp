// Reading and writing numbers: the grammar of ParseNumber, the g conversion of FormatValue, the
// reading checked against an exact big-integer reference (and the C library where its long
// double is the x87 format), the writing against printf in the C locale, over many values.
#include "double_bits.h"
#include "engine_locale.h"
#include "key_filter.h"
#include "number_text.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QTest>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>
#include <random>
#include <string>
#include <vector>

using miarowid::FormatValue;
using miarowid::NumberLength;
using miarowid::ParseNumber;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

using miarowid::testing::describe;
using miarowid::testing::sameBits;

locale_t cLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return c;
}

// A plain, slow unsigned big integer (32-bit limbs, least significant first) for the exact
// reference reading below; nothing in it is shared with the engine.
struct Natural
{
    std::vector<std::uint32_t> limbs;

    static Natural of(std::uint64_t v)
    {
        Natural n;
        for (; v != 0; v >>= 32)
            n.limbs.push_back(static_cast<std::uint32_t>(v));
        return n;
    }
    bool isZero() const { return limbs.empty(); }
    void trim()
    {
        while (!limbs.empty() && limbs.back() == 0)
            limbs.pop_back();
    }
    int bits() const
    {
        if (limbs.empty())
            return 0;
        return 32 * static_cast<int>(limbs.size()) - std::countl_zero(limbs.back());
    }
    void mulAdd(std::uint32_t factor, std::uint32_t addend)
    {
        std::uint64_t carry = addend;
        for (std::uint32_t &l : limbs) {
            const std::uint64_t p = std::uint64_t(l) * factor + carry;
            l = static_cast<std::uint32_t>(p);
            carry = p >> 32;
        }
        if (carry != 0)
            limbs.push_back(static_cast<std::uint32_t>(carry));
    }
    // Divides by a small divisor in place and returns the remainder.
    std::uint32_t divSmall(std::uint32_t d)
    {
        std::uint64_t r = 0;
        for (std::size_t i = limbs.size(); i-- > 0;) {
            const std::uint64_t cur = (r << 32) | limbs[i];
            limbs[i] = static_cast<std::uint32_t>(cur / d);
            r = cur % d;
        }
        trim();
        return static_cast<std::uint32_t>(r);
    }
    Natural shifted(int n) const // times 2^n
    {
        if (isZero())
            return *this;
        Natural r;
        r.limbs.assign(static_cast<std::size_t>(n / 32), 0);
        std::uint32_t carry = 0;
        for (const std::uint32_t l : limbs) {
            r.limbs.push_back(n % 32 == 0 ? l : (l << (n % 32)) | carry);
            carry = n % 32 == 0 ? 0 : l >> (32 - n % 32);
        }
        if (carry != 0)
            r.limbs.push_back(carry);
        return r;
    }
    void halve()
    {
        for (std::size_t i = 0; i < limbs.size(); ++i)
            limbs[i] = (limbs[i] >> 1) | (i + 1 < limbs.size() ? limbs[i + 1] << 31 : 0);
        trim();
    }
    static int compare(const Natural &a, const Natural &b)
    {
        if (a.limbs.size() != b.limbs.size())
            return a.limbs.size() < b.limbs.size() ? -1 : 1;
        for (std::size_t i = a.limbs.size(); i-- > 0;)
            if (a.limbs[i] != b.limbs[i])
                return a.limbs[i] < b.limbs[i] ? -1 : 1;
        return 0;
    }
    void subtract(const Natural &b) // *this >= b
    {
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < limbs.size(); ++i) {
            std::int64_t d
                = std::int64_t(limbs[i]) - borrow - (i < b.limbs.size() ? b.limbs[i] : 0);
            borrow = d < 0;
            limbs[i] = static_cast<std::uint32_t>(d + (borrow << 32));
        }
        trim();
    }
    std::string decimal() const
    {
        Natural n = *this;
        std::string s;
        while (!n.isZero())
            s.insert(s.begin(), static_cast<char>('0' + n.divSmall(10)));
        return s.empty() ? "0" : s;
    }
};

// Times 10^n.
void scaleBy10(Natural &r, long long n)
{
    for (; n >= 9; n -= 9)
        r.mulAdd(1000000000U, 0);
    for (; n > 0; --n)
        r.mulAdd(10, 0);
}

// A text read by the grammar, plainly: a word, or the sign, the digits without the point and the
// power of ten the last of them is worth (no digits: the text reads as 0).
struct PlainText
{
    bool isWord = false;
    double word = 0; // INF or NAN, signed
    bool minus = false;
    std::string digits;
    long long exp10 = 0;
};

PlainText readPlainly(std::string_view text)
{
    PlainText r;
    std::size_t i = 0;
    const auto at = [&](std::size_t k) { return k < text.size() ? text[k] : '\0'; };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    while (i < text.size() && std::strchr(" \t\n\v\f\r", text[i]) != nullptr && text[i] != '\0')
        ++i;
    if (at(i) == '+' || at(i) == '-') {
        r.minus = at(i) == '-';
        ++i;
        if (text.substr(i, 3) == "INF" || text.substr(i, 3) == "NAN") {
            r.isWord = true;
            r.word = text.substr(i, 3) == "NAN" ? kNaN : r.minus ? -kInf : kInf;
            return r;
        }
    }
    bool point = false;
    for (; digit(at(i)) || (at(i) == '.' && !point); ++i) {
        if (at(i) == '.') {
            point = true;
        } else {
            r.digits += at(i);
            if (point)
                --r.exp10;
        }
    }
    if (r.digits.empty())
        return r;
    if (at(i) == 'e' || at(i) == 'E') {
        std::size_t j = i + 1;
        const bool negative = at(j) == '-';
        if (at(j) == '+' || at(j) == '-')
            ++j;
        long long e = 0;
        for (; digit(at(j)); ++j)
            e = std::min(e * 10 + (at(j) - '0'), 1000000000LL);
        r.exp10 += negative ? -e : e;
    }
    return r;
}

// num / den rounded to the nearest q * 2^b with 2^63 <= q < 2^64 (ties to even).
void roundedTo64Bits(const Natural &num, const Natural &den, std::uint64_t &q, int &b)
{
    // q = floor(num / (den * 2^b)), found by long division bit by bit.
    b = num.bits() - den.bits() - 63;
    q = 0;
    Natural rest;
    Natural divisor;
    for (;;) {
        rest = b < 0 ? num.shifted(-b) : num;
        divisor = b > 0 ? den.shifted(b) : den;
        if (Natural::compare(rest, divisor.shifted(64)) >= 0) {
            ++b;
            continue;
        }
        q = 0;
        Natural part = divisor.shifted(63);
        for (int bit = 63; bit >= 0; --bit, part.halve()) {
            if (Natural::compare(rest, part) >= 0) {
                rest.subtract(part);
                q |= std::uint64_t(1) << bit;
            }
        }
        if (q >> 63 == 0) {
            --b;
            continue;
        }
        break;
    }
    const int half = Natural::compare(rest.shifted(1), divisor); // the rest against one half
    if (half > 0 || (half == 0 && (q & 1))) {
        if (++q == 0) {
            q = std::uint64_t(1) << 63;
            ++b;
        }
    }
}

// q * 2^b, 64 bits, to the double grid (ties to even): its step is 2^(lead-52), or 2^-1074
// below the normal range.
double onDoubleGrid(std::uint64_t q, int b, double sign)
{
    const int leadBit = b + 63;
    if (leadBit >= 1024)
        return sign * kInf;
    const int step = std::max(leadBit - 52, -1074);
    const int shift = step - b;
    if (shift > 64)
        return sign * 0.0;
    std::uint64_t kept = shift == 64 ? 0 : q >> shift;
    const std::uint64_t dropped = shift == 64 ? q : q & ((std::uint64_t(1) << shift) - 1);
    const std::uint64_t halfStep = std::uint64_t(1) << (shift - 1);
    if (dropped > halfStep || (dropped == halfStep && (kept & 1)))
        ++kept;
    return sign * std::ldexp(static_cast<double>(kept), step);
}

// The reading rule done plainly: the text's exact value as a fraction, rounded to the nearest
// 64-bit significand (ties to even), then that to the nearest double (ties to even again, the
// subnormals from the 64-bit value, infinity from DBL_MAX plus half an ulp on).
double exactParse(std::string_view text)
{
    PlainText t = readPlainly(text);
    if (t.isWord)
        return t.word;
    if (t.digits.empty())
        return 0.0;
    const double sign = t.minus ? -1.0 : 1.0;
    const std::size_t lead = t.digits.find_first_not_of('0');
    if (lead == std::string::npos)
        return sign * 0.0;
    t.digits.erase(0, lead);
    // The value lies in [10^(top-1), 10^top): from 10^309 on it is beyond 2^1024, and below
    // 10^-324 it is under half the smallest subnormal.
    const long long top = t.exp10 + static_cast<long long>(t.digits.size());
    if (top - 1 >= 309)
        return sign * kInf;
    if (top <= -324)
        return sign * 0.0;

    Natural num;
    for (const char c : t.digits)
        num.mulAdd(10, static_cast<std::uint32_t>(c - '0'));
    Natural den = Natural::of(1);
    scaleBy10(t.exp10 >= 0 ? num : den, t.exp10 >= 0 ? t.exp10 : -t.exp10);
    std::uint64_t q = 0;
    int b = 0;
    roundedTo64Bits(num, den, q, b);
    return onDoubleGrid(q, b, sign);
}

// The C library's long double conversion, where long double is the x87 80-bit format whose
// rounding the rule names: then a second, independent reference. Narrowed to double on the
// significand itself (a narrowing cast beyond the double range is undefined).
constexpr bool kX87LongDouble = std::numeric_limits<long double>::digits == 64
    && std::numeric_limits<long double>::max_exponent == 16384;

double libraryParse(const std::string &text)
{
    const long double v = strtold_l(text.c_str(), nullptr, cLocale());
    if (std::isnan(v) || std::isinf(v) || v == 0)
        return static_cast<double>(v);
    int e = 0;
    const long double m = std::frexp(std::fabs(v), &e); // |v| = m * 2^e, 0.5 <= m < 1
    const double sign = std::signbit(v) ? -1.0 : 1.0;
    if (e > 1024)
        return sign * kInf;
    if (e == 1024) {
        const long double rounded = std::nearbyint(std::ldexp(m, 53)); // ties to even
        if (rounded >= 0x1p53L)
            return sign * kInf;
        return sign * static_cast<double>(std::ldexp(rounded, 1024 - 53));
    }
    return static_cast<double>(v);
}

// A text as a user might type it: digits, perhaps a point, perhaps an exponent; 1 to 40 chars.
std::string typedNumber(std::mt19937_64 &rng)
{
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::string s;
    if (pick(0, 3) == 0)
        s += pick(0, 1) ? '-' : '+';
    const int length = pick(1, 40);
    const int zeros = pick(0, 4) == 0 ? pick(1, 12) : 0; // leading zeros, before or after a point
    const int digits = std::max(1, length - zeros - 1);
    const int count = zeros + digits;
    const int pointAt = pick(0, 2) != 0 ? pick(0, count) : -1;
    for (int i = 0; i <= count; ++i) {
        if (i == pointAt)
            s += '.';
        if (i < count)
            s += i < zeros ? '0' : static_cast<char>('0' + pick(0, 9));
    }
    if (pick(0, 2) != 0) {
        s += pick(0, 1) ? 'e' : 'E';
        const int sign = pick(0, 2);
        if (sign != 0)
            s += sign == 1 ? '-' : '+';
        int exponent = 0;
        switch (pick(0, 4)) {
        case 0:
            exponent = pick(0, 40);
            break; // around the exact powers of ten
        case 1:
            exponent = pick(280, 340);
            break; // near the double's overflow and underflow
        case 2:
            exponent = pick(0, 5000);
            break; // anything, up to beyond the 80-bit format's range
        default:
            exponent = pick(0, 400);
            break;
        }
        s += std::to_string(exponent);
    }
    if (s.size() > 40)
        s.resize(40);
    return s;
}

// The exact decimal of m * 2^e2 as digits and a power of ten.
std::string exactDecimal(Natural m, int e2, int &exp10)
{
    if (e2 >= 0) {
        exp10 = 0;
        return m.shifted(e2).decimal();
    }
    for (int i = 0; i < -e2; ++i)
        m.mulAdd(5, 0);
    exp10 = e2;
    return m.decimal();
}

// A decimal string of digits plus or minus one in its last place.
std::string nextDigits(std::string d, int delta)
{
    std::size_t i = d.size();
    while (i-- > 0) {
        if (delta > 0) {
            if (d[i] != '9') {
                ++d[i];
                return d;
            }
            d[i] = '0';
        } else {
            if (d[i] != '0') {
                --d[i];
                return d;
            }
            d[i] = '9';
        }
    }
    return delta > 0 ? "1" + d : d;
}

// Texts on and around the points where a rounding turns: halfway between two 64-bit
// significands, halfway between two doubles (a value the 64-bit rounding hits exactly, or only
// after rounding), the subnormal halfway points, the top of the range; each written exactly, one
// unit above and below in its last digit, beyond the digits that decide, and cut short.
std::vector<std::string> roundingEdgeTexts(std::mt19937_64 &rng, int constructions)
{
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::vector<std::string> texts;
    for (int c = 0; c < constructions; ++c) {
        Natural m;
        int e2 = 0;
        // Mostly moderate magnitudes, whose exact decimals are short; a quarter near the ends.
        const int lead = pick(0, 3) == 0 ? (pick(0, 1) ? pick(-1081, -1000) : pick(980, 1025))
                                         : pick(-120, 120);
        switch (c % 4) {
        case 0: // halfway between 64-bit significands, half of them next to a double's tie
        {
            std::uint64_t q = rng() | (std::uint64_t(1) << 63);
            // The bits a double drops, 0111...1: the tie rounds up to a double's halfway point,
            // and a reading that misses the tie lands below it.
            const int drop = 11 + std::max(0, -1022 - lead);
            if (drop < 64 && pick(0, 1))
                q = (q & ~((std::uint64_t(1) << drop) - 1))
                    | ((std::uint64_t(1) << (drop - 1)) - 1);
            m = Natural::of(q).shifted(1);
            m.mulAdd(1, 1);
            e2 = lead - 64;
            break;
        }
        case 1: // halfway between doubles
            m = Natural::of(
                (std::uint64_t(1) << 53) | (rng() & ((std::uint64_t(1) << 53) - 1)) | 1);
            e2 = lead - 53;
            break;
        case 2: // halfway between doubles, moved by less than half a 64-bit step
            m = Natural::of(
                (((std::uint64_t(1) << 52) | (rng() & ((std::uint64_t(1) << 52) - 1))) << 11)
                | 0x400);
            m = m.shifted(8); // 256ths of a 64-bit step
            if (const auto by = static_cast<std::uint32_t>(pick(1, 127)); pick(0, 1))
                m.mulAdd(1, by);
            else
                m.subtract(Natural::of(by));
            e2 = std::max(lead, -1022) - 63 - 8;
            break;
        default: // subnormal halfway points, and the top of the range
            if (pick(0, 1)) {
                m = Natural::of((rng() >> pick(11, 63)) | 1);
                e2 = -1075;
            } else {
                m = Natural::of(
                    (std::uint64_t(1) << 54) - 1 - static_cast<std::uint64_t>(pick(0, 2)));
                m = m.shifted(10);
                m.mulAdd(1, pick(0, 1023));
                e2 = 960;
            }
            break;
        }
        int exp10 = 0;
        const std::string d = exactDecimal(m, e2, exp10);
        const auto written = [&](const std::string &digits, int e) {
            texts.push_back(digits + "e" + std::to_string(e));
        };
        written(d, exp10);
        written(nextDigits(d, 1), exp10);
        written(nextDigits(d, -1), exp10);
        // Just above, by a digit beyond the ones that decide a rounding.
        const int zeros = pick(1, 900);
        written(d + std::string(static_cast<std::size_t>(zeros), '0') + "1", exp10 - zeros - 1);
        const int cut = pick(1, static_cast<int>(d.size()));
        written(
            d.substr(0, static_cast<std::size_t>(cut)), exp10 + static_cast<int>(d.size()) - cut);
        // A point inside the digits and leading zeros.
        const int at = pick(0, static_cast<int>(d.size()));
        texts.push_back("00" + d.substr(0, static_cast<std::size_t>(at)) + "."
            + d.substr(static_cast<std::size_t>(at)) + "E"
            + std::to_string(exp10 + static_cast<int>(d.size()) - at));
    }
    return texts;
}

// The long and the far texts, up to the longest a field holds and beyond: rows of parseNumber.
void addLongTexts()
{
    constexpr int kMax = 32767; // the longest text a unit field holds
    const QByteArray zeros(kMax, '0');

    QTest::addRow("32767 nines") << QByteArray(kMax, '9') << kInf;
    QTest::addRow("one and 32766 zeros") << QByteArray("1" + zeros.left(kMax - 1)) << kInf;
    QTest::addRow("one point and 32765 zeros") << QByteArray("1." + zeros.left(kMax - 2)) << 1.0;
    QTest::addRow("0. then zeros then 1") << QByteArray("0." + zeros.left(kMax - 3) + "1") << 0.0;
    QTest::addRow("0. then 300 zeros then 1")
        << QByteArray("0." + zeros.left(300) + "1" + zeros.left(kMax - 303)) << 1e-301;
    QTest::addRow("0. then 320 zeros then 1")
        << QByteArray("0." + zeros.left(320) + "1" + zeros.left(kMax - 323))
        << 0x0.00000000000cap-1022;
    QTest::addRow("zeros cancelled by the exponent")
        << QByteArray("1" + zeros.left(kMax - 8) + "e-32759") << 1.0;
    QTest::addRow("many zeros then an exponent")
        << QByteArray("0." + zeros.left(kMax - 10) + "1e32760") << 100.0;
    // The digits push the value up, a larger exponent pulls it below the 80-bit format's range.
    QTest::addRow("long integer, underflowing exponent")
        << QByteArray("1" + zeros.left(29999) + "e-35000") << 0.0;
    QTest::addRow("-long integer, underflowing exponent")
        << QByteArray("-1" + zeros.left(29999) + "e-35000") << -0.0;
    QTest::addRow("long fraction, underflowing exponent")
        << QByteArray("0." + QByteArray(30000, '1') + "e-4960") << 0.0;
    QTest::addRow("long fraction, overflowing exponent")
        << QByteArray("0." + QByteArray(30000, '1') + "e4960") << kInf;
    QTest::addRow("leading zeros, overflowing exponent")
        << QByteArray(zeros.left(30000) + "1e5000") << kInf;

    // Longer than any field: the point's position and an exponent of seven digits decide the
    // magnitude together, and neither may be cut short before they are added.
    const QByteArray zeros100k(100005, '0');
    QTest::addRow("100003 fraction zeros, exponent 1000100")
        << QByteArray("." + zeros100k.left(100003) + "1e1000100") << kInf;
    QTest::addRow("100003 fraction zeros, exponent 1000000")
        << QByteArray("." + zeros100k.left(100003) + "1e1000000") << kInf;
    QTest::addRow("100005 integer zeros, exponent -1000000")
        << QByteArray("1" + zeros100k + "e-1000000") << 0.0;
    QTest::addRow("-100005 integer zeros, exponent -1000000")
        << QByteArray("-1" + zeros100k + "e-1000000") << -0.0;
    QTest::addRow("100003 fraction zeros cancelled by the exponent")
        << QByteArray("." + zeros100k.left(100003) + "25e100005") << 25.0;
    QTest::addRow("100005 integer zeros cancelled by the exponent")
        << QByteArray("1" + zeros100k + "e-100003") << 100.0;
    // The point moved by more than a million places, the exponent moving it back.
    const QByteArray zeros1200k(1200000, '0');
    QTest::addRow("1100000 integer zeros cancelled by the exponent")
        << QByteArray("1" + zeros1200k.left(1100000) + "e-1100000") << 1.0;
    QTest::addRow("1200000 fraction zeros cancelled by the exponent")
        << QByteArray("." + zeros1200k + "1e1200001") << 1.0;
    QTest::addRow("1200000 fraction zeros, exponent of 29 digits")
        << QByteArray("." + zeros1200k + "1e" + QByteArray(29, '9')) << kInf;
    QTest::addRow("1100000 integer zeros, exponent of -29 digits")
        << QByteArray("1" + zeros1200k.left(1100000) + "e-" + QByteArray(29, '9')) << 0.0;
}

} // namespace

class TstNumberText : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { miarowid::testing::adoptProcessLocale(); }

    void parseNumber_data();
    void parseNumber();
    void parseMatchesExact_data();
    void parseMatchesExact();
    void numberLength_data();
    void numberLength();
    void numberLengthAgreesWithTheField();

    void formatValue_data();
    void formatValue();
    void formatValueMatchesPrintf();

    void filterKey_data();
    void filterKey();
    void typedText_data();
    void typedText();
};

void TstNumberText::parseNumber_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<double>("expected");

    // Plain numbers and the longest prefix.
    QTest::addRow("empty") << QByteArray("") << 0.0;
    QTest::addRow("integer") << QByteArray("5") << 5.0;
    QTest::addRow("leading zeros") << QByteArray("007") << 7.0;
    QTest::addRow("trailing zero of fraction") << QByteArray("1609.340") << 1609.34;
    QTest::addRow("letters after digits") << QByteArray("12abc") << 12.0;
    QTest::addRow("letters only") << QByteArray("abc") << 0.0;
    QTest::addRow("comma ends the number") << QByteArray("2,5") << 2.0;
    QTest::addRow("hexadecimal is not read") << QByteArray("0x1A") << 0.0;
    QTest::addRow("second point ends the number") << QByteArray("1.2.3") << 1.2;

    // White space: exactly the six C space characters, and only before the sign.
    QTest::addRow("space") << QByteArray(" 7") << 7.0;
    QTest::addRow("tab") << QByteArray("\t7") << 7.0;
    QTest::addRow("line feed") << QByteArray("\n7") << 7.0;
    QTest::addRow("vertical tab") << QByteArray("\v7") << 7.0;
    QTest::addRow("form feed") << QByteArray("\f7") << 7.0;
    QTest::addRow("carriage return") << QByteArray("\r7") << 7.0;
    QTest::addRow("all six") << QByteArray(" \t\n\v\f\r-7") << -7.0;
    QTest::addRow("white space only") << QByteArray(" \t ") << 0.0;
    QTest::addRow("no-break space is not white") << QByteArray("\xc2\xa0"
                                                               "7")
                                                 << 0.0;
    QTest::addRow("control char is not white") << QByteArray("\x01"
                                                             "7")
                                               << 0.0;
    QTest::addRow("space after sign") << QByteArray("- 7") << 0.0;

    // Signs.
    QTest::addRow("plus") << QByteArray("+5") << 5.0;
    QTest::addRow("minus") << QByteArray("-5") << -5.0;
    QTest::addRow("two signs") << QByteArray("+-5") << 0.0;
    QTest::addRow("double minus") << QByteArray("--5") << 0.0;
    QTest::addRow("sign alone") << QByteArray("-") << 0.0;
    QTest::addRow("minus zero") << QByteArray("-0") << -0.0;
    QTest::addRow("minus zero fraction") << QByteArray("-0.000e5") << -0.0;
    QTest::addRow("plus zero") << QByteArray("+0") << 0.0;

    // The words, upper case and only after a sign.
    QTest::addRow("+INF") << QByteArray("+INF") << kInf;
    QTest::addRow("-INF") << QByteArray("-INF") << -kInf;
    QTest::addRow("+INF after space") << QByteArray("  +INF") << kInf;
    QTest::addRow("+INFINITY") << QByteArray("+INFINITY") << kInf;
    QTest::addRow("+NAN") << QByteArray("+NAN") << kNaN;
    QTest::addRow("-NAN") << QByteArray("-NAN") << kNaN;
    QTest::addRow("INF without sign") << QByteArray("INF") << 0.0;
    QTest::addRow("inf") << QByteArray("inf") << 0.0;
    QTest::addRow("+inf") << QByteArray("+inf") << 0.0;
    QTest::addRow("+Inf") << QByteArray("+Inf") << 0.0;
    QTest::addRow("-nan") << QByteArray("-nan") << 0.0;
    QTest::addRow("NAN without sign") << QByteArray("NAN") << 0.0;
    QTest::addRow("+IN") << QByteArray("+IN") << 0.0;

    // The point.
    QTest::addRow("point after") << QByteArray("5.") << 5.0;
    QTest::addRow("point before") << QByteArray(".5") << 0.5;
    QTest::addRow("point between") << QByteArray("5.25") << 5.25;
    QTest::addRow("point alone") << QByteArray(".") << 0.0;
    QTest::addRow("minus point") << QByteArray("-.") << 0.0;
    QTest::addRow("minus point five") << QByteArray("-.5") << -0.5;

    // The exponent, only after a digit and only with digits.
    QTest::addRow("1e3") << QByteArray("1e3") << 1000.0;
    QTest::addRow("1E3") << QByteArray("1E3") << 1000.0;
    QTest::addRow("1e+2") << QByteArray("1e+2") << 100.0;
    QTest::addRow("1e-2") << QByteArray("1e-2") << 0.01;
    QTest::addRow("e5") << QByteArray("e5") << 0.0;
    QTest::addRow(".e5") << QByteArray(".e5") << 0.0;
    QTest::addRow("1e") << QByteArray("1e") << 1.0;
    QTest::addRow("1e+") << QByteArray("1e+") << 1.0;
    QTest::addRow("1e-x") << QByteArray("1e-x") << 1.0;
    QTest::addRow("1ee2") << QByteArray("1ee2") << 1.0;
    QTest::addRow("1e2.5") << QByteArray("1e2.5") << 100.0;
    QTest::addRow(".5e1") << QByteArray(".5e1") << 5.0;
    QTest::addRow("5.e1") << QByteArray("5.e1") << 50.0;
    QTest::addRow("zero with huge exponent") << QByteArray("0e99999") << 0.0;

    // Overflow to infinity, underflow to zero, with the sign kept.
    QTest::addRow("largest double") << QByteArray("1.7976931348623158e308") << DBL_MAX;
    // Within half a 64-bit step of the halfway point above DBL_MAX: the 64-bit rounding lands on
    // the tie, and the tie goes to infinity (a direct conversion would give DBL_MAX).
    QTest::addRow("rounds to inf through long double")
        << QByteArray("1.7976931348623158079e308") << kInf;
    QTest::addRow("just above rounding to inf") << QByteArray("1.7976931348623159e308") << kInf;
    QTest::addRow("1e309") << QByteArray("1e309") << kInf;
    QTest::addRow("1e999") << QByteArray("1e999") << kInf;
    QTest::addRow("-1e999") << QByteArray("-1e999") << -kInf;
    QTest::addRow("1e99999") << QByteArray("1e99999") << kInf;
    QTest::addRow("exponent of 25 digits") << QByteArray("1e9999999999999999999999999") << kInf;
    QTest::addRow("beyond long double") << QByteArray("1e5000") << kInf;
    QTest::addRow("1e-400") << QByteArray("1e-400") << 0.0;
    QTest::addRow("-1e-400") << QByteArray("-1e-400") << -0.0;
    QTest::addRow("-1e-99999") << QByteArray("-1e-99999") << -0.0;
    QTest::addRow("below long double") << QByteArray("1e-5000") << 0.0;
    QTest::addRow("-below long double") << QByteArray("-1e-5000") << -0.0;

    // Subnormal results.
    QTest::addRow("smallest subnormal") << QByteArray("4.9406564584124654e-324") << 0x1p-1074;
    QTest::addRow("above half the smallest") << QByteArray("2.4703282292062328e-324") << 0x1p-1074;
    QTest::addRow("below half the smallest") << QByteArray("2.4703282292062327e-324") << 0.0;
    QTest::addRow("1e-320") << QByteArray("1e-320") << 0x0.00000000007e8p-1022;
    QTest::addRow("largest subnormal")
        << QByteArray("2.2250738585072011e-308") << 0x0.fffffffffffffp-1022;
    QTest::addRow("smallest normal") << QByteArray("2.2250738585072014e-308") << 0x1p-1022;
    QTest::addRow("-subnormal") << QByteArray("-1e-320") << -0x0.00000000007e8p-1022;

    // The value is rounded to 64 bits first, then to double; a direct conversion to double
    // would give the neighbouring value in each of these (worked out with exact fractions).
    QTest::addRow("double rounding, few digits, negative power")
        << QByteArray("6358709033615982e-26") << 0x1.17a8b2f74abdep-34;
    QTest::addRow("double rounding, few digits, positive power")
        << QByteArray("590781690366862e11") << 0x1.86f24fafb8fc8p+85;
    QTest::addRow("double rounding, many digits")
        << QByteArray("1.0000000000000001110223024625156541") << 1.0;
    QTest::addRow("exact halfway rounds to even")
        << QByteArray("1.00000000000000011102230246251565404236316680908203125") << 1.0;
    // Halfway between two 64-bit significands: the tie goes to the even one, which lies halfway
    // between two doubles, and that tie goes to the even double, above the nearest one.
    QTest::addRow("64-bit tie, then a double tie")
        << QByteArray("18446744073709557759") << 0x1.0000000000002p+64;
    QTest::addRow("64-bit tie, then a double tie, as a fraction")
        << QByteArray("0.18446744073709557759e20") << 0x1.0000000000002p+64;
    QTest::addRow("twenty digits") << QByteArray("12345678901234567890") << 12345678901234567890.0;
    QTest::addRow("fraction of twenty digits")
        << QByteArray("0.12345678901234567890") << 0.1234567890123456789;

    addLongTexts();
}

void TstNumberText::parseNumber()
{
    QFETCH(QByteArray, text);
    QFETCH(double, expected);
    const double got = ParseNumber(std::string_view(text.constData(), text.size()));
    if (std::isnan(expected)) {
        QVERIFY2(std::isnan(got), describe(got).constData());
        return;
    }
    COMPARE_BITS(got, expected);
}

// Texts against the exact reference, and against the C library where its long double is the x87
// format: typed texts, and texts on the halfway points of both roundings, where a direct
// conversion to double reads at least `direct` of them otherwise.
void TstNumberText::parseMatchesExact_data()
{
    QTest::addColumn<QString>("set");
    QTest::addColumn<int>("direct");
    QTest::addRow("typed texts") << QStringLiteral("typed") << 0;
    QTest::addRow("rounding edges") << QStringLiteral("edges") << 101;
}

void TstNumberText::parseMatchesExact()
{
    QFETCH(QString, set);
    QFETCH(int, direct);
    std::vector<std::string> texts;
    if (set == QLatin1String("typed")) {
        std::mt19937_64 rng(20240611);
        for (int i = 0; i < 300000; ++i)
            texts.push_back(typedNumber(rng));
    } else {
        std::mt19937_64 rng(19991231);
        texts = roundingEdgeTexts(rng, 2000);
    }
    int differs = 0; // texts a direct conversion to double reads otherwise
    for (const std::string &text : texts) {
        const double got = ParseNumber(text);
        const double exact = exactParse(text);
        const double library = kX87LongDouble ? libraryParse(text) : exact;
        if (!sameBits(got, exact) || !sameBits(got, library)) {
            QFAIL(QByteArray("\"" + QByteArray::fromStdString(text).left(300) + "\": got "
                + describe(got) + ", exact " + describe(exact) + ", library " + describe(library))
                      .constData());
        }
        differs += !sameBits(got, strtod_l(text.c_str(), nullptr, cLocale()));
    }
    // The set reaches the cases where the two roundings differ from one.
    QVERIFY2(differs >= direct, QByteArray::number(differs).constData());
}

// The length of the number in a text (what the command line's --strict measures) is the length
// ParseNumber reads: its prefix reads as the whole text does, to the bit, and nothing is left
// only when the whole text is the number.
void TstNumberText::numberLength_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("length");
    const std::pair<const char *, int> cases[] = {
        { "", 0 },
        { "7", 1 },
        { " \t7", 3 },
        { "12abc", 2 },
        { "-5", 2 },
        { "+5", 2 },
        { "5.", 2 },
        { ".5", 2 },
        { ".", 0 },
        { "-.", 0 },
        { "-", 0 },
        { "+-1", 0 },
        { "1.2.3", 3 },
        { "1e3", 3 },
        { "1E-3x", 4 },
        { "1e", 1 },
        { "1e+", 1 },
        { "e5", 0 },
        { "5e-3.2", 4 },
        { "+INF", 4 },
        { "-NANx", 4 },
        { "INF", 0 },
        { "+inf", 0 },
        { "0x1A", 1 },
        { "1 2", 1 },
        { "5 ", 1 },
        { "1e99999", 7 },
        { "-0", 2 },
    };
    for (const auto &[text, length] : cases)
        QTest::addRow("\"%s\"", text) << QByteArray(text) << length;
}

void TstNumberText::numberLength()
{
    QFETCH(QByteArray, text);
    QFETCH(int, length);
    const std::string_view t(text.constData(), std::size_t(text.size()));
    QCOMPARE(int(NumberLength(t)), length);
    QVERIFY(sameBits(ParseNumber(t.substr(0, std::size_t(length))), ParseNumber(t)));
}

// The same over random texts of the grammar's characters, from a fixed seed.
void TstNumberText::numberLengthAgreesWithTheField()
{
    static constexpr char kAlphabet[] = " +-.eE0123456789INFAx";
    QRandomGenerator random(17);
    for (int i = 0; i < 100000; ++i) {
        std::string text(random.bounded(12), ' ');
        for (char &c : text)
            c = kAlphabet[random.bounded(int(sizeof kAlphabet - 1))];
        const std::size_t n = NumberLength(text);
        const double whole = ParseNumber(text);
        QVERIFY2(sameBits(ParseNumber(text.substr(0, n)), whole), text.c_str());
        QVERIFY2(n > 0 || whole == 0.0, text.c_str());
    }
}

void TstNumberText::formatValue_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("precision");
    QTest::addColumn<QByteArray>("expected");

    QTest::addRow("zero") << 0.0 << 10 << QByteArray("0");
    QTest::addRow("minus zero") << -0.0 << 10 << QByteArray("-0");
    QTest::addRow("minus zero, six") << -0.0 << 6 << QByteArray("-0");
    QTest::addRow("+INF") << kInf << 10 << QByteArray("+INF");
    QTest::addRow("+INF, six") << kInf << 6 << QByteArray("+INF");
    QTest::addRow("integer") << 2500.0 << 10 << QByteArray("2500");
    QTest::addRow("trailing zeros dropped") << 2.5 << 10 << QByteArray("2.5");
    QTest::addRow("point dropped") << 7.0 << 10 << QByteArray("7");
    QTest::addRow("negative") << -1.5 << 10 << QByteArray("-1.5");
    QTest::addRow("ten digits") << 0.6213727366498068 << 10 << QByteArray("0.6213727366");
    QTest::addRow("rounded up") << 1093.6132983377078 << 10 << QByteArray("1093.613298");

    // The switch to exponential form below 1e-4 ...
    QTest::addRow("1e-4 is fixed") << 0.0001 << 10 << QByteArray("0.0001");
    QTest::addRow("below 1e-4") << 0.00009999999999 << 10 << QByteArray("9.999999999e-05");
    QTest::addRow("rounds up to 1e-4") << 0.000099999999999 << 10 << QByteArray("0.0001");
    QTest::addRow("1.5e-07") << 1.5e-7 << 10 << QByteArray("1.5e-07");
    // ... and at 10^P, also for values that round up across it.
    QTest::addRow("largest fixed") << 9999999999.0 << 10 << QByteArray("9999999999");
    QTest::addRow("1e10") << 1e10 << 10 << QByteArray("1e+10");
    QTest::addRow("tie rounds up across 1e10") << 9999999999.5 << 10 << QByteArray("1e+10");
    QTest::addRow("tie rounds to even below 1e10")
        << 9999999998.5 << 10 << QByteArray("9999999998");
    QTest::addRow("above the tie") << 9999999999.4999981 << 10 << QByteArray("9999999999");
    QTest::addRow("exponent form trailing zeros")
        << 123456789012.0 << 10 << QByteArray("1.23456789e+11");
    QTest::addRow("1e+21") << 1e21 << 10 << QByteArray("1e+21");
    QTest::addRow("three-digit exponent") << 1e100 << 10 << QByteArray("1e+100");
    QTest::addRow("three-digit negative exponent") << 1.5e-300 << 10 << QByteArray("1.5e-300");
    QTest::addRow("largest double") << DBL_MAX << 10 << QByteArray("1.797693135e+308");
    QTest::addRow("negative subnormal")
        << -0x1.ffffffffffffp-1023 << 10 << QByteArray("-2.225073859e-308");
    QTest::addRow("smallest subnormal") << 0x1p-1074 << 10 << QByteArray("4.940656458e-324");
    QTest::addRow("light-year example")
        << 1.0570824524312897e-16 << 10 << QByteArray("1.057082452e-16");

    QTest::addRow("six: fixed") << -273.15 << 6 << QByteArray("-273.15");
    QTest::addRow("six: rounded") << 0.000123456789 << 6 << QByteArray("0.000123457");
    QTest::addRow("six: largest fixed") << 999999.0 << 6 << QByteArray("999999");
    QTest::addRow("six: 999999.4") << 999999.4 << 6 << QByteArray("999999");
    QTest::addRow("six: rounds up across 1e6") << 999999.5 << 6 << QByteArray("1e+06");
    QTest::addRow("six: exponent form") << 1234567.0 << 6 << QByteArray("1.23457e+06");
    QTest::addRow("six: below 1e-4") << 0.00001 << 6 << QByteArray("1e-05");
    QTest::addRow("six: 1e-4") << 0.0001 << 6 << QByteArray("0.0001");
    QTest::addRow("six: three-digit exponent") << 2.5e-200 << 6 << QByteArray("2.5e-200");
}

void TstNumberText::formatValue()
{
    QFETCH(double, value);
    QFETCH(int, precision);
    QFETCH(QByteArray, expected);
    const auto text = FormatValue(value, precision);
    QCOMPARE(QByteArray(text.view().data(), static_cast<qsizetype>(text.size)), expected);
}

void TstNumberText::formatValueMatchesPrintf()
{
    std::mt19937_64 rng(19700101);
    std::vector<double> values;
    constexpr int kCount = 200000;
    values.reserve(kCount);
    std::uniform_int_distribution<int> digitCount(1, 17);
    std::uniform_int_distribution<int> exponent(-30, 30);
    while (values.size() < kCount) {
        if (values.size() % 2 == 0) {
            // Any finite double, subnormals included.
            const double v = std::bit_cast<double>(rng());
            if (std::isfinite(v))
                values.push_back(v);
        } else {
            // A short decimal scaled by a power of ten: values on and near the rounding ties
            // and the form switches.
            const int digits = digitCount(rng);
            std::uint64_t m = rng() % static_cast<std::uint64_t>(std::pow(10.0, digits));
            const double v = static_cast<double>(m) * std::pow(10.0, exponent(rng));
            values.push_back((rng() & 1) ? -v : v);
        }
    }

    // The references are made with the C locale on this thread only, then the engine runs under
    // the process locale, which is Polish in the second run.
    std::vector<std::string> expected10, expected6;
    expected10.reserve(kCount);
    expected6.reserve(kCount);
    const locale_t previous = uselocale(cLocale());
    char buf[64];
    for (const double v : values) {
        std::snprintf(buf, sizeof buf, "%.10g", v);
        expected10.emplace_back(buf);
        std::snprintf(buf, sizeof buf, "%.6g", v);
        expected6.emplace_back(buf);
    }
    uselocale(previous);

    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto t10 = FormatValue(values[i], 10);
        const auto t6 = FormatValue(values[i], 6);
        if (t10.view() != expected10[i] || t6.view() != expected6[i]) {
            QFAIL(QByteArray(describe(values[i]) + ": got " + t10.str().c_str() + " / "
                + t6.str().c_str() + ", expected " + expected10[i].c_str() + " / "
                + expected6[i].c_str())
                      .constData());
        }
    }
}

void TstNumberText::filterKey_data()
{
    QTest::addColumn<uint>("typed");
    QTest::addColumn<uint>("passed");
    QTest::addColumn<bool>("commits");
    QTest::addRow("comma") << uint(',') << uint('.') << false;
    QTest::addRow("carriage return") << uint('\r') << 0u << true;
    QTest::addRow("point") << uint('.') << uint('.') << false;
    QTest::addRow("digit") << uint('7') << uint('7') << false;
    QTest::addRow("letter") << uint('e') << uint('e') << false;
    QTest::addRow("space") << uint(' ') << uint(' ') << false;
    QTest::addRow("line feed") << uint('\n') << uint('\n') << false;
    QTest::addRow("Polish letter") << uint(U'ł') << uint(U'ł') << false;
}

void TstNumberText::filterKey()
{
    QFETCH(uint, typed);
    QFETCH(uint, passed);
    QFETCH(bool, commits);
    char32_t ch = typed;
    const auto action = miarowid::filterKey(ch);
    QCOMPARE(uint(ch), passed);
    QCOMPARE(action == miarowid::KeyAction::Commit, commits);
}

// A text typed key by key, as the command line reads its VALUE: the bytes of a longer UTF-8
// character pass untouched, whatever their values.
void TstNumberText::typedText_data()
{
    QTest::addColumn<QByteArray>("keys");
    QTest::addColumn<QByteArray>("held");
    QTest::addRow("decimal comma") << QByteArray("2,5") << QByteArray("2.5");
    QTest::addRow("every comma") << QByteArray("1,2,3") << QByteArray("1.2.3");
    QTest::addRow("carriage returns dropped") << QByteArray("\r1,5\r") << QByteArray("1.5");
    QTest::addRow("line feed kept") << QByteArray("1\n") << QByteArray("1\n");
    QTest::addRow("Polish letters") << QByteArray("ł,ó") << QByteArray("ł.ó");
    QTest::addRow("empty") << QByteArray() << QByteArray();
}

void TstNumberText::typedText()
{
    QFETCH(QByteArray, keys);
    QFETCH(QByteArray, held);
    QCOMPARE(QByteArray::fromStdString(
                 miarowid::typedText(std::string_view(keys.constData(), keys.size()))),
        held);
}

QTEST_GUILESS_MAIN(TstNumberText)
#include "tst_number_text.moc"
