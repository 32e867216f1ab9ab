#pragma once
// What every command of the command line shares: where it writes, in which form and language,
// and the registry of subcommands that the parser and the plain form's detection both read.

#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "cli/catalogue.h"
#include "cli/exit_code.h"
#include "cli/text_sink.h"

namespace CLI {
class App;
}

namespace baud430::cli {

enum class Format { Text, Json, Csv };

/// Where a command writes and how: results to `out`, messages and notes to `err` (to `out` as
/// JSON with --json).
struct Output {
    TextSink& out;
    TextSink& err;
    std::string separator;  ///< the locale's decimal separator: operands and text output
    Language language = Language::English;
    Format format = Format::Text;

    /// The separator of printed numbers: the locale's for people, '.' for JSON and CSV.
    std::string_view numberSeparator() const
    {
        return format == Format::Text ? std::string_view(separator) : std::string_view(".");
    }
};

/// A usage error that shows only once the command runs (--oversampling where --device picked
/// another module than the USCI, say): said as the parser says its own, with exit status 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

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

/// One subcommand: its name, and the function that adds it to the parser.
struct Subcommand {
    std::string_view name;
    Added (*setup)(CLI::App& parent);
};

/// Every subcommand, in the order --help lists them.
std::span<const Subcommand> Subcommands();

/// The plain form `baud430-cli [options] BRCLK BAUD`: its options on the main parser.
std::unique_ptr<Runner> SetupPlain(CLI::App& app);

}  // namespace baud430::cli
