// usci and eusci: their options on the command line, and the runner that runs them.

#include <CLI/CLI.hpp>

#include "calc/devices/device_table.h"
#include "cli/command_runs.h"
#include "cli/common_options.h"
#include "cli/subcommands.h"

namespace baud430::cli {
namespace {

const CLI::Validator kInstanceValidator(
    [](std::string& text) -> std::string {
        if (const auto instance = InstanceOf(UartModule::Usci, text)) {
            text = *instance;
            return "";
        }
        return "'" + Unshielded(text) +
               "' is not a UART instance: A0, A1, A2 or A3 (the A may be "
               "left out)";
    },
    "INSTANCE");

class UsciRunner : public Runner {
public:
    UsciRunner(CLI::App& app, UsciModule module) : module_(module)
    {
        const bool usci = module == UsciModule::Usci;
        AddOperands(app, o_.operands, true);
        AddFrame(app, o_.frame);
        CLI::Option* json = AddJson(app, o_.format);
        CLI::Option* code =
            app.add_flag("--code", o_.code, "print the C lines of the least worst error setting")
                ->excludes(json);
        CLI::Option* ucbr = CheckRegister(
            app.add_option("--ucbr", o_.ucbr, "a setting to check beside them: UCBRx, 1 to 65535"),
            "--ucbr", 1, 0xFFFF);
        ucbr->excludes(code);
        CheckRegister(app.add_option("--ucbrf", o_.ucbrf, "with --ucbr: UCBRFx, 0 to 15"),
                      "--ucbrf", 0, 15)
            ->needs(ucbr);
        CheckRegister(
            app.add_option("--ucbrs", o_.ucbrs,
                           usci ? "with --ucbr: UCBRSx, 0 to 7" : "with --ucbr: UCBRSx, 0 to 0xFF"),
            "--ucbrs", 0, usci ? 7 : 0xFF)
            ->needs(ucbr);
        app.add_flag("--os16", o_.os16, "with --ucbr: UCOS16 = 1")->needs(ucbr);
        app.add_option("--instance", o_.instance, "the UART instance --code names (default A0)")
            ->transform(kInstanceValidator);
        AddDevice(app, o_.device, "must have the instance");
        AddMismatch(app, o_.mismatch);
        if (usci)
            app.add_flag("--oversampling", o_.oversampling,
                         "the settings with UCOS16 = 1 (needs BRCLK / baud of 16 or more)");
        app.footer(usci ? "Examples:\n  baud430-cli usci 1000000 9600\n  baud430-cli usci "
                          "--oversampling --code --instance A1 8000000 115200"
                        : "Examples:\n  baud430-cli eusci 32768 9600\n  baud430-cli eusci --frame "
                          "8E1 --json 1000000 115200");
    }

    int run(Output& output) override { return RunUsci(module_, o_, output); }

private:
    UsciModule module_;
    UsciOptions o_;
};

}  // namespace

Added SetupUsci(CLI::App& parent)
{
    return AddSubcommand<UsciRunner>(
        parent, "usci", "USCI_A (x2xx, x5xx, x6xx): TI's recipe and the least worst error",
        UsciModule::Usci);
}

Added SetupEusci(CLI::App& parent)
{
    return AddSubcommand<UsciRunner>(
        parent, "eusci", "eUSCI_A (FRxx, some x5xx/x6xx): TI's recipe and the least worst error",
        UsciModule::Eusci);
}

}  // namespace baud430::cli
