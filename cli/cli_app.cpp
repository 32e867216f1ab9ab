#include "cli/cli_app.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "calc/devices/edit_distance.h"
#include "calc/window_calculation/number_reading.h"
#include "calc/window_calculation/regional_settings.h"
#include "cli/commands/registry.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/parsers.h"
#include "cli/valid_utf8.h"

namespace baud430::cli {

namespace {

/// Writes through to a stream as the command writes, so that results and messages keep their
/// order on a terminal. The cause of the first write that fails is kept: later writes and the
/// flush find the stream failed already and leave errno as it is.
class StreamSink : public TextSink {
public:
    /// `tied`: the sink of the stream this one's stream flushes before it writes (std::cerr
    /// flushes std::cout), whose failure may happen here.
    explicit StreamSink(std::ostream& stream, StreamSink* tied = nullptr)
        : stream_(stream), tied_(tied)
    {
    }
    void write(std::string_view text) override
    {
        errno = 0;
        const bool wasGood = stream_.good();
        const bool tiedWasGood = tied_ && tied_->stream_.good();
        stream_.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (wasGood && !stream_.good())
            cause_ = errno;
        if (tiedWasGood && !tied_->stream_.good() && tied_->cause_ == 0)
            tied_->cause_ = errno;
    }
    /// The errno of the first failed write, 0 when none failed or it set none.
    int cause() const { return cause_; }

private:
    std::ostream& stream_;
    StreamSink* tied_ = nullptr;
    int cause_ = 0;
};

/// Operands that are negative numbers in any accepted form ("-.5", "-,5" in a comma locale)
/// must not be taken for options. A leading space hides the dash from CLI11, and the number
/// reader skips leading spaces; Unshielded() takes it off again wherever a text is shown.
std::vector<std::string> ShieldNegativeNumbers(std::vector<std::string> args,
                                               const std::string& separator)
{
    for (std::size_t i = 1; i < args.size() && args[i] != "--"; ++i)
        if (args[i].size() > 1 && args[i][0] == '-' && TextToExtended(args[i], separator))
            args[i].insert(0, " ");
    return args;
}

/// "--code driverlib" as "--code=driverlib": usci's --code is a flag that may take a form, and a
/// flag takes its value only after "=", so that "--code 8000000 115200" keeps its operands.
std::vector<std::string> JoinCodeForm(std::vector<std::string> args)
{
    for (std::size_t i = 1; i + 1 < args.size() && args[i] != "--"; ++i)
        if (args[i] == "--code" && args[i + 1] == "driverlib") {
            args[i] += "=driverlib";
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        }
    return args;
}

/// The usage line shows where the operands go: after the subcommand and its options.
class UsageFormatter : public CLI::Formatter {
public:
    std::string make_usage(const CLI::App* app, std::string name) const override
    {
        if (app->get_parent() == nullptr) {
            std::string usage = "\nUsage: " + name;
            return usage + " [OPTIONS] BRCLK BAUD\n       " + name +
                   " SUBCOMMAND [OPTIONS] BRCLK [BAUD]   (table takes BRCLK only)\n";
        }
        // Each subcommand's own operands, in their order: BRCLK BAUD, BAUD (clocks), PART (device).
        std::string usage = "\nUsage: baud430-cli " + app->get_name() + " [OPTIONS]";
        for (const CLI::Option* option : app->get_options())
            if (option->get_positional())
                usage += " " + option->get_name();
        return usage + "\n";
    }

    /// A flag's form when given alone ("--code{registers}") is the parser's business.
    std::string make_option_name(const CLI::Option* option, bool positional) const override
    {
        std::string name = CLI::Formatter::make_option_name(option, positional);
        if (const auto brace = name.find('{'); brace != std::string::npos)
            name.erase(brace, name.find('}', brace) - brace + 1);
        return name;
    }
};

std::string_view ClosestSubcommand(std::string_view word)
{
    std::string_view best;
    std::size_t bestDistance = SIZE_MAX;
    for (const CommandEntry& s : kCommands)
        if (const std::size_t d = EditDistance(word, s.name); d < bestDistance)
            best = s.name, bestDistance = d;
    return best;
}

/// A word where a subcommand can stand that is no number and is within two edits of a
/// subcommand's name: a mistyped subcommand, not a clock.
bool LooksLikeASubcommand(const std::string& word, const std::string& separator)
{
    return !TextToExtended(word, separator) && EditDistance(word, ClosestSubcommand(word)) <= 2;
}

/// True for the plain form with two operands and nothing else, which needs no parser: neither
/// operand can be an option (a negative number has been shielded) or a subcommand's name, nor
/// the first a mistyped one.
bool IsPlainForm(const std::vector<std::string>& args, const std::string& separator)
{
    if (args.size() != 3)
        return false;
    for (std::size_t i = 1; i < 3; ++i)
        if ((!args[i].empty() && args[i][0] == '-') || FindCommand(args[i]))
            return false;
    return !LooksLikeASubcommand(args[1], separator);
}

/// Whether the option `word` ("--frame" or "--frame=8N1") takes the next word as its value, as
/// the main parser or any subcommand defines it.
bool TakesNextWord(const CLI::App& app, const std::string& word)
{
    if (word.find('=') != std::string::npos || word.rfind("--", 0) != 0)
        return false;
    const CLI::Option* option = app.get_option_no_throw(word);
    for (const CLI::App* sub : app.get_subcommands({}))
        if (!option)
            option = sub->get_option_no_throw(word);
    return option && option->get_items_expected_max() > 0;
}

/// Where the words stand before the parser sees them: the first operand, and how many there
/// are up to "--".
struct Layout {
    std::size_t first = 0;  ///< index of the first operand, 0 for none
    std::size_t operands = 0;
    std::size_t laterSubcommand = 0;  ///< index of a subcommand's name after the first operand
};

Layout LayOut(const CLI::App& app, const std::vector<std::string>& args)
{
    Layout layout;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--") {
            layout.operands += args.size() - i - 1;
            if (layout.first == 0 && i + 1 < args.size())
                layout.first = i + 1;
            break;
        }
        if (args[i].size() > 1 && args[i][0] == '-') {
            // A subcommand's name is never an option's value: "--code eusci" is eusci's --code.
            if (TakesNextWord(app, args[i]) && !(i + 1 < args.size() && FindCommand(args[i + 1])))
                ++i;
            continue;
        }
        if (layout.first == 0)
            layout.first = i;
        else if (layout.laterSubcommand == 0 && FindCommand(args[i]))
            layout.laterSubcommand = i;
        ++layout.operands;
    }
    return layout;
}

/// The options of a command belong to it wherever they stand: a subcommand named after options
/// is moved in front of them, so that its parser reads them all. A word that stands where a
/// subcommand can and is none, nor a number, is a usage error when it looks like a subcommand's
/// name or the operands do not fit the plain form.
std::vector<std::string> SubcommandFirst(const CLI::App& app, std::vector<std::string> args,
                                         const std::string& separator)
{
    const Layout layout = LayOut(app, args);
    if (layout.first == 0 || (layout.first > 1 && args[layout.first - 1] == "--"))
        return args;
    const std::string& word = args[layout.first];
    if (FindCommand(word)) {
        std::rotate(args.begin() + 1, args.begin() + static_cast<std::ptrdiff_t>(layout.first),
                    args.begin() + static_cast<std::ptrdiff_t>(layout.first) + 1);
        return args;
    }
    // Only options may stand before a subcommand: a word there would be lost ("8E2 bits" is not
    // bits --frame 8E2).
    if (layout.laterSubcommand != 0)
        throw CLI::ValidationError("'" + Unshielded(word) + "' stands before the subcommand '" +
                                   args[layout.laterSubcommand] +
                                   "': only options may; put the subcommand first");
    if (TextToExtended(word, separator) || word.rfind(' ', 0) == 0)
        return args;
    if (layout.operands != 2 || LooksLikeASubcommand(word, separator))
        throw CLI::ValidationError("'" + word + "' is not a subcommand; did you mean '" +
                                   std::string(ClosestSubcommand(word)) + "'?");
    return args;
}

constexpr const char* kVersion = "baud430-cli " BAUD430_VERSION;

int RunCommand(const std::vector<std::string>& args, Output& output)
{
    const std::vector<std::string> shielded =
        ShieldNegativeNumbers(JoinCodeForm(args), output.separator);
    // The most common call skips building the parser, which is most of its start-up.
    if (IsPlainForm(shielded, output.separator)) {
        CLI::App app;
        std::unique_ptr<Runner> plain = SetupPlain(app, output.language);
        const char* argv[] = {shielded[0].c_str(), shielded[1].c_str(), shielded[2].c_str()};
        app.parse(3, argv);
        return plain->run(output);
    }

    CLI::App app{"MSP430 UART baud-rate registers and their bit-timing errors. The plain form is "
                 "the window's USART\ncalculation: UBR1, UBR0, UMCTL, and the largest errors "
                 "over a 13-bit character.",
                 "baud430-cli"};
    app.formatter(std::make_shared<UsageFormatter>());
    app.get_formatter()->column_width(26);
    app.set_version_flag("-V,--version", kVersion);
    app.require_subcommand(0, 1);
    app.footer("Exit status: 0 results printed, 1 a message (the calculation's, a refusal, or a "
               "setting\nthat samples a bit outside its period), 2 usage error, 3 the results "
               "could not be written.\nThe decimal separator is the locale's (LC_NUMERIC). Put "
               "-- before operands that start with a\ndash but are not negative numbers.\n"
               "Examples: baud430-cli 32768 9600; baud430-cli --code usart0 32768 9600;\n"
               "          baud430-cli bits --help; baud430-cli eusci 8000000 115200");
    std::unique_ptr<Runner> plain = SetupPlain(app, output.language);
    std::vector<std::pair<CLI::App*, std::unique_ptr<Runner>>> subcommands;
    // A command line that starts with its subcommand needs no other subcommand's parser: building
    // every one was most of the program's own start.
    const CommandEntry* first = shielded.size() > 1 ? FindCommand(shielded[1]) : nullptr;
    for (const CommandEntry& s : kCommands) {
        if (first && first != &s)
            continue;
        Added added = AddCommand(app, s, output.language);
        added.app->set_version_flag("-V,--version", kVersion);
        subcommands.emplace_back(added.app, std::move(added.runner));
    }

    CLI::App* used = &app;
    const auto SayUsageError = [&](const char* what) {
        for (auto& [sub, runner] : subcommands)
            if (sub->parsed())
                used = sub;
        const std::string command =
            used == &app ? "baud430-cli" : "baud430-cli " + used->get_name();
        output.err << "baud430-cli: " << ValidUtf8(what) << '\n'
                   << UsageHint(command, output.language) << '\n';
        return kUsage;
    };
    try {
        const std::vector<std::string> ordered = SubcommandFirst(app, shielded, output.separator);
        std::vector<const char*> argv;
        for (const auto& a : ordered)
            argv.push_back(a.c_str());
        app.parse(static_cast<int>(argv.size()), argv.data());
        for (auto& [sub, runner] : subcommands)
            if (sub->parsed()) {
                used = sub;
                return runner->run(output);
            }
        return plain->run(output);
    } catch (const CLI::CallForHelp&) {
        for (auto& [sub, runner] : subcommands)
            if (sub->parsed())
                used = sub;
        output.out << used->help();
        return kSuccess;
    } catch (const CLI::CallForVersion& e) {
        output.out << e.what() << '\n';
        return kSuccess;
    } catch (const CLI::ParseError& e) {
        return SayUsageError(e.what());
    } catch (const UsageError& e) {
        return SayUsageError(e.what());
    }
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    // For a program that shows the JSON's texts to people: in the locale's language too.
    const char* inLanguage = std::getenv("BAUD430_JSON_IN_LOCALE");
    return Run(args, out, err, SystemRegionalSettings().decimalSeparator(), LanguageOfEnvironment(),
               inLanguage && std::string_view(inLanguage) == "1");
}

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        const std::string& separator, Language language, bool jsonInLanguage)
{
    StreamSink outSink(out), errSink(err, err.tie() == &out ? &outSink : nullptr);
    Output output{outSink, errSink, separator, language};
    output.jsonInLanguage = jsonInLanguage;
    int code = kUsage;
    try {
        code = RunCommand(args, output);
    } catch (const CLI::ParseError& e) {
        err << "baud430-cli: " << ValidUtf8(e.what())
            << "\nRun 'baud430-cli --help' for the options and "
            << "operands.\n";
        code = kUsage;
    }
    errno = 0;
    if (!out.flush()) {
        const int cause = outSink.cause() != 0 ? outSink.cause() : errno;
        err << "baud430-cli: the results could not be written"
            << (cause != 0 ? std::string(": ") + std::strerror(cause) : "") << '\n';
        return kWriteFailed;
    }
    return code;
}

}  // namespace baud430::cli
