#pragma once
// The C code of the command line, for pasting into firmware: the statements that load a register
// set (--code), and the whole initialisation of a UART instance as a C function (init), for the
// part's own header (#include <msp430.h>): reset held, clock source, frame, baud-rate registers,
// module enable (USART), reset released. Register and bit names are those of TI's device headers.

#include <string>

#include "calc/devices/device_table.h"
#include "calc/uart/clock_mismatch.h"
#include "calc/uart/frame.h"
#include "calc/uart/usart.h"
#include "calc/uart/usci.h"
#include "cli/catalogue.h"
#include "cli/options.h"

namespace baud430::cli {

/// The chip's error ranges over the frame, transmit and receive: "error in % of a bit: ...".
std::string ErrorRanges(const ChipTiming& timing);

/// The end of a code comment: ErrorRanges, then the comment's end.
std::string ErrorRangesComment(const ChipTiming& timing);

/// `text` made safe inside a C comment: no "*/" to end it early, no "/*" to nest one.
std::string CommentSafe(std::string text);

/// One comment line for each note.
std::string NotesComment(const Notes& notes);

/// A comment with the clock, the baud rate, the frame and the chip's error ranges, the notes,
/// then one line assigning UxBR0, UxBR1 and UxMCTL (or the older UBR0x, UBR1x, UMCTLx).
std::string UsartCode(const UsartCodeOptions& target, float F, float B, UsartRegisters registers,
                      const Frame& frame, const ChipTiming& timing, const Notes& notes);

/// The same for a USCI_A or eUSCI_A `instance` ("A0") and `setting`, which the comment names
/// after `name`: "search", "recipe" or "given" (the user's): UCAxBR0, UCAxBR1 and UCAxMCTL or
/// UCAxMCTLW.
std::string UsciCode(std::string_view instance, float F, float B, const Frame& frame,
                     const UsciSetting& setting, const ChipTiming& timing, std::string_view name,
                     const Notes& notes);

enum class ClockSource { Aclk, Smclk, Uclk };

/// What the function is for, and what its comment says.
struct InitTarget {
    std::string device;  ///< "msp430g2553"
    UartModule module = UartModule::Usart;
    std::string instance;  ///< "0", "1" (USART) or "A0" ...
    ClockSource clock = ClockSource::Smclk;
    Frame frame;
    bool legacyNames = false;  ///< the USART's older names: UCTL0, UBR00 ...
    /// The x33x parts' one USART, whose header names it without a digit: UCTL, UBR0 ... and ME2.
    bool unnumberedNames = false;
};

/// The same setting as the parameters of TI's DriverLib for the USCI_A or eUSCI_A (MSP430
/// DriverLib User's Guide, "USCI_A_UART" and "EUSCI_A_UART": the initParam structure), with the
/// frame's parity, stop bits and mode, then the call to its init and enable. DriverLib's init
/// leaves 8 data bits: a 7-bit frame sets UC7BIT between the two.
std::string UsciDriverLibCode(std::string_view instance, float F, float B, const Frame& frame,
                              const UsciSetting& setting, const ChipTiming& timing,
                              std::string_view name, const Notes& notes);

/// `name` says whose registers they are: "window", "search" or "given".
/// The comment and the function for a USART instance and its registers, whose timing survives
/// the clock mismatch `window`.
std::string UsartInit(const InitTarget& target, float F, float B, UsartRegisters registers,
                      std::string_view name, const ChipTiming& timing, const ClockMismatch& window,
                      const Notes& notes);

/// The comment and the function for a USCI_A or eUSCI_A instance and `setting`, which `name`
/// names: "recipe", "search" or "given".
std::string UsciInit(const InitTarget& target, float F, float B, const UsciSetting& setting,
                     std::string_view name, const ChipTiming& timing, const ClockMismatch& window,
                     const Notes& notes);

}  // namespace baud430::cli
