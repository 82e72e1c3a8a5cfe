// Doubles compared by bit pattern, so that -0 differs from 0 and a last-bit error shows.
#pragma once

#include <QByteArray>
#include <QTest>

#include <bit>
#include <cstdint>
#include <cstdio>

namespace miarowid::testing {

inline QByteArray describe(double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%a (bits %016llx)", v,
        static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(v)));
    return buf;
}

// Unlike ==, this holds for a NaN against the same NaN and fails for 0 against -0.
inline bool sameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

} // namespace miarowid::testing

// Evaluates each argument once. It is a macro so that QFAIL reports the caller's line and returns
// from the calling function, which must therefore return void; used in a helper, it leaves only
// the helper.
#define COMPARE_BITS(actual, expected)                                                             \
    do {                                                                                           \
        const double a_ = (actual);                                                                \
        const double e_ = (expected);                                                              \
        if (!miarowid::testing::sameBits(a_, e_))                                                  \
            QFAIL(QByteArray("got " + miarowid::testing::describe(a_) + ", expected "              \
                + miarowid::testing::describe(e_))                                                 \
                      .constData());                                                               \
    } while (false)
