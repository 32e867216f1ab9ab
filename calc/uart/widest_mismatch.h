#pragma once
// The second rule both searches can keep their choice by: of the settings with which the frame
// works, the one whose clock mismatch window is widest on its narrower side (the most mismatch it
// survives either way), then, among equals, the least largest |transmit error| and the least
// largest |receive error|, compared exactly. A board whose clock drifts wants this one.

#include <vector>

#include "calc/numeric/wide_integer.h"
#include "calc/uart/bit_timing.h"
#include "calc/uart/clock_mismatch.h"

namespace baud430 {

/// Which rule a search keeps its choice by: TI's, the least largest error (LeastWorst), or the
/// widest clock mismatch (WidestMismatch).
enum class SearchRank { Error, Mismatch };

template <class Setting> class WidestMismatch {
public:
    /// Offers a setting with which the frame works, with the mismatch it survives
    /// (ClockMismatch::margin) and its largest errors in ExactRatio::scaledError's scale.
    void offer(const Setting& setting, const ExactFraction& survives, const Int128& transmit,
               const Int128& receive)
    {
        int order = equal_.empty() ? 1 : Compare(survives, survives_);
        if (order == 0)
            order = transmit < transmit_ ? 1 : transmit > transmit_ ? -1 : 0;
        if (order == 0)
            order = receive < receive_ ? 1 : receive > receive_ ? -1 : 0;
        if (order < 0)
            return;
        if (order > 0) {
            survives_ = survives;
            transmit_ = transmit;
            receive_ = receive;
            equal_.clear();
        }
        equal_.push_back(setting);
    }

    /// The settings kept, in the order offered: empty where none was offered.
    const std::vector<Setting>& equal() const { return equal_; }

private:
    ExactFraction survives_;
    Int128 transmit_ = 0, receive_ = 0;
    std::vector<Setting> equal_;
};

}  // namespace baud430
