#pragma once
// The setup of each subcommand, one file each.

#include "cli/command.h"

namespace baud430::cli {

Added SetupBits(CLI::App& parent);
Added SetupExplain(CLI::App& parent);
Added SetupTable(CLI::App& parent);
Added SetupUsci(CLI::App& parent);
Added SetupEusci(CLI::App& parent);

}  // namespace baud430::cli
