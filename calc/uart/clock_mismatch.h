#pragma once
// How far our clock and the partner's may be apart while a frame still goes through both ways.
//
// Our BRCLK runs at F (1 + x), the partner's bit clock at B (1 + y); only r = (1 + x) / (1 + y)
// matters. Transmit: our bit j spans the chip's own edges, scaled by 1 / r, and the partner
// samples it (j + 1/2) of its bit times after our start edge. Receive: we sample bit j at the
// chip's own sample point (the start edge seen up to half a BRCLK early or late), scaled by 1 / r,
// and the partner's bit j spans [j, j + 1) of its bit times. The frame works while every sample of
// every bit, both ways, lies strictly inside its bit, or more than a margin inside it.
//
// Every condition is linear in 1 / r, so the r that work form one interval, computed exactly.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/uart/bit_timing.h"
#include "calc/uart/exact_ratio.h"

namespace baud430 {

enum class Direction { Transmit, Receive };

/// The mismatches r = (1 + x) / (1 + y) a frame survives: every r strictly between `lowRatio` and
/// `highRatio`. Empty where no r works.
struct ClockMismatch {
    bool empty = true;
    ExactFraction lowRatio, highRatio;

    /// Whether r = 1, equal clocks, works.
    bool containsNominal() const;
    /// The ends as (r - 1) in percent with two decimals, each rounded inward, so that the printed
    /// window is never wider than the true one: "-4.78", "+0.70".
    std::string lowText(std::string_view separator) const;
    std::string highText(std::string_view separator) const;
    /// Whether every r that our clock's deviation `ours` and the partner's `partner` allow lies in
    /// the window (see CheckTolerance, which also says where it fails).
    bool survives(ExactFraction ours, ExactFraction partner) const;
    /// How much mismatch it survives either way: the smaller of 1 - lowRatio and highRatio - 1
    /// (as r - 1 against 1 - r), 0 where it does not contain r = 1. For ranking.
    ExactFraction margin() const;
};

/// The window of the frame whose chip timing is `timing`, at clock F and baud rate B (the singles
/// the timing was computed from). `margin`: how far inside its bit every sample must lie, as a
/// fraction of a bit, at most a half, in hundredths of a percent (a denominator dividing 10^4).
/// Throws TimingOutOfRange for another margin, or where the figures are too far apart to be
/// computed exactly.
ClockMismatch ClockMismatchWindow(float F, float B, const ChipTiming& timing,
                                  ExactFraction margin = {0, 1});

/// Where a frame fails under a tolerance: the first bit, in the frame's order, and the direction
/// whose sample leaves its bit, at the mismatch `ratio` (r) where it does.
struct MismatchFailure {
    std::string bit;
    std::size_t bitIndex = 0;  ///< `bit`'s place in the frame: 0 for the start bit
    Direction direction = Direction::Transmit;
    /// The sample falls after the bit: we send the bit too short (transmit), or sample it late
    /// (receive). Otherwise before it: the bit before it ends late, or we sample early.
    bool sampleLate = false;
    ExactFraction ratio;
    bool ourClockFast = false;  ///< r above 1: our clock fast against the partner's

    /// For a transmit failure, the bit whose end is off: `bit` itself when it ends too early, the
    /// bit before it when that one ends too late.
    std::size_t edgeIndex() const
    {
        return direction == Direction::Transmit && !sampleLate ? bitIndex - 1 : bitIndex;
    }
};

/// The verdict for our clock's worst deviation `ours` and the partner's `partner` (fractions, each
/// below 1): the frame works when every r in [(1 - ours) / (1 + partner), (1 + ours) /
/// (1 - partner)] lies in its window. Nothing when it works; otherwise where it fails, at the
/// end of that range that falls outside (the fast end first).
std::optional<MismatchFailure> CheckTolerance(float F, float B, const ChipTiming& timing,
                                              ExactFraction margin, ExactFraction ours,
                                              ExactFraction partner);

/// The one verdict on a setting, whatever asks: whether the frame works at equal clocks (r = 1),
/// every sample of every bit strictly inside its bit (more than `margin` inside it) in both
/// directions, decided exactly. Nothing when it works; otherwise the first bit that fails, in the
/// frame's order. Throws as ClockMismatchWindow.
std::optional<MismatchFailure> FailureAtEqualClocks(float F, float B, const ChipTiming& timing,
                                                    ExactFraction margin = {0, 1});

/// The same verdict for each bit alone: whether every sample of it, sent and received, lies inside
/// it (more than `margin` inside), in the frame's order. Throws as ClockMismatchWindow.
std::vector<bool> BitsInsideAtEqualClocks(float F, float B, const ChipTiming& timing,
                                          ExactFraction margin = {0, 1});

/// The same test at equal clocks, bit by bit, for a search that times its candidates itself: the
/// same conditions as the window's, on cycle counts. For N = F / B below 2^24, the least a search
/// tries settings for; throws as ClockMismatchWindow for another margin.
class EqualClocksTest {
public:
    EqualClocksTest(const ExactRatio& ratio, ExactFraction margin);

    /// The partner samples bit `j` of what we send inside it: the bit before it ends
    /// `previousEnd` BRCLK cycles after the start edge (0 for the start bit), bit `j` `end`.
    bool sentInside(std::int64_t j, std::int64_t previousEnd, std::int64_t end) const;
    /// We sample bit `j` of what the partner sends inside it, `sampleHalfCycles` half cycles after
    /// the start edge, give or take one (BitTiming::sampleHalfCycles).
    bool receivedInside(std::int64_t j, std::int64_t sampleHalfCycles) const;
    /// Whether the margin is 0: strictly inside is enough.
    bool withoutMargin() const { return mp_ == 0; }

private:
    const ExactRatio& ratio_;
    std::int64_t mp_ = 0, mq_ = 1;  ///< the margin mp / mq
};

/// (r - 1) in percent with `decimals` decimals and its sign, "+0.50" or "-1.25", rounded half away
/// from zero.
std::string MismatchText(ExactFraction ratio, int decimals, std::string_view separator);

}  // namespace baud430
