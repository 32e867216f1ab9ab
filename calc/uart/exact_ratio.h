#pragma once
// Bit-timing errors computed exactly, in integers, from the singles the calculation keeps: the
// same figures on every machine, each rounded once.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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
    Int128 scaledError(std::int64_t cycles, std::int64_t bits) const
    {
        return cycles * cycleUnit_ - bits * bitUnit_;
    }
    /// scaledError(1, 0) and -scaledError(0, 1): one cycle and one bit in that scale, so a search
    /// can step from one bit's error to the next by adding.
    const Int128& cycleUnit() const { return cycleUnit_; }
    const Int128& bitUnit() const { return bitUnit_; }

    /// The divisor N = F / B as numerator / denominator (both positive), for the recipes.
    std::int64_t clockNumerator() const { return f_; }
    std::int64_t baudDenominator() const { return b_; }
    int shift() const { return shift_; }

    /// Sets the errors of bit `j` (0: the start bit), which ends `endCycles` BRCLK cycles after
    /// the start edge and is sampled `sampleHalfCycles` half cycles after it, give or take one
    /// (BitTiming::sampleHalfCycles): the end against j + 1 bit times, the sample against the
    /// bit's middle, j + 1/2 bit times, at its earliest (receiveMin) and latest (receiveMax).
    /// Returns the largest magnitude of the three, in scaledError's scale.
    Int128 timeBit(BitTiming& bit, std::int64_t j, std::int64_t endCycles,
                   std::int64_t sampleHalfCycles) const;

    /// The largest magnitude of a bit's errors, from its end's and its sample's in scaledError's
    /// scale (half cycles against half bits): the start edge moves the sample a half cycle,
    /// cycleUnit(), either way.
    Int128 largestOfBit(const Int128& end, const Int128& sample) const
    {
        return std::max(end < 0 ? -end : end, (sample < 0 ? -sample : sample) + cycleUnit_);
    }
    /// Keeps `timing.worst` the largest of its bits' largestOfBit so far: one denominator for the
    /// whole frame.
    void keepWorst(ChipTiming& timing, const Int128& largest) const
    {
        if (largest > timing.worst.numerator)
            timing.worst = {largest, 2 * bitUnit_};
    }

    /// An error in scaledError's scale (half cycles against half bits) as errorOf divides it:
    /// 5000 x error = quotient x bitUnit() + remainder, 0 <= remainder < bitUnit(). Errors that
    /// follow one another by known steps add these instead of dividing each.
    struct Divided {
        std::int64_t quotient = 0;
        std::int64_t remainder = 0;
    };
    /// `scaled` divided so, where stepping is exact for this ratio (the bit time in whole units,
    /// below 2^61) and the quotient is below 2^55 in magnitude; nothing else.
    std::optional<Divided> divided(const Int128& scaled) const;
    /// The sum of two divided errors.
    Divided sum(const Divided& a, const Divided& b) const
    {
        Divided s{a.quotient + b.quotient, a.remainder + b.remainder};
        if (s.remainder >= static_cast<std::int64_t>(bitUnit_)) {
            s.remainder -= static_cast<std::int64_t>(bitUnit_);
            ++s.quotient;
        }
        return s;
    }
    /// errorOf's hundredths of a divided error; throws as errorOf does.
    Hundredths errorOf(const Divided& error) const
    {
        // quotient + remainder / bitUnit rounded half away from zero: a half rounds up where the
        // error is positive (quotient >= 0) and down, toward the quotient, where it is negative.
        // Both below 2^61 (divided): twice the remainder fits.
        const std::int64_t twice = 2 * error.remainder;
        const auto unit = static_cast<std::int64_t>(bitUnit_);
        const bool up = twice > unit || (twice == unit && error.quotient >= 0);
        const std::int64_t hundredths = error.quotient + (up ? 1 : 0);
        if (hundredths > kMostHundredths || hundredths < -kMostHundredths)
            throw TimingOutOfRange(TimingOutOfRange::Why::TooFarApart);
        return hundredths;
    }

    /// Appends bit `j` of a frame, named `name`, to `timing`, timed as timeBit does, with the
    /// modulation bit the generator gave it; keeps `timing.worst` the largest error so far (one
    /// denominator for the whole frame). Every module's timing is built this way.
    void appendBit(ChipTiming& timing, std::string_view name, std::int64_t j, int modulationBit,
                   std::int64_t endCycles, std::int64_t sampleHalfCycles) const;

private:
    /// The largest error errorOf gives, 10^13 percent, in hundredths.
    static constexpr std::int64_t kMostHundredths = 1'000'000'000'000'000;
    /// Throws TimingOutOfRange where an event `halfCycles` half cycles after the start edge is
    /// beyond what errorOf computes exactly.
    void checkHalfCycles(std::int64_t halfCycles) const;
    /// errorOf's figure for an event whose scaledError (in half cycles against half bits) is
    /// `scaled`.
    Hundredths hundredthsOf(const Int128& scaled) const;

    std::int64_t f_ = 0;  ///< F = f_ x 2^e
    std::int64_t b_ = 0;  ///< B = b_ x 2^(e + shift_)
    int shift_ = 0;
    Int128 cycleUnit_ = 0;  ///< b_ x 2^max(shift_, 0)
    Int128 bitUnit_ = 1;    ///< f_ x 2^max(-shift_, 0): also errorOf's denominator
};

}  // namespace baud430
