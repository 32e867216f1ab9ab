// The page's one entry into the calculation: the command line's own commands, run on options the
// page names as the command line does, their output handed back as text. So the page shows what
// baud430-cli prints, digit for digit, without the command line's parser or any stream.

#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "cli/commands/registry.h"
#include "cli/options.h"

namespace {

using namespace baud430;
using namespace baud430::cli;
using Json = nlohmann::json;

/// "%41" is 'A'; anything else after a '%' is not percent-encoding.
std::string Decoded(std::string_view part)
{
    const auto hex = [](char c) {
        return c >= '0' && c <= '9'   ? c - '0'
               : c >= 'A' && c <= 'F' ? c - 'A' + 10
               : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                      : -1;
    };
    std::string text;
    for (std::size_t i = 0; i < part.size(); ++i) {
        if (part[i] != '%') {
            text += part[i];
            continue;
        }
        const int high = i + 2 < part.size() ? hex(part[i + 1]) : -1;
        const int low = high < 0 ? -1 : hex(part[i + 2]);
        if (low < 0)
            throw UsageError("'" + std::string(part) + "' is not percent-encoded");
        text += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return text;
}

/// A request's options, named as on the command line without their dashes ("frame", "address",
/// "ucbr"), the operands by their names in capitals ("BRCLK"), as the page writes them:
/// "name=value" for a text, the bare name for a flag that is set, joined by '&', each part
/// percent-encoded (encodeURIComponent). Each is checked against the command's declarations as the
/// parser checks it, its refusal in `language`; an option the command does not take, or of the
/// wrong kind, is a usage error.
GivenOptions ReadRequest(const CommandEntry& command, std::string_view request, Language language)
{
    std::map<std::string, std::optional<std::string>> asked;
    for (std::size_t start = 0; !request.empty() && start != std::string_view::npos;) {
        const std::size_t end = request.find('&', start);
        const std::string_view part = request.substr(start, end - start);
        start = end == std::string_view::npos ? end : end + 1;
        const std::size_t equals = part.find('=');
        std::string name = Decoded(part.substr(0, equals));
        if (name.empty())
            throw UsageError("an option without a name");
        // Operands are named in capitals, options in small letters.
        const bool operand =
            std::all_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
        const std::string dashed = operand ? name : "--" + name;
        const OptionDeclaration* option = FindOption(command, dashed);
        if (!option)
            throw UsageError("the command takes no option " + dashed);
        std::optional<std::string> value;
        if (equals != std::string_view::npos)
            value = Decoded(part.substr(equals + 1));
        if (!asked.emplace(option->name, std::move(value)).second)
            throw UsageError(std::string(option->name) + " is given twice");
    }

    // Each in the order the command declares them, as the parser checks them.
    GivenOptions given;
    for (const OptionDeclaration* option : command.options) {
        const std::string name(option->name);
        const auto found = asked.find(name);
        if (found == asked.end())
            continue;
        std::optional<std::string>& value = found->second;
        if (option->kind == OptionKind::Flag) {
            if (value)
                throw UsageError(name + " is a flag: it takes no value");
            given.set(option->name, "");
            continue;
        }
        if (!value) {
            if (option->kind != OptionKind::FlagWithForm)
                throw UsageError(name + " takes a text");
            value = std::string(option->allowed.front());
        }
        // A command line's argument ends at its first NUL, so none can hold one; read here, the
        // number before it would be taken for the whole text.
        if (value->find('\0') != std::string::npos)
            throw UsageError(name + " holds a NUL character");
        if (const std::string why = ValueProblem(*option, *value, language); !why.empty())
            throw UsageError(name + ": " + why);
        given.set(option->name, *value);
    }
    // What the command needs, and the options given together that the parser would refuse
    // together, option by option as the parser checks them: an exclusion holds both ways.
    const auto excludes = [](const OptionDeclaration& option, std::string_view other) {
        return std::find(option.excludes.begin(), option.excludes.end(), other) !=
               option.excludes.end();
    };
    for (const OptionDeclaration* option : command.options) {
        const std::string name(option->name);
        if (!given.has(option->name)) {
            if (option->kind == OptionKind::Operand || option->required)
                throw UsageError(name + " is required");
            continue;
        }
        for (std::string_view needed : option->needs)
            if (!needed.empty() && FindOption(command, needed) && !given.has(needed))
                throw UsageError(name + " requires " + std::string(needed));
        for (const OptionDeclaration* other : command.options)
            if (other != option && given.has(other->name) &&
                (excludes(*option, other->name) || excludes(*other, option->name)))
                throw UsageError(name + " excludes " + std::string(other->name));
    }
    return given;
}

/// The command `name`, "plain" or a subcommand of the registry.
const CommandEntry& CommandNamed(std::string_view name)
{
    if (name == "plain")
        return kPlainCommand;
    if (const CommandEntry* command = FindCommand(name))
        return *command;
    throw UsageError("no such command: " + std::string(name));
}

}  // namespace

/// Runs a command as baud430-cli would: `command` is "plain" or a subcommand, `options` as
/// ReadRequest reads them, `language` "en" or "zh" for the messages. Numbers are read with
/// ".". Returns {"status": exit status, "out": ..., "err": ...} as JSON, valid until the next
/// call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* baud430_run(const char* command, const char* options,
                                                        const char* language)
{
    static std::string answer;
    StringSink out, err;
    Output output{out, err, ".", Language::English};
    // The page shows the JSON's texts to people, in its language.
    output.jsonInLanguage = true;
    int status = kUsage;
    try {
        if (std::string_view(language) == "zh")
            output.language = Language::Chinese;
        if (*command == '\0')
            throw UsageError("the request names no command");
        const CommandEntry& named = CommandNamed(command);
        status = named.run(ReadRequest(named, options, output.language), output);
    } catch (const std::exception& e) {
        // What the command line's parser would have refused: a usage error.
        err << "baud430-cli: " << e.what() << '\n';
        status = kUsage;
    }
    answer = Json{{"status", status}, {"out", out.text}, {"err", err.text}}.dump(
        -1, ' ', false, Json::error_handler_t::replace);
    return answer.c_str();
}
