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

std::string printable(std::string_view text)
{
    std::string out;
    for (const char c : text.substr(0, 200)) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7f && u != '\\') {
            out += c;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", u);
            out += hex;
        }
    }
    if (text.size() > 200)
        out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

[[noreturn]] void fail(const QuantityGroup &group, std::size_t row, std::string_view text,
    double before, const char *what, std::string_view detail = {})
{
    std::fprintf(stderr,
        "INVARIANT BROKEN: %s\n  group %.*s, row %.*s, base before %.17g\n"
        "  text \"%s\"\n  %.*s\n",
        what, int(group.name.size()), group.name.data(), int(group.rows[row].field.size()),
        group.rows[row].field.data(), before, printable(text).c_str(), int(detail.size()),
        detail.data());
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

// The number grammar once more, written plainly, with the C library's strtold (the process
// keeps the C locale) doing the decimal conversion: ParseNumber must agree with it bit for bit.
double referenceParse(std::string_view text)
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
    bool anyDigit = false;
    bool point = false;
    for (; digit(at(i)) || (at(i) == '.' && !point); ++i) {
        anyDigit |= digit(at(i));
        point |= at(i) == '.';
        number += at(i);
    }
    if (!anyDigit)
        return 0.0;
    if (at(i) == 'e' || at(i) == 'E') {
        std::size_t j = i + 1;
        if (at(j) == '+' || at(j) == '-')
            ++j;
        if (digit(at(j)))
            for (number += text.substr(i, j - i); digit(at(j)); ++j)
                number += at(j);
    }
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

// One commit and every check of its outcome.
CommitOutcome checkCommit(
    const QuantityGroup &group, std::size_t row, std::string_view text, double before)
{
    const CommitOutcome out = CommitField(group, row, text, before);
    const UnitRow &typed = group.rows[row];
    const double x = ParseNumber(text);
    const double reference = referenceParse(text);
    if (!sameBits(x, reference) && !(std::isnan(x) && std::isnan(reference))) {
        char detail[128];
        std::snprintf(detail, sizeof detail, "read as %.17g (%a), expected %.17g (%a)", x, x,
            reference, reference);
        fail(group, row, text, before, "the text is read wrongly", detail);
    }
    const std::size_t n = group.rows.size();
    char detail[256];

    // What the rules say must happen: a NaN fails the ordered comparison, an overflow of a
    // product of finite values fails the commit, anything else succeeds.
    bool overflow = false;
    double expectBase = typedBase(typed, x, overflow);
    if (!std::isnan(expectBase) && !(expectBase >= group.lowerBound))
        expectBase = group.lowerBound;
    if (!overflow && !std::isnan(x))
        for (const UnitRow &r : group.rows)
            (void)shownValue(r, expectBase, overflow);
    const Fault expectFault = std::isnan(x) ? Fault::EInvalidOp
        : overflow                          ? Fault::EOverflow
                                            : Fault::None;
    if (out.fault != expectFault) {
        std::snprintf(detail, sizeof detail, "fault %d, expected %d; typed value %.17g",
            int(out.fault), int(expectFault), x);
        fail(group, row, text, before, "wrong outcome", detail);
    }

    if (out.fault != Fault::None) {
        if (out.count != 0)
            fail(group, row, text, before, "an error produced texts");
        if (!sameBits(out.base, before)) {
            std::snprintf(detail, sizeof detail, "base became %.17g", out.base);
            fail(group, row, text, before, "an error changed the base value", detail);
        }
        return out;
    }

    const double base = out.base;
    if (std::isnan(base) || !(base >= group.lowerBound))
        fail(group, row, text, before, "base value NaN or below the floor");
    if (!sameBits(base, expectBase)) {
        std::snprintf(
            detail, sizeof detail, "base %.17g, typed %.17g gives %.17g", base, x, expectBase);
        fail(group, row, text, before, "base value is not the typed value converted", detail);
    }
    if (out.count != n)
        fail(group, row, text, before, "a success did not produce every row's text");

    const int precision = group.precision;
    const double relTol = std::pow(10.0, 1 - precision); // twice the rounding to P digits
    const bool fahrenheitZero = static_cast<int>(row) == group.zeroRow && x == 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const UnitRow &r = group.rows[i];
        const std::string_view t = out.texts[i].view();
        if (t.empty() || t.size() >= out.texts[i].buf.size())
            fail(group, row, text, before, "text of impossible length", r.field);

        if (fahrenheitZero && static_cast<int>(i) == group.zeroRow) {
            if (t != "0")
                fail(group, row, text, before, "a zero typed here must show \"0\"", t);
            continue;
        }
        if (r.base && t != FormatValue(base, precision).view())
            fail(group, row, text, before, "the base row does not show the base value", t);

        bool unused = false;
        const double expected = shownValue(r, base, unused);
        // Every finite text is the C library's %.<P>g of the row's value, byte for byte.
        if (std::isfinite(expected)) {
            char printed[64];
            std::snprintf(printed, sizeof printed, "%.*g", precision, expected);
            if (t != printed) {
                std::snprintf(detail, sizeof detail,
                    "%.*s shows \"%.*s\", printf gives \"%s\" for %a", int(r.field.size()),
                    r.field.data(), int(t.size()), t.data(), printed, expected);
                fail(group, row, text, before, "a text is not printf's", detail);
            }
        }
        const double back = ParseNumber(t);
        if (t == "+INF" || expected == kInf) {
            if (t != "+INF" || expected != kInf) {
                std::snprintf(detail, sizeof detail, "%.*s shows \"%.*s\" for %.17g",
                    int(r.field.size()), r.field.data(), int(t.size()), t.data(), expected);
                fail(group, row, text, before, "infinity shown wrongly", detail);
            }
            continue;
        }
        // Rounding to P digits, plus the rounding of an affine sum near zero and of a
        // subnormal value read back.
        double tol = relTol * std::fabs(expected) + kDenormMin;
        if (affine(r))
            tol += 4 * std::numeric_limits<double>::epsilon()
                * (std::fabs(base * r.fromBase) + std::fabs(r.fromOffset));
        const bool signAgrees = expected != 0.0 || std::signbit(back) == std::signbit(expected);
        if (!(std::fabs(back - expected) <= tol) || !signAgrees) {
            std::snprintf(detail, sizeof detail, "%.*s shows \"%.*s\", expected %.17g",
                int(r.field.size()), r.field.data(), int(t.size()), t.data(), expected);
            fail(group, row, text, before, "a text disagrees with the base value", detail);
        }
        // A shown text is a fixed point of the display: read back and written again it is
        // the same text (subnormals carry too few digits for that).
        if ((back == 0.0 || std::fabs(back) >= kMinNormal)
            && FormatValue(back, precision).view() != t)
            fail(group, row, text, before, "a text does not format back to itself", t);
    }
    return out;
}

} // namespace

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
        const CommitOutcome out = checkCommit(group, row, segment.substr(2), bases[g]);
        bases[g] = out.base;
        if (out.fault != Fault::None)
            continue;

        // Enter pressed again in the same field commits the text it now shows. On a plain-factor
        // row that text stays as it is (an affine row near zero may move by its rounding, and a
        // subnormal or a text that rounded up to infinity carries too few digits).
        const UnitRow &r = group.rows[row];
        const NumberText shown = out.texts[row];
        const double x = ParseNumber(shown.view());
        if (static_cast<int>(row) == group.zeroRow || affine(r) || std::isinf(x)
            || (x != 0.0 && std::fabs(x) < kMinNormal))
            continue;
        const CommitOutcome again = checkCommit(group, row, shown.view(), bases[g]);
        bases[g] = again.base;
        if (again.fault == Fault::None && (again.base == 0.0 || std::fabs(again.base) >= kMinNormal)
            && again.texts[row].view() != shown.view())
            fail(group, row, shown.view(), out.base, "committing a shown text changed it",
                again.texts[row].view());
    }
    return 0;
}
