#include "calc/uart/usart.h"

#include "calc/uart/clock_mismatch.h"
#include "calc/uart/exact_ratio.h"
#include "calc/uart/usci.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

namespace baud430 {
namespace {

std::vector<Hundredths> Transmit(const ChipTiming& t)
{
    std::vector<Hundredths> v;
    for (const BitTiming& b : t.bits)
        v.push_back(b.transmit);
    return v;
}

TEST(UsartBitTiming, TheGuidesExampleBitByBit)
{
    // 2400 baud from a 32768-Hz crystal, UBR 13, UMCTL 0x6B, 8 data bits, parity, 2 stop bits:
    // the parity and stop bits reuse m0 to m3. D5 is exactly 3.125 and shows as 3.13.
    const ChipTiming t = UsartBitTiming(32768.0f, 2400.0f, {13, 0x6B}, *ParseFrame("8E2"));
    EXPECT_EQ(Transmit(t), (std::vector<Hundredths>{254, 508, 29, 283, -195, 59, 313, -166, 88, 342,
                                                    -137, 117}));
    const std::vector<int> modulation{1, 1, 0, 1, 0, 1, 1, 0, 1, 1, 0, 1};
    for (std::size_t j = 0; j < t.bits.size(); ++j) {
        EXPECT_EQ(t.bits[j].modulationIndex, static_cast<int>(j % 8));
        EXPECT_EQ(t.bits[j].modulationBit, modulation[j]) << t.bits[j].name;
    }
    // The receiver samples the start bit m0 + int(13 / 2) = 7 cycles after the edge, against
    // half a bit: 7 x 2400 / 32768 - 0.5 = +1.26953125 %, give or take the half cycle
    // (50 x 2400 / 32768 = 3.662109375 %) of the start edge. (The guide's own receive formula
    // counts 2 x 7 = 14 cycles against a whole bit, which repeats the transmit figure 2.54.)
    EXPECT_EQ(t.bits[0].receiveMin, -239);  // -2.392578125
    EXPECT_EQ(t.bits[0].receiveMax, 493);   // 4.931640625
    EXPECT_EQ(t.transmitMax, 508);
    EXPECT_EQ(t.transmitMin, -195);
    EXPECT_EQ(t.bits.back().name, "stop2");
}

TEST(UsartBitTiming, TheWindowsRegistersSeenByTheChip)
{
    // The window's 0x4A for 32768 / 9600 chose 13 periods; the chip repeats m0 for D7 (bit 8),
    // which ends 30 cycles after the start: 30 x 9600 / 32768 - 9 = -0.2109375 bits.
    const ChipTiming t = UsartBitTiming(32768.0f, 9600.0f, {3, 0x4A}, Frame{});
    ASSERT_EQ(t.bits.size(), 10u);
    EXPECT_EQ(t.bits[8].name, "D7");
    EXPECT_EQ(t.bits[8].transmit, -2109);
    EXPECT_EQ(t.transmitMin, -2109);
    // It samples D7 1 + 8 x 3 + 3 = 28 cycles after the edge, against 8.5 bits: 28 x 9600 / 32768
    // - 8.5 = -29.6875 %, give or take 14.6484375 %. The USCI's figure for the same timing.
    EXPECT_EQ(t.bits[8].receiveMin, -4434);
    EXPECT_EQ(t.bits[8].receiveMax, -1504);
}

// The same bit timing, whichever module makes it, gives the same figures: the USART with UBR 3
// and UMCTL 0x4A stretches the same bits as the eUSCI with UCBRx 3 and UCBRSx 0x52 (its pattern
// read from the most significant bit), for transmit and receive alike, in every frame.
TEST(UsartBitTiming, SameTimingAsTheEusciGivesTheSameErrors)
{
    UsciSetting eusci;
    eusci.module = UartModule::Eusci;
    eusci.ucbr = 3;
    eusci.ucbrs = 0x52;
    for (const char* notation : {"8N1", "7E2", "8O2"}) {
        const Frame frame = *ParseFrame(notation, true);
        const ChipTiming usart = UsartBitTiming(32768.0f, 9600.0f, {3, 0x4A}, frame);
        const ChipTiming other = UsciBitTiming(32768.0f, 9600.0f, eusci, frame);
        ASSERT_EQ(usart.bits.size(), other.bits.size());
        for (std::size_t j = 0; j < usart.bits.size(); ++j) {
            EXPECT_EQ(usart.bits[j].modulationBit, other.bits[j].modulationBit) << notation << j;
            EXPECT_EQ(usart.bits[j].transmit, other.bits[j].transmit) << notation << j;
            EXPECT_EQ(usart.bits[j].receiveMin, other.bits[j].receiveMin) << notation << j;
            EXPECT_EQ(usart.bits[j].receiveMax, other.bits[j].receiveMax) << notation << j;
        }
    }
}

TEST(UsartBitTiming, ExactTiesRoundAwayFromZeroBothWays)
{
    // B / F = 75 / 1024, UBR 10, UMCTL 0x03: D1 ends 32 cycles in, 32 x 75 / 1024 - 3 =
    // -0.65625 bits, exactly -65.625 %; the start bit 11 x 75 / 1024 - 1 = -19.43359375 %.
    const ChipTiming t = UsartBitTiming(1024.0f, 75.0f, {10, 0x03}, Frame{});
    EXPECT_EQ(t.bits[2].transmit, -6563);
    EXPECT_EQ(t.bits[0].transmit, -1943);
    EXPECT_EQ(HundredthsText(t.bits[2].transmit, "."), "-65.63");
}

// A sample exactly on a bit's edge is outside the bit: 3.5 cycles a bit, UBR 3. D0 is sampled
// 1 + 3 cycles after the edge, half a cycle early 3.5 cycles: one bit, the start of D0, -50 % from
// its middle. The start bit and D0 are sent inside their periods.
TEST(FailureAtEqualClocks, ASampleOnTheEdgeIsOutside)
{
    const ChipTiming edge = UsartBitTiming(7.0f, 2.0f, {3, 0}, *ParseFrame("8N1"));
    EXPECT_EQ(edge.bits[1].receiveMin, -5000);
    const auto failure = FailureAtEqualClocks(7.0f, 2.0f, edge);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->bit, "D0");
    EXPECT_EQ(failure->bitIndex, 1u);
    EXPECT_EQ(failure->direction, Direction::Receive);
    EXPECT_FALSE(failure->sampleLate);
}

// The USART's errors step from bit to bit without a division; every module's timing is built
// by ExactRatio::appendBit, which divides each. Both give the same figures, ties and negative
// halves included, for clocks below, near and far above the rate.
TEST(UsartBitTiming, SteppedErrorsAreThoseOfEachBitDividedAlone)
{
    const float clocks[] = {7.0f, 1024.0f, 32768.0f, 1048576.0f, 7372800.0f, 8e6f, 25e6f, 1e12f};
    const float rates[] = {2.0f, 75.0f, 1200.0f, 9600.0f, 31250.0f, 115200.0f, 921600.0f};
    for (const float F : clocks)
        for (const float B : rates)
            for (const char* notation : {"8N1", "7E2"})
                for (const unsigned umctl : {0x00u, 0x4Au, 0x6Bu, 0xFFu}) {
                    const Frame frame = *ParseFrame(notation);
                    const auto ubr = static_cast<std::uint16_t>(
                        std::clamp(static_cast<double>(F) / B, 3.0, 65535.0));
                    const UsartRegisters r{ubr, static_cast<std::uint8_t>(umctl)};
                    const ExactRatio ratio(F, B);
                    ChipTiming divided;
                    std::int64_t end = 0;
                    for (int j = 0; j < frame.bitCount(); ++j) {
                        // Sampled INT(UBR/2) + mj after the bit's start (frame_model.h).
                        const int m = (r.umctl >> (j % 8)) & 1;
                        const std::int64_t sample = end + r.ubr / 2 + m;
                        end += r.ubr + m;
                        ratio.appendBit(divided, frame.bitName(j), j, m, end, 2 * sample);
                    }
                    const ChipTiming stepped = UsartBitTiming(F, B, r, frame);
                    ASSERT_EQ(stepped.bits.size(), divided.bits.size());
                    for (std::size_t j = 0; j < stepped.bits.size(); ++j) {
                        const BitTiming &a = stepped.bits[j], &b = divided.bits[j];
                        EXPECT_EQ(a.name, b.name);
                        EXPECT_EQ(std::tie(a.transmit, a.receiveMin, a.receiveMax, a.endCycles,
                                           a.sampleHalfCycles, a.modulationBit),
                                  std::tie(b.transmit, b.receiveMin, b.receiveMax, b.endCycles,
                                           b.sampleHalfCycles, b.modulationBit))
                            << F << " " << B << " " << notation << " " << umctl << " bit " << j;
                    }
                    EXPECT_EQ(Compare(stepped.worst, divided.worst), 0) << F << " " << B;
                }
}

TEST(UsartBitTiming, RefusesWhatHasNoMeaning)
{
    const Frame frame;
    EXPECT_THROW(UsartBitTiming(0.0f, 9600.0f, {3, 0}, frame), TimingOutOfRange);
    EXPECT_THROW(UsartBitTiming(32768.0f, -9600.0f, {3, 0}, frame), TimingOutOfRange);
    EXPECT_THROW(UsartBitTiming(1e30f, 1.0f, {3, 0}, frame), TimingOutOfRange);
    EXPECT_THROW(UsartBitTiming(1.0f, 1e30f, {3, 0}, frame), TimingOutOfRange);
    // Far apart but within reach: every bit ends long before its time.
    const ChipTiming slow = UsartBitTiming(1e12f, 1.0f, {65535, 0xFF}, frame);
    EXPECT_EQ(slow.bits[0].transmit, -10000);
    // Subnormal singles are exact too.
    EXPECT_NO_THROW(UsartBitTiming(3e-39f, 1e-39f, {3, 0}, frame));
}

}  // namespace
}  // namespace baud430
