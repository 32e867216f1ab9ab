// Writes the manual page's options and the bash completion from the options' declarations, so
// that neither can fall behind the program: `write_docs manual|completion TEMPLATE` prints the
// template with its @...@ lines filled in.

#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "calc/uart/frame.h"
#include "cli/commands/registry.h"

namespace {

using namespace baud430;
using namespace baud430::cli;

/// The plain form and every subcommand, with the name bash's case sees for it.
std::vector<std::pair<std::string, const CommandEntry*>> Commands()
{
    // In a bash case, the pattern "" matches an empty word, so the plain form's branch is the one
    // taken when no subcommand is set. It stands first, so its options lead every list built from
    // here.
    std::vector<std::pair<std::string, const CommandEntry*>> commands{{"\"\"", &kPlainCommand}};
    // By reference, because the address of the registry's own entry is kept; a copy made by the
    // loop would be gone once the loop ends.
    for (const CommandEntry& c : kCommands)
        commands.emplace_back(std::string(c.name), &c);
    return commands;
}

/// roff writes a dash as "\-".
std::string Roff(std::string_view text)
{
    std::string out;
    for (char c : text)
        out += c == '-' ? std::string("\\-") : std::string(1, c);
    return out;
}

// Walks the commands in order and writes one .TP entry per option declaration that has manual
// text. The macro depends on the option's kind, since roff sets the arguments of .BR and .BI in
// alternating fonts.
std::string ManualOptions()
{
    std::ostringstream out;
    std::vector<const OptionDeclaration*> written;
    for (const auto& [name, command] : Commands())
        for (const OptionDeclaration* option : command->options) {
            // Compared by address, not by name: a declaration shared by several commands is
            // written once, while two declarations of the same name each get their entry.
            if (option->manual.empty() || std::ranges::find(written, option) != written.end())
                continue;
            written.push_back(option);
            out << ".TP\n";
            if (option->kind == OptionKind::Flag) {
                out << ".B " << Roff(option->name) << '\n';
            } else if (option->kind == OptionKind::FlagWithForm) {
                // Entry 0 is left out and the first empty entry ends the list, so allowed values
                // {x, a, b, ""} give "a|b".
                std::string forms;
                for (std::size_t f = 1; f < option->allowed.size() && !option->allowed[f].empty();
                     ++f)
                    forms += (f > 1 ? "|" : "") + std::string(option->allowed[f]);
                out << ".BR " << Roff(option->name) << " \" [\" " << forms << " ]\n";
            } else {
                // The space is inside the quotes because .BI joins its arguments without one.
                out << ".BI " << Roff(option->name) << " \" " << option->valueName() << "\"\n";
            }
            out << option->manual << '\n';
        }
    std::string text = out.str();
    // The marker's own line end stays in the template, so the last newline here would leave a
    // blank line. This needs at least one option with manual text.
    text.pop_back();
    return text;
}

/// The words the completion offers for `option`'s value: its values, or every frame.
std::string ValuesOf(const OptionDeclaration& option)
{
    std::string words;
    const auto add = [&](std::string_view word) {
        words += (words.empty() ? "" : " ") + std::string(word);
    };
    // Tries all 2 x 2 x 3 = 12 combinations and keeps those ParseFrame accepts. The parity varies
    // fastest, so the candidates run 8N1, 8E1, 8O1, 8N2 and so on.
    if (option.check == ValueCheck::Frame) {
        for (char bits : {'8', '7'})
            for (char stops : {'1', '2'})
                for (char parity : {'N', 'E', 'O'})
                    if (const std::string frame{bits, parity, stops}; ParseFrame(frame, false))
                        add(frame);
        return words;
    }
    for (std::string_view value : option.allowed)
        if (!value.empty())
            add(value);
    return words;
}

/// Every option name, in the order of first appearance, with the commands (by case name) that
/// take it and how.
std::vector<
    std::pair<std::string_view, std::vector<std::pair<std::string, const OptionDeclaration*>>>>
OptionsByName()
{
    // A vector searched by name rather than a map, which would sort the names and lose the order
    // of first appearance.
    std::vector<
        std::pair<std::string_view, std::vector<std::pair<std::string, const OptionDeclaration*>>>>
        names;
    for (const auto& [name, command] : Commands())
        for (const OptionDeclaration* option : command->options) {
            // An operand is given by position, so its name is never a word on the command line to
            // complete after.
            if (option->kind == OptionKind::Operand)
                continue;
            auto it =
                std::ranges::find_if(names, [&](const auto& n) { return n.first == option->name; });
            // The insertion may move the elements, so the iterator is taken anew from its result.
            if (it == names.end())
                it = names.insert(names.end(), {option->name, {}});
            it->second.emplace_back(name, option);
        }
    return names;
}

/// What bash does with the word after `option` in a command that takes it; empty for nothing.
std::string ValueAction(const OptionDeclaration& option)
{
    if (option.kind == OptionKind::Text) {
        const std::string values = ValuesOf(option);
        // With no known values the return still ends the completion there, offering nothing.
        if (values.empty())
            return "return ;;";
        return "COMPREPLY=($(compgen -W '" + values + "' -- \"$cur\")); return ;;";
    }
    // The form is optional, so the next word may be something else. Only a word that starts with a
    // small letter is completed as a form; otherwise there is no return and bash goes on after the
    // case.
    if (option.kind == OptionKind::FlagWithForm) {
        std::string forms;
        for (std::size_t f = 1; f < option.allowed.size() && !option.allowed[f].empty(); ++f)
            forms += (f > 1 ? " " : "") + std::string(option.allowed[f]);
        return "if [[ $cur == [a-z]* ]]; then COMPREPLY=($(compgen -W '" + forms +
               "' -- \"$cur\")); return; fi ;;";
    }
    return "";
}

/// `lines` of bash case branches: the commands that share an action, joined.
std::string Branches(const std::vector<std::pair<std::string, std::string>>& commandActions,
                     const std::string& indent)
{
    std::vector<std::pair<std::string, std::string>> grouped;  // action, patterns
    for (const auto& [command, action] : commandActions) {
        if (action.empty())
            continue;
        // Commands with equal actions share one branch, in order of first appearance: a with X, b
        // with Y and c with X become "a|c) X" and "b) Y".
        auto it = std::ranges::find_if(grouped, [&](const auto& g) { return g.first == action; });
        if (it == grouped.end())
            grouped.emplace_back(action, command);
        else
            it->second += "|" + command;
    }
    std::string out;
    for (const auto& [action, patterns] : grouped)
        out += indent + patterns + ") " + action + "\n";
    return out;
}

// Builds every fill first, then replaces the markers in the template. Each option yields up to two
// pieces of bash: what to offer after it, and whether the word after it is to be stepped over.
std::string Completion(std::string text)
{
    std::string subcommands, words;
    for (const CommandEntry& c : kCommands) {
        subcommands += (subcommands.empty() ? "" : "|") + std::string(c.name);
        words += (words.empty() ? "" : " ") + std::string(c.name);
    }

    std::string values, skipped, alwaysSkipped;
    std::string forms;
    for (const auto& [name, takers] : OptionsByName()) {
        std::vector<std::pair<std::string, std::string>> actions, skips;
        // Stays true only if each command that takes the option takes it with a value. Such
        // options share a single branch; one that is a text in some commands only needs a case on
        // the subcommand.
        bool everywhereText = true;
        for (const auto& [command, option] : takers) {
            actions.emplace_back(command, ValueAction(*option));
            const bool text = option->kind == OptionKind::Text;
            everywhereText = everywhereText && text;
            // Only a text always has a value to step over. The empty action makes Branches drop
            // the other commands.
            skips.emplace_back(command, text ? "((i++)) ;;" : "");
            if (option->kind == OptionKind::FlagWithForm)
                for (std::size_t f = 1; f < option->allowed.size(); ++f)
                    if (!option->allowed[f].empty() &&
                        forms.find(option->allowed[f]) == std::string::npos)
                        forms += "|" + std::string(option->allowed[f]);
        }
        if (const std::string branches = Branches(actions, "                "); !branches.empty())
            values += "        " + std::string(name) + ")\n            case $subcommand in\n" +
                      branches + "            esac ;;\n";
        if (everywhereText)
            alwaysSkipped += (alwaysSkipped.empty() ? "" : "|") + std::string(name);
        else if (const std::string branches = Branches(skips, "                    ");
                 !branches.empty())
            skipped += "            " + std::string(name) +
                       ")\n                case $subcommand in\n" + branches +
                       "                esac ;;\n";
    }
    // Subcommand names and forms get a branch that does nothing, placed first because bash takes
    // the first pattern that matches.
    skipped = "            " + subcommands + forms + ") ;;\n" + skipped + "            " +
              alwaysSkipped + ") ((i++)) ;;";

    std::vector<std::pair<std::string, std::string>> optionLists, operandLists;
    for (const auto& [name, command] : Commands()) {
        std::string options, operands;
        for (const OptionDeclaration* option : command->options)
            (option->kind == OptionKind::Operand ? operands : options) +=
                (option->kind == OptionKind::Operand ? operands : options).empty()
                    ? std::string(option->name)
                    : " " + std::string(option->name);
        // The action is never empty, even for a command without options, so Branches keeps a
        // branch for each command.
        optionLists.emplace_back(name, "options='" + options + "' ;;");
        operandLists.emplace_back(name, "operand_names='" + operands + "' ;;");
    }

    const std::map<std::string, std::string> filled{
        {"@SUBCOMMANDS@", subcommands},
        {"@SUBCOMMAND_WORDS@", words},
        {"@VALUES@", values.substr(0, values.size() - 1)},
        {"@OPTIONS@", Branches(optionLists, "        ")},
        {"@SKIPPED@", skipped},
        {"@OPERANDS@", Branches(operandLists, "        ")},
    };
    for (const auto& [marker, with] : filled) {
        std::string fill = with;
        if (!fill.empty() && fill.back() == '\n')
            fill.pop_back();
        // Each search starts again at the front, so the loop ends only as long as no fill contains
        // its own marker.
        for (std::size_t at; (at = text.find(marker)) != std::string::npos;)
            text.replace(at, marker.size(), fill);
    }
    return text;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string what = argc == 3 ? argv[1] : "";
    std::ifstream in(argc == 3 ? argv[2] : "");
    if ((what != "manual" && what != "completion") || !in) {
        std::cerr << "usage: write_docs manual|completion TEMPLATE\n";
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string page = text.str();
    if (what == "completion") {
        std::cout << Completion(page);
    } else {
        // The line that holds only the marker.
        const std::size_t at = page.find("\n@OPTIONS@\n");
        if (at == std::string::npos) {
            std::cerr << "write_docs: the template has no @OPTIONS@ line\n";
            return 1;
        }
        // Skips the newline that was matched before the marker and replaces only the 9 characters
        // of @OPTIONS@, so both line ends stay.
        std::cout << page.replace(at + 1, 9, ManualOptions());
    }
    // Output may still be buffered; flushing here lets a failed write reach the exit status.
    return std::cout.flush() ? 0 : 1;
}
