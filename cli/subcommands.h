#pragma once
// The setup of each subcommand, one file each.

#include <CLI/CLI.hpp>

#include "cli/command.h"

namespace baud430::cli {

/// Adds the subcommand `name` to `parent` with the runner R, made from its parser and `args`.
template <class R, class... Args>
Added AddSubcommand(CLI::App& parent, std::string name, std::string description, Args... args)
{
    CLI::App* app = parent.add_subcommand(std::move(name), std::move(description));
    return {app, std::make_unique<R>(*app, args...)};
}

Added SetupBits(CLI::App& parent);
Added SetupExplain(CLI::App& parent);
Added SetupTable(CLI::App& parent);
Added SetupUsci(CLI::App& parent);
Added SetupEusci(CLI::App& parent);
Added SetupDevice(CLI::App& parent);
Added SetupInit(CLI::App& parent);
Added SetupClocks(CLI::App& parent);

}  // namespace baud430::cli
