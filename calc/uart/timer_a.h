#pragma once
// The Timer_A software UART, for the parts without a UART module: whole timer counts per bit
// against the ideal bit time, exactly as the other modules are timed.
//
// From the MSP430x2xx Family User's Guide (SLAU144), chapter 12 "Timer_A":
// - 12.2.5 "Output Unit": a capture/compare block in compare mode sets or resets its output when
//   TAR reaches TACCRx, so each transmit edge falls exactly on a count: bit j ends the sum of the
//   counts of bits 0 to j after the start edge.
// - 12.2.4.1 "Capture Mode": with SCS = 1 the capture of the start edge is synchronised with the
//   next timer clock, so the captured count is up to one count late.
// - 12.2.4.2 "Compare Mode": at the compare event (EQUx) the input CCI is latched into SCCI, so
//   each sample is taken exactly on a count after the capture.
// The timer's clock here is TACLK after its dividers, and N = that clock / the baud rate.

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "calc/uart/bit_timing.h"
#include "calc/uart/frame.h"

namespace baud430 {

struct TimerASetting {
    /// The timer counts of each bit of the frame, the start bit first.
    std::vector<std::uint32_t> counts;
    /// Counts from the captured start edge to the start bit's sample, the half bit.
    std::uint32_t half = 0;

    /// Whether every bit has the same counts: a firmware with one bit time.
    bool constant() const;
};

/// Why the timer cannot make a baud rate from its clock; what() is for a developer.
class TimerARefusal : public std::domain_error {
public:
    enum class Why {
        BitBelowOneCount,     ///< the baud rate is above the timer's clock
        BitBeyond16Bits,      ///< a bit needs more counts than one 16-bit compare step holds
        CountsDoNotFitFrame,  ///< given counts: not one for each bit of the frame
        NoSettingWorks,       ///< no pattern and half bit has every bit sampled inside it
    };
    explicit TimerARefusal(Why why)
        : std::domain_error("the timer cannot make this baud rate from this clock"), why(why)
    {
    }
    Why why;
};

/// The most counts a bit can have: a compare step adds at most 0xFFFF to TACCRx.
inline constexpr std::uint32_t kMostTimerCounts = 0xFFFF;

/// The transmit and receive error of every bit of `frame` with `setting`, for the timer's clock F
/// and baud rate B (singles). The receive errors run from the capture on the start edge's count
/// (receiveMin) to one count later (receiveMax). Throws TimingOutOfRange as the other modules do,
/// and TimerARefusal where the counts are not one for each bit, below 1 or beyond 16 bits.
ChipTiming TimerABitTiming(float F, float B, const TimerASetting& setting, const Frame& frame);

/// A firmware's one bit time: every bit round(N) counts (a half rounded up), and the half bit
/// that count halved as C halves it (rounded down). Throws as TimerABitTiming.
TimerASetting ConstantTimerASetting(float F, float B, const Frame& frame);

/// The search: every pattern of INT(N) and INT(N) + 1 counts, one for each bit, with every half
/// bit from INT(N / 2) - 1 to INT(N / 2) + 1. Of those with which the frame works at equal clocks
/// (FailureAtEqualClocks, with `margin`), the least largest |transmit error|, then the least
/// largest |receive error|, exactly; among equals the smaller half bit, then the pattern whose
/// first long bit comes last. Throws as TimerABitTiming, and TimerARefusal where none works.
TimerASetting SearchTimerA(float F, float B, const Frame& frame, ExactFraction margin = {0, 1});

/// A Timer_A UART's setting and its timing.
struct TimedCounts {
    TimerASetting setting;
    ChipTiming timing;
};

/// SearchTimerA's setting, timed by TimerABitTiming; throws as they do.
TimedCounts UsableTimerA(float F, float B, const Frame& frame, ExactFraction margin = {0, 1});

/// The MCLK cycles that one transmit and one receive interrupt of init's software UART take
/// together, entry and return included: both may fall within the half bit between a captured
/// start edge and its first sample. Counted on clang -O2's code of init's 8N1 routines for the
/// MSP430G2231 with the cycle tables of SLAU144, 3.4.4 "Instruction Cycles and Lengths" (6 cycles
/// to enter an interrupt, 5 for RETI): the transmit step 62, the receive's last sample 93; a
/// parity bit adds a few.
inline constexpr int kTimerAInterruptCycles = 160;

/// What the CPU has for the software UART at `mclk` Hz and baud rate B.
struct TimerACpuShare {
    double cyclesPerBit = 0;
    double cyclesPerHalfBit = 0;
    /// Whether a half bit holds kTimerAInterruptCycles.
    bool enough = false;
};

/// `mclk` as a double holds a single times the timer's dividers exactly; the verdict is exact.
TimerACpuShare TimerACpuShareOf(double mclk, float B);

}  // namespace baud430
