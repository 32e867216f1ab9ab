#include "calc/uart/clock_mismatch.h"

#include <vector>

#include "calc/uart/exact_ratio.h"

namespace baud430 {
namespace {

using i128 = Int128;

/// a x b for non-negative a and b, refused where it would not fit.
i128 Product(i128 a, i128 b)
{
    if (a == 0 || b == 0)
        return 0;
    if (BitLength(static_cast<UInt128>(a)) + BitLength(static_cast<UInt128>(b)) > 126)
        throw TimingOutOfRange("the clock and the baud rate are too far apart");
    return a * b;
}

i128 Shifted(i128 a, int bits)
{
    if (a != 0 && BitLength(static_cast<UInt128>(a)) + bits > 126)
        throw TimingOutOfRange("the clock and the baud rate are too far apart");
    return a << bits;
}

/// One condition of one bit, on u = 1 / r: u above `value` (a lower bound) or below it.
struct Condition {
    int bit = 0;
    Direction direction = Direction::Transmit;
    bool upper = false;
    bool impossible = false;  ///< no r meets it
    ExactFraction value;

    bool heldAt(ExactFraction u) const
    {
        if (impossible)
            return false;
        const int order = Compare(u, value);
        return upper ? order < 0 : order > 0;
    }
};

/// The four conditions of every bit, in the frame's order: transmit (the partner's sample after
/// our bit's start, before its end), then receive (our early sample after the partner's bit's
/// start, our late one before its end).
std::vector<Condition> Conditions(float F, float B, const ChipTiming& timing, ExactFraction margin)
{
    const ExactRatio ratio(F, B);
    // u = 1 / r times F / B scales a count of our cycles to the partner's bit times; F / B is
    // f 2^-shift / b.
    const int shift = ratio.shift();
    const auto scaled = [&](i128 numerator, i128 denominator) {
        numerator = Product(numerator, ratio.clockNumerator());
        denominator = Product(denominator, ratio.baudDenominator());
        return shift < 0 ? ExactFraction{Shifted(numerator, -shift), denominator}
                         : ExactFraction{numerator, Shifted(denominator, shift)};
    };
    const i128 mp = margin.numerator, mq = margin.denominator;  // the margin m = mp / mq
    std::vector<Condition> conditions;
    std::int64_t previousEnd = 0;
    for (std::size_t index = 0; index < timing.bits.size(); ++index) {
        const BitTiming& bit = timing.bits[index];
        const i128 j = static_cast<std::int64_t>(index);
        const int b = static_cast<int>(index);
        // Transmit: E(j-1) rho u < j + 1/2 - m < j + 1/2 + m < E(j) rho u, rho = B / F.
        const i128 sampleLow = (2 * j + 1) * mq - 2 * mp, sampleHigh = (2 * j + 1) * mq + 2 * mp;
        Condition after{b, Direction::Transmit, false, bit.endCycles <= 0, {}};
        if (!after.impossible)
            after.value = scaled(sampleHigh, Product(i128{2} * bit.endCycles, mq));
        Condition before{b, Direction::Transmit, true, sampleLow <= 0, {}};
        if (!before.impossible && previousEnd > 0)
            before.value = scaled(sampleLow, Product(i128{2} * previousEnd, mq));
        // Receive: j + m < (S(j) - 1/2) rho u, (S(j) + 1/2) rho u < j + 1 - m.
        const i128 early = 2 * i128{bit.sampleCycles} - 1, late = 2 * i128{bit.sampleCycles} + 1;
        const i128 startHigh = 2 * (j * mq + mp), endLow = 2 * ((j + 1) * mq - mp);
        Condition inside{b, Direction::Receive, false, early <= 0, {}};
        if (!inside.impossible)
            inside.value = scaled(startHigh, Product(early, mq));
        Condition ended{b, Direction::Receive, true, endLow <= 0 || late <= 0, {}};
        if (!ended.impossible)
            ended.value = scaled(endLow, Product(late, mq));
        conditions.push_back(after);
        if (before.impossible || previousEnd > 0)  // the start bit has no edge before it
            conditions.push_back(before);
        conditions.insert(conditions.end(), {inside, ended});
        previousEnd = bit.endCycles;
    }
    return conditions;
}

/// 1 / r as the fraction u.
ExactFraction Reciprocal(ExactFraction r)
{
    return {r.denominator, r.numerator};
}

/// (r - 1) with its sign and magnitude.
std::string SignedPercent(ExactFraction r, int decimals, std::string_view separator,
                          Rounding whenAbove, Rounding whenBelow)
{
    const bool above = r.numerator >= r.denominator;
    const ExactFraction magnitude{above ? r.numerator - r.denominator : r.denominator - r.numerator,
                                  r.denominator};
    const std::string digits =
        PercentText(magnitude, decimals, separator, above ? whenAbove : whenBelow);
    if (digits.find_first_not_of("0.,") == std::string::npos)
        return digits;  // no sign for a zero
    return (above ? "+" : "-") + digits;
}

}  // namespace

bool ClockMismatch::containsNominal() const
{
    return !empty && Compare(lowRatio, {1, 1}) < 0 && Compare(highRatio, {1, 1}) > 0;
}

std::string ClockMismatch::lowText(std::string_view separator) const
{
    // Inward is up: away from zero above 1, toward it below.
    return SignedPercent(lowRatio, 2, separator, Rounding::AwayFromZero, Rounding::TowardZero);
}

std::string ClockMismatch::highText(std::string_view separator) const
{
    return SignedPercent(highRatio, 2, separator, Rounding::TowardZero, Rounding::AwayFromZero);
}

ExactFraction ClockMismatch::margin() const
{
    if (!containsNominal())
        return {0, 1};
    const ExactFraction below{lowRatio.denominator - lowRatio.numerator, lowRatio.denominator};
    const ExactFraction above{highRatio.numerator - highRatio.denominator, highRatio.denominator};
    return Compare(below, above) < 0 ? below : above;
}

ClockMismatch ClockMismatchWindow(float F, float B, const ChipTiming& timing, ExactFraction margin)
{
    ClockMismatch window;
    if (timing.bits.empty())
        return window;
    // u must lie above the highest lower bound and below the lowest upper bound. Every bit has a
    // receive condition of each kind, so both exist.
    std::optional<ExactFraction> lowest, highest;
    for (const Condition& c : Conditions(F, B, timing, margin)) {
        if (c.impossible)
            return window;
        std::optional<ExactFraction>& bound = c.upper ? highest : lowest;
        if (!bound || Compare(c.value, *bound) * (c.upper ? -1 : 1) > 0)
            bound = c.value;
    }
    if (lowest->numerator == 0 || Compare(*lowest, *highest) >= 0)
        return window;
    window.empty = false;
    window.lowRatio = Reciprocal(*highest);
    window.highRatio = Reciprocal(*lowest);
    return window;
}

std::optional<MismatchFailure> CheckTolerance(float F, float B, const ChipTiming& timing,
                                              ExactFraction margin, ExactFraction ours,
                                              ExactFraction partner)
{
    const ClockMismatch window = ClockMismatchWindow(F, B, timing, margin);
    // r from (1 - a) / (1 + b) to (1 + a) / (1 - b), a = an / ad and b = bn / bd.
    const i128 an = ours.numerator, ad = ours.denominator;
    const i128 bn = partner.numerator, bd = partner.denominator;
    const ExactFraction slowest{Product(ad - an, bd), Product(bd + bn, ad)};
    const ExactFraction fastest{Product(ad + an, bd), Product(bd - bn, ad)};
    const bool fastFails = window.empty || Compare(fastest, window.highRatio) >= 0;
    const bool slowFails = window.empty || Compare(slowest, window.lowRatio) <= 0;
    if (!fastFails && !slowFails)
        return std::nullopt;
    // At the end of the range that lies outside the window, some condition fails: the first, in
    // the frame's order.
    const ExactFraction r = fastFails ? fastest : slowest;
    const std::vector<Condition> conditions = Conditions(F, B, timing, margin);
    std::size_t failing = 0;
    while (failing + 1 < conditions.size() && conditions[failing].heldAt(Reciprocal(r)))
        ++failing;
    const Condition& c = conditions[failing];
    return MismatchFailure{timing.bits[static_cast<std::size_t>(c.bit)].name, c.direction, r,
                           Compare(r, {1, 1}) > 0};
}

std::string MismatchText(ExactFraction ratio, int decimals, std::string_view separator)
{
    return SignedPercent(ratio, decimals, separator, Rounding::HalfAwayFromZero,
                         Rounding::HalfAwayFromZero);
}

}  // namespace baud430
