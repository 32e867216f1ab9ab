#include "calc/numeric/decimal_digits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

namespace baud430 {
namespace {

void ExpectSameAsBacking(Extended x, int count, const std::string& what)
{
    const DecimalDigits fast = SignificantDigits(x, count);
    const DecimalDigits exact = x.toDecimalDigits(count);
    ASSERT_EQ(fast.digits, exact.digits) << what << " to " << count << " digits";
    ASSERT_EQ(fast.exponent, exact.exponent) << what << " to " << count << " digits";
}

TEST(SignificantDigits, KnownValues)
{
    const struct {
        const char* input;  // digits and a decimal exponent, as the backings read them
        int count;
        const char* digits;
        int exponent;
    } cases[] = {
        {"132861811e-7", 18, "132861811000000000", 1},
        {"25e-2", 3, "250", -1},
        {"125e-3", 2, "12", -1},    // tie to even, down
        {"375e-3", 2, "38", -1},    // tie to even, up
        {"99951e-4", 3, "100", 1},  // carry into a new first digit
        {"1e-4", 1, "1", -4},
        {"123456789012345678901234567890e0", 18, "123456789012345679", 29},
        {"5e-30", 4, "5000", -30},  // beyond the 128-bit path
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const DecimalDigits d = SignificantDigits(*Extended::fromDecimalText(c.input), c.count);
        EXPECT_EQ(d.digits, c.digits);
        EXPECT_EQ(d.exponent, c.exponent);
    }
}

TEST(SignificantDigits, AgreesWithTheBackingOnRandomValues)
{
    const std::uint32_t seed = 20261215;
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<int> exponent(-135, 70);
    std::uniform_int_distribution<int> count(1, 30);
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    for (int i = 0; i < 20000; ++i) {
        // Random 64-bit significands, and short ones whose decimal expansions end early or tie.
        std::uint64_t m = random();
        if (i % 3 == 0)
            m >>= random() % 60;
        const std::string text = std::to_string(m) + "e0";
        Extended x = *Extended::fromDecimalText(text);
        const int e = exponent(random);
        const Extended two = Extended::of(std::int64_t{2});
        for (int k = 0; k < (e < 0 ? -e : e); ++k)
            x = e < 0 ? x / two : x * two;
        ExpectSameAsBacking(x, count(random), text + " x 2^" + std::to_string(e));
        if (HasFatalFailure())
            return;
    }
}

TEST(SignificantDigits, AgreesWithTheBackingOnTheErrorTextsOfEverySingleNearTies)
{
    // P_Error and N_Error texts come from a single plus or minus 0.005; walk singles densely.
    const Extended half = Extended::of(0.005);
    for (float f = 0.0f; f < 30.0f; f += 0.0003f) {
        ExpectSameAsBacking(ext(f) + half, 18, std::to_string(f));
        ExpectSameAsBacking(ext(-f) - half, 18, std::to_string(-f));
        if (HasFatalFailure())
            return;
    }
}

}  // namespace
}  // namespace baud430
