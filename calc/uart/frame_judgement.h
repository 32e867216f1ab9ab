#pragma once
// What both searches ask of each candidate setting: does the frame work with it at equal clocks,
// and how far off does the receiver sample? Decided as the one verdict decides it
// (FailureAtEqualClocks), on the cycle counts the search already has.

#include <algorithm>
#include <cstdint>

#include "calc/numeric/wide_integer.h"
#include "calc/uart/clock_mismatch.h"
#include "calc/uart/exact_ratio.h"

namespace baud430 {

/// BRCLK cycles of one bit, and from the bit's start to its sample (before the start edge's
/// synchronisation).
struct BitCycles {
    std::int64_t length;
    std::int64_t sample;
};

struct FrameJudgement {
    bool works = true;
    /// The largest |receive error| over the frame, exact, in ExactRatio::scaledError's scale (half
    /// cycles against half bits): what decides between settings that transmit equally well.
    Int128 worstReceive = 0;
};

/// `cyclesOf(i)` gives bit i's BitCycles, for each of the frame's `bits` bits.
template <class CyclesOf>
FrameJudgement JudgeFrame(const ExactRatio& ratio, const EqualClocksTest& inside, int bits,
                          const CyclesOf& cyclesOf)
{
    FrameJudgement judgement;
    std::int64_t start = 0;
    for (int i = 0; i < bits; ++i) {
        const BitCycles c = cyclesOf(i);
        const std::int64_t sample = start + c.sample;
        const std::int64_t end = start + c.length;
        if (!inside.sentInside(i, start, end) || !inside.receivedInside(i, sample))
            judgement.works = false;
        // The start edge is seen up to half a cycle early or late.
        for (const std::int64_t h : {2 * sample - 1, 2 * sample + 1}) {
            const Int128 e = ratio.scaledError(h, 2 * i + 1);
            judgement.worstReceive = std::max(judgement.worstReceive, e < 0 ? -e : e);
        }
        start = end;
    }
    return judgement;
}

/// The frame's clock mismatch window with `margin`, from the cycle counts `cyclesOf` gives: all
/// that ClockMismatchWindow reads of a timing.
template <class CyclesOf>
ClockMismatch WindowOfCycles(float F, float B, int bits, ExactFraction margin,
                             const CyclesOf& cyclesOf)
{
    ChipTiming timing;
    timing.bits.resize(static_cast<std::size_t>(bits));
    std::int64_t start = 0;
    for (int i = 0; i < bits; ++i) {
        const BitCycles c = cyclesOf(i);
        BitTiming& bit = timing.bits[static_cast<std::size_t>(i)];
        bit.sampleCycles = start + c.sample;
        start += c.length;
        bit.endCycles = start;
    }
    return ClockMismatchWindow(F, B, timing, margin);
}

}  // namespace baud430
