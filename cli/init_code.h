#pragma once
// The whole initialisation of a UART instance as a C function, for the part's own header
// (#include <msp430.h>): reset held, clock source, frame, baud-rate registers, module enable
// (USART), reset released. Register and bit names are those of TI's device headers.

#include <string>

#include "calc/devices/device_table.h"
#include "calc/uart/frame.h"
#include "calc/uart/usart.h"
#include "calc/uart/usci.h"
#include "cli/commands/steps.h"

namespace baud430::cli {

enum class ClockSource { Aclk, Smclk, Uclk };

/// What the function is for, and what its comment says.
struct InitTarget {
    std::string device;    ///< "msp430g2553"
    UartModule module = UartModule::Usart;
    std::string instance;  ///< "0", "1" (USART) or "A0" ...
    ClockSource clock = ClockSource::Smclk;
    Frame frame;
    bool legacyNames = false;  ///< the USART's older names: UCTL0, UBR00 ...
    /// The x33x parts' one USART, whose header names it without a digit: UCTL, UBR0 ... and ME2.
    bool unnumberedNames = false;
};

/// The comment and the function for a USART instance and the window's registers, whose timing
/// survives the clock mismatch `window`.
std::string UsartInit(const InitTarget& target, float F, float B, UsartRegisters registers,
                      const ChipTiming& timing, const ClockMismatch& window, const Notes& notes);

/// The comment and the function for a USCI_A or eUSCI_A instance and `setting`.
std::string UsciInit(const InitTarget& target, float F, float B, const UsciSetting& setting,
                     const ChipTiming& timing, const ClockMismatch& window, const Notes& notes);

}  // namespace baud430::cli
