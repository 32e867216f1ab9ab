#pragma once
// The Timer_A software UART as C for the part's own header (#include <msp430.h>): the timer's
// set-up, a transmit driven by one capture/compare register's output unit and interrupt, a
// receive that captures the start edge on another and samples each bit through SCCI, and the
// counts of each bit as a table.

#include <string>
#include <string_view>

#include "calc/uart/clock_mismatch.h"
#include "calc/uart/frame.h"
#include "calc/uart/timer_a.h"
#include "cli/c_code.h"
#include "cli/catalogue.h"

namespace baud430::cli {

/// What the software UART is for, and what its comment says.
struct TimerAInitTarget {
    std::string device;                      ///< "msp430g2231"
    std::string timer;                       ///< TI's name of Timer0: "Timer_A2", "Timer0_A5"
    ClockSource clock = ClockSource::Smclk;  ///< Uclk stands for TACLK, the timer's pin
    int divider = 1;                         ///< ID: 1, 2, 4 or 8
    int expansion = 0;  ///< TAIDEX's divider, 1 to 8; 0 where the part has no TAxEX0
    int transmitCcr = 0;
    int receiveCcr = 1;
    Frame frame;
};

/// The comment, the counts and the routines: ta0_uart_init(), ta0_uart_send(data),
/// ta0_uart_receive() and the interrupt routines of Timer0's vectors. `name` names the setting:
/// "constant" or "search".
std::string TimerAInit(const TimerAInitTarget& target, float F, float B,
                       const TimerASetting& setting, std::string_view name,
                       const ChipTiming& timing, const ClockMismatch& window, const Notes& notes);

}  // namespace baud430::cli
