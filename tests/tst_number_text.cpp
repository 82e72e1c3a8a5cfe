// Reading and writing numbers: the grammar of ParseNumber, the g conversion of FormatValue, and
// both checked against the C library (in the C locale) over many random values.
#include "double_bits.h"
#include "engine_locale.h"
#include "fault.h"
#include "key_filter.h"
#include "number_text.h"

#include <QByteArray>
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

// The reference reading: the C library's long double conversion, then a rounding to double that
// works on the significand itself (a narrowing cast beyond the double range is undefined).
double referenceParse(const std::string &text)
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
            break; // anything, up to beyond a long double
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

} // namespace

class TstNumberText : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { miarowid::testing::adoptProcessLocale(); }

    void parseNumber_data();
    void parseNumber();
    void parseLongText_data();
    void parseLongText();
    void parseNumberMatchesLibrary();

    void formatValue_data();
    void formatValue();
    void formatValueMatchesPrintf();

    void displayMessage_data();
    void displayMessage();
    void filterKey_data();
    void filterKey();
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
    // Within half a long double ulp of the halfway point above DBL_MAX: the long double rounding
    // lands on the tie, and the tie goes to infinity (a direct conversion would give DBL_MAX).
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

    // The value is rounded to long double first, then to double; a direct conversion to double
    // would give the neighbouring value in each of these (worked out with exact fractions).
    QTest::addRow("double rounding, few digits, negative power")
        << QByteArray("6358709033615982e-26") << 0x1.17a8b2f74abdep-34;
    QTest::addRow("double rounding, few digits, positive power")
        << QByteArray("590781690366862e11") << 0x1.86f24fafb8fc8p+85;
    QTest::addRow("double rounding, many digits")
        << QByteArray("1.0000000000000001110223024625156541") << 1.0;
    QTest::addRow("exact halfway rounds to even")
        << QByteArray("1.00000000000000011102230246251565404236316680908203125") << 1.0;
    QTest::addRow("twenty digits") << QByteArray("12345678901234567890") << 12345678901234567890.0;
    QTest::addRow("fraction of twenty digits")
        << QByteArray("0.12345678901234567890") << 0.1234567890123456789;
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

void TstNumberText::parseLongText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<double>("expected");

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
    // The digits push the value up, a larger exponent pulls it below any long double.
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

void TstNumberText::parseLongText()
{
    QFETCH(QByteArray, text);
    QFETCH(double, expected);
    COMPARE_BITS(ParseNumber(std::string_view(text.constData(), text.size())), expected);
}

void TstNumberText::parseNumberMatchesLibrary()
{
    std::mt19937_64 rng(20240611);
    int checked = 0;
    for (int i = 0; i < 300000; ++i) {
        const std::string text = typedNumber(rng);
        const double got = ParseNumber(text);
        const double expected = referenceParse(text);
        if (!sameBits(got, expected)) {
            QFAIL(QByteArray("\"" + QByteArray::fromStdString(text) + "\": got " + describe(got)
                + ", expected " + describe(expected))
                      .constData());
        }
        ++checked;
    }
    QCOMPARE(checked, 300000);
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

void TstNumberText::displayMessage_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QByteArray>("shown");
    QTest::addRow("overflow") << QByteArray("Floating point overflow")
                              << QByteArray("Floating point overflow.");
    QTest::addRow("invalid op") << QByteArray("Invalid floating point operation")
                                << QByteArray("Invalid floating point operation.");
    QTest::addRow("ends in point") << QByteArray("Done.") << QByteArray("Done.");
    QTest::addRow("ends in dash") << QByteArray("Done -") << QByteArray("Done -");
    QTest::addRow("ends in comma") << QByteArray("Done,") << QByteArray("Done,");
    QTest::addRow("ends in space") << QByteArray("Done ") << QByteArray("Done ");
    QTest::addRow("ends in exclamation") << QByteArray("Done!") << QByteArray("Done!");
    QTest::addRow("ends in slash") << QByteArray("a/b") << QByteArray("a/b.");
    QTest::addRow("ends in digit") << QByteArray("Error 7") << QByteArray("Error 7.");
    QTest::addRow("ends in Polish letter") << QByteArray("Błąd") << QByteArray("Błąd.");
}

void TstNumberText::displayMessage()
{
    QFETCH(QByteArray, message);
    QFETCH(QByteArray, shown);
    QCOMPARE(QByteArray::fromStdString(
                 miarowid::displayMessage(std::string_view(message.constData(), message.size()))),
        shown);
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

QTEST_GUILESS_MAIN(TstNumberText)
#include "tst_number_text.moc"
