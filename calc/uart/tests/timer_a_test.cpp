// The Timer_A software UART against an exact model written here from the Timer_A chapter (each
// transmit edge on a count; each sample a whole number of counts after a capture up to one count
// late), and its search against every pattern of a short frame.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "calc/numeric/wide_integer.h"
#include "calc/uart/clock_mismatch.h"
#include "calc/uart/timer_a.h"

namespace baud430 {
namespace {

using i128 = Int128;

/// x / y in hundredths of a percent of a bit (x 10^4), rounded half away from zero, as every
/// module's errors are; y positive.
std::int64_t Hundredths(i128 x, i128 y)
{
    const bool negative = x < 0;
    const i128 m = (negative ? -x : x) * 10000;
    const auto h = static_cast<std::int64_t>((2 * m + y) / (2 * y));
    return negative ? -h : h;
}

struct ModelBit {
    std::int64_t transmit, receiveMin, receiveMax;
};

/// Integer clock F and baud rate B: a bit time is F / B counts. Bit j ends E(j) counts after the
/// start edge, against (j + 1) F / B; it is sampled half + E(j - 1) counts after the capture,
/// which is 0 to 1 count after the edge, against (j + 1/2) F / B.
std::vector<ModelBit> Model(std::int64_t F, std::int64_t B, const TimerASetting& s)
{
    std::vector<ModelBit> bits;
    std::int64_t end = 0;
    for (std::size_t j = 0; j < s.counts.size(); ++j) {
        const auto J = static_cast<std::int64_t>(j);
        const std::int64_t sample = s.half + end;
        end += s.counts[j];
        bits.push_back({Hundredths(i128{end} * B - i128{J + 1} * F, F),
                        Hundredths(i128{2 * sample} * B - i128{2 * J + 1} * F, i128{2} * F),
                        Hundredths(i128{2 * sample + 2} * B - i128{2 * J + 1} * F, i128{2} * F)});
    }
    return bits;
}

void ExpectModel(std::int64_t F, std::int64_t B, const Frame& frame, const TimerASetting& s)
{
    const ChipTiming timing =
        TimerABitTiming(static_cast<float>(F), static_cast<float>(B), s, frame);
    const std::vector<ModelBit> model = Model(F, B, s);
    ASSERT_EQ(timing.bits.size(), model.size());
    for (std::size_t j = 0; j < model.size(); ++j) {
        SCOPED_TRACE(testing::Message() << F << " Hz, " << B << " baud, bit " << j);
        EXPECT_EQ(timing.bits[j].transmit, model[j].transmit);
        EXPECT_EQ(timing.bits[j].receiveMin, model[j].receiveMin);
        EXPECT_EQ(timing.bits[j].receiveMax, model[j].receiveMax);
        EXPECT_EQ(timing.bits[j].modulationBit, static_cast<int>(s.counts[j]));
    }
}

TEST(TimerA, AConstantBitTimeEndsEachBitOnItsCounts)
{
    // 1 MHz, 9600 baud: N = 104.1667; with 104 counts bit j ends (j + 1) 104 counts after the
    // start edge: the start bit -0.16 % of a bit, stop1 of 8N1 -1.60 %.
    const Frame frame = *ParseFrame("8N1");
    const TimerASetting constant = ConstantTimerASetting(1e6f, 9600, frame);
    EXPECT_TRUE(constant.constant());
    EXPECT_EQ(constant.counts, std::vector<std::uint32_t>(10, 104));
    EXPECT_EQ(constant.half, 52u);
    const ChipTiming timing = TimerABitTiming(1e6f, 9600, constant, frame);
    EXPECT_EQ(timing.bits.front().transmit, -16);
    EXPECT_EQ(timing.bits.back().name, "stop1");
    EXPECT_EQ(timing.bits.back().transmit, -160);
    ExpectModel(1000000, 9600, frame, constant);
}

TEST(TimerA, EveryBitAgainstTheModel)
{
    const struct {
        std::int64_t F, B;
        const char* frame;
    } cases[] = {{1000000, 9600, "8N1"},    {32768, 2400, "8N1"},    {32768, 9600, "7E2"},
                 {8000000, 115200, "8O2"},  {1048576, 19200, "8E1"}, {16000000, 300, "8N1"},
                 {12000000, 921600, "7N1"}, {4000000, 57600, "8N2"}};
    for (const auto& c : cases) {
        const Frame frame = *ParseFrame(c.frame);
        const auto F = static_cast<float>(c.F), B = static_cast<float>(c.B);
        ExpectModel(c.F, c.B, frame, ConstantTimerASetting(F, B, frame));
        ExpectModel(c.F, c.B, frame, SearchTimerA(F, B, frame));
        // A pattern of its own, and a half bit off by one.
        TimerASetting odd = ConstantTimerASetting(F, B, frame);
        for (std::size_t j = 0; j < odd.counts.size(); j += 3)
            ++odd.counts[j];
        ++odd.half;
        ExpectModel(c.F, c.B, frame, odd);
    }
}

/// The rule, by brute force: every pattern of n and n + 1 counts and every half bit from n/2 - 1
/// to n/2 + 1; of those the one verdict accepts, the least largest |transmit|, then |receive|
/// error, exactly (as fractions of F); among equals the first in that order.
TimerASetting BruteForce(std::int64_t F, std::int64_t B, const Frame& frame, ExactFraction margin)
{
    const int bits = frame.bitCount();
    const auto n = static_cast<std::uint32_t>(F / B);
    bool found = false;
    i128 bestT = 0, bestR = 0;
    TimerASetting best;
    for (std::uint32_t half = n / 2 > 0 ? n / 2 - 1 : 0; half <= n / 2 + 1; ++half)
        for (std::uint32_t pattern = 0; pattern < (1u << bits); ++pattern) {
            TimerASetting s;
            s.half = half;
            // The first bit is the pattern's highest: n before n + 1, bit by bit.
            for (int j = 0; j < bits; ++j)
                s.counts.push_back(n + ((pattern >> (bits - 1 - j)) & 1));
            const ChipTiming timing =
                TimerABitTiming(static_cast<float>(F), static_cast<float>(B), s, frame);
            if (FailureAtEqualClocks(static_cast<float>(F), static_cast<float>(B), timing, margin))
                continue;
            // Largest |error| x 2 F: |2 E B - 2 (j + 1) F| and |2 S B - (2j + 1) F|, S from the
            // capture and a count later.
            i128 t = 0, r = 0;
            std::int64_t end = 0;
            for (int j = 0; j < bits; ++j) {
                const std::int64_t sample = half + end;
                end += s.counts[static_cast<std::size_t>(j)];
                const auto magnitude = [](i128 v) { return v < 0 ? -v : v; };
                t = std::max(t, magnitude(i128{2 * end} * B - i128{2 * (j + 1)} * F));
                for (const std::int64_t at : {2 * sample, 2 * sample + 2})
                    r = std::max(r, magnitude(i128{at} * B - i128{2 * j + 1} * F));
            }
            if (!found || t < bestT || (t == bestT && r < bestR)) {
                found = true;
                bestT = t;
                bestR = r;
                best = s;
            }
        }
    EXPECT_TRUE(found);
    return best;
}

TEST(TimerA, TheSearchKeepsWhatEveryPatternWouldGive)
{
    const struct {
        std::int64_t F, B;
        const char* frame;
        ExactFraction margin;
    } cases[] = {{1000000, 9600, "7N1", {0, 1}},   {32768, 2400, "7N1", {0, 1}},
                 {32768, 9600, "7N1", {0, 1}},     {1048576, 115200, "7N1", {0, 1}},
                 {8000000, 460800, "7N1", {0, 1}}, {1000000, 57600, "7E1", {0, 1}},
                 {32768, 4800, "7N1", {10, 100}},  {1000000, 115200, "7N1", {25, 100}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.F << " Hz, " << c.B << " baud, " << c.frame);
        const Frame frame = *ParseFrame(c.frame);
        const TimerASetting expected = BruteForce(c.F, c.B, frame, c.margin);
        const TimerASetting found =
            SearchTimerA(static_cast<float>(c.F), static_cast<float>(c.B), frame, c.margin);
        EXPECT_EQ(found.counts, expected.counts);
        EXPECT_EQ(found.half, expected.half);
    }
}

TEST(TimerA, RefusesWhatTheTimerCannotTime)
{
    using Why = TimerARefusal::Why;
    const Frame frame = *ParseFrame("8N1");
    const auto why = [&](auto&& call) {
        try {
            call();
        } catch (const TimerARefusal& e) {
            return static_cast<int>(e.why);
        }
        return -1;
    };
    EXPECT_EQ(why([&] { SearchTimerA(9600, 19200, frame); }),
              static_cast<int>(Why::BitBelowOneCount));
    EXPECT_EQ(why([&] { ConstantTimerASetting(1e9f, 75, frame); }),
              static_cast<int>(Why::BitBeyond16Bits));
    EXPECT_EQ(why([&] {
                  TimerABitTiming(1e6f, 9600, {{104, 104}, 52}, frame);
              }),
              static_cast<int>(Why::CountsDoNotFitFrame));
    // A bit barely over one count: a sample a count wide fits inside no bit.
    EXPECT_EQ(why([&] { SearchTimerA(10000, 9600, frame); }),
              static_cast<int>(Why::NoSettingWorks));
    EXPECT_THROW(SearchTimerA(0, 9600, frame), TimingOutOfRange);
}

TEST(TimerA, TheCpuShareHoldsBothInterruptsInHalfABit)
{
    const struct {
        double mclk;
        float baud;
        bool enough;
    } cases[] = {
        {1e6, 9600, false},  // 52.08 cycles in half a bit
        {16e6, 9600, true},
        // Exactly 2 * kTimerAInterruptCycles cycles a bit is enough; one cycle less is not.
        {2.0 * kTimerAInterruptCycles * 115200, 115200, true},
        {2.0 * kTimerAInterruptCycles * 115200 - 1, 115200, false},
        // A clock that is no whole number of the baud rate.
        {32768.0 * 8, 9600, false},
        {2.0 * kTimerAInterruptCycles * 3.5, 3.5f, true},
    };
    for (const auto& c : cases) {
        const TimerACpuShare share = TimerACpuShareOf(c.mclk, c.baud);
        EXPECT_EQ(share.enough, c.enough) << c.mclk << " Hz, " << c.baud << " baud";
        EXPECT_DOUBLE_EQ(share.cyclesPerBit, c.mclk / c.baud);
        EXPECT_DOUBLE_EQ(share.cyclesPerHalfBit * 2, share.cyclesPerBit);
    }
}

}  // namespace
}  // namespace baud430
