// The engine's answers for a fixed list of texts, as one digest per block of texts: the bits of
// ParseNumber, FormatValue at 6 and 10 digits, and a commit of the text into every field of every
// group. Needs no Qt, so that the same program runs on every platform we build; the suite
// compares the digests of an emulated build (arm64 under qemu-user, Windows under wine) with the
// native ones, and prints the first text whose answers differ (--dump).
//
//   miarowid_engine_digest [--texts N] [--commit-texts M]      the digests, one line per block
//   miarowid_engine_digest [--texts N] [--commit-texts M] --dump FROM COUNT
//                                                              the answers themselves, one line
//                                                              per text, for texts FROM..+COUNT
//
// The texts: hand-picked edge texts, exact binary halfway cases (a 65- or 54-bit odd integer
// times a power of two, written out in full, so that both roundings meet a tie), and texts from
// a fixed-seed generator. Every text is made with integer arithmetic only, so that it is the
// same text everywhere.
#include "commit.h"
#include "number_text.h"
#include "printable.h"
#include "tables.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

using namespace miarowid;

namespace {

// splitmix64: small, fixed and fully specified, unlike the standard library's distributions.
struct Random
{
    std::uint64_t state;
    std::uint64_t next()
    {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15u);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
        return z ^ (z >> 31);
    }
    unsigned below(unsigned n) { return static_cast<unsigned>(next() % n); }
};

// A non-negative integer in base 10^9, least significant limb first.
struct BigDecimal
{
    std::vector<std::uint32_t> limbs { 0 };

    void mulAdd(std::uint32_t factor, std::uint32_t addend)
    {
        std::uint64_t carry = addend;
        for (auto &limb : limbs) {
            const std::uint64_t v = std::uint64_t(limb) * factor + carry;
            limb = static_cast<std::uint32_t>(v % 1000000000u);
            carry = v / 1000000000u;
        }
        while (carry != 0) {
            limbs.push_back(static_cast<std::uint32_t>(carry % 1000000000u));
            carry /= 1000000000u;
        }
    }

    std::string digits() const
    {
        std::string out = std::to_string(limbs.back());
        char buf[16];
        for (std::size_t i = limbs.size() - 1; i-- > 0;) {
            std::snprintf(buf, sizeof buf, "%09u", static_cast<unsigned>(limbs[i]));
            out += buf;
        }
        return out;
    }
};

// The exact decimal text of (hi * 2^64 + lo) * 2^exponent2.
std::string exactText(std::uint64_t hi, std::uint64_t lo, int exponent2)
{
    BigDecimal n;
    for (int bit = 127; bit >= 0; --bit) {
        const std::uint64_t word = bit >= 64 ? hi : lo;
        n.mulAdd(2, static_cast<std::uint32_t>((word >> (bit % 64)) & 1u));
    }
    int fraction = 0; // decimal places
    for (; exponent2 >= 29; exponent2 -= 29)
        n.mulAdd(1u << 29, 0);
    if (exponent2 > 0)
        n.mulAdd(1u << exponent2, 0);
    // n * 2^-k = n * 5^k / 10^k
    for (; exponent2 <= -13; exponent2 += 13, fraction += 13)
        n.mulAdd(1220703125u, 0); // 5^13
    for (; exponent2 < 0; ++exponent2, ++fraction)
        n.mulAdd(5, 0);
    std::string digits = n.digits();
    if (fraction == 0)
        return digits;
    if (digits.size() <= std::size_t(fraction))
        digits.insert(0, std::size_t(fraction) - digits.size() + 1, '0');
    digits.insert(digits.size() - std::size_t(fraction), 1, '.');
    return digits;
}

void addEdgeTexts(std::vector<std::string> &texts)
{
    const char *const fixed[] = { "", "0", "-0", "+0", "0.0", "-0.0", ".", "-", "+", "e5", "1e",
        "1e+", "1e-", "1e5", "1E5", "1.e5", ".5", "-.5", "5.", "0.001019775", "-40", "-459.67",
        "-273.15", "255.3722222", "1.7976931348623157e308", "1.7976931348623158e308",
        "1.797693134862315807e308", "1.79769313486231581e308", "1.8e308", "-1.8e308",
        "2.2250738585072014e-308", "2.2250738585072011e-308", "4.9406564584124654e-324",
        "2.4703282292062327e-324", "2.4703282292062328e-324", "1e-400", "-1e-400", "1e4932",
        "1.18973149535723176e4932", "1.18973149535723177e4932", "3.6e-4951", "1e-4951",
        "1e999999999", "1e-999999999", "1e99999999999999999999", "INF", "+INF", "-INF", "NAN",
        "-NAN", "inf", "nan", "Inf", "  12", "\t12", "\n12", "12  ", "1,5", "1.5.5", "1..5", "0x10",
        "1e5.5", "--1", "+-1", "12abc", "١٢", "１２", "\u200f12", "12\u200f", "9007199254740993",
        "9007199254740992.5", "18446744073709551615", "18446744073709551616",
        "123456789012345678901234567890", "0.1", "0.2", "0.3", "2.5", "1609.344", "0.3048",
        "0.0254", "1e22", "1e23", "1e-22", "5e-324", "3e-324", "2e-324" };
    for (const char *text : fixed)
        texts.emplace_back(text);
    texts.emplace_back(std::string_view("1\0"
                                        "2",
        3)); // a NUL inside
    // Long texts: the scanner's limits on digits and on the exponent.
    texts.push_back(std::string(32767, '9'));
    texts.push_back("0." + std::string(32765, '0') + "1");
    texts.push_back("1" + std::string(400, '0') + "e-400");
    texts.push_back("0." + std::string(5000, '0') + "1e5001");
    texts.push_back(std::string(5000, '0') + "1e-5");
    texts.push_back("1." + std::string(100000, '0') + "1e1000000");
    texts.push_back(std::string(400, '1'));
}

// A random decimal text: sign, up to 40 significant digits around a point, an exponent in or
// beyond the range of double, and now and then white space or a trailing letter.
std::string randomText(Random &random)
{
    std::string text;
    switch (random.below(16)) {
    case 0:
        text += ' ';
        break;
    case 1:
        text += '-';
        break;
    case 2:
        text += '+';
        break;
    default:
        break;
    }
    const unsigned digits = 1 + (random.below(4) == 0 ? random.below(40) : random.below(20));
    const unsigned point = random.below(digits + 2);
    for (unsigned i = 0; i < digits; ++i) {
        if (i == point)
            text += '.';
        text += char('0' + random.below(10));
    }
    if (random.below(2) == 0) {
        text += random.below(2) == 0 ? 'e' : 'E';
        const unsigned s = random.below(3);
        if (s == 1)
            text += '-';
        else if (s == 2)
            text += '+';
        text += std::to_string(random.below(8) == 0 ? random.below(5000) : random.below(330));
    }
    if (random.below(32) == 0)
        text += random.below(2) == 0 ? "x" : " 7";
    return text;
}

// A tie of one rounding or the other, exactly: an odd integer of 65 bits (halfway between two
// 64-bit significands) or of 54 bits (halfway between two doubles), or one of them moved by one
// unit of its last place, times a power of two anywhere in the range of double.
std::string halfwayText(Random &random)
{
    const bool wide = random.below(2) == 0;
    std::uint64_t hi = 0, lo = 0;
    if (wide) {
        hi = 1; // bit 64
        lo = random.next() | 1u;
        // Now and then the pattern that rounds twice: ...1 1000 0000 0000 (a double's tie
        // after the first rounding).
        if (random.below(3) == 0)
            lo = (lo & ~std::uint64_t(0xfff)) | 0x400 | (random.below(2) ? 0x800 : 0) | 1u;
    } else {
        lo = (std::uint64_t(1) << 53) | (random.next() & ((std::uint64_t(1) << 53) - 1)) | 1u;
    }
    const unsigned nudge = random.below(4);
    if (nudge == 1)
        ++lo;
    else if (nudge == 2)
        --lo;
    const int bits = wide ? 65 : 54;
    // Values from below the subnormals to the top of the range.
    const int exponent2 = int(random.below(2150)) - 1075 - bits;
    std::string text = exactText(hi, lo, exponent2);
    if (random.below(4) == 0)
        text.insert(0, 1, '-');
    return text;
}

std::vector<std::string> makeTexts(std::size_t count)
{
    std::vector<std::string> texts;
    texts.reserve(count);
    addEdgeTexts(texts);
    Random random { 20261221 };
    while (texts.size() < count)
        texts.push_back(random.below(8) == 0 ? halfwayText(random) : randomText(random));
    texts.resize(count);
    return texts;
}

void appendBits(std::string &line, double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    char buf[24];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(bits));
    line += buf;
}

// One outcome reused from commit to commit, as the window reuses one.
struct Answers
{
    CommitOutcome outcome;

    void of(std::string &line, std::string_view text, bool commits)
    {
        line += testing::printable(text, 60);
        line += ' ';
        appendBits(line, ParseNumber(text));
        line += ' ';
        line += FormatValue(ParseNumber(text), 6).view();
        line += ' ';
        line += FormatValue(ParseNumber(text), 10).view();
        if (!commits)
            return;
        const auto groups = tables::groups();
        for (std::size_t g = 0; g < groups.size(); ++g) {
            const QuantityGroup &group = *groups[g];
            for (std::size_t row = 0; row < group.rows.size(); ++row) {
                CommitField(group, row, text, outcome);
                line += ' ';
                line += char('0' + int(outcome.fault));
                if (outcome.fault != Fault::None)
                    continue;
                appendBits(line, outcome.base);
                for (std::size_t i = 0; i < outcome.count; ++i) {
                    line += '|';
                    line += outcome.texts[i].view();
                }
            }
        }
    }
};

// FNV-1a, 64 bits.
std::uint64_t fnv(std::uint64_t hash, std::string_view bytes)
{
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3u;
    }
    return hash;
}

std::size_t number(const char *text)
{
    char *end = nullptr;
    const unsigned long long value = std::strtoull(text, &end, 10);
    if (end == text || *end != '\0') {
        std::fprintf(stderr, "not a count: %s\n", text);
        std::exit(2);
    }
    return static_cast<std::size_t>(value);
}

} // namespace

int main(int argc, char **argv)
{
    std::size_t count = 300000;
    std::size_t commitCount = 4000;
    std::size_t dumpFrom = 0, dumpCount = 0;
    bool dump = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--texts" && i + 1 < argc) {
            count = number(argv[++i]);
        } else if (arg == "--commit-texts" && i + 1 < argc) {
            commitCount = number(argv[++i]);
        } else if (arg == "--dump" && i + 2 < argc) {
            dump = true;
            dumpFrom = number(argv[++i]);
            dumpCount = number(argv[++i]);
        } else {
            std::fprintf(
                stderr, "usage: %s [--texts N] [--commit-texts M] [--dump FROM COUNT]\n", argv[0]);
            return 2;
        }
    }

    const std::vector<std::string> texts = makeTexts(count);
    constexpr std::size_t kBlock = 4096;
    Answers answers;
    std::string line;
    std::uint64_t block = 0xcbf29ce484222325u, total = block;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        line.clear();
        line += std::to_string(i);
        line += ' ';
        answers.of(line, texts[i], i < commitCount);
        line += '\n';
        if (dump) {
            if (i >= dumpFrom && i - dumpFrom < dumpCount)
                std::fwrite(line.data(), 1, line.size(), stdout);
            continue;
        }
        block = fnv(block, line);
        total = fnv(total, line);
        if ((i + 1) % kBlock == 0 || i + 1 == texts.size()) {
            std::printf("block %llu %016llx\n", static_cast<unsigned long long>(i / kBlock),
                static_cast<unsigned long long>(block));
            block = 0xcbf29ce484222325u;
        }
    }
    if (!dump)
        std::printf("texts %llu commits %llu total %016llx\n",
            static_cast<unsigned long long>(texts.size()),
            static_cast<unsigned long long>(
                commitCount < texts.size() ? commitCount : texts.size()),
            static_cast<unsigned long long>(total));
    return 0;
}
