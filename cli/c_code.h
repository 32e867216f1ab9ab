#pragma once
// The C statements that load a register set, for pasting into firmware.

#include <string>

#include "calc/chip_timing.h"
#include "cli/request.h"

namespace baud430::cli {

/// The end of a code comment: the chip's error ranges over the frame, transmit and receive.
std::string ErrorRangesComment(const ChipTiming& timing);

/// A comment with the clock, the baud rate, the frame and the chip's error ranges, then one
/// line assigning UxBR0, UxBR1 and UxMCTL (or the older UBR0x, UBR1x, UMCTLx) of the USART.
std::string CCode(const CodeTarget& target, float F, float B, UsartRegisters registers,
                  const Frame& frame, const ChipTiming& timing);

}  // namespace baud430::cli
