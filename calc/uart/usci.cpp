#include "calc/uart/usci.h"

#include <algorithm>
#include <array>
#include <bit>
#include <utility>

#include "calc/uart/clock_mismatch.h"
#include "calc/uart/exact_ratio.h"
#include "calc/uart/frame_judgement.h"
#include "calc/uart/pattern_search.h"
#include "calc/uart/ranked_choice.h"

namespace baud430 {
namespace {

using i128 = Int128;

/// The USCI's Table "BITCLK Modulation Pattern": for UCBRSx 0 to 7, bit i of a row is the
/// modulation of frame bit i mod 8 (bit 0 the start bit).
constexpr std::array<std::uint8_t, 8> kUsciBitPatterns{
    0b00000000, 0b00000010, 0b00100010, 0b00101010, 0b10101010, 0b10101110, 0b11101110, 0b11111110};

/// The Table "BITCLK16 Modulation Pattern" for UCBRFx: its ones fill columns 1, 2, 3 ... from
/// the front and 15, 14 ... from the back, the front getting the odd one (UCBRFx 5: columns 1
/// to 3 and 14 to 15).
constexpr std::uint16_t Bitclk16Pattern(int ucbrf)
{
    std::uint16_t pattern = 0;
    const int front = (ucbrf + 1) / 2;
    const int back = ucbrf / 2;
    for (int j = 1; j <= front; ++j)
        pattern = static_cast<std::uint16_t>(pattern | 1u << j);
    for (int j = 0; j < back; ++j)
        pattern = static_cast<std::uint16_t>(pattern | 1u << (15 - j));
    return pattern;
}

/// The ones of UCBRFx's pattern in columns 0 to `last`.
int OnesUpTo(int ucbrf, int last)
{
    const unsigned mask = (2u << last) - 1;
    return std::popcount(static_cast<unsigned>(Bitclk16Pattern(ucbrf)) & mask);
}

/// The eUSCI's Table "UCBRSx Settings for Fractional Portion of N": the fraction from which each
/// setting applies, in ten-thousandths.
struct FractionRow {
    int from;
    std::uint8_t ucbrs;
};
constexpr std::array<FractionRow, 36> kEusciFractions{{
    {0, 0x00},    {529, 0x01},  {715, 0x02},  {835, 0x04},  {1001, 0x08}, {1252, 0x10},
    {1430, 0x20}, {1670, 0x11}, {2147, 0x21}, {2224, 0x22}, {2503, 0x44}, {3000, 0x25},
    {3335, 0x49}, {3575, 0x4A}, {3753, 0x52}, {4003, 0x92}, {4286, 0x53}, {4378, 0x55},
    {5002, 0xAA}, {5715, 0x6B}, {6003, 0xAD}, {6254, 0xB5}, {6432, 0xB6}, {6667, 0xD6},
    {7001, 0xB7}, {7147, 0xBB}, {7503, 0xDD}, {7861, 0xED}, {8004, 0xEE}, {8333, 0xBF},
    {8464, 0xDF}, {8572, 0xEF}, {8751, 0xF7}, {9004, 0xFB}, {9170, 0xFD}, {9288, 0xFE},
}};

/// N = F / B, exactly, as far as the recipes read it.
class Divisor {
public:
    explicit Divisor(const ExactRatio& r)
        : f_(r.clockNumerator()), b_(r.baudDenominator()), shift_(r.shift())
    {
        // N = f / (b 2^shift); f and b are below 2^24.
        if (shift_ < -45)
            throw UsciRefusal(UsciRefusal::Why::PrescalerFarTooWide);
        if (shift_ > 40)
            throw UsciRefusal(UsciRefusal::Why::PrescalerZero);
    }

    /// floor(k N) for k up to 2^14.
    std::int64_t floorOf(std::int64_t k) const
    {
        const i128 numerator = shift_ < 0 ? (i128{k} * f_) << -shift_ : i128{k} * f_;
        const i128 denominator = shift_ > 0 ? i128{b_} << shift_ : i128{b_};
        return static_cast<std::int64_t>(numerator / denominator);
    }

private:
    std::int64_t f_, b_;
    int shift_;
};

/// BRCLK cycles of frame bit i alone: what the search needs, without the sample's pattern sums.
std::int64_t LengthOf(const UsciSetting& s, int i)
{
    const std::int64_t m = s.bitModulation(i);
    if (!s.oversampling)
        return s.ucbr + m;
    if (s.module == UartModule::Usci)
        return (16 + m) * s.ucbr + (s.prescalerBypassed() ? 0 : s.ucbrf);
    return 16 * std::int64_t{s.ucbr} + s.ucbrf + m;
}

BitCycles CyclesOf(const UsciSetting& s, int i)
{
    const int m = s.bitModulation(i);
    const std::int64_t ucbr = s.ucbr;
    if (!s.oversampling)
        return {LengthOf(s, i), ucbr / 2 + m};
    if (s.module == UartModule::Usci) {
        const int ucbrf = s.prescalerBypassed() ? 0 : s.ucbrf;
        return {LengthOf(s, i), (8 + m) * ucbr + OnesUpTo(ucbrf, 7 + m)};
    }
    return {LengthOf(s, i), 8 * ucbr + OnesUpTo(s.ucbrf, 7) + m};
}

FrameJudgement Judge(const ExactRatio& ratio, const EqualClocksTest& inside, const UsciSetting& s,
                     int bits)
{
    return JudgeFrame(ratio, inside, bits, [&](int i) { return CyclesOf(s, i); });
}

/// A setting's place in the search's order among equals: the smaller prescaler, then the smaller
/// modulation register.
bool Before(const UsciSetting& a, const UsciSetting& b)
{
    return a.ucbr != b.ucbr ? a.ucbr < b.ucbr : a.modulationRegister() < b.modulationRegister();
}

bool Same(const UsciSetting& a, const UsciSetting& b)
{
    return a.ucbr == b.ucbr && a.modulationRegister() == b.modulationRegister();
}

void CheckPrescaler(std::int64_t ucbr)
{
    if (ucbr > 0xFFFF)
        throw UsciRefusal(UsciRefusal::Why::PrescalerTooWide);
    if (ucbr < 1)
        throw UsciRefusal(UsciRefusal::Why::PrescalerZeroForClock);
}

}  // namespace

UsciRefusal::UsciRefusal(Why why) : UsciRefusal(why, SampledOutside{}) {}

UsciRefusal::UsciRefusal(Why why, SampledOutside outside)
    : std::domain_error("the module cannot make this baud rate from this clock"), why(why),
      outside(std::move(outside))
{
}

std::string_view ModulationRegisterName(UartModule module)
{
    return module == UartModule::Usci ? "UCAxMCTL" : "UCAxMCTLW";
}

int ModulationRegisterDigits(UartModule module)
{
    return module == UartModule::Usci ? 2 : 4;
}

std::string InstanceRegisterName(std::string_view name, std::string_view instance)
{
    std::string text(name);
    if (const auto x = text.find("Ax"); x != std::string::npos)
        text.replace(x, 2, instance);
    return text;
}

std::uint16_t UsciSetting::modulationRegister() const
{
    const unsigned os = oversampling ? 1 : 0;
    const unsigned f = ucbrf, s = ucbrs;
    if (module == UartModule::Usci)
        return static_cast<std::uint16_t>(f << 4 | (s & 7u) << 1 | os);
    return static_cast<std::uint16_t>(s << 8 | f << 4 | os);
}

int UsciSetting::bitModulation(int i) const
{
    const int column = i % 8;
    if (module == UartModule::Usci)
        return (kUsciBitPatterns[ucbrs & 7u] >> column) & 1;
    return (ucbrs >> (7 - column)) & 1;  // the eUSCI starts from UCBRSx's most significant bit
}

UsciSetting RecipeSetting(UartModule module, float F, float B, bool usciOversampling)
{
    if (module == UartModule::Usart)
        throw std::invalid_argument("the USART has no UCBRx, UCBRFx or UCBRSx");
    const ExactRatio ratio(F, B);
    const Divisor N(ratio);
    const std::int64_t whole = N.floorOf(1);
    if (whole < 1)
        throw UsciRefusal(UsciRefusal::Why::PrescalerZero);

    UsciSetting s;
    s.module = module;
    // The eUSCI guide's text chooses oversampling for N "equal or greater than 16"; the step list
    // of its quick set-up says N > 16. The text is followed: N of exactly 16 oversamples.
    s.oversampling = module == UartModule::Eusci ? whole >= 16 : usciOversampling;
    if (s.oversampling && whole < 16)
        throw UsciRefusal(UsciRefusal::Why::OversamplingBelow16);
    if (!s.oversampling && whole < 3)
        throw UsciRefusal(UsciRefusal::Why::AboveAThird);

    std::int64_t ucbr = 0;
    if (module == UartModule::Usci) {
        if (s.oversampling) {
            // UCBRx = INT(N / 16), UCBRFx = round((N / 16 - INT(N / 16)) x 16); a fraction that
            // rounds up to 16 carries into UCBRx.
            ucbr = N.floorOf(1) / 16;
            std::int64_t ucbrf = (N.floorOf(2) - 32 * ucbr + 1) / 2;
            if (ucbrf == 16)
                ++ucbr, ucbrf = 0;
            s.ucbrf = static_cast<std::uint8_t>(
                UsciSetting::BypassesPrescaler(module, true, ucbr) ? 0 : ucbrf);
        } else {
            // UCBRx = INT(N), UCBRSx = round((N - INT(N)) x 8), carrying an 8 into UCBRx.
            ucbr = whole;
            std::int64_t ucbrs = (N.floorOf(16) - 16 * whole + 1) / 2;
            if (ucbrs == 8)
                ++ucbr, ucbrs = 0;
            s.ucbrs = static_cast<std::uint8_t>(ucbrs);
        }
    } else {
        ucbr = s.oversampling ? whole / 16 : whole;
        if (s.oversampling)
            s.ucbrf = static_cast<std::uint8_t>(whole - 16 * ucbr);      // INT of the fraction x 16
        const std::int64_t fraction = N.floorOf(10000) - 10000 * whole;  // ten-thousandths
        for (const FractionRow& row : kEusciFractions)
            if (fraction >= row.from)
                s.ucbrs = row.ucbrs;
    }
    CheckPrescaler(ucbr);
    s.ucbr = static_cast<std::uint16_t>(ucbr);
    return s;
}

namespace {

/// The guide's prescalers for the search: the recipe's UCBRx and, where the USCI's recipe
/// rounded UCBRFx to 16 (or UCBRSx to 8) and carried it into UCBRx, INT(N / 16) (or INT(N)).
std::vector<std::uint16_t> Prescalers(const ExactRatio& ratio, const UsciSetting& recipe)
{
    std::vector<std::uint16_t> prescalers{recipe.ucbr};
    if (recipe.module == UartModule::Usci) {
        const Divisor N(ratio);
        const std::int64_t whole = recipe.oversampling ? N.floorOf(1) / 16 : N.floorOf(1);
        if (whole != recipe.ucbr)
            prescalers.insert(prescalers.begin(), static_cast<std::uint16_t>(whole));
    }
    return prescalers;
}

/// The largest UCBRFx worth trying with `ucbr`: none without oversampling, and none where the
/// USCI bypasses its first prescaler.
int LastUcbrf(const UsciSetting& recipe, std::uint16_t ucbr)
{
    return recipe.oversampling &&
                   !UsciSetting::BypassesPrescaler(recipe.module, recipe.oversampling, ucbr)
               ? 15
               : 0;
}

}  // namespace

UsciSearch SearchSettings(UartModule module, float F, float B, const Frame& frame,
                          bool usciOversampling, ExactFraction margin, SearchRank rank)
{
    const UsciSetting recipe = RecipeSetting(module, F, B, usciOversampling);
    const ExactRatio ratio(F, B);
    const int bits = frame.bitCount();
    const auto magnitude = [](i128 e) { return e < 0 ? -e : e; };
    const bool usci = module == UartModule::Usci;
    const std::vector<std::uint16_t> prescalers = Prescalers(ratio, recipe);

    // Errors are |cycles - bits N| scaled by B 2^k, exact. `best` is the least largest |transmit
    // error| of a working setting so far: a candidate that errs more at any bit is dropped there.
    // TI's own pick, the least of all, is never above it, so it is never dropped either.
    RankedChoice<UsciSetting> kept(rank, ratio, F, B, margin, bits);
    const i128& best = kept.bound();
    i128 tiBest = kLargestInt128;
    UsciSetting tiChoice = recipe;

    bool recipeOffered = false;
    const auto offer = [&](const UsciSetting& c, i128 worst) {
        if (Same(c, recipe) && std::exchange(recipeOffered, true))
            return;  // tried first already
        if (worst < tiBest || (worst == tiBest && Before(c, tiChoice)))
            tiBest = worst, tiChoice = c;
        kept.offer(c, worst, [&](int i) { return CyclesOf(c, i); });
    };
    const auto worstOf = [&](const UsciSetting& c) {
        i128 worst = 0;
        std::int64_t cycles = 0;
        for (int i = 0; i < bits; ++i) {
            cycles += LengthOf(c, i);
            worst = std::max(worst, magnitude(ratio.scaledError(cycles, i + 1)));
            if (worst > best)
                break;  // cannot win any more
        }
        return worst;
    };
    // The recipe first: usually usable and close to the best, it drops most others early.
    offer(recipe, worstOf(recipe));

    for (const std::uint16_t ucbr : prescalers) {
        for (int f = 0; f <= LastUcbrf(recipe, ucbr); ++f) {
            UsciSetting c = recipe;
            c.ucbr = ucbr;
            c.ucbrf = static_cast<std::uint8_t>(f);
            if (usci) {
                for (int s = 0; s <= 7; ++s) {
                    c.ucbrs = static_cast<std::uint8_t>(s);
                    if (const i128 worst = worstOf(c); worst <= best)
                        offer(c, worst);
                }
                continue;
            }
            // The eUSCI: every bit lasts LengthOf(c) cycles, one more where UCBRSx says so.
            c.ucbrs = 0;
            SearchPatterns(ratio, LengthOf(c, 0), bits, PatternOrder::MostSignificantFirst, best,
                           [&](unsigned pattern, const PatternErrors& errors) {
                               c.ucbrs = static_cast<std::uint8_t>(pattern);
                               offer(c, errors.worst());
                           });
        }
    }
    std::vector<UsciSetting> equal = kept.equal();
    if (equal.empty()) {
        // Not one setting tried works: say why TI's pick fails.
        RefuseFailing(F, B, tiChoice, UsciBitTiming(F, B, tiChoice, frame), margin);
        throw UsciRefusal(UsciRefusal::Why::NoSettingSamplesInside);
    }
    std::sort(equal.begin(), equal.end(), Before);
    UsciSearch search{
        equal.front(), std::vector<UsciSetting>(equal.begin() + 1, equal.end()), {}, false};
    if (!Same(tiChoice, search.chosen) && !Judge(ratio, kept.inside(), tiChoice, bits).works)
        search.tiChoice = tiChoice;
    search.carried = prescalers.size() > 1;
    return search;
}

TimedSetting UsableSetting(UartModule module, float F, float B, const Frame& frame,
                           bool usciOversampling, ExactFraction margin, SearchRank rank)
{
    const UsciSetting setting =
        SearchSettings(module, F, B, frame, usciOversampling, margin, rank).chosen;
    return {setting, UsciBitTiming(F, B, setting, frame)};
}

void RefuseFailing(float F, float B, const UsciSetting& setting, const ChipTiming& timing,
                   ExactFraction margin)
{
    const std::optional<MismatchFailure> failure = FailureAtEqualClocks(F, B, timing, margin);
    if (!failure)
        return;
    const BitTiming& bit = timing.bits.at(failure->bitIndex);
    UsciRefusal::SampledOutside outside;
    outside.ucbr = setting.ucbr;
    outside.oversampling = setting.oversampling;
    outside.bit = bit.name;
    outside.receiveMin = HundredthsText(bit.receiveMin, ".");
    outside.receiveMax = HundredthsText(bit.receiveMax, ".");
    if (failure->direction == Direction::Transmit) {
        const BitTiming& edge = timing.bits.at(failure->edgeIndex());
        outside.transmit = true;
        outside.edgeBit = edge.name;
        outside.transmitError = HundredthsText(edge.transmit, ".");
    }
    // Bypassed, BITCLK16 is BRCLK and a bit lasts 16 or 17 cycles.
    outside.prescalerBypassed = setting.prescalerBypassed();
    throw UsciRefusal(UsciRefusal::Why::BitSampledOutside, std::move(outside));
}

ChipTiming UsciBitTiming(float F, float B, const UsciSetting& setting, const Frame& frame)
{
    if (setting.module == UartModule::Usart)
        throw std::invalid_argument("the USART has no UCBRx, UCBRFx or UCBRSx");
    const ExactRatio ratio(F, B);
    ChipTiming timing;
    std::int64_t elapsed = 0;  // cycles from the start edge to the start of bit i
    const int bits = frame.bitCount();
    timing.bits.reserve(static_cast<std::size_t>(bits));
    for (int i = 0; i < bits; ++i) {
        const BitCycles c = CyclesOf(setting, i);
        const std::int64_t sample = elapsed + c.sample;
        elapsed += c.length;
        ratio.appendBit(timing, frame.bitName(i), i, setting.bitModulation(i), elapsed, 2 * sample);
    }
    SummariseExtremes(timing);
    return timing;
}

}  // namespace baud430
