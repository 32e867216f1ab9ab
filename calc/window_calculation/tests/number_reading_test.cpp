#include "calc/window_calculation/number_reading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace baud430 {
namespace {

struct Accepted {
    const char* text;
    double value;  // exact in both double and the extended format
};

TEST(TextToExtended, AcceptsTheNumberForm)
{
    const Accepted cases[] = {
        {"32768", 32768},
        {"  32768", 32768},
        {"32768   ", 32768},
        {"+5", 5},
        {"-9600", -9600},
        {"5.", 5},
        {".5", 0.5},
        {"0.25", 0.25},
        {".", 0},
        {"-.", -0.0},
        {"3.2768e4", 32768},
        {"9.6E3", 9600},
        {"5e", 5},
        {"5e+", 5},
        {"5E-", 5},
        {"25e-2", 0.25},
        {".e5", 0},
        {"0e4999", 0},
        {"000000032768", 32768},
        {"1e0000000000000000000000", 1},
        {"1e-4999", 0},
        {"327680000000000000000000000000e-25", 32768},
        {"+0.00125e5", 125},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto v = TextToExtended(c.text, ".");
        ASSERT_TRUE(v.has_value());
        EXPECT_TRUE(*v == Extended::of(c.value));
        EXPECT_EQ(std::signbit(v->toSingle()), std::signbit(c.value));
    }
}

TEST(TextToExtended, RefusesEverythingElse)
{
    const char* cases[] = {
        "",
        " ",
        "+",
        "-",
        "e5",
        "+e5",
        "E",
        "\t32768",
        "32768\t",
        "３２７６８",
        "　32768",
        "0x10",
        "inf",
        "nan",
        "Infinity",
        "1_000",
        "1 2",
        "32,768",
        "1.5.2",
        "--5",
        "+-5",
        "5e5e5",
        "5 e5",
        "5e 5",
        "5e+-5",
        "5..",
        "5h",
        "1e500 5",
        "0e5000",
        "1e-5000",
        "1e50000",
        "32768\n",
        "\xEF\xBC\x8E"
        "5",
        "1.2e4932",
        "1e5000",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(testing::Message() << '"' << text << '"');
        EXPECT_FALSE(TextToExtended(text, ".").has_value());
    }
}

TEST(TextToExtended, ExponentStopsAtFiveHundred)
{
    // Reading stops once the exponent reaches 500; a value that large is still a value.
    EXPECT_TRUE(TextToExtended("1e500", ".").has_value());
    EXPECT_TRUE(TextToExtended("1e0500", ".").has_value());
    EXPECT_TRUE(TextToExtended("1e4932", ".").has_value());
    EXPECT_TRUE(TextToExtended("0e499", ".").has_value());
    EXPECT_FALSE(TextToExtended("0e5000", ".").has_value());
    // Overflow of the format itself, not the exponent rule.
    EXPECT_FALSE(TextToExtended("1" + std::string(5000, '0'), ".").has_value());
    EXPECT_TRUE(TextToExtended("0." + std::string(5000, '0') + "1", ".").has_value());
}

TEST(TextToExtended, RoundsTwiceOnTheWayToASingle)
{
    // 1 + 2^-24 + 2^-70: the extended rounding lands on the single midpoint 1 + 2^-24, and the
    // store then rounds to even. Rounding the decimal straight to a single would give 1 + 2^-23.
    const auto v = TextToExtended(
        "1.0000000596046447753914720329472543003390683225006796419620513916015625", ".");
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(v->toSingle(), 1.0f);
    EXPECT_EQ(TextToExtended("3.4028235e38", ".")->toSingle(), 0x1.fffffep127f);
    EXPECT_THROW(TextToExtended("3.4028236e38", ".")->toSingle(), FloatingPointFault);
    EXPECT_EQ(TextToExtended("1e-46", ".")->toSingle(), 0.0f);
    EXPECT_EQ(TextToExtended("1.4e-45", ".")->toSingle(), 0x1p-149f);
}

TEST(TextToExtended, UsesTheGivenSeparatorOnly)
{
    EXPECT_TRUE(*TextToExtended("3,5", ",") == Extended::of(3.5));
    EXPECT_TRUE(*TextToExtended(",5e1", ",") == Extended::of(5.0));
    EXPECT_TRUE(*TextToExtended(",", ",") == Extended::of(0.0));
    EXPECT_FALSE(TextToExtended("3.5", ",").has_value());
    // A separator of several bytes is one character.
    EXPECT_TRUE(*TextToExtended("2\xD9\xAB"
                                "5",
                                "\xD9\xAB") == Extended::of(2.5));
    EXPECT_FALSE(TextToExtended("2\xD9"
                                "5",
                                "\xD9\xAB")
                     .has_value());
}

TEST(TextToExtended, ShortTextsRoundOnceLikeTheLongWay)
{
    // Up to 18 digits and a power of ten up to 10^18 take a shortcut; it must give the value
    // the backing reads from the same digits.
    const std::uint32_t seed = 20261216;
    std::mt19937_64 random(seed);
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    for (int i = 0; i < 20000; ++i) {
        const int digits = 1 + static_cast<int>(random() % 19);
        std::string text;
        for (int d = 0; d < digits; ++d)
            text.push_back(static_cast<char>('0' + random() % 10));
        const int exponent = static_cast<int>(random() % 45) - 22;
        const std::string withExponent = text + "e" + std::to_string(exponent);
        const auto quick = TextToExtended(withExponent, ".");
        const auto longWay = Extended::fromDecimalText(withExponent);
        ASSERT_TRUE(quick && longWay);
        ASSERT_TRUE(*quick == *longWay) << withExponent;
    }
}

}  // namespace
}  // namespace baud430
