// ShortestFloatText writes what std::to_chars writes, where the library has to_chars for floats.

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "cli/shortest_float.h"

namespace baud430::cli {
namespace {

std::string ToChars(float value, bool fixed)
{
    char text[64];
    const auto end = fixed
                         ? std::to_chars(text, text + sizeof text, value, std::chars_format::fixed)
                         : std::to_chars(text, text + sizeof text, value);
    return std::string(text, end.ptr);
}

void ExpectSameText(float value)
{
    for (const bool fixed : {false, true})
        EXPECT_EQ(ShortestFloatText(value, fixed), ToChars(value, fixed))
            << "bits 0x" << std::hex << std::bit_cast<std::uint32_t>(value)
            << (fixed ? " fixed" : "");
}

TEST(ShortestFloatText, ChosenValuesReadAsToCharsWritesThem)
{
    constexpr float kMax = std::numeric_limits<float>::max();
    constexpr float kMin = std::numeric_limits<float>::min();
    constexpr float kTiny = std::numeric_limits<float>::denorm_min();
    // Clocks and rates as the commands print them, both notations and where they meet (1e-05,
    // 1e+16), the extremes, and powers of ten whose nearest single is not the power itself.
    for (const float value :
         {0.0f,       -0.0f,      1.0f,        -1.0f,         0.5f,        32768.0f,
          1048576.0f, 7372800.0f, 2666666.75f, 9600.0f,       115200.0f,   0.1f,
          1e-5f,      1.5e-5f,    1e-4f,       123456.7f,     1e16f,       1e17f,
          3e38f,      1e10f,      16777216.0f, 16777217.0f,   kMax,        -kMax,
          kMin,       kTiny,      1e-45f,      3.4028235e38f, 9.999999e-5f})
        ExpectSameText(value);
    ExpectSameText(std::numeric_limits<float>::infinity());
    ExpectSameText(-std::numeric_limits<float>::infinity());
}

TEST(ShortestFloatText, RandomBitPatternsReadAsToCharsWritesThem)
{
    std::mt19937 random(430);
    for (int i = 0; i < 200000; ++i) {
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (value == value)  // NaN's text carries no payload to compare
            ExpectSameText(value);
    }
}

}  // namespace
}  // namespace baud430::cli
