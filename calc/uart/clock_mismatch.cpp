#include "calc/uart/clock_mismatch.h"

#include <tuple>
#include <utility>

namespace baud430 {
namespace {

using i128 = Int128;

/// a x b for non-negative a and b, refused where it would not fit.
i128 Product(i128 a, i128 b)
{
    if (a == 0 || b == 0)
        return 0;
    if (BitLength(static_cast<UInt128>(a)) + BitLength(static_cast<UInt128>(b)) > 126)
        throw TimingOutOfRange(TimingOutOfRange::Why::TooFarApart);
    return a * b;
}

i128 Shifted(i128 a, int bits)
{
    if (a != 0 && BitLength(static_cast<UInt128>(a)) + bits > 126)
        throw TimingOutOfRange(TimingOutOfRange::Why::TooFarApart);
    return a << bits;
}

/// One condition of one bit, on u = 1 / r: u above (a lower bound) or below `numerator` /
/// `denominator` x F / B. The coefficients are small: bit positions over cycle counts, with a
/// margin of a few decimals (CheckedMargin), so that two compare by two 64-bit products; F / B,
/// common to all, is applied to the two that bound the window.
struct Condition {
    int bit = 0;
    Direction direction = Direction::Transmit;
    bool upper = false;
    bool impossible = false;  ///< no r meets it
    std::int64_t numerator = 0, denominator = 1;

    /// -1, 0 or 1 as this coefficient is below, equal to or above `other`'s.
    int compare(const Condition& other) const
    {
        const std::int64_t left = numerator * other.denominator;
        const std::int64_t right = other.numerator * denominator;
        return left < right ? -1 : left > right ? 1 : 0;
    }
};

/// The margin as mp / mq with mq at most 10^4: a hundredth of a percent, the finest --margin.
std::pair<std::int64_t, std::int64_t> CheckedMargin(ExactFraction margin)
{
    if (margin.denominator > 10000 || margin.numerator < 0 ||
        margin.numerator * 2 > margin.denominator)
        throw TimingOutOfRange(TimingOutOfRange::Why::MarginTooWide);
    return {static_cast<std::int64_t>(margin.numerator),
            static_cast<std::int64_t>(margin.denominator)};
}

/// Calls `visit` with the four conditions of every bit, in the frame's order, until it returns
/// false: transmit (the partner's sample before our bit's end, after its start; the start bit has
/// no edge before it), then receive (our early sample after the partner's bit's start, our late one
/// before its end). Cycle counts stay below 2^26 and positions below 2^5, so every product fits.
template <class Visit>
void ForEachCondition(const ChipTiming& timing, ExactFraction margin, Visit visit)
{
    const auto [mp, mq] = CheckedMargin(margin);  // the margin m = mp / mq
    std::int64_t previousEnd = 0;
    for (std::size_t index = 0; index < timing.bits.size(); ++index) {
        const BitTiming& bit = timing.bits[index];
        const auto j = static_cast<std::int64_t>(index);
        const int b = static_cast<int>(index);
        // Transmit, rho = B / F: E(j-1) rho u < j + 1/2 - m and j + 1/2 + m < E(j) rho u.
        const std::int64_t sampleLow = (2 * j + 1) * mq - 2 * mp,
                           sampleHigh = (2 * j + 1) * mq + 2 * mp;
        if (!visit(Condition{b, Direction::Transmit, false, bit.endCycles <= 0, sampleHigh,
                             2 * bit.endCycles * mq}))
            return;
        if (previousEnd > 0 &&
            !visit(Condition{b, Direction::Transmit, true, false, sampleLow, 2 * previousEnd * mq}))
            return;
        // Receive: j + m < (S(j) - 1/2) rho u and (S(j) + 1/2) rho u < j + 1 - m.
        const std::int64_t early = bit.sampleHalfCycles - 1, late = bit.sampleHalfCycles + 1;
        if (!visit(
                Condition{b, Direction::Receive, false, early <= 0, 2 * (j * mq + mp), early * mq}))
            return;
        if (!visit(Condition{b, Direction::Receive, true, late <= 0, 2 * ((j + 1) * mq - mp),
                             late * mq}))
            return;
        previousEnd = bit.endCycles;
    }
}

/// A coefficient x F / B, exactly.
ExactFraction Scaled(const ExactRatio& ratio, std::int64_t numerator, std::int64_t denominator)
{
    // F / B = f 2^-shift / b.
    const i128 n = Product(numerator, ratio.clockNumerator());
    const i128 d = Product(denominator, ratio.baudDenominator());
    return ratio.shift() < 0 ? ExactFraction{Shifted(n, -ratio.shift()), d}
                             : ExactFraction{n, Shifted(d, ratio.shift())};
}

/// Whether condition `c` holds at u.
bool HeldAt(const ExactRatio& ratio, const Condition& c, ExactFraction u)
{
    if (c.impossible)
        return false;
    const int order = Compare(u, Scaled(ratio, c.numerator, c.denominator));
    return c.upper ? order < 0 : order > 0;
}

/// The r that two tolerances allow: from (1 - a) / (1 + b) to (1 + a) / (1 - b).
struct ToleranceRange {
    ToleranceRange(ExactFraction ours, ExactFraction partner)
    {
        const i128 an = ours.numerator, ad = ours.denominator;
        const i128 bn = partner.numerator, bd = partner.denominator;
        slowest = {Product(ad - an, bd), Product(bd + bn, ad)};
        fastest = {Product(ad + an, bd), Product(bd - bn, ad)};
    }
    ExactFraction slowest, fastest;
};

/// Which ends of a tolerance range lie outside a window (all of it, where the window is empty):
/// the one place survives and CheckTolerance judge.
struct EndsOutside {
    bool fast = true, slow = true;
};

EndsOutside Outside(const ClockMismatch& window, const ToleranceRange& range)
{
    if (window.empty)
        return {};
    return {Compare(range.fastest, window.highRatio) >= 0,
            Compare(range.slowest, window.lowRatio) <= 0};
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
    Condition lowest{0, Direction::Transmit, false, false, 0, 1};
    Condition highest{0, Direction::Transmit, true, false, -1, 1};  // -1: none yet
    bool impossible = false;
    ForEachCondition(timing, margin, [&](const Condition& c) {
        impossible = c.impossible;
        if (!c.upper && c.compare(lowest) > 0)
            lowest = c;
        else if (c.upper && (highest.numerator < 0 || c.compare(highest) < 0))
            highest = c;
        return !impossible;
    });
    if (impossible || lowest.numerator <= 0 || highest.numerator <= 0 ||
        lowest.compare(highest) >= 0)
        return window;
    window.empty = false;
    const ExactRatio ratio(F, B);
    window.lowRatio = Reciprocal(Scaled(ratio, highest.numerator, highest.denominator));
    window.highRatio = Reciprocal(Scaled(ratio, lowest.numerator, lowest.denominator));
    return window;
}

std::optional<MismatchFailure> CheckTolerance(float F, float B, const ChipTiming& timing,
                                              ExactFraction margin, ExactFraction ours,
                                              ExactFraction partner)
{
    const ToleranceRange range(ours, partner);
    const EndsOutside outside = Outside(ClockMismatchWindow(F, B, timing, margin), range);
    if (!outside.fast && !outside.slow)
        return std::nullopt;
    // At the end of the range that lies outside the window, some condition fails: the first, in
    // the frame's order.
    const ExactFraction r = outside.fast ? range.fastest : range.slowest;
    const ExactRatio ratio(F, B);
    std::optional<Condition> failing;
    ForEachCondition(timing, margin, [&](const Condition& c) {
        if (!HeldAt(ratio, c, Reciprocal(r)))
            failing = c;
        return !failing;
    });
    const Condition& c = failing ? *failing : Condition{};
    const auto index = static_cast<std::size_t>(c.bit);
    return MismatchFailure{timing.bits.at(index).name,
                           index,
                           c.direction,
                           c.direction == Direction::Transmit ? !c.upper : c.upper,
                           r,
                           Compare(r, {1, 1}) > 0};
}

std::optional<MismatchFailure> FailureAtEqualClocks(float F, float B, const ChipTiming& timing,
                                                    ExactFraction margin)
{
    return CheckTolerance(F, B, timing, margin, {0, 1}, {0, 1});
}

std::vector<bool> BitsInsideAtEqualClocks(float F, float B, const ChipTiming& timing,
                                          ExactFraction margin)
{
    std::vector<bool> inside(timing.bits.size(), true);
    if (timing.bits.empty())
        return inside;
    const ExactRatio ratio(F, B);
    ForEachCondition(timing, margin, [&](const Condition& c) {
        if (!HeldAt(ratio, c, {1, 1}))
            inside[static_cast<std::size_t>(c.bit)] = false;
        return true;
    });
    return inside;
}

EqualClocksTest::EqualClocksTest(const ExactRatio& ratio, ExactFraction margin) : ratio_(ratio)
{
    std::tie(mp_, mq_) = CheckedMargin(margin);
}

// The window's conditions (ForEachCondition) at u = 1, each as the sign of cycles - bits N,
// both sides multiplied by 2 mq.
bool EqualClocksTest::sentInside(std::int64_t j, std::int64_t previousEnd, std::int64_t end) const
{
    if (ratio_.scaledError(2 * mq_ * end, (2 * j + 1) * mq_ + 2 * mp_) <= 0)
        return false;
    return previousEnd <= 0 ||
           ratio_.scaledError(2 * mq_ * previousEnd, (2 * j + 1) * mq_ - 2 * mp_) < 0;
}

bool EqualClocksTest::receivedInside(std::int64_t j, std::int64_t sampleHalfCycles) const
{
    return ratio_.scaledError(mq_ * (sampleHalfCycles - 1), 2 * (j * mq_ + mp_)) > 0 &&
           ratio_.scaledError(mq_ * (sampleHalfCycles + 1), 2 * ((j + 1) * mq_ - mp_)) < 0;
}

bool ClockMismatch::survives(ExactFraction ours, ExactFraction partner) const
{
    const EndsOutside outside = Outside(*this, ToleranceRange(ours, partner));
    return !outside.fast && !outside.slow;
}

std::string MismatchText(ExactFraction ratio, int decimals, std::string_view separator)
{
    return SignedPercent(ratio, decimals, separator, Rounding::HalfAwayFromZero,
                         Rounding::HalfAwayFromZero);
}

}  // namespace baud430
