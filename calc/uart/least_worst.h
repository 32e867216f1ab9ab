#pragma once
// The rule both searches keep their choice by, the USART's and the USCI's and eUSCI's: of the
// settings that sample every bit inside it, the least largest |transmit error|, then the least
// largest |receive error|, compared exactly.

#include <utility>
#include <vector>

#include "calc/numeric/wide_integer.h"

namespace baud430 {

/// The settings best so far by that rule, offered with their largest |transmit error| and
/// largest |receive error| in ExactRatio::scaledError's scale (each its own). Those equal on
/// both are kept in the order offered.
template <class Setting> class LeastWorst {
public:
    /// The largest |transmit error| of the settings kept: one that errs more at any bit cannot
    /// be kept, so a search may stop timing it there. The largest Int128 while none is kept.
    const Int128& bound() const { return transmit_; }

    /// The largest |receive error| a setting whose largest |transmit error| is `transmit` may have
    /// and still be kept.
    const Int128& receiveBound(const Int128& transmit) const
    {
        return transmit < transmit_ ? kLargestInt128 : receive_;
    }

    /// Offers a setting that samples every bit inside it.
    void offer(const Setting& setting, const Int128& transmit, const Int128& receive)
    {
        if (transmit > transmit_)
            return;
        if (transmit < transmit_ || receive < receive_) {
            transmit_ = transmit;
            receive_ = receive;
            equal_.clear();
        }
        if (receive == receive_)
            equal_.push_back(setting);
    }

    /// The settings kept: empty where none was offered.
    const std::vector<Setting>& equal() const { return equal_; }

private:
    Int128 transmit_ = kLargestInt128;
    Int128 receive_ = kLargestInt128;
    std::vector<Setting> equal_;
};

}  // namespace baud430
