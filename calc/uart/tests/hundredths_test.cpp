#include "calc/uart/hundredths.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace baud430 {
namespace {

TEST(HundredthsText, SignIntegerPartAndTwoDecimals)
{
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

}  // namespace
}  // namespace baud430
