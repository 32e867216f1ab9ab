#include "calc/uart/usart.h"

#include <optional>

#include "calc/uart/exact_ratio.h"

namespace baud430 {

Int128 SampleBeforeEndError(const ExactRatio& ratio, std::uint16_t ubr)
{
    return 2 * SampleBeforeEnd(ubr) * ratio.cycleUnit() - ratio.bitUnit();
}

namespace {

/// UsartBitTiming where the errors can step from bit to bit (ExactRatio::divided): each bit ends
/// a step of UBR or UBR + 1 cycles after the last, and is sampled ceil(UBR / 2) cycles before its
/// end, so its three errors are the end's error plus fixed offsets. No division per bit, and the
/// same figures as ExactRatio::appendBit's. Nothing where the errors cannot step.
std::optional<ChipTiming> SteppedTiming(const ExactRatio& ratio, UsartRegisters registers,
                                        const Frame& frame)
{
    const Int128& cycle = ratio.cycleUnit();  // a half cycle against half bits
    const Int128& bit = ratio.bitUnit();
    const std::int64_t ubr = registers.ubr;
    const Int128 step[2] = {2 * (ubr * cycle - bit), 2 * ((ubr + 1) * cycle - bit)};
    const Int128 beforeEnd = SampleBeforeEndError(ratio, registers.ubr);
    const auto stepDivided = ratio.divided(step[0]), longDivided = ratio.divided(step[1]);
    const auto earliest = ratio.divided(-beforeEnd - cycle);
    const auto latest = ratio.divided(-beforeEnd + cycle);
    if (!stepDivided || !longDivided || !earliest || !latest)
        return std::nullopt;
    const ExactRatio::Divided steps[2] = {*stepDivided, *longDivided};

    ChipTiming timing;
    const int bits = frame.bitCount();
    timing.bits.resize(static_cast<std::size_t>(bits));
    Int128 end = 0;  // the bit's end error, scaledError(2 end cycles, 2 (j + 1))
    ExactRatio::Divided endDivided;
    std::int64_t endCycles = 0;
    for (int j = 0; j < bits; ++j) {
        const int m = (registers.umctl >> (j % 8)) & 1;
        end += step[m];
        endDivided = ratio.sum(endDivided, steps[m]);
        endCycles += ubr + m;
        BitTiming& b = timing.bits[static_cast<std::size_t>(j)];
        b.name = frame.bitName(j);
        b.modulationIndex = j % 8;
        b.modulationBit = m;
        b.transmit = ratio.errorOf(endDivided);
        b.receiveMin = ratio.errorOf(ratio.sum(endDivided, *earliest));
        b.receiveMax = ratio.errorOf(ratio.sum(endDivided, *latest));
        b.endCycles = endCycles;
        b.sampleHalfCycles = 2 * (endCycles - SampleBeforeEnd(registers.ubr));
        ratio.keepWorst(timing, ratio.largestOfBit(end, end - beforeEnd));
    }
    return timing;
}

}  // namespace

ChipTiming UsartBitTiming(float F, float B, UsartRegisters registers, const Frame& frame)
{
    const ExactRatio ratio(F, B);
    if (std::optional<ChipTiming> stepped = SteppedTiming(ratio, registers, frame)) {
        SummariseExtremes(*stepped);
        return std::move(*stepped);
    }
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
