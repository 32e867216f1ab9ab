#include "calc/uart/usci.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <tuple>

#include "calc/uart/clock_mismatch.h"
#include "calc/uart/exact_ratio.h"

namespace baud430 {
namespace {

struct Extremes {
    Hundredths min, max;
    friend bool operator==(const Extremes&, const Extremes&) = default;
};
std::ostream& operator<<(std::ostream& os, const Extremes& e)
{
    return os << HundredthsText(e.min, ".") << "/" << HundredthsText(e.max, ".");
}

/// Where a row of TI's tables and this tool part, and why; every other row agrees in full.
enum class Differs {
    No,
    /// A bit ends exactly on a half hundredth (D5 of 32768 / 2400 ends 3.125 % early): TI
    /// prints 3.12, ties here go away from zero, 3.13.
    TieAwayFromZero,
    /// N = 17.36: the guide's recipe oversamples from N = 16 on, TI's row does not; with TI's
    /// registers the figures agree.
    RowDoesNotOversample,
    /// Receive with oversampling: the guide's formula and BITCLK16 table put 3 of UCBRFx 5's
    /// cycles before the sample, TI's figures fit 2.
    ReceiveWithOversampling,
};

/// A row of TI's tables: "Recommended Settings for Typical Crystals and Baud Rates" (eUSCI,
/// SLAU367) and "Commonly Used Baud Rates, Settings, and Errors" (USCI, SLAU144, UCOS16 = 0), with
/// TI's figures as printed, and how ours relate to them.
struct TiRow {
    const char* name;
    UartModule module;
    float F, B;
    bool oversampling;
    int ucbr, ucbrf, ucbrs;  ///< TI's registers
    Extremes tiTx, tiRx;     ///< TI's columns as printed, negative then positive
    Differs differs;
};

// How TI's figures are read:
// - The eUSCI table prints ideal minus actual for both columns (32768 / 9600: actual minus ideal
//   is -16.02/+17.19 over 11 bits, TI prints -17.19/+16.02); the USCI table prints actual minus
//   ideal, as this tool does everywhere.
// - Transmit: 11 bits, start, 8 data, parity, stop (the table's note). Receive: the eUSCI
//   figures are those of the first 10 bits, the stop bit not sampled; the USCI's match either.
// clang-format off
const TiRow kTiRows[] = {
    // name                  module             F        B       OS16  UCBRx F   UCBRSx  TI's TX        TI's RX        differs
    {"eusci_32768_9600",     UartModule::Eusci, 32768,   9600,   false, 3,   0,  0x92, {-1719, 1602}, {-2324, 3730}, Differs::No},
    {"eusci_32768_2400",     UartModule::Eusci, 32768,   2400,   false, 13,  0,  0xB6, {-312, 391},   {-552, 884},   Differs::TieAwayFromZero},
    {"eusci_32768_4800",     UartModule::Eusci, 32768,   4800,   false, 6,   0,  0xEE, {-762, 898},   {-2100, 1025}, Differs::No},
    {"eusci_1MHz_115200",    UartModule::Eusci, 1000000, 115200, false, 8,   0,  0xD6, {-736, 560},   {-1704, 696},  Differs::No},
    {"eusci_1048576_115200", UartModule::Eusci, 1048576, 115200, false, 9,   0,  0x08, {-537, 449},   {-593, 1492},  Differs::No},
    {"eusci_1MHz_57600",     UartModule::Eusci, 1000000, 57600,  false, 17,  0,  0x4A, {-272, 256},   {-376, 728},   Differs::RowDoesNotOversample},
    {"eusci_1MHz_9600",      UartModule::Eusci, 1000000, 9600,   true,  6,   8,  0x20, {-48, 64},     {-104, 104},   Differs::No},
    {"eusci_4MHz_57600",     UartModule::Eusci, 4000000, 57600,  true,  4,   5,  0x55, {-80, 64},     {-112, 176},   Differs::ReceiveWithOversampling},
    {"eusci_1048576_9600",   UartModule::Eusci, 1048576, 9600,   true,  6,   13, 0x22, {-46, 42},     {-48, 123},    Differs::ReceiveWithOversampling},
    {"usci_32768_9600",      UartModule::Usci,  32768,   9600,   false, 3,   0,  3,    {-2110, 1520}, {-4430, 2130}, Differs::No},
    {"usci_1MHz_9600",       UartModule::Usci,  1000000, 9600,   false, 104, 0,  1,    {-50, 60},     {-90, 120},    Differs::No},
};
// clang-format on

class TiTables : public testing::TestWithParam<TiRow> {};

TEST_P(TiTables, RegistersAndFiguresAsTheGuidesPrintThem)
{
    const TiRow& row = GetParam();
    const bool eusci = row.module == UartModule::Eusci;
    const Frame transmitFrame = *ParseFrame("8E1");
    const Frame receiveFrame = *ParseFrame(eusci ? "8N1" : "8E1");

    UsciSetting ti;
    ti.module = row.module;
    ti.oversampling = row.oversampling;
    ti.ucbr = static_cast<std::uint16_t>(row.ucbr);
    ti.ucbrf = static_cast<std::uint8_t>(row.ucbrf);
    ti.ucbrs = static_cast<std::uint8_t>(row.ucbrs);
    const UsciSetting search = SearchSettings(row.module, row.F, row.B, transmitFrame).chosen;
    // 1 MHz / 9600: 0x09 and 0x20 tie on the largest transmit error (0.64 %); the receive error
    // decides, as in TI's row (0x20: 1.04 %, 0x09: 1.20 %).
    if (row.differs != Differs::RowDoesNotOversample) {
        EXPECT_EQ(search.modulationRegister(), ti.modulationRegister());
        EXPECT_EQ(search.ucbr, ti.ucbr);
    }

    const ChipTiming tx = UsciBitTiming(row.F, row.B, ti, transmitFrame);
    const ChipTiming rx = UsciBitTiming(row.F, row.B, ti, receiveFrame);
    // The USCI table prints one decimal: ours rounded to tenths must give its figures.
    const auto tenths = [](Hundredths h) { return (h + (h < 0 ? -5 : 5)) / 10 * 10; };
    const Extremes ourTx = eusci ? Extremes{-tx.transmitMax, -tx.transmitMin}
                                 : Extremes{tenths(tx.transmitMin), tenths(tx.transmitMax)};
    const Extremes ourRx = eusci ? Extremes{-rx.receiveMax, -rx.receiveMin}
                                 : Extremes{tenths(rx.receiveMin), tenths(rx.receiveMax)};
    if (row.differs == Differs::TieAwayFromZero)
        EXPECT_EQ(ourTx, (Extremes{row.tiTx.min - 1, row.tiTx.max}));
    else
        EXPECT_EQ(ourTx, row.tiTx);
    if (row.differs != Differs::ReceiveWithOversampling)
        EXPECT_EQ(ourRx, row.tiRx);
    else
        EXPECT_NE(ourRx, row.tiRx) << "TI's receive figures now agree: drop the note";
}

INSTANTIATE_TEST_SUITE_P(Rows, TiTables, testing::ValuesIn(kTiRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UsciSearch, TiesGoToTheSmallerRegister)
{
    // With an 11-bit frame 0x92 and 0x94 tie for 32768 / 9600, as 0xD6 and 0xDA for 1 MHz / 115200.
    const Frame frame = *ParseFrame("8E1");
    for (const auto& [F, B, larger] :
         {std::tuple{32768.0f, 9600.0f, 0x94}, {1e6f, 115200.0f, 0xDA}}) {
        UsciSetting s = SearchSettings(UartModule::Eusci, F, B, frame).chosen;
        const Hundredths best = std::max(-UsciBitTiming(F, B, s, frame).transmitMin,
                                         UsciBitTiming(F, B, s, frame).transmitMax);
        s.ucbrs = static_cast<std::uint8_t>(larger);
        const ChipTiming other = UsciBitTiming(F, B, s, frame);
        EXPECT_EQ(std::max(-other.transmitMin, other.transmitMax), best) << larger;
    }
}

TEST(UsciSearch, ReportsEverySettingThatTies)
{
    const struct {
        UartModule module;
        float F, B;
        const char* frame;
        std::uint16_t chosen;
        std::vector<std::uint16_t> ties;  ///< modulation registers
    } cases[] = {
        {UartModule::Eusci, 32768, 9600, "8E1", 0x9200, {0x9400}},
        // 0x09, 0x11, 0x20 and 0x40 tie on the transmit error; the receive error picks TI's 0x20.
        {UartModule::Eusci, 1000000, 9600, "8E1", 0x2081, {}},
        {UartModule::Eusci, 8000000, 115200, "8N1", 0x5551, {0x9451}},
        {UartModule::Eusci, 32768, 4800, "8E1", 0xEE00, {}},
        {UartModule::Usci, 1000000, 9600, "8N1", 0x02, {}},
    };
    for (const auto& c : cases) {
        const UsciSearch search = SearchSettings(c.module, c.F, c.B, *ParseFrame(c.frame));
        EXPECT_EQ(search.chosen.modulationRegister(), c.chosen) << c.F << "/" << c.B;
        std::vector<std::uint16_t> ties;
        for (const UsciSetting& t : search.ties) {
            ties.push_back(t.modulationRegister());
            EXPECT_EQ(t.ucbr, search.chosen.ucbr);
        }
        EXPECT_EQ(ties, c.ties) << c.F << "/" << c.B;
    }
}

/// A setting as the search orders equals: UCBRx, then the modulation register.
std::uint32_t KeyOf(const UsciSetting& s)
{
    return std::uint32_t{s.ucbr} << 16 | s.modulationRegister();
}

/// The search by its definition, the slow way: every candidate of the guide's space (the
/// prescaler INT(N / 16), or INT(N) without oversampling, and the USCI recipe's carried one) to
/// the end of the frame, with its exact largest |transmit error| and |receive error|; of those
/// with which the frame works, the least transmit error, then the least receive error, then the
/// smaller UCBRx and register (KeyOf), with all that equal it. Cycles and sample points from the
/// guides' formulas, written out here.
std::pair<std::uint32_t, std::vector<std::uint32_t>>
SearchByDefinition(UartModule module, float F, float B, const Frame& frame, bool oversampling)
{
    const UsciSetting recipe = RecipeSetting(module, F, B, oversampling);
    const ExactRatio ratio(F, B);
    const bool usci = module == UartModule::Usci;
    const auto magnitude = [](Int128 e) { return e < 0 ? -e : e; };
    const auto whole = static_cast<std::uint16_t>(
        std::floor(static_cast<double>(F) / B / (recipe.oversampling ? 16 : 1)));
    std::vector<std::uint16_t> prescalers{whole};
    if (recipe.ucbr != whole)
        prescalers.push_back(recipe.ucbr);
    std::vector<std::tuple<Int128, Int128, std::uint32_t>> usable;
    for (const std::uint16_t u : prescalers)
        for (int f = 0; f <= (recipe.oversampling && !(usci && u <= 1) ? 15 : 0); ++f)
            for (int s = 0; s <= (usci ? 7 : 255); ++s) {
                UsciSetting c = recipe;
                c.ucbr = u;
                c.ucbrf = static_cast<std::uint8_t>(f);
                c.ucbrs = static_cast<std::uint8_t>(s);
                if (FailureAtEqualClocks(F, B, UsciBitTiming(F, B, c, frame)))
                    continue;
                const std::int64_t u = c.ucbr;
                // BITCLK16's ones before column 8 (or 9): UCBRFx's first (UCBRFx + 1) / 2 columns.
                const std::int64_t front = !c.oversampling || (usci && u <= 1) ? 0 : (f + 1) / 2;
                Int128 transmit = 0, receive = 0;
                std::int64_t start = 0;
                for (int i = 0; i < frame.bitCount(); ++i) {
                    const int m = c.bitModulation(i);
                    const std::int64_t sample =
                        !c.oversampling ? u / 2 + m
                        : usci          ? (8 + m) * u + std::min<std::int64_t>(front, 7 + m)
                                        : 8 * u + std::min<std::int64_t>(front, 7) + m;
                    for (const std::int64_t h :
                         {2 * (start + sample) - 1, 2 * (start + sample) + 1})
                        receive = std::max(receive, magnitude(ratio.scaledError(h, 2 * i + 1)));
                    start += !c.oversampling ? u + m
                             : usci          ? (16 + m) * u + (u <= 1 ? 0 : f)
                                             : 16 * u + f + m;
                    transmit = std::max(transmit, magnitude(ratio.scaledError(start, i + 1)));
                }
                usable.emplace_back(transmit, receive, KeyOf(c));
            }
    if (usable.empty())
        return {0, {}};
    std::sort(usable.begin(), usable.end());
    std::vector<std::uint32_t> ties;
    for (std::size_t i = 1; i < usable.size() && std::get<0>(usable[i]) == std::get<0>(usable[0]) &&
                            std::get<1>(usable[i]) == std::get<1>(usable[0]);
         ++i)
        ties.push_back(std::get<2>(usable[i]));
    return {std::get<2>(usable[0]), ties};
}

TEST(UsciSearch, FindsWhatTryingEverySettingFinds)
{
    const std::uint32_t seed = 20261215;
    std::mt19937 random(seed);
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    const float clocks[] = {32768, 1000000, 1048576, 3686400, 4000000, 8000000, 16000000, 24000000};
    const float rates[] = {1200, 2400, 9600, 19200, 38400, 57600, 115200, 230400};
    const char* frames[] = {"8N1", "8E1", "7O2", "8N2", "8E2"};
    for (int i = 0; i < 150; ++i) {
        const auto module = i % 2 ? UartModule::Eusci : UartModule::Usci;
        // Listed clocks and rates, and random ones between them.
        const float F =
            i % 3 ? clocks[random() % 8] : 32768.0f + static_cast<float>(random() % 24000000);
        const float B =
            i % 5 ? rates[random() % 8] : 300.0f + static_cast<float>(random() % 200000);
        const Frame frame = *ParseFrame(frames[random() % 5], random() % 4 == 0);
        const bool oversampling = module == UartModule::Usci && random() % 2;
        std::optional<UsciSearch> search;
        try {
            search = SearchSettings(module, F, B, frame, oversampling);
        } catch (const std::domain_error&) {
            // The recipe refuses, or not one setting of its prescaler is usable.
            bool recipe = true;
            try {
                RecipeSetting(module, F, B, oversampling);
            } catch (const std::domain_error&) {
                recipe = false;
            }
            if (recipe) {
                EXPECT_EQ(SearchByDefinition(module, F, B, frame, oversampling).first, 0)
                    << F << "/" << B;
            }
            continue;
        }
        const auto [chosen, ties] = SearchByDefinition(module, F, B, frame, oversampling);
        ASSERT_EQ(KeyOf(search->chosen), chosen) << F << "/" << B << " case " << i;
        std::vector<std::uint32_t> found;
        for (const UsciSetting& t : search->ties)
            found.push_back(KeyOf(t));
        ASSERT_EQ(found, ties) << F << "/" << B << " case " << i;
    }
}

// Where the recipe's UCBRFx rounds to 16 and carries into UCBRx, the guide's UCBRx, INT(N / 16),
// with UCBRFx 15 may be better: N = 47.56, the recipe UCBRx 3 and UCBRFx 0 errs +0.92 to +10.08 %.
TEST(UsciSearch, TriesThePrescalerBeforeTheRecipeCarried)
{
    const UsciSearch search =
        SearchSettings(UartModule::Usci, 4410262, 92722, *ParseFrame("7E2"), true);
    EXPECT_TRUE(search.carried);
    EXPECT_EQ(search.chosen.ucbr, 2);
    EXPECT_EQ(search.chosen.ucbrf, 15);
    EXPECT_EQ(search.chosen.ucbrs, 2);
    // Without a carry there is one prescaler.
    EXPECT_FALSE(SearchSettings(UartModule::Usci, 1048576, 9600, *ParseFrame("8N1"), true).carried);
}

TEST(UsciSearch, KeepsTheUsableSettingWhereTisPickSamplesOutside)
{
    // TI's rule (the least largest |transmit error|, a tie to the smaller register) picks a setting
    // whose receiver samples a bit outside it; the search takes the best usable one and names
    // TI's pick.
    const struct {
        UartModule module;
        float F, B;
        std::uint16_t chosen, ti;  ///< modulation registers
    } cases[] = {
        // UCBRSx 2 and 3 tie at 30.00 %; 2 samples D7 at -55 %, 3 keeps within -35 ... +35 %.
        {UartModule::Usci, 32000, 9600, 0x06, 0x04},
        {UartModule::Eusci, 30400, 9600, 0x2100, 0x0800},
    };
    const Frame frame = *ParseFrame("8N1");
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.F << "/" << c.B);
        const UsciSearch search = SearchSettings(c.module, c.F, c.B, frame);
        EXPECT_EQ(search.chosen.modulationRegister(), c.chosen);
        EXPECT_FALSE(FailureAtEqualClocks(c.F, c.B, UsciBitTiming(c.F, c.B, search.chosen, frame)));
        ASSERT_TRUE(search.tiChoice.has_value());
        EXPECT_EQ(search.tiChoice->modulationRegister(), c.ti);
        EXPECT_TRUE(
            FailureAtEqualClocks(c.F, c.B, UsciBitTiming(c.F, c.B, *search.tiChoice, frame)));
    }
    // Where TI's pick is usable it is not named apart.
    EXPECT_FALSE(SearchSettings(UartModule::Usci, 1e6f, 9600, frame).tiChoice.has_value());
}

TEST(UsciSearch, RefusesOnlyWhereNoSettingIsUsable)
{
    // With oversampling and UCBRx 1 the USCI's bit lasts 16 or 17 cycles, whatever UCBRFx says:
    // 20 cycles a bit cannot be made, and no UCBRSx is usable.
    try {
        SearchSettings(UartModule::Usci, 20000, 1000, *ParseFrame("8N1"), true);
        FAIL() << "not refused";
    } catch (const UsciRefusal& e) {
        EXPECT_EQ(e.why, UsciRefusal::Why::BitSampledOutside);
        EXPECT_TRUE(e.outside.prescalerBypassed);
        EXPECT_EQ(e.outside.ucbr, 1);
    }
}

TEST(UsciRecipe, RegistersOfBothModules)
{
    const struct {
        UartModule module;
        float F, B;
        bool oversampling;
        std::uint16_t mctl;  ///< UCAxMCTL or UCAxMCTLW
        int ucbr;
    } cases[] = {
        {UartModule::Usci, 32768, 9600, false, 3 << 1, 3},
        {UartModule::Usci, 1048576, 9600, true, 0xD1, 6},  // N / 16 = 6.83: UCBRFx round(13.2)
        {UartModule::Eusci, 8000000, 115200, true, 0x5551, 4},
        {UartModule::Eusci, 16 * 9600, 9600, true, 0x0001, 1},  // N exactly 16 oversamples
    };
    for (const auto& c : cases) {
        const UsciSetting s = RecipeSetting(c.module, c.F, c.B, c.oversampling);
        EXPECT_EQ(s.modulationRegister(), c.mctl) << c.F << "/" << c.B;
        EXPECT_EQ(s.ucbr, c.ucbr) << c.F << "/" << c.B;
    }
}

TEST(UsciRecipe, EusciFractionsFromEachThreshold)
{
    // The guide's table of fractional parts of N: each UCBRSx from its threshold on, the row
    // before it one ten-thousandth below. N = 3 + fraction exactly: F = 30000 + fraction x 10^4,
    // B = 10^4, both exact singles.
    const struct {
        int from;  ///< ten-thousandths
        int ucbrs;
    } thresholds[] = {
        {529, 0x01},  {715, 0x02},  {835, 0x04},  {1001, 0x08}, {1252, 0x10}, {1430, 0x20},
        {1670, 0x11}, {2147, 0x21}, {2224, 0x22}, {2503, 0x44}, {3000, 0x25}, {3335, 0x49},
        {3575, 0x4A}, {3753, 0x52}, {4003, 0x92}, {4286, 0x53}, {4378, 0x55}, {5002, 0xAA},
        {5715, 0x6B}, {6003, 0xAD}, {6254, 0xB5}, {6432, 0xB6}, {6667, 0xD6}, {7001, 0xB7},
        {7147, 0xBB}, {7503, 0xDD}, {7861, 0xED}, {8004, 0xEE}, {8333, 0xBF}, {8464, 0xDF},
        {8572, 0xEF}, {8751, 0xF7}, {9004, 0xFB}, {9170, 0xFD}, {9288, 0xFE},
    };
    int below = 0x00;
    for (const auto& t : thresholds) {
        const auto recipe = [](int fraction) {
            return RecipeSetting(UartModule::Eusci, static_cast<float>(30000 + fraction), 10000.0f)
                .ucbrs;
        };
        EXPECT_EQ(recipe(t.from), t.ucbrs) << t.from;
        EXPECT_EQ(recipe(t.from - 1), below) << t.from - 1;
        below = t.ucbrs;
    }
    EXPECT_EQ(RecipeSetting(UartModule::Eusci, 39999.0f, 10000.0f).ucbrs, 0xFE);
}

TEST(UsciRecipe, RefusesWhatTheHardwareCannotDo)
{
    const struct {
        UartModule module;
        float F, B;
        bool oversampling;
        UsciRefusal::Why why;
    } cases[] = {
        {UartModule::Eusci, 100, 9600, false, UsciRefusal::Why::PrescalerZero},
        {UartModule::Usci, 20000, 9600, false, UsciRefusal::Why::AboveAThird},
        {UartModule::Usci, 100000, 9600, true, UsciRefusal::Why::OversamplingBelow16},
        {UartModule::Usci, 1e8f, 75, false, UsciRefusal::Why::PrescalerTooWide},
        {UartModule::Eusci, 1e12f, 1, false, UsciRefusal::Why::PrescalerTooWide},
        {UartModule::Eusci, 1e15f, 1, false, UsciRefusal::Why::PrescalerFarTooWide},
    };
    for (const auto& c : cases) {
        try {
            RecipeSetting(c.module, c.F, c.B, c.oversampling);
            ADD_FAILURE() << static_cast<int>(c.why);
        } catch (const UsciRefusal& e) {
            EXPECT_EQ(e.why, c.why) << c.F << " Hz, " << c.B << " baud";
        }
    }
    EXPECT_THROW(RecipeSetting(UartModule::Eusci, 0, 9600), TimingOutOfRange);
    // The one module type also names the USART, which has no such setting: never an eUSCI's.
    EXPECT_THROW(RecipeSetting(UartModule::Usart, 1000000, 9600), std::invalid_argument);
    EXPECT_THROW(SearchSettings(UartModule::Usart, 1000000, 9600, Frame{}), std::invalid_argument);
    UsciSetting usart;
    usart.module = UartModule::Usart;
    usart.ucbr = 104;
    EXPECT_THROW(UsciBitTiming(1000000, 9600, usart, Frame{}), std::invalid_argument);
}

TEST(UsciSetting, RegisterLayouts)
{
    UsciSetting usci{UartModule::Usci, true, 0x1234, 13, 5};
    EXPECT_EQ(usci.modulationRegister(), 0xDB);  // UCBRFx 13 << 4, UCBRSx 5 << 1, UCOS16
    EXPECT_EQ(usci.br0(), 0x34);
    EXPECT_EQ(usci.br1(), 0x12);
    const UsciSetting eusci{UartModule::Eusci, true, 6, 8, 0x20};
    EXPECT_EQ(eusci.modulationRegister(), 0x2081);
    // The eUSCI applies UCBRSx from its most significant bit, the USCI from its table.
    EXPECT_EQ(eusci.bitModulation(2), 1);
    EXPECT_EQ(eusci.bitModulation(10), 1);
    EXPECT_EQ(eusci.bitModulation(5), 0);
    usci.ucbrs = 3;
    std::string pattern;
    for (int i = 0; i < 8; ++i)
        pattern += static_cast<char>('0' + usci.bitModulation(i));
    EXPECT_EQ(pattern, "01010100");
}

}  // namespace
}  // namespace baud430
