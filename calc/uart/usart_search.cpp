#include "calc/uart/usart_search.h"

#include <algorithm>
#include <cmath>

#include "calc/uart/clock_mismatch.h"
#include "calc/uart/exact_ratio.h"
#include "calc/uart/frame_judgement.h"
#include "calc/uart/least_worst.h"
#include "calc/uart/widest_mismatch.h"

namespace baud430 {
namespace {

using i128 = Int128;

i128 Magnitude(i128 e)
{
    return e < 0 ? -e : e;
}

/// The largest |transmit error| of `r` over `bits` bits, exact (ExactRatio::scaledError's scale);
/// stops once it passes `enough`, which it then returns unchanged or above.
i128 WorstTransmit(const ExactRatio& ratio, UsartRegisters r, int bits, i128 enough)
{
    i128 worst = 0;
    std::int64_t cycles = 0;
    for (int j = 0; j < bits; ++j) {
        cycles += r.ubr + ((r.umctl >> (j % 8)) & 1);
        worst = std::max(worst, Magnitude(ratio.scaledError(cycles, j + 1)));
        if (worst > enough)
            break;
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

FrameJudgement Judge(const ExactRatio& ratio, const EqualClocksTest& inside, UsartRegisters r,
                     int bits)
{
    return JudgeFrame(ratio, inside, bits, [&](int j) { return CyclesOf(r, j); });
}

}  // namespace

std::optional<UsartSearch> SearchUsartRegisters(float F, float B, const Frame& frame,
                                                ExactFraction margin, SearchRank rank)
{
    const ExactRatio ratio(F, B);
    const EqualClocksTest inside(ratio, margin);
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

    // In the order tried: UBR, then UMCTL, rising.
    std::vector<UsartRegisters> equal;
    if (rank == SearchRank::Error) {
        LeastWorst<UsartRegisters> kept;
        for (std::int64_t ubr = first; ubr <= last; ++ubr)
            for (int umctl = 0; umctl <= 0xFF; ++umctl) {
                const UsartRegisters r{static_cast<std::uint16_t>(ubr),
                                       static_cast<std::uint8_t>(umctl)};
                const i128 worst = WorstTransmit(ratio, r, bits, kept.bound());
                if (worst > kept.bound())
                    continue;
                if (const FrameJudgement judgement = Judge(ratio, inside, r, bits); judgement.works)
                    kept.offer(r, worst, judgement.worstReceive);
            }
        equal = kept.equal();
    } else {
        WidestMismatch<UsartRegisters> kept;
        for (std::int64_t ubr = first; ubr <= last; ++ubr)
            for (int umctl = 0; umctl <= 0xFF; ++umctl) {
                const UsartRegisters r{static_cast<std::uint16_t>(ubr),
                                       static_cast<std::uint8_t>(umctl)};
                const FrameJudgement judgement = Judge(ratio, inside, r, bits);
                if (!judgement.works)
                    continue;
                const ClockMismatch window = WindowOfCycles(
                    F, B, bits, margin, [&](int j) { return CyclesOf(r, j); });
                kept.offer(r, window.margin(), WorstTransmit(ratio, r, bits, kLargestInt128),
                           judgement.worstReceive);
            }
        equal = kept.equal();
    }
    if (equal.empty())
        return std::nullopt;
    return UsartSearch{equal.front(), {equal.begin() + 1, equal.end()}};
}

}  // namespace baud430
