#pragma once
// What the USART really does with a register set: the timing error of every bit of a frame,
// when sending and when receiving, exactly and the same on every machine.
//
// The window's search chooses 13 periods freely, but UMCTL holds 8 bits and the USART applies
// bit m(j mod 8) to frame bit j, so from the ninth bit on the chip repeats the first choices.
// The timing is TI's: MSP430x1xx Family User's Guide (SLAU049), chapter "USART Peripheral
// Interface, UART Mode", section "UART Baud Rate Generation", parts "Transmit Bit Timing" and
// "Receive Bit Timing" (the same in the MSP430x4xx guide, SLAU056):
//   transmit error of bit j: (B/F ((j+1) UBR + sum_{i=0..j} m(i mod 8)) - (j+1)) 100 %
//   receive error of bit j:  (B/F (m0 + int(UBR/2) + j UBR + sum_{i=1..j} m(i mod 8))
//                             - j - 1/2) 100 %, plus or minus 0.5 BRCLK of start-edge
//                             synchronisation, that is 50 B/F %.
// The receive error is where the receiver samples bit j against the middle of that bit, in
// percent of one bit: the yardstick of the USCI and eUSCI guides, so the three modules compare.
// (The x1xx/x4xx guide's own receive formula doubles the start bit's term, 2 (m0 + int(UBR/2)),
// and compares with j + 1: the start bit's half-bit error counted as if it were a whole bit's.)
#include <compare>
#include <cstdint>

#include "calc/numeric/wide_integer.h"
#include "calc/uart/bit_timing.h"
#include "calc/uart/frame.h"

namespace baud430 {

/// The USART's three baud-rate registers as one: UBR = UBR1:UBR0 and UMCTL.
struct UsartRegisters {
    std::uint16_t ubr = 0;
    std::uint8_t umctl = 0;

    std::uint8_t ubr1() const { return static_cast<std::uint8_t>(ubr >> 8); }
    std::uint8_t ubr0() const { return static_cast<std::uint8_t>(ubr & 0xFF); }

    /// The same registers; the smaller UBR first, then the smaller UMCTL.
    friend auto operator<=>(const UsartRegisters&, const UsartRegisters&) = default;
};

/// The BRCLK cycles from a bit's sample to its end: bit j is sampled m0 + int(UBR/2) + j UBR +
/// m1 + ... + mj cycles after the start edge and ends UBR + m0 + ... + j UBR + mj after it, so
/// ceil(UBR / 2) before its end, whatever UMCTL says.
inline std::int64_t SampleBeforeEnd(std::uint16_t ubr)
{
    return (std::int64_t{ubr} + 1) / 2;
}

class ExactRatio;

/// SampleBeforeEnd's cycles less half a bit, in ExactRatio::scaledError's scale counted in half
/// cycles against half bits: a USART bit's sample errs by its end's error, in that scale, less
/// this.
Int128 SampleBeforeEndError(const ExactRatio& ratio, std::uint16_t ubr);

/// TI erratum US14: on several MSP430F1xx devices the receiver can miss the start edge with
/// UBR1:UBR0 = 3.
inline bool RisksErratumUs14(const UsartRegisters& registers)
{
    return registers.ubr == 3;
}

/// The transmit and receive error of every bit of `frame` for clock F and baud rate B (the
/// singles the window calculates with) and the registers `registers`. Every figure is the
/// exact value of TI's formula for these singles, rounded once to hundredths, half away from
/// zero: computed with integers only, so every machine gives the same.
ChipTiming UsartBitTiming(float F, float B, UsartRegisters registers, const Frame& frame);

}  // namespace baud430
