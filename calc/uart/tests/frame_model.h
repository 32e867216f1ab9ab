#pragma once
// An exact model of whether a frame goes through, written from the family guides for the tests,
// apart from the code it checks: integer clocks and baud rates, so that every bit time is a ratio
// of integers and every comparison is one of two integer products.
//
// Cycles per bit and sample points: MSP430x1xx Family User's Guide (SLAU049), "USART Peripheral
// Interface, UART Mode", "Transmit Bit Timing" and "Receive Bit Timing"; MSP430x2xx Family User's
// Guide (SLAU144), "USCI ... UART Mode", "Transmit Bit Timing" and "Receive Bit Timing";
// MSP430FR58xx/59xx/6xx Family User's Guide (SLAU367), "eUSCI ... UART Mode", the same sections.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "calc/numeric/wide_integer.h"
#include "calc/uart/usart.h"
#include "calc/uart/usci.h"

namespace baud430::model {

/// A bit's length and the cycles from its start to its sample, the start edge not yet
/// synchronised (seen up to half a cycle early or late).
struct Cycles {
    std::int64_t length, sample;
};

inline std::vector<Cycles> FrameCycles(UsartRegisters r, int bits)
{
    std::vector<Cycles> frame;
    for (int j = 0; j < bits; ++j) {
        const int m = (r.umctl >> (j % 8)) & 1;
        // Bit j is sampled m0 + INT(UBR/2) + j UBR + m1 + ... + mj after the edge: INT(UBR/2) + mj
        // after its own start.
        frame.push_back({r.ubr + m, r.ubr / 2 + m});
    }
    return frame;
}

inline std::vector<Cycles> FrameCycles(const UsciSetting& s, int bits)
{
    std::vector<Cycles> frame;
    const std::int64_t u = s.ucbr, f = s.ucbrf;
    const bool usci = s.module == UartModule::Usci;
    // With oversampling, BITCLK16's first (UCBRFx + 1) / 2 periods after the first are long;
    // the USCI ignores UCBRFx with UCBRx below 2.
    const std::int64_t front = usci && u <= 1 ? 0 : (f + 1) / 2;
    for (int i = 0; i < bits; ++i) {
        const int m = s.bitModulation(i);
        if (!s.oversampling)
            frame.push_back({u + m, u / 2 + m});
        else if (usci)
            frame.push_back({(16 + m) * u + (u <= 1 ? 0 : f),
                             (8 + m) * u + std::min<std::int64_t>(front, 7 + m)});
        else
            frame.push_back({16 * u + f + m, 8 * u + std::min<std::int64_t>(front, 7) + m});
    }
    return frame;
}

/// Where the frame first fails at equal clocks, in the frame's order: bit, direction (true:
/// transmit) and whether the sample falls after the bit. Every sample must lie strictly inside
/// its bit: the partner samples our bit j at j + 1/2 bit times, we sample bit j at its sample
/// point, half a cycle early or late, against the partner's [j, j + 1).
struct Failure {
    int bit;
    bool transmit;
    bool late;
};

inline std::optional<Failure> FirstFailure(std::int64_t F, std::int64_t B,
                                           const std::vector<Cycles>& frame)
{
    using i128 = Int128;
    std::int64_t start = 0;
    for (std::size_t index = 0; index < frame.size(); ++index) {
        const auto j = static_cast<int>(index);
        const std::int64_t end = start + frame[index].length;
        const std::int64_t sample = start + frame[index].sample;
        // end / N > j + 1/2, and the bit before ends before it: start / N < j + 1/2.
        if (!(i128{2} * end * B > i128{2 * j + 1} * F))
            return Failure{j, true, true};
        if (j > 0 && !(i128{2} * start * B < i128{2 * j + 1} * F))
            return Failure{j, true, false};
        // (sample - 1/2) / N > j and (sample + 1/2) / N < j + 1.
        if (!(i128{2 * sample - 1} * B > i128{2 * j} * F))
            return Failure{j, false, false};
        if (!(i128{2 * sample + 1} * B < i128{2 * j + 2} * F))
            return Failure{j, false, true};
        start = end;
    }
    return std::nullopt;
}

/// A clock that puts one event of `frame` (a bit's end, or a sample half a cycle off) at a bit's
/// edge for baud rate B, then moves it by `nudge` Hz: the frame within a few millionths of a bit
/// of working or failing there. Nothing where the clock would not be a single's integer.
inline std::optional<std::int64_t> ClockAtAnEdge(std::int64_t B, const std::vector<Cycles>& frame,
                                                 std::mt19937& random, int nudge)
{
    const auto j = static_cast<std::int64_t>(random() % frame.size());
    std::int64_t start = 0;
    for (std::int64_t i = 0; i < j; ++i)
        start += frame[static_cast<std::size_t>(i)].length;
    // Half cycles of the event against half bits of the edge it meets.
    std::int64_t halfCycles = 0, halfBits = 0;
    switch (random() % 3) {
    case 0:
        halfCycles = 2 * (start + frame[static_cast<std::size_t>(j)].length);
        halfBits = 2 * j + 1;
        break;
    case 1:
        halfCycles = 2 * (start + frame[static_cast<std::size_t>(j)].sample) - 1;
        halfBits = 2 * j;
        break;
    default:
        halfCycles = 2 * (start + frame[static_cast<std::size_t>(j)].sample) + 1;
        halfBits = 2 * j + 2;
        break;
    }
    if (halfBits == 0 || halfCycles <= 0)
        return std::nullopt;
    // halfCycles / N = halfBits / 2 ... in bits: F = B halfCycles / halfBits.
    const std::int64_t F = (B * halfCycles + halfBits / 2) / halfBits + nudge;
    if (F <= 0 || F >= (std::int64_t{1} << 24))
        return std::nullopt;
    return F;
}

}  // namespace baud430::model
