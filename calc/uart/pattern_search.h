#pragma once
// The search both modulated generators share: bits of `length` BRCLK cycles, or one more where an
// 8-bit pattern says so, frame bit i taking the pattern's bit for i mod 8 (the USART's UMCTL from
// its least significant bit, the eUSCI's UCBRSx from its most significant). Every pattern whose
// largest |transmit error| can still match the best so far is offered; the rest are dropped as
// soon as a bit errs more, with every pattern that continues them.

#include <algorithm>
#include <cstdint>

#include "calc/numeric/wide_integer.h"
#include "calc/uart/exact_ratio.h"

namespace baud430 {

/// Which pattern bit frame bit i mod 8 takes.
enum class PatternOrder {
    LeastSignificantFirst,  ///< the USART's UMCTL: bit i mod 8
    MostSignificantFirst,   ///< the eUSCI's UCBRSx: bit 7 - (i mod 8)
};

/// Calls `offer(pattern, worst)` for each pattern whose largest |transmit error| over the frame's
/// `bits` bits (ExactRatio::scaledError's scale) is at most `best`, which `offer` may lower, and
/// whose first eight bits' are at most `cap` (a frame has more than eight bits).
template <class Offer>
void SearchPatterns(const ExactRatio& ratio, std::int64_t length, int bits, PatternOrder order,
                    const Int128& best, const Offer& offer, const Int128& cap = kLargestInt128)
{
    const auto magnitude = [](Int128 e) { return e < 0 ? -e : e; };
    const auto bitOf = [order](int i) {
        return order == PatternOrder::LeastSignificantFirst ? i % 8 : 7 - i % 8;
    };
    // Over the frame the error lies between those of all short and all long bits; where that
    // range keeps off the best so far, no pattern can match it.
    const Int128 allShort = ratio.scaledError(bits * length, bits);
    const Int128 allLong = ratio.scaledError(bits * (length + 1), bits);
    if ((allShort > 0 && allShort > best) || (allLong < 0 && -allLong > best))
        return;
    // The pattern's first bits fix the frame's first bits, so a start that errs too much is
    // dropped with every pattern that continues it.
    const auto explore = [&](const auto& self, int j, unsigned pattern, std::int64_t cycles,
                             Int128 worst) -> void {
        if (j == 8) {
            for (int i = 8; i < bits; ++i) {
                cycles += length + ((pattern >> bitOf(i)) & 1u);
                worst = std::max(worst, magnitude(ratio.scaledError(cycles, i + 1)));
                if (worst > best)
                    return;
            }
            offer(pattern, worst);
            return;
        }
        for (unsigned m = 0; m <= 1; ++m) {
            std::int64_t next = cycles;
            Int128 w = worst;
            if (j < bits) {
                next += length + m;
                w = std::max(w, magnitude(ratio.scaledError(next, j + 1)));
                if (w > best || w > cap)
                    continue;
            }
            self(self, j + 1, pattern | m << bitOf(j), next, w);
        }
    };
    explore(explore, 0, 0u, 0, Int128{0});
}

}  // namespace baud430
