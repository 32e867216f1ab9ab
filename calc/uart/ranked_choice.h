#pragma once
// What both searches keep of the candidates they try: each judged by the one verdict, then kept
// by the rule asked for, the least largest error (LeastWorst) or the widest clock mismatch
// (WidestMismatch).

#include <vector>

#include "calc/numeric/wide_integer.h"
#include "calc/uart/clock_mismatch.h"
#include "calc/uart/exact_ratio.h"
#include "calc/uart/frame_judgement.h"
#include "calc/uart/least_worst.h"
#include "calc/uart/widest_mismatch.h"

namespace baud430 {

template <class Setting> class RankedChoice {
public:
    /// For clock F and baud rate B (`ratio`), `margin` as FailureAtEqualClocks takes it, and a
    /// frame of `bits` bits. Throws as EqualClocksTest.
    RankedChoice(SearchRank rank, const ExactRatio& ratio, float F, float B, ExactFraction margin,
                 int bits)
        : rank_(rank), ratio_(ratio), inside_(ratio, margin), F_(F), B_(B), margin_(margin),
          bits_(bits)
    {
    }

    /// The largest |transmit error| a candidate may have and still be kept; a search may stop
    /// timing one that errs more. Follows the choices kept.
    const Int128& bound() const
    {
        return rank_ == SearchRank::Error ? leastWorst_.bound() : kLargestInt128;
    }

    /// The verdict's test, for a search that judges a setting it does not offer.
    const EqualClocksTest& inside() const { return inside_; }

    /// Offers the setting whose bits `cyclesOf(i)` gives (BitCycles) and whose largest |transmit
    /// error| over the frame is `worst`: kept where the frame works with it and the rule keeps it.
    template <class CyclesOf>
    void offer(const Setting& setting, const Int128& worst, const CyclesOf& cyclesOf)
    {
        if (rank_ == SearchRank::Error) {
            const FrameJudgement judgement = JudgeFrame(ratio_, inside_, bits_, cyclesOf, worst,
                                                        leastWorst_.receiveBound(worst));
            if (judgement.works && !judgement.beyond)
                leastWorst_.offer(setting, worst, judgement.worstReceive);
            return;
        }
        const FrameJudgement judgement = JudgeFrame(ratio_, inside_, bits_, cyclesOf, worst);
        if (!judgement.works)
            return;
        const ClockMismatch window = WindowOfCycles(F_, B_, bits_, margin_, cyclesOf);
        widest_.offer(setting, window.margin(), worst, judgement.worstReceive);
    }

    /// As offer, for a setting whose largest |receive error| the search already knows
    /// (FrameJudgement::worstReceive's scale): without a margin, the errors alone decide whether
    /// the frame works (JudgeFrame), so the bits need not be timed again.
    template <class CyclesOf>
    void offer(const Setting& setting, const Int128& worst, const Int128& worstReceive,
               const CyclesOf& cyclesOf)
    {
        const Int128& bit = ratio_.bitUnit();
        if (rank_ != SearchRank::Error || !inside_.withoutMargin() || !(worst < bit - worst)) {
            offer(setting, worst, cyclesOf);
            return;
        }
        if (worstReceive < bit)
            leastWorst_.offer(setting, worst, worstReceive);
    }

    /// The settings kept, in the order offered: empty where none works.
    const std::vector<Setting>& equal() const
    {
        return rank_ == SearchRank::Error ? leastWorst_.equal() : widest_.equal();
    }

private:
    SearchRank rank_;
    const ExactRatio& ratio_;
    EqualClocksTest inside_;
    float F_, B_;
    ExactFraction margin_;
    int bits_;
    LeastWorst<Setting> leastWorst_;
    WidestMismatch<Setting> widest_;
};

}  // namespace baud430
