#include "calc/uart/timer_a.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "calc/uart/clock_mismatch.h"
#include "calc/uart/exact_ratio.h"

namespace baud430 {
namespace {

/// INT(N), the whole counts of a bit time, found with exact comparisons alone. Throws
/// TimerARefusal where a bit would be below one count or need more than 16 bits.
std::uint32_t WholeCounts(const ExactRatio& ratio)
{
    // scaledError(c, 1) <= 0 where c counts are at most one bit time.
    if (ratio.scaledError(1, 1) > 0)
        throw TimerARefusal(TimerARefusal::Why::BitBelowOneCount);
    if (ratio.scaledError(kMostTimerCounts, 1) <= 0)
        throw TimerARefusal(TimerARefusal::Why::BitBeyond16Bits);
    std::uint32_t low = 1, high = kMostTimerCounts;  // low <= N < high
    while (high - low > 1) {
        const std::uint32_t middle = low + (high - low) / 2;
        (ratio.scaledError(middle, 1) <= 0 ? low : high) = middle;
    }
    return low;
}

/// |e|, for errors in one scale.
Int128 Magnitude(const Int128& e)
{
    return e < 0 ? -e : e;
}

/// The half cycles from the start edge to the middle of bit j's sample: `half` counts after the
/// capture, which is up to one count late, plus the counts of the bits before it.
std::int64_t SampleHalfCycles(std::uint32_t half, std::int64_t previousEnd)
{
    return 2 * (std::int64_t{half} + previousEnd) + 1;
}

}  // namespace

bool TimerASetting::constant() const
{
    return std::adjacent_find(counts.begin(), counts.end(), std::not_equal_to<>()) == counts.end();
}

ChipTiming TimerABitTiming(float F, float B, const TimerASetting& setting, const Frame& frame)
{
    const ExactRatio ratio(F, B);
    const auto bits = static_cast<std::size_t>(frame.bitCount());
    if (setting.counts.size() != bits)
        throw TimerARefusal(TimerARefusal::Why::CountsDoNotFitFrame);
    for (std::uint32_t c : setting.counts) {
        if (c < 1)
            throw TimerARefusal(TimerARefusal::Why::BitBelowOneCount);
        if (c > kMostTimerCounts)
            throw TimerARefusal(TimerARefusal::Why::BitBeyond16Bits);
    }
    ChipTiming timing;
    timing.bits.reserve(bits);
    std::int64_t end = 0;
    for (std::size_t index = 0; index < bits; ++index) {
        const std::int64_t sample = SampleHalfCycles(setting.half, end);
        end += setting.counts[index];
        ratio.appendBit(timing, frame.bitName(static_cast<int>(index)),
                        static_cast<std::int64_t>(index), static_cast<int>(setting.counts[index]),
                        end, sample);
    }
    SummariseExtremes(timing);
    return timing;
}

TimerASetting ConstantTimerASetting(float F, float B, const Frame& frame)
{
    const ExactRatio ratio(F, B);
    const std::uint32_t whole = WholeCounts(ratio);
    // N below whole + 1/2 rounds down; a half rounds up.
    const std::uint32_t rounded = ratio.scaledError(2 * std::int64_t{whole} + 1, 2) > 0
                                      ? whole
                                      : std::min(whole + 1, kMostTimerCounts);
    TimerASetting setting;
    setting.counts.assign(static_cast<std::size_t>(frame.bitCount()), rounded);
    setting.half = rounded / 2;
    return setting;
}

TimerASetting SearchTimerA(float F, float B, const Frame& frame, ExactFraction margin)
{
    const ExactRatio ratio(F, B);
    const EqualClocksTest inside(ratio, margin);
    const std::uint32_t whole = WholeCounts(ratio);
    const int bits = frame.bitCount();

    struct Best {
        bool found = false;
        Int128 transmit = 0, receive = 0;
        TimerASetting setting;
    } best;
    // Not better than the best so far: a setting must beat it to replace it, so the first found
    // of equals stays (the smaller half bit, then n before n + 1 bit by bit).
    const auto noBetter = [&](const Int128& transmit, const Int128& receive) {
        return best.found &&
               (transmit > best.transmit || (transmit == best.transmit && receive >= best.receive));
    };

    TimerASetting trying;
    trying.counts.resize(static_cast<std::size_t>(bits));
    // Depth first over the bits: bit i's sample depends on the ends before it, its end on its
    // counts. Each partial frame's largest errors only grow, so one no better than the best
    // found is not completed.
    const std::function<void(int, std::int64_t, Int128, Int128)> extend =
        [&](int i, std::int64_t previousEnd, Int128 transmit, Int128 receive) {
            if (i == bits) {
                best = {true, transmit, receive, trying};
                return;
            }
            const std::int64_t sample = SampleHalfCycles(trying.half, previousEnd);
            if (!inside.receivedInside(i, sample))
                return;
            for (const std::int64_t h : {sample - 1, sample + 1})
                receive = std::max(receive, Magnitude(ratio.scaledError(h, 2 * i + 1)));
            for (const std::uint32_t counts : {whole, whole + 1}) {
                if (counts > kMostTimerCounts)
                    continue;
                const std::int64_t end = previousEnd + counts;
                if (!inside.sentInside(i, previousEnd, end))
                    continue;
                const Int128 worst =
                    std::max(transmit, Magnitude(ratio.scaledError(2 * end, 2 * (i + 1))));
                if (noBetter(worst, receive))
                    continue;
                trying.counts[static_cast<std::size_t>(i)] = counts;
                extend(i + 1, end, worst, receive);
            }
        };
    const std::uint32_t middle = whole / 2;
    for (std::uint32_t half = middle > 0 ? middle - 1 : 0; half <= middle + 1; ++half) {
        trying.half = half;
        extend(0, 0, 0, 0);
    }
    if (!best.found)
        throw TimerARefusal(TimerARefusal::Why::NoSettingWorks);
    return best.setting;
}

TimedCounts UsableTimerA(float F, float B, const Frame& frame, ExactFraction margin)
{
    TimerASetting setting = SearchTimerA(F, B, frame, margin);
    ChipTiming timing = TimerABitTiming(F, B, setting, frame);
    return {std::move(setting), std::move(timing)};
}

TimerACpuShare TimerACpuShareOf(double mclk, float B)
{
    TimerACpuShare share;
    const double baud = static_cast<double>(B);
    share.cyclesPerBit = mclk / baud;
    share.cyclesPerHalfBit = mclk / (2 * baud);
    // 2 * 160 * B is exact in a double for a single B, so is the comparison.
    share.enough = mclk >= 2.0 * kTimerAInterruptCycles * baud;
    return share;
}

}  // namespace baud430
