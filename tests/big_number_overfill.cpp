// The big number's capacity check, in a build that enforces it: every write up to exactly the
// capacity succeeds, and the one write beyond it stops the program with the check's message,
// which the test expects to see (tests/engine.cmake).
//   big_number_overfill multiplyAdd|multiply|shiftLeft|multiplyByPow5
#include "big_number.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

using miarowid::exact::BigNumber;

namespace {

constexpr int kCapacity = BigNumber::kCapacity;

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "FAIL: %s\n", what);
    std::exit(1);
}

void expect(bool ok, const char *what)
{
    if (!ok)
        fail(what);
}

// 2^(32 limbs) - 1: every bit of `limbs` limbs set.
BigNumber allOnes(int limbs)
{
    BigNumber b;
    expect(b.multiplyAdd(1, 0xFFFFFFFFU), "a first limb");
    for (int i = 1; i < limbs; ++i) {
        expect(b.shiftLeft(32), "a limb shifted in below capacity");
        expect(b.multiplyAdd(1, 0xFFFFFFFFU), "a limb added below capacity");
    }
    expect(b.size() == limbs, "the number has the limbs it was given");
    return b;
}

} // namespace

int main(int argc, char **argv)
{
    static_assert(MIAROWID_BIG_NUMBER_CHECKS, "built without the capacity checks");
    const std::string_view write = argc > 1 ? argv[1] : "";
    if (write == "multiplyAdd") {
        // (2^3040 - 1)(2^32 - 1) has 96 limbs, once more 97.
        BigNumber b = allOnes(kCapacity - 1);
        expect(b.multiplyAdd(0xFFFFFFFFU, 0) && b.size() == kCapacity, "a product at capacity");
        MIAROWID_FITS(b.multiplyAdd(0xFFFFFFFFU, 0));
    } else if (write == "multiply") {
        // (2^1536 - 1)^2 has 96 limbs; times 1 it keeps them, times 2 it needs 97.
        BigNumber b = allOnes(kCapacity / 2);
        const BigNumber factor = allOnes(kCapacity / 2);
        std::uint32_t limbs[kCapacity / 2];
        for (int i = 0; i < kCapacity / 2; ++i)
            limbs[i] = factor.limb(i);
        expect(b.multiply(limbs, kCapacity / 2) && b.size() == kCapacity, "a square at capacity");
        const std::uint32_t one = 1;
        const std::uint32_t two = 2;
        expect(b.multiply(&one, 1) && b.size() == kCapacity, "a product by one at capacity");
        MIAROWID_FITS(b.multiply(&two, 1));
    } else if (write == "shiftLeft") {
        BigNumber b = allOnes(kCapacity - 1);
        expect(b.shiftLeft(32) && b.size() == kCapacity, "a shift to capacity");
        MIAROWID_FITS(b.shiftLeft(1));
    } else if (write == "multiplyByPow5") {
        // 5^1174, the largest power the reading makes, fits; its square does not.
        BigNumber b;
        expect(b.multiplyAdd(1, 1), "one");
        expect(b.multiplyByPow5(1174) && b.bitLength() == 2726, "5^1174");
        MIAROWID_FITS(b.multiplyByPow5(1174));
    } else {
        std::fprintf(stderr, "usage: %s multiplyAdd|multiply|shiftLeft|multiplyByPow5\n", argv[0]);
        return 2;
    }
    fail("a write beyond the capacity went through");
}
