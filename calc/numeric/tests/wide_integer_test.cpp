#include "calc/numeric/wide_integer.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace baud430 {
namespace {

using portable::Int128;
using portable::UInt128;

/// Values at the edges of the halves and of the signed range, then random ones of every width.
std::vector<UInt128> Samples()
{
    std::vector<UInt128> v;
    for (std::uint64_t high : {0ull, 1ull, 0x7FFFFFFFFFFFFFFFull, 0x8000000000000000ull, ~0ull})
        for (std::uint64_t low :
             {0ull, 1ull, 2ull, 10ull, 0xFFFFFFFFull, 0x100000000ull, 0x8000000000000000ull, ~0ull})
            v.emplace_back(high, low, 0);
    std::mt19937_64 random(20261215);
    for (int i = 0; i < 400; ++i) {
        const int bits = i % 128 + 1;
        UInt128 x(random(), random(), 0);
        v.push_back(bits == 128 ? x : x & ((UInt128(1) << bits) - 1));
    }
    return v;
}

// Quotient times divisor plus remainder gives the dividend back, the remainder below the divisor:
// what the portable division must keep on a machine with no native type to compare with.
TEST(WideInteger, DivisionRebuildsTheDividend)
{
    const auto samples = Samples();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const UInt128 a = samples[i], b = samples[(i * 7 + 3) % samples.size()];
        if (b == 0)
            continue;
        const UInt128 q = a / b, r = a % b;
        ASSERT_LT(r, b) << i;
        ASSERT_EQ(q * b + r, a) << i;
        const Int128 sa(a), sb(b);
        const Int128 sq = sa / sb, sr = sa % sb;
        ASSERT_EQ(sq * sb + sr, sa) << i;
        // Truncation toward zero: the remainder has the dividend's sign.
        ASSERT_TRUE(sr == 0 || (sr < 0) == (sa < 0)) << i;
    }
}

TEST(WideInteger, ProductOfTwoHalvesIsExact)
{
    const UInt128 p = UInt128(~0ull) * UInt128(~0ull);  // (2^64 - 1)^2 = 2^128 - 2^65 + 1
    EXPECT_EQ(p.high(), ~0ull - 1);
    EXPECT_EQ(p.low(), 1u);
    EXPECT_EQ(Int128(-5000) * std::int64_t{1} << 70, -(Int128(5000) << 70));
}

#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 NativeU;
__extension__ typedef __int128 NativeS;

NativeU Native(UInt128 v)
{
    return NativeU{v.high()} << 64 | v.low();
}

// Where the compiler has its own type, every operation of the portable one agrees with it bit
// for bit, on the unsigned and the signed reading of the same samples.
TEST(WideInteger, AgreesWithTheNativeType)
{
    const auto samples = Samples();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const UInt128 a = samples[i], b = samples[(i * 13 + 5) % samples.size()];
        const NativeU na = Native(a), nb = Native(b);
        const int shift = static_cast<int>(i % 128);
        ASSERT_EQ(Native(a + b), na + nb) << i;
        ASSERT_EQ(Native(a - b), na - nb) << i;
        ASSERT_EQ(Native(-a), -na) << i;
        ASSERT_EQ(Native(a * b), na * nb) << i;
        ASSERT_EQ(Native(a << shift), na << shift) << i;
        ASSERT_EQ(Native(a >> shift), na >> shift) << i;
        ASSERT_EQ(a < b, na < nb) << i;
        if (nb != 0) {
            ASSERT_EQ(Native(a / b), na / nb) << i;
            ASSERT_EQ(Native(a % b), na % nb) << i;
        }
        const NativeS sa = static_cast<NativeS>(na), sb = static_cast<NativeS>(nb);
        const Int128 pa(a), pb(b);
        ASSERT_EQ(pa < pb, sa < sb) << i;
        // The signed product wraps like the unsigned one; the native signed product would overflow.
        ASSERT_EQ(Native(static_cast<UInt128>(pa * pb)), na * nb) << i;
        const bool overflows = sa == static_cast<NativeS>(NativeU{1} << 127) && sb == -1;
        if (sb != 0 && !overflows) {
            ASSERT_EQ(static_cast<NativeS>(Native(static_cast<UInt128>(pa / pb))), sa / sb) << i;
            ASSERT_EQ(static_cast<NativeS>(Native(static_cast<UInt128>(pa % pb))), sa % sb) << i;
        }
    }
}
#endif

}  // namespace
}  // namespace baud430
