#pragma once
// baud430-cli: the Calculate command for terminals and build scripts.

#include <ostream>
#include <string>
#include <vector>

namespace baud430::cli {

/// Exit codes, fixed and documented in --help.
enum ExitCode : int { kSuccess = 0, kMessage = 1, kUsage = 2 };

/// Runs the command line `args` (args[0] is the program name) and returns the exit code.
/// Results go to `out`; messages and usage errors to `err` (messages to `out` with --json).
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace baud430::cli
