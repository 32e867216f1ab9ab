#pragma once
// The C statements that load a register set, for pasting into firmware.

#include <string>

#include "calc/uart/usart.h"
#include "cli/commands/steps.h"
#include "cli/options.h"

namespace baud430::cli {

/// The chip's error ranges over the frame, transmit and receive: "error in % of a bit: ...".
std::string ErrorRanges(const ChipTiming& timing);

/// The end of a code comment: ErrorRanges, then the comment's end.
std::string ErrorRangesComment(const ChipTiming& timing);

/// One comment line for each note.
std::string NotesComment(const Notes& notes);

/// A comment with the clock, the baud rate, the frame and the chip's error ranges, the notes,
/// then one line assigning UxBR0, UxBR1 and UxMCTL (or the older UBR0x, UBR1x, UMCTLx).
std::string UsartCode(const UsartCodeOptions& target, float F, float B, UsartRegisters registers,
                      const Frame& frame, const ChipTiming& timing, const Notes& notes);

}  // namespace baud430::cli
