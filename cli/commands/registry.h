#pragma once
// The subcommands of the command line: the one list that the parser, the bash completion, the
// manual page, the page and the tests follow.

#include <array>
#include <string_view>

namespace baud430::cli {

/// A subcommand: its name, and what --help says of it.
struct CommandEntry {
    std::string_view name;
    std::string_view summary;
};

/// Every subcommand, in the order --help lists them.
inline constexpr std::array<CommandEntry, 8> kCommands{{
    {"bits", "The chip's transmit and receive error of every bit of the frame"},
    {"explain", "The window's search period by period: why UMCTL is what it is"},
    {"table", "Every standard baud rate from 75 to 921600 for one clock"},
    {"usci", "USCI_A (x2xx, x5xx, x6xx): TI's recipe and the least worst error"},
    {"eusci", "eUSCI_A (FRxx, some x5xx/x6xx): TI's recipe and the least worst error"},
    {"device", "Which UART modules and instances a part has"},
    {"init", "C code that initialises a part's UART for a baud rate"},
    {"clocks", "Which clock to run for a baud rate, best first"},
}};

/// The entry of the subcommand `name`, or nullptr.
constexpr const CommandEntry* FindCommand(std::string_view name)
{
    for (const CommandEntry& c : kCommands)
        if (c.name == name)
            return &c;
    return nullptr;
}

}  // namespace baud430::cli
