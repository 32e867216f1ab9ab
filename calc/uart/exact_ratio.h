#pragma once
// Bit-timing errors computed exactly, in integers, from the singles the calculation keeps: the
// same figures on every machine, each rounded once.

#include <cstdint>
#include <string>

#include "calc/numeric/wide_integer.h"
#include "calc/uart/bit_timing.h"

namespace baud430 {

/// The exact ratio r = B / F of two positive singles, B a baud rate and F a clock.
class ExactRatio {
public:
    /// Throws TimingOutOfRange unless both are positive and finite and their ratio is within
    /// about 2^-84 to 2^68.
    ExactRatio(float F, float B);

    /// The error, in percent of a bit, of an event `halfCycles` / 2 BRCLK cycles after the start
    /// edge against its ideal time `halfBits` / 2 bits after it: (r h - k) x 50 %, rounded to
    /// whole hundredths, an exact tie away from zero. Throws TimingOutOfRange when the result
    /// would be beyond 10^13 percent.
    Hundredths errorOf(std::int64_t halfCycles, std::int64_t halfBits) const;

    /// The sign of (cycles - bits / r): how `cycles` BRCLK cycles compare with `bits` bit times.
    /// Used to compare settings without rounding. `cycles` below 2^44, `bits` below 2^22, and
    /// F / B below 2^24 where either is beyond 2^40 or 2^8.
    Int128 scaledError(std::int64_t cycles, std::int64_t bits) const;

    /// The divisor N = F / B as numerator / denominator (both positive), for the recipes.
    std::int64_t clockNumerator() const { return f_; }
    std::int64_t baudDenominator() const { return b_; }
    int shift() const { return shift_; }

    /// Sets the errors of bit `j` (0: the start bit), which ends `endCycles` BRCLK cycles after
    /// the start edge and is sampled `sampleHalfCycles` half cycles after it, give or take one
    /// (BitTiming::sampleHalfCycles): the end against j + 1 bit times, the sample against the
    /// bit's middle, j + 1/2 bit times, at its earliest (receiveMin) and latest (receiveMax).
    void timeBit(BitTiming& bit, std::int64_t j, std::int64_t endCycles,
                 std::int64_t sampleHalfCycles) const
    {
        bit.transmit = errorOf(2 * endCycles, 2 * (j + 1));
        bit.receiveMin = errorOf(sampleHalfCycles - 1, 2 * j + 1);
        bit.receiveMax = errorOf(sampleHalfCycles + 1, 2 * j + 1);
        bit.endCycles = endCycles;
        bit.sampleHalfCycles = sampleHalfCycles;
    }

    /// The largest magnitude of bit `j`'s three errors (see timeBit), exact, in bits.
    ExactFraction largestError(std::int64_t j, std::int64_t endCycles,
                               std::int64_t sampleHalfCycles) const;

    /// Appends bit `j` of a frame, named `name`, to `timing`, timed as timeBit does, with the
    /// modulation bit the generator gave it; keeps `timing.worst` the largest error so far (one
    /// denominator for the whole frame). Every module's timing is built this way.
    void appendBit(ChipTiming& timing, std::string name, std::int64_t j, int modulationBit,
                   std::int64_t endCycles, std::int64_t sampleHalfCycles) const;

private:
    std::int64_t f_ = 0;  ///< F = f_ x 2^e
    std::int64_t b_ = 0;  ///< B = b_ x 2^(e + shift_)
    int shift_ = 0;
};

}  // namespace baud430
