#pragma once
// Every command's options on the parser, CLI11: the one place that knows it.

#include <memory>

#include "cli/commands/registry.h"
#include "cli/output.h"

namespace CLI {
class App;
}

namespace baud430::cli {

/// A command that has parsed its options: run it with `output` (whose format it sets) for its
/// exit status.
struct Runner {
    virtual ~Runner() = default;
    virtual int run(Output& output) = 0;
};

/// A subcommand added to the parser, and what runs it once the parser has filled its options.
struct Added {
    CLI::App* app = nullptr;
    std::unique_ptr<Runner> runner;
};

/// Adds the subcommand `command` of the registry (cli/commands/registry.h) to `parent`, its
/// options' usage errors in `language`.
Added AddCommand(CLI::App& parent, const CommandEntry& command, Language language);

/// The plain form `baud430-cli [options] BRCLK BAUD`: its options on the main parser.
std::unique_ptr<Runner> SetupPlain(CLI::App& app, Language language);

}  // namespace baud430::cli
