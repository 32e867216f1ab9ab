#pragma once
// The command line's commands, each from a request to its output and an exit code.

#include "cli/exit_code.h"
#include "cli/request.h"

namespace baud430::cli {

/// baud430-cli BRCLK BAUD: the window's five fields, or its message; with --code the C lines.
int PlainCommand(const Request& request, const Streams& io);

/// bits: the chip's error for every bit of the frame, for the window's registers or given ones.
int BitsCommand(const Request& request, const Streams& io);

/// explain: the search's 13 periods, as the window decides them.
int ExplainCommand(const Request& request, const Streams& io);

/// usci and eusci: TI's recipe and the least worst error setting, with every bit's error.
int UsciCommand(const Request& request, const Streams& io);

/// table: every standard baud rate for one clock.
int TableCommand(const Request& request, const Streams& io);

}  // namespace baud430::cli
