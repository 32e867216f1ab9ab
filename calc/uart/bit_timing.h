#pragma once
// The timing of a frame as a module sends and receives it: each bit's transmit error and the
// range of its receive error, in hundredths of a percent of a bit, and the frame's extremes.
// Positive errors are late: the bit ends (or is sampled) after its ideal time.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/numeric/wide_integer.h"
#include "calc/uart/hundredths.h"

namespace baud430 {

/// Thrown when the timing cannot be given for the inputs: a clock or a baud rate that is not
/// positive, or two so far apart (a ratio beyond about 2^60) that the errors would be
/// meaningless and too large to compute exactly.
/// `why` says which, for a front end to word it (what() is for a developer).
class TimingOutOfRange : public std::domain_error {
public:
    enum class Why {
        NotPositive,    ///< the clock or the baud rate is not a positive number
        TooFarApart,    ///< their ratio is beyond what the timing is computed for
        MarginTooWide,  ///< a margin beyond half a bit
    };
    explicit TimingOutOfRange(Why why) : std::domain_error("the timing is out of range"), why(why)
    {
    }
    Why why;
};

struct BitTiming {
    std::string name;         ///< "start", "D0", ..., "stop2"
    int modulationIndex = 0;  ///< j mod 8: which UMCTL bit this bit's period uses
    int modulationBit = 0;    ///< that bit's value (Timer_A: the bit's timer counts)
    Hundredths transmit = 0;
    Hundredths receiveMin = 0;   ///< receive error with the start edge seen half a cycle early
    Hundredths receiveMax = 0;   ///< and half a cycle late
    std::int64_t endCycles = 0;  ///< BRCLK cycles from the start edge to the bit's end
    /// Half BRCLK cycles from the start edge to the middle of the bit's sample, which the start
    /// edge's synchronisation moves by up to half a cycle either way: twice the cycles to the
    /// sample where the edge is seen half a cycle early or late, one more where it is seen up to
    /// a whole cycle late (a timer's synchronous capture).
    std::int64_t sampleHalfCycles = 0;
};

/// A non-negative fraction, exact: what rounding to hundredths would make equal stays apart.
struct ExactFraction {
    Int128 numerator = 0;
    Int128 denominator = 1;  ///< positive
};

/// -1, 0 or 1 as a is below, equal to or above b; no product is formed, so no size overflows.
int Compare(ExactFraction a, ExactFraction b);

/// How a figure is rounded to the digits shown, by its magnitude.
enum class Rounding { HalfAwayFromZero, TowardZero, AwayFromZero };

/// `value` x 100 (a fraction of a bit in percent) with `decimals` decimals (0 to 30): "0.0326".
std::string PercentText(ExactFraction value, int decimals, std::string_view separator,
                        Rounding rounding = Rounding::HalfAwayFromZero);

struct ChipTiming {
    std::vector<BitTiming> bits;  ///< in the order they are sent
    Hundredths transmitMax = 0;   ///< the largest transmit error of the frame (may be negative)
    Hundredths transmitMin = 0;   ///< the smallest
    Hundredths receiveMax = 0;    ///< the largest receiveMax
    Hundredths receiveMin = 0;    ///< the smallest receiveMin
    /// The largest magnitude of any transmit or receive error, exact, in bits.
    ExactFraction worst;
};

/// Sets the frame's four extremes from its bits.
void SummariseExtremes(ChipTiming& timing);

}  // namespace baud430
