/*
 * Pins the texts shown for a calculation: hexadecimal register bytes and error extremes in
 * hundredths of a percent. Results are built by hand through a helper, so the formatting is tested
 * without running the search. A parameter table feeds them to FormatResult with "." as separator,
 * and a last test repeats one row with ",".
 */
#include "calc/window_calculation/result_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

namespace baud430 {
namespace {

TEST(RegisterText, UpperCaseHexWithAtLeastTwoDigits)
{
    // Two digits are a minimum, not a limit: 3 is padded to "0x03H", while 416 keeps its three
    // digits as "0x1A0H".
    const struct {
        std::int32_t value;
        const char* text;
    } cases[] = {{0, "0x00H"},   {3, "0x03H"},    {10, "0x0AH"},   {74, "0x4AH"},
                 {255, "0xFFH"}, {416, "0x1A0H"}, {0xAA, "0xAAH"}, {INT32_MAX, "0x7FFFFFFFH"}};
    for (const auto& c : cases)
        EXPECT_EQ(RegisterText(c.value), c.text) << c.value;
    // A negative value has no register text and raises an exception.
    EXPECT_THROW(RegisterText(-1), std::invalid_argument);
}

// Builds a successful result from the four values that the expected texts depend on; Choices is
// left alone.
TCalcResult Result(std::int32_t divisor, int modulation, float maxPositive, float maxNegative)
{
    TCalcResult r;
    r.Status = csOk;
    r.Divisor = divisor;
    r.Modulation = modulation;
    r.MaxPositiveError = maxPositive;
    r.MaxNegativeError = maxNegative;
    return r;
}

struct FormatCase {
    const char* name;
    TCalcResult result;
    ResultTexts texts;
};

// GoogleTest finds this overload through the namespace of FormatCase and prints the name in
// failure messages in place of the raw bytes.
void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << c.name;
}

class FormatResultTable : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatResultTable, GivesTheFiveTexts)
{
    const FormatCase& c = GetParam();
    const ResultTexts t = FormatResult(c.result, ".");
    EXPECT_EQ(t.UBR1, c.texts.UBR1);
    EXPECT_EQ(t.UBR0, c.texts.UBR0);
    EXPECT_EQ(t.UMCTL, c.texts.UMCTL);
    EXPECT_EQ(t.P_Error, c.texts.P_Error);
    EXPECT_EQ(t.N_Error, c.texts.N_Error);
}

INSTANTIATE_TEST_SUITE_P(Results, FormatResultTable,
                         testing::Values(FormatCase{"initial_values",
                                                    Result(3, 0x4A, 13.281181f, -14.062542f),
                                                    {"0x00H", "0x03H", "0x4AH", "13.29", "-14.07"}},
                                         FormatCase{"watch_crystal_1200",
                                                    Result(27, 0x22, 1.4160107f, -1.953151f),
                                                    {"0x00H", "0x1BH", "0x22H", "1.42", "-1.96"}},
                                         FormatCase{"divisor_256",
                                                    Result(256, 0, 0.0f, 0.0f),
                                                    {"0x01H", "0x00H", "0x00H", "0.01", "0"}},
                                         FormatCase{"divisor_106666",
                                                    Result(106666, 0, 0.0f, -0.008465722f),
                                                    {"0x1A0H", "0xAAH", "0x00H", "0.01", "-0.01"}},
                                         FormatCase{"negative_extreme_exactly_zero",
                                                    Result(64, 0, 4.1909516e-5f, 0.0f),
                                                    {"0x00H", "0x40H", "0x00H", "0.01", "0"}},
                                         FormatCase{"tiny_negative_extreme",
                                                    Result(10, 0, 4.1909516e-5f, -1.3969839e-5f),
                                                    {"0x00H", "0x0AH", "0x00H", "0.01", "-0.01"}},
                                         FormatCase{"extreme_of_a_quarter",
                                                    Result(9, 0x20, 0.25f, -0.25f),
                                                    {"0x00H", "0x09H", "0x20H", "0.26", "-0.26"}},
                                         FormatCase{"whole_hundredths_plus_one",
                                                    Result(9, 0x20, 4.248032f, -5.6152463f),
                                                    {"0x00H", "0x09H", "0x20H", "4.25", "-5.62"}}),
                         [](const testing::TestParamInfo<FormatCase>& info) {
                             // GoogleTest accepts just letters, digits and underscores here, and
                             // the names must be unique within the suite.
                             return std::string(info.param.name);
                         });

TEST(FormatResult, ErrorTextsTakeTheGivenSeparator)
{
    // The separator reaches the two error texts, while the register text stays the same as with
    // ".".
    const ResultTexts t = FormatResult(Result(3, 0x4A, 13.281181f, -14.062542f), ",");
    EXPECT_EQ(t.P_Error, "13,29");
    EXPECT_EQ(t.N_Error, "-14,07");
    EXPECT_EQ(t.UBR0, "0x03H");
}

}  // namespace
}  // namespace baud430
