// device: its options on the command line, and the runner that runs it with them.

#include <CLI/CLI.hpp>

#include "cli/command_runs.h"
#include "cli/common_options.h"
#include "cli/subcommands.h"

namespace baud430::cli {
namespace {

class DeviceRunner : public Runner {
public:
    explicit DeviceRunner(CLI::App& app)
    {
        app.add_option("PART", o_.part,
                       "the part number: msp430g2553, G2553IPW20R, MSP430FR5994 ...")
            ->required();
        AddJson(app, o_.format);
        app.footer("Examples:\n  baud430-cli device msp430fg4618\n  baud430-cli device --json "
                   "MSP430G2553IPW20R");
    }

    int run(Output& output) override { return RunDevice(o_, output); }

private:
    DeviceOptions o_;
};

}  // namespace

Added SetupDevice(CLI::App& parent)
{
    return AddSubcommand<DeviceRunner>(parent, "device",
                                       "Which UART modules and instances a part has");
}

}  // namespace baud430::cli
