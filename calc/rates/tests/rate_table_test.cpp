#include "calc/rates/rate_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace baud430 {
namespace {

const RateRow& RowFor(const std::vector<RateRow>& table, int baud)
{
    const auto it = std::find_if(table.begin(), table.end(),
                                 [baud](const RateRow& r) { return r.baud == baud; });
    EXPECT_NE(it, table.end()) << baud;
    return *it;
}

TEST(RateTable, EveryStandardRateInOrder)
{
    EXPECT_TRUE(std::is_sorted(kStandardBaudRates.begin(), kStandardBaudRates.end()));
    const auto table = RateTable(32768.0f, Frame{}, ".");
    ASSERT_EQ(table.size(), kStandardBaudRates.size());
    for (std::size_t i = 0; i < table.size(); ++i)
        EXPECT_EQ(table[i].baud, kStandardBaudRates[i]);
}

TEST(RateTable, TheDivisorDecidesEachRowsKind)
{
    using Kind = RateRow::Kind;
    const struct {
        float clock;
        int baud;
        Kind kind;
    } cases[] = {
        {32768.0f, 75, Kind::Ok},                // 436.9
        {32768.0f, 9600, Kind::Ok},              // 3.41, the smallest divisor that works
        {32768.0f, 14400, Kind::TooFast},        // 2.28
        {32768.0f, 921600, Kind::TooFast},
        {8000000.0f, 110, Kind::DivisorTooLong},  // 72727: beyond UBR1:UBR0
        {8000000.0f, 150, Kind::Ok},              // 53333
        {1e12f, 75, Kind::ClockTooLow},           // beyond 2^31: the window says too low
        {-32768.0f, 9600, Kind::TooFast},         // a negative divisor is below 3
        {0.0f, 9600, Kind::TooFast},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clock << " Hz, " << c.baud << " Bd");
        const auto table = RateTable(c.clock, Frame{}, ".");
        const RateRow& row = RowFor(table, c.baud);
        EXPECT_EQ(row.kind, c.kind);
        EXPECT_EQ(row.registers.has_value(), c.kind == Kind::Ok);
        EXPECT_EQ(row.chip.has_value(), c.kind == Kind::Ok);
    }
}

TEST(RateTable, AnOkRowIsTheWindowsResultAndTheChipsTimingOfIt)
{
    const Frame frame = *ParseFrame("7E2");
    const auto table = RateTable(32768.0f, frame, ",");
    const RateRow& row = RowFor(table, 2400);
    ASSERT_EQ(row.kind, RateRow::Kind::Ok);

    const CalcOutcome window = Calculate("32768", "2400", ",");
    EXPECT_EQ(row.window.texts.UMCTL, window.texts.UMCTL);
    EXPECT_EQ(row.window.texts.P_Error, window.texts.P_Error);  // the separator reaches the texts
    EXPECT_EQ(row.registers->ubr, window.result->Divisor);
    EXPECT_EQ(row.registers->umctl, window.result->Modulation);

    const ChipTiming chip = UsartBitTiming(32768.0f, 2400.0f, *row.registers, frame);
    ASSERT_EQ(row.chip->bits.size(), 11u);
    EXPECT_EQ(row.chip->transmitMax, chip.transmitMax);
    EXPECT_EQ(row.chip->receiveMin, chip.receiveMin);
}

TEST(RegistersOf, OnlyAnOkResultWithADivisorFrom3To0xFFFF)
{
    const struct {
        TCalcStatus status;
        std::int32_t divisor;
        bool fits;
    } cases[] = {
        {csOk, 3, true},          {csOk, 0xFFFF, true}, {csOk, 2, false},
        {csOk, 0x10000, false},   {csClockTooLow, 100, false},
    };
    for (const auto& c : cases) {
        TCalcResult result;
        result.Status = c.status;
        result.Divisor = c.divisor;
        result.Modulation = 0x4A;
        const auto registers = RegistersOf(result);
        ASSERT_EQ(registers.has_value(), c.fits) << c.divisor;
        if (registers) {
            EXPECT_EQ(registers->ubr, c.divisor);
            EXPECT_EQ(registers->umctl, 0x4A);
        }
    }
}

}  // namespace
}  // namespace baud430
