/*
 * Checks the two number forms behind the error figures: integer hundredths, printed with a chosen
 * decimal separator, and exact fractions of a bit, compared or printed as a percentage. Rounding
 * belongs only to the printing of a fraction; comparison must stay exact.
 */
#include "calc/uart/hundredths.h"

#include "calc/uart/bit_timing.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace baud430 {
namespace {

TEST(HundredthsText, SignIntegerPartAndTwoDecimals)
{
    // At -5 the integer part is zero, so the sign cannot come from value / 100. INT64_MIN has no
    // positive counterpart in 64 bits, so negating it there would overflow.
    const struct {
        Hundredths value;
        const char* text;
    } cases[] = {{0, "0.00"},
                 {5, "0.05"},
                 {-5, "-0.05"},
                 {313, "3.13"},
                 {-2109, "-21.09"},
                 {100000, "1000.00"},
                 {INT64_MIN, "-92233720368547758.08"}};
    for (const auto& c : cases)
        EXPECT_EQ(HundredthsText(c.value, "."), c.text);
    EXPECT_EQ(HundredthsText(-2109, ","), "-21,09");
}

TEST(ExactFraction, ComparedWithoutRounding)
{
    // With denominators near 2^110, cross products reach about 2^220, too wide for 128 bits; here
    // they differ by just one.
    const Int128 big = Int128{1} << 110;
    const struct {
        ExactFraction a, b;
        int order;
    } cases[] = {
        {{1, 3}, {1, 3}, 0},
        {{2, 6}, {1, 3}, 0},
        {{1, 3}, {2, 5}, -1},
        {{7, 2}, {3, 1}, 1},
        {{0, 5}, {0, 9}, 0},
        {{0, 5}, {1, big}, -1},
        // Apart only far past the hundredths: 0.0326 % and 0.0260 % of a bit, and two that
        // differ by one in 2^110.
        {{326, 1000000}, {260, 1000000}, 1},
        {{big - 1, big}, {big - 2, big - 1}, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Compare(c.a, c.b), c.order);
        // Swapping the operands must flip the order.
        EXPECT_EQ(Compare(c.b, c.a), -c.order);
    }
}

TEST(ExactFraction, PercentWithTheDecimalsAsked)
{
    const struct {
        ExactFraction bits;
        int decimals;
        const char* text;
    } cases[] = {
        {{0, 7}, 2, "0.00"},           {{1, 3}, 4, "33.3333"}, {{2, 3}, 2, "66.67"},
        {{1, 8}, 1, "12.5"},           {{1, 800}, 2, "0.13"},  // 0.125: a tie away from zero
        {{9999, 10000}, 1, "100.0"},                           // 99.99 carries
        {{326, 1000000}, 4, "0.0326"}, {{5, 1}, 0, "500"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PercentText(c.bits, c.decimals, "."), c.text);
    EXPECT_EQ(PercentText({2, 3}, 2, ","), "66,67");
}

}  // namespace
}  // namespace baud430
