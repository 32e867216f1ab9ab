#include "calc/uart/usart_search.h"

#include <gtest/gtest.h>

#include "calc/uart/clock_mismatch.h"

#include <algorithm>
#include <cstdlib>

namespace baud430 {
namespace {

Frame FrameOf(const char* notation)
{
    return *ParseFrame(notation);
}

Hundredths LargestTransmit(const ChipTiming& t)
{
    return std::max(std::abs(t.transmitMin), std::abs(t.transmitMax));
}

/// Every setting near the divisor, timed bit by bit: none with which the frame works transmits
/// better than the search's choice (in hundredths, as the figures show), and the choice works.
TEST(SearchUsartRegisters, NoWorkingSettingNearTheDivisorTransmitsBetter)
{
    const struct {
        float F, B;
        const char* frame;
    } cases[] = {{32768, 9600, "8N1"},     {32768, 2400, "8E2"},     {1048576, 1200, "8N1"},
                 {1048576, 115200, "8N1"}, {1000000, 9600, "7O1"},   {8000000, 115200, "8E1"},
                 {4000000, 57600, "8N2"},  {7372800, 115200, "8N1"}, {32768, 4800, "7N2"},
                 {16000000, 300, "8N1"}};
    for (const auto& c : cases) {
        const Frame frame = FrameOf(c.frame);
        const auto search = SearchUsartRegisters(c.F, c.B, frame);
        ASSERT_TRUE(search) << c.F << "/" << c.B;
        const ChipTiming chosen = UsartBitTiming(c.F, c.B, search->chosen, frame);
        EXPECT_FALSE(FailureAtEqualClocks(c.F, c.B, chosen)) << c.F << "/" << c.B;
        const auto centre = static_cast<int>(c.F / c.B);
        for (int ubr = std::max(3, centre - 6); ubr <= std::min(0xFFFF, centre + 6); ++ubr)
            for (int umctl = 0; umctl <= 0xFF; ++umctl) {
                const UsartRegisters r{static_cast<std::uint16_t>(ubr),
                                       static_cast<std::uint8_t>(umctl)};
                const ChipTiming t = UsartBitTiming(c.F, c.B, r, frame);
                if (!FailureAtEqualClocks(c.F, c.B, t)) {
                    ASSERT_GE(LargestTransmit(t), LargestTransmit(chosen))
                        << c.F << "/" << c.B << " UBR " << ubr << " UMCTL " << umctl;
                }
            }
    }
}

TEST(SearchUsartRegisters, BeatsTheWindowWhereTheChipRepeatsUmctl)
{
    // The window's UMCTL 0x00 errs -0.93 to -0.09 %; 0xFF +0.02 to +0.21 %.
    const Frame frame = FrameOf("8N1");
    const auto search = SearchUsartRegisters(1048576, 1200, frame);
    ASSERT_TRUE(search);
    EXPECT_LE(LargestTransmit(UsartBitTiming(1048576, 1200, search->chosen, frame)), 21);
}

TEST(SearchUsartRegisters, TiesGoToTheSmallerRegisters)
{
    // N = 8: eight cycles a bit as UBR 8 unmodulated or UBR 7 with every bit one longer, and the
    // same sample, m0 + int(UBR / 2), either way.
    const auto search = SearchUsartRegisters(76800, 9600, FrameOf("8N1"));
    ASSERT_TRUE(search);
    EXPECT_EQ(search->chosen.ubr, 7);
    EXPECT_EQ(search->chosen.umctl, 0xFF);
    ASSERT_EQ(search->ties.size(), 1u);
    EXPECT_EQ(search->ties[0].ubr, 8);
    EXPECT_EQ(search->ties[0].umctl, 0);
}

TEST(SearchUsartRegisters, NothingWhereNoSettingCanReceive)
{
    EXPECT_FALSE(SearchUsartRegisters(32768, 14400, FrameOf("8N1")));  // UBR would be 2
    EXPECT_FALSE(SearchUsartRegisters(1e9f, 1200, FrameOf("8N1")));    // beyond 16 bits
    EXPECT_THROW(SearchUsartRegisters(0, 1200, FrameOf("8N1")), TimingOutOfRange);
}

}  // namespace
}  // namespace baud430
