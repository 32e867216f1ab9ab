#include "cli/cli_app.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <charconv>
#include <cstring>

#include "calc/number_text.h"
#include "calc/regional_settings.h"
#include "cli/commands.h"

namespace baud430::cli {
namespace {

/// A register value as C writes it: decimal or 0x hexadecimal, from 0 to `max`.
std::optional<unsigned> ParseRegister(const std::string& text, unsigned max)
{
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const char* first = text.data() + (hex ? 2 : 0);
    const char* last = text.data() + text.size();
    unsigned value = 0;
    const auto [end, error] = std::from_chars(first, last, value, hex ? 16 : 10);
    if (first == last || end != last || error != std::errc() || value > max)
        return std::nullopt;
    return value;
}

CLI::Validator RegisterValidator(const char* name, unsigned min, unsigned max)
{
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            const auto value = ParseRegister(text, max);
            if (value && *value >= min)
                return "";
            return std::string(name) + " takes a whole number from " + std::to_string(min) +
                   " to " + std::to_string(max) + ", decimal or 0x hexadecimal, not '" + text + "'";
        },
        "NUMBER");
}

const CLI::Validator kFrameValidator(
    [](std::string& text) -> std::string {
        if (ParseFrame(text))
            return "";
        return "'" + text +
               "' is not a frame: 7 or 8 data bits, parity N, E or O, 1 or 2 stop bits, as in 8N1";
    },
    "FRAME");

/// Operands that are negative numbers in any accepted form ("-.5", "-,5" in a comma locale)
/// must not be taken for options. A leading space hides the dash from CLI11, and the number
/// reader skips leading spaces.
std::vector<std::string> ShieldNegativeNumbers(std::vector<std::string> args,
                                               const std::string& separator)
{
    for (std::size_t i = 1; i < args.size() && args[i] != "--"; ++i)
        if (args[i].size() > 1 && args[i][0] == '-' && TextToExtended(args[i], separator))
            args[i].insert(0, " ");
    return args;
}

/// The options every form that prints results shares.
struct Choices {
    Request request;
    bool json = false;
    bool csv = false;
    std::string frame = "8N1";
    bool address = false;
    std::string ubr, umctl;
    std::string code;
    bool legacyNames = false;
    bool usciCode = false;
    std::string module = "usart";
};

void AddOperands(CLI::App& app, Choices& c, bool baud)
{
    app.add_option("BRCLK", c.request.brclk, "baud-rate clock in Hz, e.g. 32768");
    if (baud)
        app.add_option("BAUD", c.request.baud, "wanted baud rate, e.g. 9600");
}

void AddFrame(CLI::App& app, Choices& c)
{
    app.add_option("--frame", c.frame,
                   "character frame: data bits, parity, stop bits (default 8N1)")
        ->check(kFrameValidator);
    app.add_flag("--address", c.address,
                 "the frame has the address bit of the multiprocessor mode");
}

CLI::Option* AddJson(CLI::App& app, Choices& c)
{
    return app.add_flag("--json", c.json, "print JSON instead of text");
}

void AddCsv(CLI::App& app, Choices& c, CLI::Option* json)
{
    app.add_flag("--csv", c.csv, "print CSV (RFC 4180, with a header line) instead of text")
        ->excludes(json);
}

void AddCode(CLI::App& app, Choices& c, CLI::Option* json)
{
    auto* code = app.add_option("--code", c.code, "print the C lines that load the registers")
                     ->check(CLI::IsMember({"usart0", "usart1"}))
                     ->excludes(json);
    app.add_flag("--legacy-names", c.legacyNames,
                 "with --code: the older register names UBR0x, UBR1x, UMCTLx")
        ->needs(code);
}

/// The request from what CLI11 read, or the usage error to report.
Request Finish(Choices& c, bool needsBaud, CLI::App& app)
{
    if (c.request.brclk.empty() && !app.get_option("BRCLK")->count())
        throw CLI::RequiredError("BRCLK");
    if (needsBaud && !app.get_option("BAUD")->count())
        throw CLI::RequiredError("BAUD");
    Request r = c.request;
    r.format = c.json ? Format::Json : c.csv ? Format::Csv : Format::Text;
    r.frame = *ParseFrame(c.frame, c.address);
    if (!c.ubr.empty())
        r.registers = UsartRegisters{static_cast<std::uint16_t>(*ParseRegister(c.ubr, 0xFFFF)),
                                     static_cast<std::uint8_t>(*ParseRegister(c.umctl, 0xFF))};
    if (!c.code.empty())
        r.code = CodeTarget{c.code == "usart1" ? 1 : 0, c.legacyNames};
    r.usciCode = c.usciCode;
    if (c.module != "usart")
        r.module = c.module == "usci" ? UsciModule::Usci : UsciModule::Eusci;
    return r;
}

const CLI::Validator kInstanceValidator(
    [](std::string& text) -> std::string {
        if (text.size() == 2 && text[0] == 'A' && text[1] >= '0' && text[1] <= '9')
            return "";
        return "'" + text + "' is not a UART instance: A0, A1, A2 ...";
    },
    "INSTANCE");

/// usci and eusci: the module's subcommand, its options bound to `c`.
CLI::App* AddModuleCommand(CLI::App& app, const char* name, Choices& c)
{
    const bool usci = std::string_view(name) == "usci";
    c.module = name;
    CLI::App* sub = app.add_subcommand(
        name, usci ? "The USCI_A's registers (MSP430x2xx, x5xx, x6xx): TI's recipe and the least "
                     "worst error setting, with the error of every bit."
                   : "The eUSCI_A's registers (MSP430FRxx, x5xx/x6xx with eUSCI): TI's recipe "
                     "and the least worst error setting, with the error of every bit.");
    AddOperands(*sub, c, true);
    AddFrame(*sub, c);
    CLI::Option* json = AddJson(*sub, c);
    sub->add_flag("--code", c.usciCode, "print the C lines that load the least worst error setting")
        ->excludes(json);
    sub->add_option("--instance", c.request.instance, "the UART instance --code names (default A0)")
        ->check(kInstanceValidator);
    if (usci)
        sub->add_flag("--oversampling", c.request.oversampling,
                      "the recipe with UCOS16 = 1 (needs BRCLK / baud of 16 or more)");
    sub->footer(usci ? "Examples:\n  baud430-cli usci 1000000 9600\n  baud430-cli usci "
                       "--oversampling --code --instance A1 8000000 115200"
                     : "Examples:\n  baud430-cli eusci 32768 9600\n  baud430-cli eusci --frame "
                       "8E1 --json 1000000 115200");
    return sub;
}

/// True for the plain form with two operands and nothing else, which needs no parser: neither
/// operand can be an option (a negative number has been shielded) or a subcommand's name.
bool IsPlainForm(const std::vector<std::string>& args)
{
    if (args.size() != 3)
        return false;
    for (std::size_t i = 1; i < 3; ++i)
        if ((!args[i].empty() && args[i][0] == '-') || args[i] == "bits" || args[i] == "explain" ||
            args[i] == "table" || args[i] == "usci" || args[i] == "eusci")
            return false;
    return true;
}

int RunCommand(const std::vector<std::string>& args, const Streams& io)
{
    const std::string separator = SystemRegionalSettings().decimalSeparator();
    const std::vector<std::string> shielded = ShieldNegativeNumbers(args, separator);
    // The most common call skips building the parser, which is most of its start-up.
    if (IsPlainForm(shielded)) {
        Request request;
        request.brclk = shielded[1];
        request.baud = shielded[2];
        request.separator = separator;
        return PlainCommand(request, io);
    }

    CLI::App app{"Computes the MSP430 USART baud-rate registers UBR1, UBR0 and UMCTL for a clock "
                 "and a baud rate, with the largest positive and negative bit-timing error (in "
                 "percent of a bit) over a 13-bit character.",
                 "baud430-cli"};
    app.set_version_flag("--version", "baud430-cli " BAUD430_VERSION);
    app.require_subcommand(0, 1);
    app.footer("Exit status: 0 results printed, 1 the calculation ended in a message, 2 usage "
               "error, 3 the results could not be written.\nThe decimal separator is the one of "
               "the locale (LC_NUMERIC). Put -- before operands that start with a dash but are "
               "not negative numbers.\nExamples: baud430-cli 32768 9600; baud430-cli --code "
               "usart0 32768 9600; baud430-cli bits --help; baud430-cli eusci 8000000 115200");

    Choices plain, bits, explain, table, usci, eusci;
    AddOperands(app, plain, true);
    AddCode(app, plain, AddJson(app, plain));
    AddFrame(app, plain);

    CLI::App* bitsApp = app.add_subcommand(
        "bits", "The chip's transmit and receive error of every bit of the frame, for the "
                "window's registers or for registers given with --ubr and --umctl.");
    AddOperands(*bitsApp, bits, true);
    AddFrame(*bitsApp, bits);
    CLI::Option* bitsJson = AddJson(*bitsApp, bits);
    AddCsv(*bitsApp, bits, bitsJson);
    AddCode(*bitsApp, bits, bitsJson);
    CLI::Option* ubr = bitsApp->add_option("--ubr", bits.ubr, "UBR1:UBR0 to check, 3 to 65535")
                           ->check(RegisterValidator("--ubr", 3, 0xFFFF));
    CLI::Option* umctl = bitsApp->add_option("--umctl", bits.umctl, "UMCTL to check, 0 to 255")
                             ->check(RegisterValidator("--umctl", 0, 0xFF));
    ubr->needs(umctl);
    umctl->needs(ubr);
    bitsApp->footer("Examples:\n  baud430-cli bits 32768 9600\n  baud430-cli bits --frame 8E2 "
                    "--ubr 13 --umctl 0x6B 32768 2400");

    CLI::App* explainApp = app.add_subcommand(
        "explain", "The window's search period by period: why UMCTL is what it is.");
    AddOperands(*explainApp, explain, true);
    CLI::Option* explainJson = AddJson(*explainApp, explain);
    AddCsv(*explainApp, explain, explainJson);
    explainApp->footer("Example:\n  baud430-cli explain 32768 9600");

    CLI::App* tableApp = app.add_subcommand(
        "table", "Every standard baud rate from 75 to 921600 for one clock: the window's "
                 "registers and errors, and the chip's over the frame.");
    AddOperands(*tableApp, table, false);
    AddFrame(*tableApp, table);
    CLI::Option* tableJson = AddJson(*tableApp, table);
    AddCsv(*tableApp, table, tableJson);
    tableApp->add_option("--module", table.module, "usart (default), usci or eusci")
        ->check(CLI::IsMember({"usart", "usci", "eusci"}));
    CLI::App* usciApp = AddModuleCommand(app, "usci", usci);
    CLI::App* eusciApp = AddModuleCommand(app, "eusci", eusci);
    tableApp->footer("Examples:\n  baud430-cli table --frame 8E1 1048576\n  baud430-cli table "
                     "--module eusci 8000000");

    std::vector<const char*> argv;
    for (const auto& a : shielded)
        argv.push_back(a.c_str());
    try {
        app.parse(static_cast<int>(argv.size()), argv.data());
        Choices* chosen = &plain;
        int (*command)(const Request&, const Streams&) = PlainCommand;
        if (*bitsApp) {
            chosen = &bits;
            command = BitsCommand;
        } else if (*explainApp) {
            chosen = &explain;
            command = ExplainCommand;
        } else if (*tableApp) {
            chosen = &table;
            command = TableCommand;
        } else if (*usciApp || *eusciApp) {
            chosen = *usciApp ? &usci : &eusci;
            command = UsciCommand;
        }
        CLI::App& used = app.get_subcommands().empty() ? app : *app.get_subcommands().front();
        Request request = Finish(*chosen, command != TableCommand, used);
        request.separator = separator;
        return command(request, io);
    } catch (const CLI::CallForHelp&) {
        io.out << app.help();
        return kSuccess;
    } catch (const CLI::CallForVersion& e) {
        io.out << e.what() << '\n';
        return kSuccess;
    } catch (const CLI::ParseError& e) {
        io.err << "baud430-cli: " << e.what() << '\n' << app.help();
        return kUsage;
    }
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const int code = RunCommand(args, {out, err});
    errno = 0;
    if (!out.flush()) {
        const int cause = errno;
        err << "baud430-cli: the results could not be written"
            << (cause != 0 ? std::string(": ") + std::strerror(cause) : "") << '\n';
        return kWriteFailed;
    }
    return code;
}

}  // namespace baud430::cli
