// bits: its options on the command line, and the runner that runs it with them.

#include <CLI/CLI.hpp>

#include "cli/command_runs.h"
#include "cli/common_options.h"
#include "cli/subcommands.h"

namespace baud430::cli {
namespace {

class BitsRunner : public Runner {
public:
    explicit BitsRunner(CLI::App& app)
    {
        AddOperands(app, o_.operands, true);
        AddFrame(app, o_.frame);
        CLI::Option* json = AddJson(app, o_.format);
        CLI::Option* csv = AddCsv(app, o_.format, json);
        AddUsartCode(app, o_.code)->excludes(json)->excludes(csv);
        CLI::Option* ubr = CheckRegister(
            app.add_option("--ubr", o_.ubr, "UBR1:UBR0 to check, 3 to 65535"), "--ubr", 3, 0xFFFF);
        CLI::Option* umctl = CheckRegister(
            app.add_option("--umctl", o_.umctl, "UMCTL to check, 0 to 255"), "--umctl", 0, 0xFF);
        AddDevice(app, o_.device, "must have the USART");
        AddMismatch(app, o_.mismatch);
        ubr->needs(umctl);
        umctl->needs(ubr);
        app.footer("Examples:\n  baud430-cli bits 32768 9600\n  baud430-cli bits --frame 8E2 "
                   "--ubr 13 --umctl 0x6B 32768 2400\n  baud430-cli bits --tolerance 0.5 "
                   "--partner-tolerance 0.3 32768 9600");
    }

    int run(Output& output) override { return RunBits(o_, output); }

private:
    BitsOptions o_;
};

}  // namespace

Added SetupBits(CLI::App& parent)
{
    return AddSubcommand<BitsRunner>(
        parent, "bits", "The chip's transmit and receive error of every bit of the frame");
}

}  // namespace baud430::cli
