// libFuzzer target over the commit cycle: arbitrary bytes become a series of commits into the
// groups, and every outcome is checked against the rules a user relies on (a sane base value,
// texts that agree with it, no text and no change on an error).
//
// Input: commits separated by the byte 0xFF (never part of UTF-8 text). Each commit is one byte
// choosing the group (modulo the number of groups), one byte choosing the row (modulo its rows),
// and the text typed into that row's field. Every group's base value starts at 0, as in the
// window, and carries over from commit to commit.
#include "commit.h"
#include "number_text.h"
#include "printable.h"
#include "tables.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

using namespace miarowid;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kMinNormal = std::numeric_limits<double>::min();
constexpr double kDenormMin = std::numeric_limits<double>::denorm_min();

[[noreturn]] void fail(const QuantityGroup &group, std::size_t row, std::string_view text,
    double before, const char *what, std::string_view detail = {})
{
    std::fprintf(stderr,
        "INVARIANT BROKEN: %s\n  group %.*s, row %.*s, base before %.17g\n"
        "  text \"%s\"\n  %.*s\n",
        what, int(group.name.size()), group.name.data(), int(group.rows[row].field.size()),
        group.rows[row].field.data(), before, testing::printable(text, 200).c_str(),
        int(detail.size()), detail.data());
    std::abort();
}

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool affine(const UnitRow &r)
{
    return r.toOffset != 0.0 || r.fromOffset != 0.0;
}

// Nonzero and below the normal range: fewer significant bits than a double's 53.
bool subnormal(double v)
{
    return v != 0.0 && std::fabs(v) < kMinNormal;
}

// Whether a shown text stands for a magnitude beyond the double range: at or above DBL_MAX plus
// half an ulp of it, where round-to-nearest goes to infinity. Decided on the text's own decimal
// value (a long double holds it closely enough: the bound is exact in it, and a text of up to
// 17 digits lies nowhere near it), never on what the engine computed.
bool beyondDoubleRange(std::string_view t)
{
    const std::string s(t);
    return std::fabs(std::strtold(s.c_str(), nullptr)) >= 0x1p1024L - 0x1p970L;
}

// How the text shown for a row's value reads back; nullptr when right. An infinite value shows
// the word of its sign. A finite value's text reads back within the rounding to `precision`
// digits (plus `slack`), with the value's sign and zero only for zero; but where those digits lie
// beyond the double range (%.10g of DBL_MAX is 1.797693135e+308), the text reads as the infinity
// of the value's sign, and only there.
const char *readBackFault(
    double expected, std::string_view t, double back, int precision, double slack)
{
    if (std::isnan(expected))
        return "a success shows NAN";
    if (std::isinf(expected))
        return t == (expected > 0 ? "+INF" : "-INF") && sameBits(back, expected)
            ? nullptr
            : "infinity shown wrongly";
    if (t == "+INF" || t == "-INF")
        return "a finite value shown as infinity";
    if (beyondDoubleRange(t))
        return std::isinf(back) && std::signbit(back) == std::signbit(expected)
            ? nullptr
            : "a text beyond the double range does not read as the infinity of its sign";
    if (!std::isfinite(back))
        return "a text within the double range does not read back finite";
    const double tol = std::pow(10.0, 1 - precision) * std::fabs(expected) + kDenormMin + slack;
    if (!(std::fabs(back - expected) <= tol))
        return "a text disagrees with the base value";
    if (std::signbit(back) != std::signbit(expected) || (back == 0.0) != (expected == 0.0))
        return "a text reads back with the wrong sign, or zero for nonzero";
    return nullptr;
}

// The read-back rule at the top of the range, for both signs and both precisions: no table
// reaches a negative text there (every group's floor keeps shown values small), so the rule is
// checked once here on the largest double. Ten digits round it up beyond the range, six down.
void checkReadBackRule()
{
    for (const int precision : { 6, 10 }) {
        for (const double sign : { 1.0, -1.0 }) {
            const double v = sign * std::numeric_limits<double>::max();
            const NumberText t = FormatValue(v, precision);
            const double back = ParseNumber(t.view());
            const bool beyond = precision == 10;
            const double wrongBack
                = beyond ? sign * std::numeric_limits<double>::max() : sign * kInf;
            if (beyondDoubleRange(t.view()) != beyond
                || readBackFault(v, t.view(), back, precision, 0.0) != nullptr
                || readBackFault(v, t.view(), wrongBack, precision, 0.0) == nullptr
                || (beyond
                    && readBackFault(v, t.view(), -sign * kInf, precision, 0.0) == nullptr)) {
                std::fprintf(stderr,
                    "INVARIANT BROKEN: the read-back rule at the top of the range\n"
                    "  %.17g with %d digits shows \"%s\", read back as %.17g\n",
                    v, precision, t.str().c_str(), back);
                std::abort();
            }
        }
    }
}

// The number grammar once more, written plainly, with the C library's strtold (the process
// keeps the C locale) doing the decimal conversion: ParseNumber must agree with it bit for bit.
// The fuzzer runs on x86-64, where long double is the x87 format the reading rounds to first;
// the engine itself does that rounding in integers.
// Left out of the coverage instrumentation: the engine's branches guide the fuzzer, and the
// comparison hooks on every character made this the slowest part of a long input.
[[clang::no_sanitize("coverage")]] double referenceParse(std::string_view text)
{
    std::size_t i = 0;
    const auto at = [&](std::size_t k) { return k < text.size() ? text[k] : '\0'; };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    while (i < text.size() && std::strchr(" \t\n\v\f\r", text[i]) && text[i] != '\0')
        ++i;
    std::string number;
    if (at(i) == '+' || at(i) == '-') {
        const bool minus = at(i) == '-';
        ++i;
        if (text.substr(i, 3) == "INF")
            return minus ? -kInf : kInf;
        if (text.substr(i, 3) == "NAN")
            return std::numeric_limits<double>::quiet_NaN();
        if (minus)
            number += '-';
    }
    const std::size_t start = i;
    bool anyDigit = false;
    bool point = false;
    for (; digit(at(i)) || (at(i) == '.' && !point); ++i) {
        anyDigit |= digit(at(i));
        point |= at(i) == '.';
    }
    if (!anyDigit)
        return 0.0;
    if (at(i) == 'e' || at(i) == 'E') {
        std::size_t j = i + 1;
        if (at(j) == '+' || at(j) == '-')
            ++j;
        if (digit(at(j))) {
            while (digit(at(j)))
                ++j;
            i = j;
        }
    }
    number += text.substr(start, i - start);
    return static_cast<double>(std::strtold(number.c_str(), nullptr));
}

// The value a row shows for a base value: base x fromBase + fromOffset, each step rounded to
// double; `overflow` is set when finite operands gave an infinite result.
double shownValue(const UnitRow &r, double base, bool &overflow)
{
    if (r.base)
        return base;
    const double product = base * r.fromBase;
    overflow |= std::isinf(product) && std::isfinite(base);
    if (r.fromOffset == 0.0)
        return product;
    const double sum = product + r.fromOffset;
    overflow |= std::isinf(sum) && std::isfinite(product);
    return sum;
}

// The base value a typed x stands for: ((x - toOffset) x toBase) x toBase2.
double typedBase(const UnitRow &r, double x, bool &overflow)
{
    if (r.base)
        return x;
    const double shifted = x - r.toOffset;
    const double first = shifted * r.toBase;
    overflow |= std::isinf(first) && std::isfinite(shifted);
    const double second = first * r.toBase2;
    overflow |= std::isinf(second) && std::isfinite(first);
    return second;
}

// The commit under check, as a broken rule reports it.
struct Commit
{
    const QuantityGroup &group;
    std::size_t row;
    std::string_view text;
    double before;

    [[noreturn]] void broken(const char *what, std::string_view detail = {}) const
    {
        fail(group, row, text, before, what, detail);
    }
};

// The text reads as the plain grammar and the C library read it.
void checkReading(const Commit &c, double x)
{
    const double reference = referenceParse(c.text);
    if (!sameBits(x, reference) && !(std::isnan(x) && std::isnan(reference))) {
        char detail[128];
        std::snprintf(detail, sizeof detail, "read as %.17g (%a), expected %.17g (%a)", x, x,
            reference, reference);
        c.broken("the text is read wrongly", detail);
    }
}

// What the rules say must happen to a typed x: a NaN fails the ordered comparison, an overflow
// of a product of finite values fails the commit, anything else succeeds with `expectBase`.
Fault expectedFault(const Commit &c, double x, bool fahrenheitZero, double &expectBase)
{
    bool overflow = false;
    expectBase = typedBase(c.group.rows[c.row], x, overflow);
    if (!std::isnan(expectBase) && !(expectBase >= c.group.lowerBound))
        expectBase = c.group.lowerBound;
    if (!overflow && !std::isnan(x))
        for (std::size_t i = 0; i < c.group.rows.size(); ++i)
            if (!(fahrenheitZero && static_cast<int>(i) == c.group.zeroRow))
                (void)shownValue(c.group.rows[i], expectBase, overflow);
    return std::isnan(x) ? Fault::EInvalidOp : overflow ? Fault::EOverflow : Fault::None;
}

// A failed commit gives no text and no base value.
void checkFailure(const Commit &c, const CommitOutcome &out)
{
    if (out.count != 0)
        c.broken("an error produced texts");
    if (!std::isnan(out.base)) {
        char detail[64];
        std::snprintf(detail, sizeof detail, "base %.17g", out.base);
        c.broken("an error gave a base value", detail);
    }
}

// The text a successful commit shows in row i: printf's, reading back as the row's value and
// formatting back to itself.
void checkRowText(const Commit &c, const CommitOutcome &out, std::size_t i, bool fahrenheitZero)
{
    const UnitRow &r = c.group.rows[i];
    const double base = out.base;
    const int precision = c.group.precision;
    const std::string_view t = out.texts[i].view();
    char detail[256];
    if (t.empty() || t.size() >= out.texts[i].buf.size())
        c.broken("text of impossible length", r.field);

    if (fahrenheitZero && static_cast<int>(i) == c.group.zeroRow) {
        if (t != "0")
            c.broken("a zero typed here must show \"0\"", t);
        return;
    }
    if (r.base && t != FormatValue(base, precision).view())
        c.broken("the base row does not show the base value", t);

    bool unused = false;
    const double expected = shownValue(r, base, unused);
    // Every finite text is the C library's %.<P>g of the row's value, byte for byte.
    if (std::isfinite(expected)) {
        char printed[64];
        std::snprintf(printed, sizeof printed, "%.*g", precision, expected);
        if (t != printed) {
            std::snprintf(detail, sizeof detail, "%.*s shows \"%.*s\", printf gives \"%s\" for %a",
                int(r.field.size()), r.field.data(), int(t.size()), t.data(), printed, expected);
            c.broken("a text is not printf's", detail);
        }
    }
    const double back = ParseNumber(t);
    double slack = 0.0; // the rounding of an affine sum near zero
    if (affine(r))
        slack = 4 * std::numeric_limits<double>::epsilon()
            * (std::fabs(base * r.fromBase) + std::fabs(r.fromOffset));
    if (const char *fault = readBackFault(expected, t, back, precision, slack)) {
        std::snprintf(detail, sizeof detail, "%.*s shows \"%.*s\" for %.17g, read back as %.17g",
            int(r.field.size()), r.field.data(), int(t.size()), t.data(), expected, back);
        c.broken(fault, detail);
    }
    if (!std::isfinite(back))
        return;
    // A shown text is a fixed point of the display: read back and written again it is the same
    // text (subnormals carry too few digits for that).
    if (!subnormal(back) && FormatValue(back, precision).view() != t)
        c.broken("a text does not format back to itself", t);
}

// One commit and every check of its outcome.
CommitOutcome checkCommit(
    const QuantityGroup &group, std::size_t row, std::string_view text, double before)
{
    const Commit c { group, row, text, before };
    const CommitOutcome out = CommitField(group, row, text);
    const double x = ParseNumber(text);
    checkReading(c, x);

    // A zero typed in the Fahrenheit row shows "0" there without computing that row's value.
    const bool fahrenheitZero = static_cast<int>(row) == group.zeroRow && x == 0.0;
    double expectBase = 0.0;
    const Fault expectFault = expectedFault(c, x, fahrenheitZero, expectBase);
    char detail[256];
    if (out.fault != expectFault) {
        std::snprintf(detail, sizeof detail, "fault %d, expected %d; typed value %.17g",
            int(out.fault), int(expectFault), x);
        c.broken("wrong outcome", detail);
    }
    if (out.fault != Fault::None) {
        checkFailure(c, out);
        return out;
    }

    const double base = out.base;
    if (std::isnan(base) || !(base >= group.lowerBound))
        c.broken("base value NaN or below the floor");
    if (!sameBits(base, expectBase)) {
        std::snprintf(
            detail, sizeof detail, "base %.17g, typed %.17g gives %.17g", base, x, expectBase);
        c.broken("base value is not the typed value converted", detail);
    }
    if (out.count != group.rows.size())
        c.broken("a success did not produce every row's text");
    for (std::size_t i = 0; i < group.rows.size(); ++i)
        checkRowText(c, out, i, fahrenheitZero);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    checkReadBackRule();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto groups = tables::groups();
    if (groups.empty())
        return 0;
    std::vector<double> bases(groups.size(), 0.0);

    const char *p = reinterpret_cast<const char *>(data);
    const char *const end = p + size;
    while (p < end) {
        const char *next = std::find(p, end, '\xff');
        const std::string_view segment(p, static_cast<std::size_t>(next - p));
        p = next == end ? end : next + 1;
        if (segment.size() < 2)
            continue;

        const std::size_t g = static_cast<unsigned char>(segment[0]) % groups.size();
        const QuantityGroup &group = *groups[g];
        if (group.rows.empty())
            continue;
        const std::size_t row = static_cast<unsigned char>(segment[1]) % group.rows.size();
        // The window keeps a group's base value through a failed commit.
        const CommitOutcome out = checkCommit(group, row, segment.substr(2), bases[g]);
        if (out.fault != Fault::None)
            continue;
        bases[g] = out.base;

        // Enter pressed again in the same field commits the text it now shows. On a plain-factor
        // row that text stays as it is (an affine row near zero may move by its rounding; a text
        // that reads as infinity, and a subnormal value on the way to the base or in it, carry
        // too few digits).
        const UnitRow &r = group.rows[row];
        const NumberText shown = out.texts[row];
        const double x = ParseNumber(shown.view());
        if (static_cast<int>(row) == group.zeroRow || affine(r) || std::isinf(x) || subnormal(x)
            || subnormal(x * r.toBase))
            continue;
        const CommitOutcome again = checkCommit(group, row, shown.view(), bases[g]);
        if (again.fault == Fault::None)
            bases[g] = again.base;
        if (again.fault == Fault::None && !subnormal(again.base)
            && again.texts[row].view() != shown.view())
            fail(group, row, shown.view(), out.base, "committing a shown text changed it",
                again.texts[row].view());
    }
    return 0;
}
