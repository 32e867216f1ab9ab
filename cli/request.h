#pragma once
// What the user asked for on the command line, once CLI11 has read it.

#include <optional>
#include <ostream>
#include <string>

#include "calc/chip_timing.h"
#include "calc/frame.h"
#include "calc/usci.h"

namespace baud430::cli {

enum class Format { Text, Json, Csv };

/// --code: which USART's registers to assign, and under which names.
struct CodeTarget {
    int usart = 0;             ///< 0 or 1
    bool legacyNames = false;  ///< UBR00, UBR10, UMCTL0 instead of U0BR0, U0BR1, U0MCTL
};

struct Request {
    std::string brclk;  ///< the operands as typed
    std::string baud;
    std::string separator;  ///< the locale's decimal separator, read once
    Frame frame;
    Format format = Format::Text;
    std::optional<UsartRegisters> registers;  ///< --ubr and --umctl, to check them
    std::optional<CodeTarget> code;
    std::optional<UsciModule> module;  ///< usci, eusci, table --module usci|eusci
    bool oversampling = false;         ///< --oversampling: the USCI's UCOS16 for the recipe
    bool usciCode = false;             ///< --code of usci and eusci
    std::string instance = "A0";       ///< --instance: whose UCAx registers --code assigns
};

/// Where a command writes: results to `out`, messages and notes to `err`.
struct Streams {
    std::ostream& out;
    std::ostream& err;
};

}  // namespace baud430::cli
