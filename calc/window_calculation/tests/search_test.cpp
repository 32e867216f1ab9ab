/*
 * Pins the search for a divisor and modulation, from a worked example down to its limits. The
 * first test watches each character period through the callback, and a table then checks whole
 * results for known clocks. The remaining tests separate the two ways to fail: a quotient outside
 * the usable range returns csClockTooLow, while a zero baud rate or an overflowing period raises
 * FloatingPointFault.
 */
#include "calc/window_calculation/search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/numeric/numeric_model.h"

namespace baud430 {
namespace {

// Writes the choices as a string of 0 and 1 with period 0 first, so that a table row can state
// them compactly.
std::string ChoicesText(const TCalcResult& r)
{
    std::string s;
    for (int c : r.Choices)
        s += static_cast<char>('0' + c);
    return s;
}

// The ideal period is 32768 / 9600 = 3.4133 clocks, so the divisor is 3 and each period takes 3 or
// 4 clocks. Errors are cumulative, in percent of one ideal period: period 0 ends at 3 (-12.109) or
// 4 (17.187), and the short one is nearer. Period 1 then ends at 6 or 7 against 6.8267, giving
// -24.219 or 5.078, so the long one is taken.
TEST(SearchWorkedExample, EveryPeriodOf32768Hz9600Baud)
{
    struct Expected {
        double e0, e1;
        int choice;
    };
    const Expected periods[kCharacterPeriods] = {
        {-12.109, 17.187, 0}, {-24.219, 5.078, 1},  {-7.031, 22.266, 0},  {-19.141, 10.156, 1},
        {-1.953, 27.344, 0},  {-14.063, 15.234, 0}, {-26.172, 3.125, 1},  {-8.984, 20.312, 0},
        {-21.094, 8.203, 1},  {-3.906, 25.391, 0},  {-16.016, 13.281, 1}, {1.172, 30.469, 0},
        {-10.938, 18.359, 0}};
    std::vector<PeriodReport> seen;
    const TCalcResult r = SearchDivisorAndModulation(
        32768.0f, 9600.0f, [&](const PeriodReport& p) { seen.push_back(p); });

    // Stops the test on a wrong count, because the loop below indexes seen for every period.
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(kCharacterPeriods));
    for (int i = 0; i < kCharacterPeriods; ++i) {
        SCOPED_TRACE("period " + std::to_string(i));
        const PeriodReport& p = seen[static_cast<std::size_t>(i)];
        EXPECT_EQ(p.period, i);
        EXPECT_NEAR(p.shortError, periods[i].e0, 0.0005);
        EXPECT_NEAR(p.longError, periods[i].e1, 0.0005);
        // The cast drops the fraction toward zero, so -12.109 has the whole part -12.
        EXPECT_EQ(p.shortWhole, static_cast<int>(p.shortError));
        EXPECT_EQ(p.longWhole, static_cast<int>(p.longError));
        EXPECT_EQ(p.choice, periods[i].choice);
        EXPECT_EQ(r.Choices[static_cast<std::size_t>(i)], periods[i].choice);
    }
    EXPECT_EQ(r.Status, csOk);
    EXPECT_EQ(r.Divisor, 3);
    // Period i sets bit i, for the first eight periods: the long ones among them are 1, 3 and 6,
    // and 2 + 8 + 64 = 0x4A. Periods 8 and 10 are long too but have no bit of their own.
    EXPECT_EQ(r.Modulation, 0x4A);
    // The extremes come from the chosen ends alone: 13.281 from the long period 10 and -14.062
    // from the short period 5. The larger errors in the table belong to rejected ends.
    EXPECT_EQ(r.MaxPositiveError, 13.281181f);
    EXPECT_EQ(r.MaxNegativeError, -14.062542f);
}

struct SearchCase {
    const char* name;
    float F, B;
    int divisor;
    const char* choices;
    int modulation;
    float maxPositive, maxNegative;
};

// Makes GoogleTest name the row in its messages.
void PrintTo(const SearchCase& c, std::ostream* os)
{
    *os << c.name;
}

class SearchTable : public testing::TestWithParam<SearchCase> {};

// EXPECT_EQ on floats allows no tolerance, so a change in the order or precision of the arithmetic
// can fail here. The choice compares whole percents: with 1048576 / 115200, period 4 offers about
// -5.615 and 5.371, both 5 when cut, and the tie keeps the short period although the long one is
// nearer.
TEST_P(SearchTable, GivesTheRegistersAndTheExtremesToTheLastBit)
{
    const SearchCase& c = GetParam();
    const TCalcResult r = SearchDivisorAndModulation(c.F, c.B);
    ASSERT_EQ(r.Status, csOk);
    EXPECT_EQ(r.Divisor, c.divisor);
    EXPECT_EQ(ChoicesText(r), c.choices);
    EXPECT_EQ(r.Modulation, c.modulation);
    EXPECT_EQ(r.MaxPositiveError, c.maxPositive);
    EXPECT_EQ(r.MaxNegativeError, c.maxNegative);
}

// The extremes are the single values given as shortest decimals; a decimal literal with the f
// suffix names exactly that single.
INSTANTIATE_TEST_SUITE_P(
    KnownClocks, SearchTable,
    testing::Values(SearchCase{"initial_values", 32768, 9600, 3, "0101001010100", 0x4A, 13.281181f,
                               -14.062542f},
                    SearchCase{"both_negative", -32768, -9600, 3, "0101001010100", 0x4A, 13.281181f,
                               -14.062542f},
                    SearchCase{"rounding_leaves_tiny_extremes", 96000, 9600, 10, "0000000000000",
                               0x00, 4.1909516e-5f, -1.3969839e-5f},
                    SearchCase{"exact_negative_zero_extreme", 7372800, 115200, 64, "0000000000000",
                               0x00, 4.1909516e-5f, 0.0f},
                    SearchCase{"tie_in_whole_percents_keeps_short", 1048576, 115200, 9,
                               "0000010000000", 0x20, 4.248032f, -5.6152463f},
                    SearchCase{"slow_rate_from_watch_crystal", 32768, 1200, 27, "0100010010010",
                               0x22, 1.4160107f, -1.953151f},
                    SearchCase{"divisor_beyond_16_bits", 8000000, 75, 106666, "0000000000000", 0x00,
                               0.0f, -0.008465722f},
                    SearchCase{"ideal_period_is_subnormal", 3.4e38f, 1e38f, 3, "0101001010010",
                               0x4A, 11.76467f, -11.764838f},
                    SearchCase{"smallest_divisor", 300, 100, 3, "0000000000000", 0x00,
                               1.8626451e-5f, 0.0f}),
    [](const testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

// The quotient is cut to a whole number before it is compared, so 2.99 is refused while 300 / 100
// in the table above is accepted.
TEST(SearchClockTooLow, DivisorsBelowThreeAndQuotientsOutOfRange)
{
    const struct {
        float F, B;
    } cases[] = {
        {32768, 19200},                   // D = 1
        {299, 100},                       // 2.99 truncates to 2
        {0, 9600},                        // D = 0
        {-32768, 9600},                   // opposite signs
        {32768, -9600},                   //
        {3e38f, 1},                       // quotient far beyond 2^31
        {2147483648.0f, 1},               // exactly 2^31
        {2147483520.0f, 0x1.fffffep-1f},  // (2^31 - 128) / (1 - 2^-24) is exactly 2^31
        {-3e38f, 1e-38f},                 //
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.F << " / " << c.B);
        EXPECT_EQ(SearchDivisorAndModulation(c.F, c.B).Status, csClockTooLow);
    }
}

// 2147483520 is 2^31 - 128, the last single before 2^31, and still fits the 32-bit divisor.
TEST(SearchLargeDivisor, LargestSingleBelowTwoToThe31IsAccepted)
{
    const TCalcResult r = SearchDivisorAndModulation(2147483520.0f, 1.0f);
    EXPECT_EQ(r.Status, csOk);
    EXPECT_EQ(r.Divisor, 2147483520);
}

TEST(SearchFaults, ZeroBaudRateAndOverflowingPeriodsRaise)
{
    // Division by zero raises whatever the clock, including 0 / 0 and a negative zero rate.
    EXPECT_THROW(SearchDivisorAndModulation(32768, 0), FloatingPointFault);
    EXPECT_THROW(SearchDivisorAndModulation(0, 0), FloatingPointFault);
    EXPECT_THROW(SearchDivisorAndModulation(-5, -0.0f), FloatingPointFault);

    // D = 3 and T = 3.33e37: the ideal end time of period 10 (11 T) leaves the single range.
    int periodsDone = 0;
    // Period 9 still ends at 10 T = 3.33e38, below the single limit of about 3.40e38. The fault in
    // period 10 comes before its report, so the callback has run for periods 0 to 9.
    EXPECT_THROW(
        SearchDivisorAndModulation(1e-37f, 3e-38f, [&](const PeriodReport&) { ++periodsDone; }),
        FloatingPointFault);
    EXPECT_EQ(periodsDone, 10);
}

}  // namespace
}  // namespace baud430
