// Every command's options on CLI11, and the runner that runs the command with them once parsed.
// The commands themselves (cli/commands/) know no parser.

#include "cli/parsers.h"

#include <CLI/CLI.hpp>

#include <stdexcept>

#include "calc/devices/device_table.h"
#include "cli/commands/commands.h"
#include "cli/commands/registry.h"
#include "cli/options.h"

namespace baud430::cli {
namespace {

// The options several commands take, each added the same way wherever it appears.

void AddOperands(CLI::App& app, Operands& operands, bool baud, bool required = true)
{
    auto* brclk = app.add_option("BRCLK", operands.brclk, "baud-rate clock in Hz, e.g. 32768");
    if (required)
        brclk->required();
    if (baud) {
        auto* rate = app.add_option("BAUD", operands.baud, "wanted baud rate, e.g. 9600");
        if (required)
            rate->required();
    }
}

void AddFrame(CLI::App& app, FrameOptions& frame)
{
    app.add_option("--frame", frame.notation, "data bits, parity, stop bits (default 8N1)")
        ->check(CLI::Validator([](std::string& text) { return FrameProblem(text); }, "FRAME"));
    app.add_flag("--address", frame.address, "the frame has the multiprocessor address bit");
}

CLI::Option* AddJson(CLI::App& app, FormatOptions& format)
{
    return app.add_flag("--json", format.json, "print JSON instead of text");
}

CLI::Option* AddCsv(CLI::App& app, FormatOptions& format, CLI::Option* json)
{
    return app.add_flag("--csv", format.csv, "print CSV (RFC 4180, a header line) instead of text")
        ->excludes(json);
}

CLI::Option* AddUsartCode(CLI::App& app, UsartCodeOptions& code)
{
    auto* option =
        app.add_option("--code", code.target, "print the C lines that load the registers")
            ->check(CLI::IsMember({"usart0", "usart1"}));
    app.add_flag("--legacy-names", code.legacyNames,
                 "with --code: the older names UBR0x, UBR1x, UMCTLx")
        ->needs(option);
    return option;
}

/// A check that `text` is a percentage from 0 to `most`, for an option's usage error.
CLI::Validator PercentCheck(int decimals, int most)
{
    return CLI::Validator([=](std::string& text) { return PercentProblem(text, decimals, most); },
                          "PCT");
}

/// Adds --margin, and with `verdict` the two tolerances.
void AddMismatch(CLI::App& app, MismatchOptions& mismatch, bool verdict = true)
{
    if (verdict) {
        app.add_option("--tolerance", mismatch.tolerance,
                       "our BRCLK's worst deviation, percent: does the setting still work?")
            ->check(PercentCheck(6, 99));
        app.add_option("--partner-tolerance", mismatch.partnerTolerance,
                       "the other end's worst deviation of its bit clock, percent")
            ->check(PercentCheck(6, 99));
    }
    app.add_option("--margin", mismatch.margin,
                   "every sample at least this many percent of a bit inside its bit")
        ->check(PercentCheck(2, 50));
}

/// --rank error|mismatch: the rule the search keeps its choice by.
void AddRank(CLI::App& app, std::string& rank)
{
    app.add_option("--rank", rank, "the search's rule: error (TI's, default) or mismatch (widest)")
        ->check(CLI::IsMember({"error", "mismatch"}));
}

/// --device PART, for a command that `what` describes ("picks the module", say).
CLI::Option* AddDevice(CLI::App& app, std::string& part, const std::string& what)
{
    return app.add_option("--device", part, "the MSP430 part (G2553IPW20R, say): " + what);
}

/// A check of a register value for an option, min to max, in the option's usage error.
CLI::Option* CheckRegister(CLI::Option* option, const char* name, unsigned min, unsigned max)
{
    return option->check(CLI::Validator(
        [=](std::string& text) { return RegisterProblem(text, name, min, max); }, "NUMBER"));
}

// Each command's options.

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
        AddRank(app, o_.rank);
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

const CLI::Validator kInstanceValidator([](std::string& text) { return InstanceProblem(text); },
                                        "INSTANCE");

class UsciRunner : public Runner {
public:
    UsciRunner(CLI::App& app, UartModule module) : module_(module)
    {
        const bool usci = module == UartModule::Usci;
        AddOperands(app, o_.operands, true);
        AddFrame(app, o_.frame);
        CLI::Option* json = AddJson(app, o_.format);
        // --code alone writes the registers; "--code driverlib" reaches here as --code=driverlib
        // (JoinCodeForm).
        CLI::Option* code =
            app.add_flag("--code{registers}", codeForm_,
                         "print the C lines (--code driverlib: DriverLib's parameters)")
                ->check(CLI::IsMember({"registers", "driverlib"}))
                ->option_text("[driverlib]")
                ->excludes(json);
        CLI::Option* ucbr = CheckRegister(
            app.add_option("--ucbr", o_.ucbr, "a setting to check beside them: UCBRx, 1 to 65535"),
            "--ucbr", 1, 0xFFFF);
        app.add_option("--setting", o_.setting,
                       "with --code: whose C lines: recipe, search or given (see the manual)")
            ->check(CLI::IsMember({"recipe", "search", "given"}))
            ->needs(code);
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
        AddRank(app, o_.rank);
        if (usci)
            app.add_flag("--oversampling", o_.oversampling,
                         "the settings with UCOS16 = 1 (needs BRCLK / baud of 16 or more)");
        app.footer(usci ? "Examples:\n  baud430-cli usci 1000000 9600\n  baud430-cli usci "
                          "--oversampling --code --instance A1 8000000 115200"
                        : "Examples:\n  baud430-cli eusci 32768 9600\n  baud430-cli eusci --frame "
                          "8E1 --json 1000000 115200");
    }

    int run(Output& output) override
    {
        o_.code = !codeForm_.empty();
        o_.driverlib = codeForm_ == "driverlib";
        return RunUsci(module_, o_, output);
    }

private:
    UartModule module_;
    UsciOptions o_;
    std::string codeForm_;
};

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

class ExplainRunner : public Runner {
public:
    explicit ExplainRunner(CLI::App& app)
    {
        AddOperands(app, o_.operands, true);
        AddCsv(app, o_.format, AddJson(app, o_.format));
        AddMismatch(app, o_.mismatch, false);
        app.footer("Example:\n  baud430-cli explain 32768 9600");
    }

    int run(Output& output) override { return RunExplain(o_, output); }

private:
    ExplainOptions o_;
};

class InitRunner : public Runner {
public:
    explicit InitRunner(CLI::App& app)
    {
        AddOperands(app, o_.operands, true);
        AddDevice(app, o_.device, "its module and instance")->required();
        app.add_option("--instance", o_.instance,
                       "0 or 1 (USART), A0 to A3 (the A optional); default the part's first");
        app.add_option("--clock-source", o_.clock, "BRCLK: aclk, smclk (default) or uclk")
            ->check(CLI::IsMember({"aclk", "smclk", "uclk"}));
        AddFrame(app, o_.frame);
        app.add_flag("--legacy-names", o_.legacyNames,
                     "a USART's older names: UCTLx, UTCTLx, UBR0x, UBR1x, UMCTLx");
        app.add_flag("--oversampling", o_.oversampling,
                     "a USCI_A's settings with UCOS16 = 1 (the eUSCI_A chooses by N)");
        AddMismatch(app, o_.mismatch);
        app.add_option("--setting", o_.setting,
                       "whose registers: window or search (USART), recipe or search, given")
            ->check(CLI::IsMember({"window", "search", "recipe", "given"}));
        CLI::Option* ubr = CheckRegister(
            app.add_option("--ubr", o_.ubr, "a USART's UBR1:UBR0 to write, 3 to 65535"), "--ubr", 3,
            0xFFFF);
        CLI::Option* umctl = CheckRegister(
            app.add_option("--umctl", o_.umctl, "with --ubr: UMCTL, 0 to 255"), "--umctl", 0, 0xFF);
        ubr->needs(umctl);
        umctl->needs(ubr);
        CLI::Option* ucbr = CheckRegister(
            app.add_option("--ucbr", o_.ucbr, "a USCI_A's or eUSCI_A's UCBRx to write, 1 to 65535"),
            "--ucbr", 1, 0xFFFF);
        CheckRegister(app.add_option("--ucbrf", o_.ucbrf, "with --ucbr: UCBRFx, 0 to 15"),
                      "--ucbrf", 0, 15)
            ->needs(ucbr);
        CheckRegister(app.add_option("--ucbrs", o_.ucbrs, "with --ucbr: UCBRSx, 0 to 0xFF"),
                      "--ucbrs", 0, 0xFF)
            ->needs(ucbr);
        app.add_flag("--os16", o_.os16, "with --ucbr: UCOS16 = 1")->needs(ucbr);
        AddRank(app, o_.rank);
        app.footer("Examples:\n  baud430-cli init --device msp430g2553 1000000 9600\n  baud430-cli "
                   "init --device MSP430FG4618 --instance 1 --clock-source aclk 32768 2400\n  "
                   "baud430-cli init --device msp430g2553 --ucbr 104 --ucbrs 1 1000000 9600");
    }

    int run(Output& output) override { return RunInit(o_, output); }

private:
    InitOptions o_;
};

class ClocksRunner : public Runner {
public:
    explicit ClocksRunner(CLI::App& app)
    {
        app.add_option("BAUD", o_.baud, "the baud rate")->required();
        AddFrame(app, o_.frame);
        AddCsv(app, o_.format, AddJson(app, o_.format));
        app.add_option("--module", o_.module, "usart, usci or eusci (default all three)")
            ->check(CLI::IsMember({"usart", "usci", "eusci"}));
        app.add_option("--max-error", o_.maxError,
                       "only the clocks whose worst error is at most this many percent of a bit")
            ->check(CLI::Validator([](std::string& text) { return MaxErrorProblem(text); }, "PCT"));
        AddMismatch(app, o_.mismatch);
        app.footer("Examples:\n  baud430-cli clocks 115200\n  baud430-cli clocks --module eusci "
                   "--max-error 2 --frame 8E1 9600\n  baud430-cli clocks --tolerance 2 9600");
    }

    int run(Output& output) override { return RunClocks(o_, output); }

private:
    ClocksOptions o_;
};

/// The runner of the subcommand `name`, whose options it adds to `app`.
std::unique_ptr<Runner> RunnerOf(std::string_view name, CLI::App& app)
{
    if (name == "bits")
        return std::make_unique<BitsRunner>(app);
    if (name == "explain")
        return std::make_unique<ExplainRunner>(app);
    if (name == "table")
        return std::make_unique<TableRunner>(app);
    if (name == "usci")
        return std::make_unique<UsciRunner>(app, UartModule::Usci);
    if (name == "eusci")
        return std::make_unique<UsciRunner>(app, UartModule::Eusci);
    if (name == "device")
        return std::make_unique<DeviceRunner>(app);
    if (name == "init")
        return std::make_unique<InitRunner>(app);
    if (name == "clocks")
        return std::make_unique<ClocksRunner>(app);
    return nullptr;
}

}  // namespace

Added AddCommand(CLI::App& parent, const CommandEntry& command)
{
    CLI::App* app = parent.add_subcommand(std::string(command.name), std::string(command.summary));
    std::unique_ptr<Runner> runner = RunnerOf(command.name, *app);
    if (!runner)
        throw std::logic_error("the parser has no options for " + std::string(command.name));
    return {app, std::move(runner)};
}

std::unique_ptr<Runner> SetupPlain(CLI::App& app)
{
    return std::make_unique<PlainRunner>(app);
}

}  // namespace baud430::cli
