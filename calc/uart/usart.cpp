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
        ratio.appendBit(timing, std::move(names[index]), j, static_cast<int>(m(j)), transmitCycles,
                        2 * sampleCycles);
    }

    SummariseExtremes(timing);
    return timing;
}

}  // namespace baud430
