#include "calc/window_calculation/number_writing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

#include "calc/numeric/decimal_digits.h"
#include "calc/window_calculation/number_reading.h"

namespace baud430 {
namespace {

struct Fixed {
    const char* input;  // read with TextToExtended, so the value is the nearest extended
    const char* text;
};

TEST(FixedText, RoundsTo18DigitsThenHalfAwayFromZero)
{
    const Fixed cases[] = {
        {"0", "0.00"},
        {"13.29", "13.29"},
        {"13.2861811", "13.29"},
        {"-14.0675", "-14.07"},
        {"0.255", "0.26"},  // exact tie at the second decimal goes away from zero
        {"-0.005", "-0.01"},
        {"0.004999", "0.00"},
        // The extended value nearest 0.015 lies below it, but its 18 digits read 0.0150...0.
        {"0.015", "0.02"},
        {"9.996", "10.00"},
        {"99.995", "100.00"},
        {"123456.789", "123456.79"},
        {"0.5", "0.50"},
        {"1e-30", "0.00"},
        {"1e20", "100000000000000000000.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(FixedText(*TextToExtended(c.input, "."), "."), c.text);
    }
}

TEST(FixedText, FromASingleAndADoubleConstant)
{
    EXPECT_EQ(FixedText(ext(13.281181f) + Extended::of(0.005), "."), "13.29");
    EXPECT_EQ(FixedText(ext(-14.062542f) - Extended::of(0.005), "."), "-14.07");
    // 0.25 + 0.005 as a double constant is a hair above 0.255: shown as 0.26.
    EXPECT_EQ(FixedText(ext(0.25f) + Extended::of(0.005), "."), "0.26");
    EXPECT_EQ(FixedText(ext(-1.3969839e-5f) - Extended::of(0.005), ","), "-0,01");
    EXPECT_EQ(FixedText(ext(-0.0f), "."), "0.00");
}

/// FixedText by its definition, the slow way: 18 significant digits, then half away from zero
/// at the second decimal.
std::string FixedTextByDefinition(Extended value)
{
    const DecimalDigits d = SignificantDigits(value, 18);
    // Hundredths as a decimal string with the rest of the digits behind them.
    const int kept = d.exponent + 3;
    std::string hundredths =
        kept > 0 ? d.digits.substr(0, static_cast<std::size_t>(std::min(kept, 18))) : "";
    if (kept > 18)
        hundredths.append(static_cast<std::size_t>(kept - 18), '0');
    unsigned long long n = hundredths.empty() ? 0 : std::stoull(hundredths);
    if (kept >= 0 && kept < 18 && d.digits[static_cast<std::size_t>(kept)] >= '5')
        ++n;
    std::string digits = std::to_string(n);
    if (digits.size() < 3)
        digits.insert(0, 3 - digits.size(), '0');
    return (value.isNegative() ? "-" : "") + digits.substr(0, digits.size() - 2) + "." +
           digits.substr(digits.size() - 2);
}

TEST(FixedText, TheShortcutAgreesWithTheDefinitionNearEveryKindOfTie)
{
    const std::uint32_t seed = 20261215;
    std::mt19937_64 random(seed);
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    const Extended hundredth = *TextToExtended("0.01", ".");
    const Extended half = Extended::of(0.005);
    for (int i = 0; i < 20000; ++i) {
        // Exact and inexact half-hundredths, nudged by a few units of the last place either way,
        // and the error texts' own form: a single plus or minus 0.005.
        const auto k = static_cast<std::int64_t>(random() % 2000000);
        Extended x = Extended::of(k) * hundredth + half;
        const int nudge = static_cast<int>(random() % 9) - 4;
        for (int n = 0; n < std::abs(nudge); ++n)
            x = x + Extended::of(nudge < 0 ? -1e-18 : 1e-18);
        const float f = static_cast<float>(random() % 3000000) / 131072.0f;
        for (const Extended v :
             {x, Extended::of(std::int64_t{0}) - x, ext(f) + half, ext(-f) - half}) {
            ASSERT_EQ(FixedText(v, "."), FixedTextByDefinition(v)) << "case " << i;
        }
    }
}

}  // namespace
}  // namespace baud430
