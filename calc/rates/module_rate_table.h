#pragma once
// Every standard baud rate for one clock on the USCI_A, the eUSCI_A or the Timer_A software UART:
// the least worst error setting of each, and the chip's timing with it.

#include <optional>
#include <string>
#include <vector>

#include "calc/uart/frame.h"
#include "calc/uart/module.h"
#include "calc/uart/timer_a.h"
#include "calc/uart/usci.h"

namespace baud430 {

struct ModuleRateRow {
    int baud = 0;
    /// The search's usable setting and its timing (`counts` for Timer_A); none where the module
    /// cannot make the rate from the clock or the timing has no meaning for it, and one of the
    /// three below says why, for a front end to say it in its language.
    std::optional<TimedSetting> chosen;
    std::optional<TimedCounts> counts;
    std::optional<UsciRefusal> refused;
    std::optional<TimerARefusal> timerRefused;
    std::optional<TimingOutOfRange::Why> outOfRange;

    /// The chip's timing with the row's setting, or null.
    const ChipTiming* timing() const
    {
        return chosen ? &chosen->timing : counts ? &counts->timing : nullptr;
    }
};

/// One row for each of kStandardBaudRates, in that order, for clock F (a stored single) on the
/// USCI, the eUSCI or Timer_A; `margin` as the search takes it.
std::vector<ModuleRateRow> ModuleRateTable(UartModule module, float F, const Frame& frame,
                                           bool usciOversampling = false,
                                           ExactFraction margin = {0, 1});

}  // namespace baud430
