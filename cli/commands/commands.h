#pragma once
// Every command, without its parser: options in, text and exit status out. Each command's entry
// in the registry (registry.cpp) fills these options from what its parser, or the page, was
// given, so that the page needs neither the parser nor a stream.

#include <string>

#include "calc/uart/usci.h"
#include "cli/options.h"
#include "cli/output.h"

namespace baud430::cli {

/// The plain form: the window's five fields (or its message), or with `code` the C lines.
struct PlainOptions {
    Operands operands;
    FrameOptions frame;
    FormatOptions format;
    UsartCodeOptions code;
};
int RunPlain(const PlainOptions& options, Output& output);

/// bits: the chip's error of every bit for the window's registers, or given ones.
struct BitsOptions {
    Operands operands;
    FrameOptions frame;
    FormatOptions format;
    UsartCodeOptions code;
    std::string ubr, umctl;  ///< registers to check; empty for the window's
    std::string device;
    MismatchOptions mismatch{};
    std::string rank = "error";  ///< --rank: the search's rule (RankOf)
};
int RunBits(const BitsOptions& options, Output& output);

/// usci and eusci: TI's recipe and the least worst error setting.
struct UsciOptions {
    Operands operands;
    FrameOptions frame;
    FormatOptions format;
    bool code = false;
    bool driverlib = false;  ///< --code driverlib: DriverLib's parameters, not register writes
    /// Whose C lines --code prints: "recipe", "search" or "given"; empty for the given setting
    /// where there is one, else the search's.
    std::string setting;
    std::string instance = "A0";
    bool oversampling = false;
    std::string device;
    std::string ucbr, ucbrf, ucbrs;  ///< a setting to check; empty without --ucbr
    bool os16 = false;
    MismatchOptions mismatch{};
    std::string rank = "error";  ///< --rank: the search's rule (RankOf)

    /// The setting --ucbr, --ucbrf, --ucbrs and --os16 give (each checked by its option).
    UsciSetting given(UartModule module) const;
};
int RunUsci(UartModule module, const UsciOptions& options, Output& output);

/// The setting of --ucbr, --ucbrf, --ucbrs and --os16 (each checked by its option).
UsciSetting GivenUsciSetting(UartModule module, const std::string& ucbr, const std::string& ucbrf,
                             const std::string& ucbrs, bool os16);

/// timer-a: the Timer_A software UART's bit counts, constant and searched, or given.
struct TimerAOptions {
    Operands operands;
    FrameOptions frame;
    FormatOptions format;
    bool code = false;
    std::string bitCounts;  ///< --bit-counts: one count for every bit; empty without
    std::string counts;     ///< --counts: a count for each bit; empty without
    std::string half;  ///< --half: the half bit of a given setting; empty for its first bit's half
    MismatchOptions mismatch{};
    std::string source = "smclk";  ///< --source: the timer's, and MCLK's unless --mclk says
    std::string divider = "1", expansion = "1";
    std::string mclk;     ///< --mclk: the CPU's clock; empty for the timer's source
    std::string setting;  ///< --setting: whose --code; empty for the given one, else the search's
};
int RunTimerA(const TimerAOptions& options, Output& output);

/// table: every standard rate for one clock.
struct TableOptions {
    Operands operands;
    FrameOptions frame;
    FormatOptions format;
    UartModule module = UartModule::Usart;
    bool moduleGiven = false;  ///< --module was given: --device need not pick it
    bool oversampling = false;
    std::string device;
    MismatchOptions mismatch{};
};
int RunTable(const TableOptions& options, Output& output);

/// device: which UART modules and instances a part has.
struct DeviceOptions {
    std::string part;
    FormatOptions format;
};
int RunDevice(const DeviceOptions& options, Output& output);

/// explain: the window's search period by period.
struct ExplainOptions {
    Operands operands;
    FormatOptions format;
    MismatchOptions mismatch{};
};
int RunExplain(const ExplainOptions& options, Output& output);

/// init: the C function that initialises a part's UART instance.
struct InitOptions {
    Operands operands;
    FrameOptions frame;
    std::string device;
    std::string instance;  ///< empty: the part's first
    std::string clock = "smclk";
    bool legacyNames = false;
    bool oversampling = false;
    MismatchOptions mismatch{};
    /// Whose setting: "window" or "search" (USART), "recipe" or "search" (USCI, eUSCI), "given",
    /// "constant" or "search" (Timer_A);
    /// empty for the given one where registers are given, else the window's (USART) or the
    /// search's.
    std::string setting;
    std::string ubr, umctl;          ///< a USART setting to write; empty without --ubr
    std::string ucbr, ucbrf, ucbrs;  ///< a USCI or eUSCI setting; empty without --ucbr
    bool os16 = false;
    std::string rank = "error";  ///< --rank: the search's rule (RankOf)
    bool timerA = false;         ///< --module timer-a: the software UART on a part with a UART
    /// The Timer_A UART's capture/compare registers, the timer's dividers; empty without.
    std::string transmitCcr, receiveCcr, divider, expansion;
    std::string mclk;  ///< --mclk: the CPU's clock; empty for the timer's source
};
int RunInit(const InitOptions& options, Output& output);

/// clocks: which clock to run for a baud rate, best first.
struct ClocksOptions {
    std::string baud;
    FrameOptions frame;
    FormatOptions format;
    std::optional<UartModule> module;  ///< nothing: all three
    std::string maxError;
    MismatchOptions mismatch{};
};
int RunClocks(const ClocksOptions& options, Output& output);

}  // namespace baud430::cli
