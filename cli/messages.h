#pragma once
// What the command line says besides its results: the calculation's messages and the notes.

#include "calc/calculation.h"
#include "calc/chip_timing.h"
#include "calc/rate_table.h"

#include "cli/request.h"
#include <optional>
#include <utility>

namespace baud430::cli {

/// A message: its text on `err` (after the program's name for the command line's own messages,
/// not for the window's), or with JSON {"message": NAME, "text": TEXT} on `out`.
void PrintMessage(const Message& message, Format format, const Streams& io, bool own = false);

/// A word on `err` for register sets that some devices mishandle: UBR1 0 with UBR0 3, at which
/// the receiver of several MSP430F1xx devices can miss the start edge (TI erratum US14).
void NoteErrata(UsartRegisters registers, const Streams& io);

/// The clock and baud rate as singles for the chip's timing: the operands read with the
/// locale's separator. Prints the window's message for a text it refuses.
std::optional<std::pair<float, float>> ReadClockAndBaud(const Request& request, const Streams& io);

/// The window's registers from a calculation that ended without a message; prints why and
/// gives nothing when its divisor does not fit the 16 bits of UBR1:UBR0.
std::optional<UsartRegisters> WindowRegisters(const TCalcResult& result, const Request& request,
                                              const Streams& io);

/// The chip's timing; prints why and gives nothing when it has no meaning for F and B.
std::optional<ChipTiming> TimingOf(float F, float B, UsartRegisters registers,
                                   const Request& request, const Streams& io);

}  // namespace baud430::cli
