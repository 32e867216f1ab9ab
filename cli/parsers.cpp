// Every command's options on CLI11, as the registry declares them, and the runner that hands the
// command what was given once parsed. The commands themselves (cli/commands/) know no parser.

#include "cli/parsers.h"

#include <CLI/CLI.hpp>

#include <vector>

#include "cli/commands/registry.h"

namespace baud430::cli {
namespace {

/// The values of `option.allowed` that are there.
std::vector<std::string> AllowedOf(const OptionDeclaration& option)
{
    std::vector<std::string> values;
    for (std::string_view value : option.allowed)
        if (!value.empty())
            values.emplace_back(value);
    return values;
}

/// The check of `option`'s text, for its usage error in `language`; a check may put the text in
/// its form.
CLI::Validator CheckOf(const OptionDeclaration& option, Language language)
{
    // A set described as the parser describes a set of its own.
    return CLI::Validator(
        [&option, language](std::string& text) { return ValueProblem(option, text, language); },
        option.check == ValueCheck::OneOf ? "{" + option.allowedJoined(",") + "}"
                                          : option.valueName());
}

/// A command's options on the parser. `operandsRequired` is false for the plain form: the main
/// parser also leads to the subcommands, so it checks its operands only when it runs.
class DeclaredRunner : public Runner {
public:
    DeclaredRunner(CLI::App& app, const CommandEntry& command, bool operandsRequired,
                   Language language)
        : command_(command), operandsRequired_(operandsRequired), language_(language),
          texts_(command.options.size()), flags_(command.options.size())
    {
        for (std::size_t i = 0; i < command.options.size(); ++i)
            options_.push_back(Add(app, *command.options[i], i));
        for (std::size_t i = 0; i < command.options.size(); ++i) {
            for (std::string_view needed : command.options[i]->needs)
                if (CLI::Option* other = find(needed))
                    options_[i]->needs(other);
            for (std::string_view excluded : command.options[i]->excludes)
                if (CLI::Option* other = find(excluded))
                    options_[i]->excludes(other);
        }
        if (!command.examples.empty())
            app.footer(std::string(command.examples));
    }

    int run(Output& output) override
    {
        GivenOptions given;
        for (std::size_t i = 0; i < options_.size(); ++i) {
            const OptionDeclaration& option = *command_.options[i];
            if (option.kind == OptionKind::Flag) {
                if (flags_[i].value)
                    given.set(option.name, "");
            } else if (options_[i]->count() > 0) {
                given.set(option.name, texts_[i]);
            } else if (option.kind == OptionKind::Operand && !operandsRequired_) {
                throw CLI::RequiredError(std::string(option.name));
            }
        }
        return command_.run(given, output);
    }

private:
    CLI::Option* Add(CLI::App& app, const OptionDeclaration& option, std::size_t i)
    {
        const std::string name(option.name);
        CLI::Option* added = nullptr;
        switch (option.kind) {
        case OptionKind::Operand:
            added = app.add_option(name, texts_[i], std::string(option.help));
            if (operandsRequired_)
                added->required();
            return added;
        case OptionKind::Flag:
            // A bool of its own: std::vector<bool> has no references to bind.
            return app.add_flag(name, flags_[i].value, std::string(option.help));
        case OptionKind::FlagWithForm: {
            // Given alone, it takes its first form.
            const std::vector<std::string> forms = AllowedOf(option);
            std::string others;
            for (std::size_t f = 1; f < forms.size(); ++f)
                others += (f > 1 ? "|" : "") + forms[f];
            added =
                app.add_flag(name + "{" + forms.front() + "}", texts_[i], std::string(option.help))
                    ->check(CheckOf(option, language_))
                    ->option_text("[" + others + "]");
            break;
        }
        case OptionKind::Text:
            added = app.add_option(name, texts_[i], std::string(option.help));
            if (option.check == ValueCheck::Instance)
                added->transform(CheckOf(option, language_));
            else if (option.check != ValueCheck::None)
                added->check(CheckOf(option, language_));
            break;
        }
        if (option.required)
            added->required();
        return added;
    }

    CLI::Option* find(std::string_view name) const
    {
        for (std::size_t i = 0; i < options_.size(); ++i)
            if (command_.options[i]->name == name)
                return options_[i];
        return nullptr;
    }

    struct Flag {
        bool value = false;
    };

    const CommandEntry& command_;
    bool operandsRequired_;
    Language language_;
    std::vector<std::string> texts_;
    std::vector<Flag> flags_;
    std::vector<CLI::Option*> options_;
};

}  // namespace

Added AddCommand(CLI::App& parent, const CommandEntry& command, Language language)
{
    CLI::App* app = parent.add_subcommand(std::string(command.name), std::string(command.summary));
    return {app, std::make_unique<DeclaredRunner>(*app, command, true, language)};
}

std::unique_ptr<Runner> SetupPlain(CLI::App& app, Language language)
{
    return std::make_unique<DeclaredRunner>(app, kPlainCommand, false, language);
}

}  // namespace baud430::cli
