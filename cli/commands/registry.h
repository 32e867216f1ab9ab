#pragma once
// The commands of the command line, each with the options it takes: the one list that the
// parser, the page, --help, the manual page, the bash completion and the tests follow.

#include <array>
#include <span>
#include <string_view>

#include "cli/given_options.h"
#include "cli/option_declaration.h"
#include "cli/output.h"

namespace baud430::cli {

struct CommandEntry {
    std::string_view name;
    std::string_view summary;  ///< what --help says of it
    /// Its options and operands, in the order --help lists them.
    std::span<const OptionDeclaration* const> options;
    std::string_view examples;  ///< --help's footer
    /// Runs it on options its parser (or the page) has checked against `options`.
    int (*run)(const GivenOptions& given, Output& output);
};

/// Every subcommand, in the order --help lists them.
extern const std::array<CommandEntry, 9> kCommands;

/// The plain form `baud430-cli [options] BRCLK BAUD`.
extern const CommandEntry kPlainCommand;

/// The entry of the subcommand `name`, or nullptr.
inline const CommandEntry* FindCommand(std::string_view name)
{
    for (const CommandEntry& c : kCommands)
        if (c.name == name)
            return &c;
    return nullptr;
}

/// The declaration of `name` ("--frame", "BRCLK") among the options of `command`, or nullptr.
inline const OptionDeclaration* FindOption(const CommandEntry& command, std::string_view name)
{
    for (const OptionDeclaration* option : command.options)
        if (option->name == name)
            return option;
    return nullptr;
}

}  // namespace baud430::cli
