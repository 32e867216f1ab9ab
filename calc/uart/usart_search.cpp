#include "calc/uart/usart_search.h"

#include <algorithm>
#include <cmath>

#include "calc/uart/exact_ratio.h"
#include "calc/uart/least_worst.h"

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

struct Receive {
    bool usable = true;
    i128 worst = 0;
};

/// Where the receiver samples each bit (usart.h has the formula), half a BRCLK early and late.
Receive JudgeReceive(const ExactRatio& ratio, UsartRegisters r, int bits)
{
    Receive receive;
    std::int64_t sample = ((r.umctl & 1) != 0 ? 1 : 0) + r.ubr / 2;
    for (int j = 0; j < bits; ++j) {
        if (j > 0)
            sample += r.ubr + ((r.umctl >> (j % 8)) & 1);
        const std::int64_t early = 2 * sample - 1, late = 2 * sample + 1, middle = 2 * j + 1;
        if (SampledOutsideItsBit(ratio.errorOf(early, middle), ratio.errorOf(late, middle)))
            receive.usable = false;
        for (const std::int64_t h : {early, late})
            receive.worst = std::max(receive.worst, Magnitude(ratio.scaledError(h, middle)));
    }
    return receive;
}

}  // namespace

std::optional<UsartSearch> SearchUsartRegisters(float F, float B, const Frame& frame)
{
    const ExactRatio ratio(F, B);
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

    LeastWorst<UsartRegisters> kept;  // in the order tried: UBR, then UMCTL, rising
    for (std::int64_t ubr = first; ubr <= last; ++ubr)
        for (int umctl = 0; umctl <= 0xFF; ++umctl) {
            const UsartRegisters r{static_cast<std::uint16_t>(ubr),
                                   static_cast<std::uint8_t>(umctl)};
            const i128 worst = WorstTransmit(ratio, r, bits, kept.bound());
            if (worst > kept.bound())
                continue;
            if (const Receive receive = JudgeReceive(ratio, r, bits); receive.usable)
                kept.offer(r, worst, receive.worst);
        }
    const std::vector<UsartRegisters>& equal = kept.equal();
    if (equal.empty())
        return std::nullopt;
    return UsartSearch{equal.front(), {equal.begin() + 1, equal.end()}};
}

}  // namespace baud430
