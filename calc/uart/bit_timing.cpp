#include "calc/uart/bit_timing.h"

#include <algorithm>

namespace baud430 {

const BitTiming* FirstBitSampledOutside(const ChipTiming& timing)
{
    for (const BitTiming& bit : timing.bits)
        if (bit.receiveMin <= -5000 || bit.receiveMax >= 5000)
            return &bit;
    return nullptr;
}

void SummariseExtremes(ChipTiming& timing)
{
    const auto& bits = timing.bits;
    if (bits.empty())
        return;
    const auto by = [](auto member) {
        return [member](const BitTiming& a, const BitTiming& b) { return a.*member < b.*member; };
    };
    timing.transmitMax =
        std::max_element(bits.begin(), bits.end(), by(&BitTiming::transmit))->transmit;
    timing.transmitMin =
        std::min_element(bits.begin(), bits.end(), by(&BitTiming::transmit))->transmit;
    timing.receiveMax =
        std::max_element(bits.begin(), bits.end(), by(&BitTiming::receiveMax))->receiveMax;
    timing.receiveMin =
        std::min_element(bits.begin(), bits.end(), by(&BitTiming::receiveMin))->receiveMin;
}

}  // namespace baud430
