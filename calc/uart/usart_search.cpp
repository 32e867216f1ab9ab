#include "calc/uart/usart_search.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "calc/uart/exact_ratio.h"
#include "calc/uart/pattern_search.h"
#include "calc/uart/ranked_choice.h"

namespace baud430 {
namespace {

using i128 = Int128;

i128 Magnitude(i128 e)
{
    return e < 0 ? -e : e;
}

/// The largest |transmit error| of `r` over `bits` bits, exact (ExactRatio::scaledError's scale).
i128 WorstTransmit(const ExactRatio& ratio, UsartRegisters r, int bits)
{
    i128 worst = 0;
    std::int64_t cycles = 0;
    for (int j = 0; j < bits; ++j) {
        cycles += r.ubr + ((r.umctl >> (j % 8)) & 1);
        worst = std::max(worst, Magnitude(ratio.scaledError(cycles, j + 1)));
    }
    return worst;
}

/// Bit j lasts UBR cycles, one more where UMCTL's bit j mod 8 is set, and is sampled UBR / 2 and
/// that bit after its start (usart.h).
BitCycles CyclesOf(UsartRegisters r, int j)
{
    const std::int64_t m = (r.umctl >> (j % 8)) & 1;
    return BitCycles{r.ubr + m, r.ubr / 2 + m};
}

/// UMCTL for UBR `ubr` that ends each of the first eight bits as near its ideal time as a cycle
/// allows, one bit after another.
UsartRegisters NearestEnds(const ExactRatio& ratio, std::uint16_t ubr, int bits)
{
    UsartRegisters r{ubr, 0};
    std::int64_t cycles = 0;
    for (int j = 0; j < std::min(bits, 8); ++j) {
        cycles += ubr;
        if (Magnitude(ratio.scaledError(cycles + 1, j + 1)) <
            Magnitude(ratio.scaledError(cycles, j + 1))) {
            ++cycles;
            r.umctl = static_cast<std::uint8_t>(r.umctl | 1u << j);
        }
    }
    return r;
}

}  // namespace

std::optional<UsartSearch> SearchUsartRegisters(float F, float B, const Frame& frame,
                                                ExactFraction margin, SearchRank rank)
{
    const ExactRatio ratio(F, B);
    const int bits = frame.bitCount();
    // A bit lasts UBR or UBR + 1 cycles. Below floor(N) - 1 every bit is short by more than a
    // cycle, above floor(N) + 1 long by more; modulated, UBR floor(N) keeps every bit's end
    // within a cycle or so of its ideal. Two on either side leave a margin.
    const double N = static_cast<double>(F) / static_cast<double>(B);
    if (!(N < 0x10000 + 3.0))
        return std::nullopt;
    const auto centre = static_cast<std::int64_t>(std::floor(N));
    const std::int64_t first = std::max<std::int64_t>(3, centre - 2);
    const std::int64_t last = std::min<std::int64_t>(0xFFFF, centre + 2);

    RankedChoice<UsartRegisters> kept(rank, ratio, F, B, margin, bits);
    const auto offer = [&](UsartRegisters r, const i128& worst) {
        kept.offer(r, worst, [&](int j) { return CyclesOf(r, j); });
    };
    // A good setting first bounds the search from the start, as the recipe bounds the USCI's:
    // each bit's end as near its ideal as a cycle allows, with UBR floor(N).
    const std::optional<UsartRegisters> seed =
        centre >= first && centre <= last
            ? std::optional(NearestEnds(ratio, static_cast<std::uint16_t>(centre), bits))
            : std::nullopt;
    if (seed)
        offer(*seed, WorstTransmit(ratio, *seed, bits));
    // A frame works only where each bit but the last ends less than half a bit off its time (the
    // partner samples it in the middle): the first eight bits' errors are capped there.
    const i128 underHalfABit = (-ratio.scaledError(0, 1) - 1) / 2;
    for (std::int64_t ubr = first; ubr <= last; ++ubr) {
        // A bit's receive error (in half cycles against half bits) is twice its transmit error
        // less this, give or take the start edge's half cycle: the largest is at the earliest or
        // the latest end.
        const i128 sampleBeforeEnd = SampleBeforeEndError(ratio, static_cast<std::uint16_t>(ubr));
        SearchPatterns(
            ratio, ubr, bits, PatternOrder::LeastSignificantFirst, kept.bound(),
            [&](unsigned pattern, const PatternErrors& errors) {
                const UsartRegisters r{static_cast<std::uint16_t>(ubr),
                                       static_cast<std::uint8_t>(pattern)};
                if (r == seed)
                    return;
                const i128 receive = std::max(2 * errors.largest - sampleBeforeEnd,
                                              sampleBeforeEnd - 2 * errors.least) +
                                     ratio.cycleUnit();
                kept.offer(r, errors.worst(), receive, [&](int j) { return CyclesOf(r, j); });
            },
            underHalfABit);
    }
    std::vector<UsartRegisters> equal = kept.equal();
    std::sort(equal.begin(), equal.end());
    if (equal.empty())
        return std::nullopt;
    return UsartSearch{equal.front(), {equal.begin() + 1, equal.end()}};
}

}  // namespace baud430
