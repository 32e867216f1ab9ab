// table: its options on the command line, and the runner that runs it with them.

#include <CLI/CLI.hpp>

#include "cli/command_runs.h"
#include "cli/common_options.h"
#include "cli/subcommands.h"

namespace baud430::cli {
namespace {

class TableRunner : public Runner {
public:
    explicit TableRunner(CLI::App& app)
    {
        AddOperands(app, o_.operands, false);
        AddFrame(app, o_.frame);
        AddCsv(app, o_.format, AddJson(app, o_.format));
        module_ = app.add_option("--module", o_.module, "usart (default), usci or eusci")
                      ->check(CLI::IsMember({"usart", "usci", "eusci"}));
        AddDevice(app, o_.device, "picks the module");
        AddMismatch(app, o_.mismatch, false);
        app.add_flag("--oversampling", o_.oversampling,
                     "with --module usci: the settings with UCOS16 = 1");
        app.footer("Examples:\n  baud430-cli table --frame 8E1 1048576\n  baud430-cli table "
                   "--module eusci 8000000");
    }

    int run(Output& output) override
    {
        o_.moduleGiven = module_->count() > 0;
        return RunTable(o_, output);
    }

private:
    TableOptions o_;
    CLI::Option* module_ = nullptr;
};

}  // namespace

Added SetupTable(CLI::App& parent)
{
    return AddSubcommand<TableRunner>(parent, "table",
                                      "Every standard baud rate from 75 to 921600 for one clock");
}

}  // namespace baud430::cli
