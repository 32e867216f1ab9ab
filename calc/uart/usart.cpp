#include "calc/uart/usart.h"

#include "calc/uart/exact_ratio.h"

namespace baud430 {

ChipTiming UsartBitTiming(float F, float B, UsartRegisters registers, const Frame& frame)
{
    const ExactRatio ratio(F, B);
    const std::int64_t ubr = registers.ubr;
    const auto m = [&](std::int64_t j) { return (registers.umctl >> (j % 8)) & 1; };

    ChipTiming timing;
    std::int64_t transmitCycles = 0;             // BRCLK cycles to the end of bit j
    std::int64_t sampleCycles = m(0) + ubr / 2;  // from the start edge to the sample of bit j
    std::vector<std::string> names = frame.bitNames();
    timing.bits.reserve(names.size());
    for (std::size_t index = 0; index < names.size(); ++index) {
        const auto j = static_cast<std::int64_t>(index);
        transmitCycles += ubr + m(j);
        if (j > 0)
            sampleCycles += ubr + m(j);
        BitTiming bit;
        bit.name = std::move(names[index]);
        bit.modulationIndex = static_cast<int>(j % 8);
        bit.modulationBit = m(j);
        ratio.timeBit(bit, j, transmitCycles, sampleCycles);
        const ExactFraction e = ratio.largestError(j, transmitCycles, sampleCycles);
        if (e.numerator > timing.worst.numerator)  // one denominator for the whole frame
            timing.worst = e;
        timing.bits.push_back(std::move(bit));
    }

    SummariseExtremes(timing);
    return timing;
}

}  // namespace baud430
