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
    const int bits = frame.bitCount();
    timing.bits.reserve(static_cast<std::size_t>(bits));
    for (int j = 0; j < bits; ++j) {
        transmitCycles += ubr + m(j);
        if (j > 0)
            sampleCycles += ubr + m(j);
        ratio.appendBit(timing, frame.bitName(j), j, static_cast<int>(m(j)), transmitCycles,
                        2 * sampleCycles);
    }

    SummariseExtremes(timing);
    return timing;
}

}  // namespace baud430
