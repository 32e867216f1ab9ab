#include "calc/rates/rate_table.h"

#include "calc/rates/module_rate_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace baud430 {

// Table rows as a failing expectation shows them.
void PrintTo(const RateRow& row, std::ostream* os)
{
    *os << row.baud << " Bd, kind " << static_cast<int>(row.kind);
    if (row.registers)
        *os << ", UBR " << row.registers->ubr << " UMCTL " << row.registers->umctl;
}

void PrintTo(const ModuleRateRow& row, std::ostream* os)
{
    *os << row.baud << " Bd, ";
    if (const auto& c = row.chosen)
        *os << ModuleName(c->setting.module) << " UCOS16 " << c->setting.oversampling << " UCBRx "
            << c->setting.ucbr << " UCBRFx " << c->setting.ucbrf << " UCBRSx " << c->setting.ucbrs;
    else
        *os << "refused: " << (row.refused ? static_cast<int>(row.refused->why) : -1);
}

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
        {32768.0f, 75, Kind::Ok},          // 436.9
        {32768.0f, 9600, Kind::Ok},        // 3.41, the smallest divisor that works
        {32768.0f, 14400, Kind::TooFast},  // 2.28
        {32768.0f, 921600, Kind::TooFast},
        {8000000.0f, 110, Kind::DivisorTooLong},  // 72727: beyond UBR1:UBR0
        {8000000.0f, 150, Kind::Ok},              // 53333
        {1e12f, 75, Kind::DivisorTooLong},        // beyond 2^31, which the window calls too low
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

TEST(ModuleRateTable, EachRowIsTheUsableSearchOrWhyThereIsNone)
{
    const struct {
        UartModule module;
        float clock;
        bool oversampling;
    } cases[] = {
        {UartModule::Eusci, 32768.0f, false},    // the high rates: UCBRx would be 0
        {UartModule::Eusci, 1000000.0f, false},  // oversampling from N = 16 on
        {UartModule::Usci, 1048576.0f, false},   // 921600: above a third of BRCLK
        {UartModule::Usci, 4000000.0f, true},    // 460800 on: N below 16, no oversampling
    };
    const Frame frame = *ParseFrame("8E1");
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << ModuleName(c.module) << " at " << c.clock << " Hz");
        const auto table = ModuleRateTable(c.module, c.clock, frame, c.oversampling);
        ASSERT_EQ(table.size(), kStandardBaudRates.size());
        int refused = 0;
        for (std::size_t i = 0; i < table.size(); ++i) {
            const ModuleRateRow& row = table[i];
            EXPECT_EQ(row.baud, kStandardBaudRates[i]);
            const auto B = static_cast<float>(row.baud);
            try {
                const TimedSetting expected =
                    UsableSetting(c.module, c.clock, B, frame, c.oversampling);
                ASSERT_TRUE(row.chosen.has_value()) << testing::PrintToString(row);
                EXPECT_EQ(row.chosen->setting.modulationRegister(),
                          expected.setting.modulationRegister());
                EXPECT_EQ(row.chosen->setting.ucbr, expected.setting.ucbr);
                EXPECT_EQ(row.chosen->timing.transmitMax, expected.timing.transmitMax);
                EXPECT_EQ(row.chosen->timing.receiveMin, expected.timing.receiveMin);
                EXPECT_FALSE(row.refused || row.outOfRange);
            } catch (const UsciRefusal& e) {
                EXPECT_FALSE(row.chosen.has_value()) << testing::PrintToString(row);
                ASSERT_TRUE(row.refused.has_value());
                EXPECT_EQ(row.refused->why, e.why);
                ++refused;
            }
        }
        EXPECT_GT(refused, 0) << "every case has a rate its module cannot make";
        EXPECT_LT(refused, static_cast<int>(table.size()));
    }
}

TEST(ModuleRateTable, TimerARowsAreTheSearchOrItsRefusal)
{
    const Frame frame = *ParseFrame("7O2");
    // 32768 Hz: 115200 on are below one count; 25 MHz: 75 and 110 need more than 16 bits.
    for (const float clock : {32768.0f, 1000000.0f, 25000000.0f}) {
        SCOPED_TRACE(testing::Message() << "Timer_A at " << clock << " Hz");
        const auto table = ModuleRateTable(UartModule::TimerA, clock, frame);
        ASSERT_EQ(table.size(), kStandardBaudRates.size());
        int refused = 0;
        for (const ModuleRateRow& row : table) {
            const auto B = static_cast<float>(row.baud);
            EXPECT_FALSE(row.chosen.has_value());
            try {
                const TimerASetting expected = SearchTimerA(clock, B, frame);
                ASSERT_TRUE(row.counts.has_value()) << row.baud;
                EXPECT_EQ(row.counts->setting.counts, expected.counts);
                EXPECT_EQ(row.counts->setting.half, expected.half);
                EXPECT_EQ(row.timing(), &row.counts->timing);
                EXPECT_EQ(row.counts->timing.receiveMax,
                          TimerABitTiming(clock, B, expected, frame).receiveMax);
            } catch (const TimerARefusal& e) {
                EXPECT_FALSE(row.counts.has_value()) << row.baud;
                ASSERT_TRUE(row.timerRefused.has_value()) << row.baud;
                EXPECT_EQ(row.timerRefused->why, e.why);
                EXPECT_EQ(row.timing(), nullptr);
                ++refused;
            }
        }
        EXPECT_GT(refused, 0);
        EXPECT_LT(refused, static_cast<int>(table.size()));
    }
}

TEST(RegistersOf, OnlyAnOkResultWithADivisorFrom3To0xFFFF)
{
    const struct {
        TCalcStatus status;
        std::int32_t divisor;
        bool fits;
    } cases[] = {
        {csOk, 3, true},        {csOk, 0xFFFF, true},        {csOk, 2, false},
        {csOk, 0x10000, false}, {csClockTooLow, 100, false},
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
