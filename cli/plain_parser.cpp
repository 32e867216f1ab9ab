// The plain form: its options on the command line, and the runner that runs it with them.

#include <CLI/CLI.hpp>

#include "cli/command_runs.h"
#include "cli/common_options.h"
#include "cli/subcommands.h"

namespace baud430::cli {
namespace {

class PlainRunner : public Runner {
public:
    explicit PlainRunner(CLI::App& app)
    {
        AddOperands(app, o_.operands, true, false);
        CLI::Option* json = AddJson(app, o_.format);
        AddUsartCode(app, o_.code)->excludes(json);
        AddFrame(app, o_.frame);
        brclk_ = app.get_option("BRCLK");
        baud_ = app.get_option("BAUD");
    }

    int run(Output& output) override
    {
        // The main parser also leads to the subcommands, so it cannot require the operands.
        if (brclk_->count() == 0)
            throw CLI::RequiredError("BRCLK");
        if (baud_->count() == 0)
            throw CLI::RequiredError("BAUD");
        return RunPlain(o_, output);
    }

private:
    PlainOptions o_;
    CLI::Option* brclk_ = nullptr;
    CLI::Option* baud_ = nullptr;
};

}  // namespace

std::unique_ptr<Runner> SetupPlain(CLI::App& app)
{
    return std::make_unique<PlainRunner>(app);
}

}  // namespace baud430::cli
