#pragma once
// baud430-cli: the Calculate command for terminals and build scripts.

#include <ostream>
#include <string>
#include <vector>

#include "cli/catalogue.h"
#include "cli/exit_code.h"

namespace baud430::cli {

/// Runs the command line `args` (args[0] is the program name) and returns the exit code.
/// Results go to `out`; messages and usage errors to `err` (messages to `out` with --json).
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

/// Run, with the decimal separator and the language of messages given instead of read from the
/// environment (the web page's environment is always the C locale), and whether JSON's texts
/// are in that language (Output::jsonInLanguage).
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        const std::string& separator, Language language, bool jsonInLanguage = false);

}  // namespace baud430::cli
