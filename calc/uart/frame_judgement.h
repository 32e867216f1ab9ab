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
    /// The judgement stopped at a receive error beyond the bound it was given: neither figure is
    /// complete.
    bool beyond = false;
};

/// `cyclesOf(i)` gives bit i's BitCycles, for each of the frame's `bits` bits. `worstTransmit`,
/// where the search knows it: the largest |transmit error| (scaledError(cycles, bits)'s scale).
/// Once the largest |receive error| passes `receiveBound`, the judgement stops and says
/// `beyond`: a search that keeps no such setting need not know more.
template <class CyclesOf>
FrameJudgement JudgeFrame(const ExactRatio& ratio, const EqualClocksTest& inside, int bits,
                          const CyclesOf& cyclesOf, const Int128& worstTransmit = kLargestInt128,
                          const Int128& receiveBound = kLargestInt128)
{
    FrameJudgement judgement;
    // One bit against cycles, or half a bit against half cycles.
    const Int128 bit = -ratio.scaledError(0, 1);
    // Without a margin, the errors decide: every bit we send is sampled inside it where no transmit
    // error reaches half a bit, every bit we receive where no receive error does (the window's
    // conditions at equal clocks, rewritten: sentInside is 2 e(j) > -bit and 2 e(j-1) < bit).
    const bool sentByErrors = inside.withoutMargin() && worstTransmit < bit - worstTransmit;
    const bool receivedByErrors = inside.withoutMargin();
    // The start edge is seen up to half a cycle early or late: the sample errs by its error
    // without that, give or take half a cycle, which in half cycles is cycleUnit().
    const Int128& halfCycle = ratio.cycleUnit();
    std::int64_t start = 0;
    Int128 startError = 0;  // scaledError(2 start, 2 i): the bit's start against its ideal
    for (int i = 0; i < bits; ++i) {
        const BitCycles c = cyclesOf(i);
        const std::int64_t sample = start + c.sample;
        const std::int64_t end = start + c.length;
        if ((!sentByErrors && !inside.sentInside(i, start, end)) ||
            (!receivedByErrors && !inside.receivedInside(i, 2 * sample)))
            judgement.works = false;
        const Int128 e = startError + 2 * c.sample * ratio.cycleUnit() - ratio.bitUnit();
        judgement.worstReceive = std::max(judgement.worstReceive, (e < 0 ? -e : e) + halfCycle);
        if (judgement.worstReceive > receiveBound) {
            judgement.beyond = true;
            return judgement;
        }
        startError += 2 * (c.length * ratio.cycleUnit() - ratio.bitUnit());
        start = end;
    }
    if (receivedByErrors && !(judgement.worstReceive < bit))
        judgement.works = false;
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
        bit.sampleHalfCycles = 2 * (start + c.sample);
        start += c.length;
        bit.endCycles = start;
    }
    return ClockMismatchWindow(F, B, timing, margin);
}

}  // namespace baud430
