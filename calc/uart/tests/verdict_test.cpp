// The one verdict (FailureAtEqualClocks) and the searches against the exact model of
// frame_model.h, on random settings of every module, many of them within millionths of a bit of
// failing.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "calc/uart/clock_mismatch.h"
#include "calc/uart/tests/frame_model.h"
#include "calc/uart/usart.h"
#include "calc/uart/usart_search.h"
#include "calc/uart/usci.h"

namespace baud430 {
namespace {

const char* const kFrames[] = {"8N1", "7E1", "8E2", "7O2", "8N2"};

/// Holds the verdict on `timing` against the model's first failure of `cycles`.
void ExpectSameVerdict(std::int64_t F, std::int64_t B, const ChipTiming& timing,
                       const std::vector<model::Cycles>& cycles, const std::string& what)
{
    const auto expected = model::FirstFailure(F, B, cycles);
    std::optional<MismatchFailure> failure;
    try {
        failure = FailureAtEqualClocks(static_cast<float>(F), static_cast<float>(B), timing);
    } catch (const TimingOutOfRange&) {
        return;  // figures too far apart to be compared exactly: a message, not a verdict
    }
    ASSERT_EQ(failure.has_value(), expected.has_value()) << what;
    if (!expected)
        return;
    EXPECT_EQ(failure->bitIndex, static_cast<std::size_t>(expected->bit)) << what;
    EXPECT_EQ(failure->direction == Direction::Transmit, expected->transmit) << what;
    EXPECT_EQ(failure->sampleLate, expected->late) << what;
    EXPECT_EQ(failure->bit, timing.bits.at(failure->bitIndex).name) << what;
}

/// A baud rate and a clock: half of them put an event of the frame at a bit's edge.
struct Rates {
    std::int64_t F, B;
};

TEST(Verdict, TheUsartsAgreesWithTheExactModel)
{
    const std::uint32_t seed = 20261217;
    std::mt19937 random(seed);
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    int failing = 0, nearEdge = 0;
    for (int i = 0; i < 4000; ++i) {
        const Frame frame = *ParseFrame(kFrames[random() % 5], random() % 4 == 0);
        const std::int64_t B = 50 + static_cast<std::int64_t>(random() % 200000);
        const UsartRegisters r{static_cast<std::uint16_t>(3 + random() % 60),
                               static_cast<std::uint8_t>(random() % 256)};
        const auto cycles = model::FrameCycles(r, frame.bitCount());
        std::int64_t F =
            B * r.ubr + static_cast<std::int64_t>(random() % static_cast<std::uint32_t>(B));
        if (i % 2 == 0) {
            const auto edge =
                model::ClockAtAnEdge(B, cycles, random, static_cast<int>(random() % 3) - 1);
            if (!edge)
                continue;
            F = *edge;
            ++nearEdge;
        }
        if (F >= (std::int64_t{1} << 24))
            continue;
        const ChipTiming timing =
            UsartBitTiming(static_cast<float>(F), static_cast<float>(B), r, frame);
        failing += model::FirstFailure(F, B, cycles).has_value();
        ExpectSameVerdict(F, B, timing, cycles,
                          "UBR " + std::to_string(r.ubr) + " UMCTL " + std::to_string(r.umctl) +
                              " " + std::to_string(F) + "/" + std::to_string(B) + " " +
                              frame.notation());
    }
    // Both verdicts, and many cases at an edge, were tried.
    EXPECT_GT(failing, 400);
    EXPECT_GT(nearEdge, 1500);
}

TEST(Verdict, TheUscisAndEuscisAgreeWithTheExactModel)
{
    const std::uint32_t seed = 20261218;
    std::mt19937 random(seed);
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    for (const UartModule module : {UartModule::Usci, UartModule::Eusci}) {
        int failing = 0;
        for (int i = 0; i < 4000; ++i) {
            const Frame frame = *ParseFrame(kFrames[random() % 5], random() % 4 == 0);
            UsciSetting s;
            s.module = module;
            s.oversampling = random() % 2 == 0;
            s.ucbr =
                static_cast<std::uint16_t>(s.oversampling ? 1 + random() % 20 : 3 + random() % 60);
            s.ucbrf = static_cast<std::uint8_t>(s.oversampling ? random() % 16 : 0);
            s.ucbrs = static_cast<std::uint8_t>(random() % (module == UartModule::Usci ? 8 : 256));
            const auto cycles = model::FrameCycles(s, frame.bitCount());
            const std::int64_t B = 50 + static_cast<std::int64_t>(random() % 200000);
            std::int64_t F = B * cycles[0].length +
                             static_cast<std::int64_t>(random() % static_cast<std::uint32_t>(B));
            if (i % 2 == 0) {
                const auto edge =
                    model::ClockAtAnEdge(B, cycles, random, static_cast<int>(random() % 3) - 1);
                if (!edge)
                    continue;
                F = *edge;
            }
            if (F >= (std::int64_t{1} << 24))
                continue;
            const ChipTiming timing =
                UsciBitTiming(static_cast<float>(F), static_cast<float>(B), s, frame);
            failing += model::FirstFailure(F, B, cycles).has_value();
            ExpectSameVerdict(F, B, timing, cycles,
                              "UCBRx " + std::to_string(s.ucbr) + " MCTL " +
                                  std::to_string(s.modulationRegister()) + " " + std::to_string(F) +
                                  "/" + std::to_string(B) + " " + frame.notation());
        }
        EXPECT_GT(failing, 400);
    }
}

/// The faults the verdict mends, as users met them: a transmit failure the receiver's figures
/// did not show, and a working setting whose rounded receive figure read 50.00 %.
TEST(Verdict, ExamplesBothWays)
{
    const Frame frame8N1 = *ParseFrame("8N1");
    // stop1 ends 51.94 % of a bit early: the partner samples it after it.
    const auto usart =
        FailureAtEqualClocks(412849, 10636, UsartBitTiming(412849, 10636, {36, 0x9F}, frame8N1));
    ASSERT_TRUE(usart);
    EXPECT_EQ(usart->direction, Direction::Transmit);
    EXPECT_TRUE(usart->sampleLate);

    UsciSetting s;
    s.oversampling = true;
    s.ucbr = 11;
    s.ucbrs = 5;
    const ChipTiming usci = UsciBitTiming(159463, 826, s, frame8N1);
    const auto failure = FailureAtEqualClocks(159463, 826, usci);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->bit, "D7");
    EXPECT_EQ(failure->direction, Direction::Transmit);
    EXPECT_TRUE(failure->sampleLate);

    // The receive maximum is 49.9973 %, shown as 50.00: inside the bit, so the frame works.
    const ChipTiming close = UsartBitTiming(804842, 96388, {8, 0xA7}, frame8N1);
    EXPECT_EQ(close.receiveMax, 5000);
    EXPECT_FALSE(FailureAtEqualClocks(804842, 96388, close));
}

/// A random frame, clock and baud rate (from `lowestBaud` on), as the searches are asked.
struct SearchCase {
    Frame frame;
    float F, B;
};

SearchCase RandomSearchCase(std::mt19937& random, std::uint32_t lowestBaud)
{
    const Frame frame = *ParseFrame(kFrames[random() % 5], random() % 4 == 0);
    const auto F = static_cast<float>(30000 + random() % 16000000);
    const auto B = static_cast<float>(lowestBaud + random() % 120000);
    return {frame, F, B};
}

/// The searches keep only settings with which the frame works, as the verdict decides it.
TEST(Verdict, SearchesChooseOnlyWorkingSettings)
{
    const std::uint32_t seed = 20261219;
    std::mt19937 random(seed);
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    for (int i = 0; i < 300; ++i) {
        const auto [frame, F, B] = RandomSearchCase(random, 300);
        if (const auto usart = SearchUsartRegisters(F, B, frame)) {
            EXPECT_FALSE(FailureAtEqualClocks(F, B, UsartBitTiming(F, B, usart->chosen, frame)))
                << F << "/" << B;
        }
        for (const UartModule module : {UartModule::Usci, UartModule::Eusci}) {
            try {
                const UsciSearch search = SearchSettings(module, F, B, frame, random() % 2 == 0);
                EXPECT_FALSE(FailureAtEqualClocks(F, B, UsciBitTiming(F, B, search.chosen, frame)))
                    << F << "/" << B;
                for (const UsciSetting& tie : search.ties)
                    EXPECT_FALSE(FailureAtEqualClocks(F, B, UsciBitTiming(F, B, tie, frame)));
            } catch (const UsciRefusal&) {
            }
        }
    }
}

/// The mismatch a setting survives either way, from its timing: the window's own figure.
ExactFraction Survives(float F, float B, const ChipTiming& timing)
{
    return ClockMismatchWindow(F, B, timing).margin();
}

// Ranked by the clock mismatch, each search's choice works and survives at least as much
// mismatch as any other working setting of its space, tried one by one.
TEST(RankByMismatch, NoWorkingSettingSurvivesMore)
{
    const std::uint32_t seed = 20261220;
    std::mt19937 random(seed);
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    for (int i = 0; i < 40; ++i) {
        const auto [frame, F, B] = RandomSearchCase(random, 1200);
        if (const auto usart = SearchUsartRegisters(F, B, frame, {0, 1}, SearchRank::Mismatch)) {
            const ChipTiming chosen = UsartBitTiming(F, B, usart->chosen, frame);
            ASSERT_FALSE(FailureAtEqualClocks(F, B, chosen));
            const ExactFraction most = Survives(F, B, chosen);
            const auto centre = static_cast<int>(F / B);
            for (int ubr = std::max(3, centre - 2); ubr <= std::min(0xFFFF, centre + 2); ++ubr)
                for (int umctl = 0; umctl <= 0xFF; ++umctl) {
                    const ChipTiming t = UsartBitTiming(
                        F, B, {static_cast<std::uint16_t>(ubr), static_cast<std::uint8_t>(umctl)},
                        frame);
                    if (!FailureAtEqualClocks(F, B, t)) {
                        ASSERT_LE(Compare(Survives(F, B, t), most), 0)
                            << F << "/" << B << " UBR " << ubr << " UMCTL " << umctl;
                    }
                }
        }
        for (const UartModule module : {UartModule::Usci, UartModule::Eusci}) {
            const bool oversampling = random() % 2 == 0;
            UsciSearch search;
            try {
                search =
                    SearchSettings(module, F, B, frame, oversampling, {0, 1}, SearchRank::Mismatch);
            } catch (const std::domain_error&) {
                continue;
            }
            const ChipTiming chosen = UsciBitTiming(F, B, search.chosen, frame);
            ASSERT_FALSE(FailureAtEqualClocks(F, B, chosen));
            const ExactFraction most = Survives(F, B, chosen);
            const bool usci = module == UartModule::Usci;
            for (int f = 0; f <= (search.chosen.oversampling ? 15 : 0); ++f)
                for (int s = 0; s <= (usci ? 7 : 255); ++s) {
                    UsciSetting c = search.chosen;
                    c.ucbrf = static_cast<std::uint8_t>(f);
                    c.ucbrs = static_cast<std::uint8_t>(s);
                    const ChipTiming t = UsciBitTiming(F, B, c, frame);
                    if (!FailureAtEqualClocks(F, B, t)) {
                        ASSERT_LE(Compare(Survives(F, B, t), most), 0)
                            << F << "/" << B << " " << c.modulationRegister();
                    }
                }
        }
    }
}

// The two rules can differ: the least error is not always the widest mismatch.
TEST(RankByMismatch, DiffersFromTheLeastErrorWhereTheWindowIsLopsided)
{
    const Frame frame = *ParseFrame("8N1");
    int differ = 0;
    for (const float B : {1200.0f, 2400.0f, 4800.0f, 9600.0f, 19200.0f, 38400.0f})
        for (const float F : {32768.0f, 1000000.0f, 1048576.0f, 8000000.0f}) {
            const auto error = SearchUsartRegisters(F, B, frame);
            const auto widest = SearchUsartRegisters(F, B, frame, {0, 1}, SearchRank::Mismatch);
            if (!error || !widest)
                continue;
            const ExactFraction a = Survives(F, B, UsartBitTiming(F, B, error->chosen, frame));
            const ExactFraction b = Survives(F, B, UsartBitTiming(F, B, widest->chosen, frame));
            EXPECT_LE(Compare(a, b), 0) << F << "/" << B;
            differ += Compare(a, b) < 0;
        }
    EXPECT_GT(differ, 0);
}

}  // namespace
}  // namespace baud430
