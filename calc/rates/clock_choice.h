#pragma once
// Which clock to run for a baud rate: the clocks MSP430 designs actually use, each with the
// settings a module would take and the chip's worst error, best first.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calc/rates/rate_table.h"
#include "calc/uart/clock_mismatch.h"
#include "calc/uart/frame.h"
#include "calc/uart/timer_a.h"
#include "calc/uart/usart.h"
#include "calc/uart/usci.h"

namespace baud430 {

/// A clock a design runs, where that frequency comes from, and the modules of the parts that run
/// it (a bit for each UartModule).
struct KnownClock {
    float hz = 0.0f;
    std::string_view origin;  ///< "watch crystal", "x2xx DCO, calibrated" ...
    unsigned modules = 0b111;

    /// Whether a part with `module` runs this clock; every family has Timer_A.
    bool runs(UartModule module) const
    {
        return module == UartModule::TimerA || ((modules >> static_cast<int>(module)) & 1u);
    }
};

/// The watch crystal, the FR2xx/FR4xx FLL, the x2xx's calibrated DCO, the FR5xx/FR6xx DCO
/// settings, the usual UART crystals and round crystals, in that order.
std::span<const KnownClock> KnownClocks();

struct ClockRow {
    KnownClock clock;
    UartModule module = UartModule::Usart;
    /// The window's registers (USART) or the least worst error setting (USCI, eUSCI, Timer_A);
    /// none when the module cannot make the rate from the clock (then one below says why).
    std::optional<UsartRegisters> usart;
    std::optional<UsciSetting> usci;
    std::optional<TimerASetting> timerA;  ///< the Timer_A UART's search
    std::optional<ChipTiming> timing;
    /// Why, for a front end to say it in its language: the module's refusal, the USART window's
    /// kind of result, or a timing out of range; with none, a setting whose window does not hold
    /// equal clocks samples a bit outside it.
    std::optional<UsciRefusal> refused;
    std::optional<TimerARefusal> timerRefused;
    std::optional<RateRow::Kind> usartKind;
    std::optional<TimingOutOfRange::Why> outOfRange;
    /// The largest magnitude of any transmit or receive error over the frame, exact, in bits.
    ExactFraction worst;
    /// The clock mismatch the setting survives, where it works.
    ClockMismatch window;

    /// Whether the setting works: the frame's bits all inside at equal clocks.
    bool works() const { return timing && window.containsNominal(); }
};

/// Every known clock for baud rate B with each of `modules` its parts have: the rows that work,
/// smallest exact worst error first (a tie by clock, then module), then those that do not, by
/// clock. A setting that samples a bit outside it does not work.
/// `margin`: how far inside its bit every sample must lie for the window (ClockMismatchWindow).
std::vector<ClockRow> RankClocks(float B, const Frame& frame, std::span<const UartModule> modules,
                                 ExactFraction margin = {0, 10000});

/// Of RankClocks' rows, those that work and whose window survives our clock's deviation `ours`
/// and the partner's `partner` (ClockMismatch::survives), the most mismatch either way first.
std::vector<ClockRow> WithinTolerance(std::vector<ClockRow> rows, ExactFraction ours,
                                      ExactFraction partner);

}  // namespace baud430
