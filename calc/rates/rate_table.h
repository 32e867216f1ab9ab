#pragma once
// Every standard baud rate for one clock: the window's registers and errors, and what the chip
// does with them.

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "calc/uart/clock_mismatch.h"
#include "calc/uart/usart.h"
#include "calc/uart/usart_search.h"
#include "calc/window_calculation/calculation.h"

namespace baud430 {

/// The rates terminals and UART bridges offer, from 75 to 921600: the window's 13 list items and
/// the rates between and above them.
inline constexpr std::array<int, 19> kStandardBaudRates{
    75,    110,   150,   300,   600,   1200,   2400,   4800,   9600,  14400,
    19200, 28800, 38400, 57600, 76800, 115200, 230400, 460800, 921600};

struct RateRow {
    enum class Kind {
        Ok,       ///< registers and both views of the errors
        TooFast,  ///< the divisor is below 3: the clock cannot make this rate
        /// the window's divisor does not fit the 16 bits of UBR1:UBR0 (`divisor` holds it)
        DivisorTooLong,
        Failed,  ///< the calculation ended in another message
    };
    int baud = 0;
    Kind kind = Kind::Ok;
    CalcOutcome window;  ///< the window's texts and search result
    double divisor = 0;  ///< with Kind::DivisorTooLong, the divisor asked for
    std::optional<UsartRegisters> registers;
    std::optional<ChipTiming> chip;  ///< the chip's timing for the frame, with Kind::Ok
    /// Where the frame does not work at equal clocks with the window's registers, where it fails
    /// (FailureAtEqualClocks); nothing where it works or has no timing.
    std::optional<MismatchFailure> failure;
    /// The chip's least worst error setting for the rate and its timing, whatever the window
    /// found; nothing where no setting can receive. RateTable's rows only: the clocks' ranking
    /// asks RateRowFor for the window's registers alone.
    std::optional<UsartSearch> search;
    std::optional<ChipTiming> searchChip;
};

/// The window's calculation for the 16-bit registers: nothing when the divisor needs more.
std::optional<UsartRegisters> RegistersOf(const TCalcResult& result);

/// What the window's calculation for clock F and baud rate B leaves the USART: Ok with its
/// registers, or why there are none. Every command asks this. A quotient F / B of 2^31 or more,
/// which the window's 32-bit arithmetic calls a clock too low, is a divisor too long: the clock is
/// far too high, not too low.
struct WindowRegistersOutcome {
    RateRow::Kind kind = RateRow::Kind::Ok;
    std::optional<UsartRegisters> registers;  ///< with Kind::Ok
    double divisor = 0;                       ///< with Kind::DivisorTooLong
};
WindowRegistersOutcome WindowRegistersOf(float F, float B, const CalcOutcome& window);

/// The row for clock F and baud rate B (stored singles), its `baud` left 0. Throws
/// TimingOutOfRange where the chip's timing has no meaning for them. `margin`: how far inside its
/// bit every sample must lie for the verdict (FailureAtEqualClocks) and the search.
RateRow RateRowFor(float F, float B, const Frame& frame, std::string_view separator,
                   ExactFraction margin = {0, 1});

/// One row for each of kStandardBaudRates, in that order, for clock F (a stored single).
std::vector<RateRow> RateTable(float F, const Frame& frame, std::string_view separator,
                               ExactFraction margin = {0, 1});

}  // namespace baud430
