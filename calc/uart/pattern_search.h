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

/// The transmit errors of a pattern's bits, in ExactRatio::scaledError's scale: the least and the
/// largest error (the earliest and the latest end), and so the largest magnitude.
struct PatternErrors {
    Int128 least = 0;
    Int128 largest = 0;

    Int128 worst() const { return std::max(largest, -least); }
};

/// Calls `offer(pattern, errors)` for each pattern whose largest |transmit error| over the frame's
/// `bits` bits (9 to 16; PatternErrors) is at most `best`, which `offer` may lower, and whose
/// first eight bits' are at most `cap`.
template <class Offer>
void SearchPatterns(const ExactRatio& ratio, std::int64_t length, int bits, PatternOrder order,
                    const Int128& best, const Offer& offer, const Int128& cap = kLargestInt128)
{
    const auto bitOf = [order](int i) {
        return order == PatternOrder::LeastSignificantFirst ? i % 8 : 7 - i % 8;
    };
    const auto magnitude = [](const Int128& e) { return e < 0 ? -e : e; };
    // Over the frame the error lies between those of all short and all long bits; where that
    // range keeps off the best so far, no pattern can match it.
    const Int128 allShort = ratio.scaledError(bits * length, bits);
    const Int128 allLong = ratio.scaledError(bits * (length + 1), bits);
    if ((allShort > 0 && allShort > best) || (allLong < 0 && -allLong > best))
        return;
    // A bit's end errs by the last bit's error plus its own: the error grows by a bit's cycles
    // and shrinks by one bit time.
    const Int128 stepOf[2] = {length * ratio.cycleUnit() - ratio.bitUnit(),
                              (length + 1) * ratio.cycleUnit() - ratio.bitUnit()};
    const auto widen = [](PatternErrors& e, const Int128& error) {
        e.least = std::min(e.least, error);
        e.largest = std::max(e.largest, error);
    };
    // Bit 7 ends a cycle later for each bit the pattern sets, and from bit 8 on the frame repeats
    // the pattern: bit 8 + i errs by bit 7's error plus bit i's. So once the pattern's count of
    // set bits is chosen, each of its first bits also fixes a later one, and a start that errs
    // too much there is dropped with every pattern that continues it.
    const int repeated = bits - 8;
    Int128 errorAt[8];  // the error of each bit chosen so far
    for (int ones = 0; ones <= 8; ++ones) {
        const Int128 last = 8 * stepOf[0] + ones * ratio.cycleUnit();
        if (magnitude(last) > best || magnitude(last) > cap)
            continue;
        const auto explore = [&](const auto& self, int j, unsigned pattern, int set,
                                 const PatternErrors& errors) -> void {
            if (j == 8) {
                PatternErrors frame = errors;
                for (int i = 0; i < repeated; ++i)
                    widen(frame, last + errorAt[i]);
                if (frame.worst() <= best)
                    offer(pattern, frame);
                return;
            }
            for (int m = 0; m <= 1; ++m) {
                if (set + m > ones || set + m + 7 - j < ones)
                    continue;
                const Int128 next = (j == 0 ? Int128{0} : errorAt[j - 1]) + stepOf[m];
                PatternErrors now = errors;
                if (j == 0)
                    now = {next, next};
                else
                    widen(now, next);
                const Int128 worst = now.worst();
                if (worst > best || worst > cap || (j < repeated && magnitude(last + next) > best))
                    continue;
                errorAt[j] = next;
                self(self, j + 1, pattern | static_cast<unsigned>(m) << bitOf(j), set + m, now);
            }
        };
        explore(explore, 0, 0u, 0, PatternErrors{});
    }
}

}  // namespace baud430
