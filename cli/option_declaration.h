#pragma once
// What an option is, declared once: its name, kind, the values it takes and the options it goes
// with. The command line's parser, the page's request reader, --help, the manual page and the
// bash completion are all made from these declarations (cli/commands/registry.cpp lists them).

#include <array>
#include <string>
#include <string_view>

#include "cli/catalogue.h"

namespace baud430::cli {

enum class OptionKind : unsigned char {
    Operand,       ///< BRCLK, BAUD, PART: a word without a dash, in its place
    Text,          ///< --frame 8E1
    Flag,          ///< --json
    FlagWithForm,  ///< --code alone, or --code driverlib: `allowed` holds the forms, the bare first
};

/// How an option's text is checked before its command sees it.
enum class ValueCheck : unsigned char {
    None,
    OneOf,     ///< one of `allowed`
    Frame,     ///< 8N1, 7E2 ...
    Percent,   ///< 0 to `most` percent, at most `decimals` decimals
    Register,  ///< a whole number from `least` to `most`, decimal or hexadecimal (ParseRegister)
    Instance,  ///< a USCI or eUSCI instance, written in the table's form ("1" becomes "A1")
    MaxError,  ///< a percentage of up to a million
    Counts,    ///< whole numbers from `least` to `most`, separated by commas: "104,104,105"
};

struct OptionDeclaration {
    std::string_view name;  ///< "--frame", or the operand's "BRCLK"
    OptionKind kind = OptionKind::Text;
    std::string_view help;  ///< --help's line
    ValueCheck check = ValueCheck::None;
    /// OneOf's values (a flag with a form: its forms); for any other option, the values the
    /// completion offers.
    std::array<std::string_view, 6> allowed{};
    unsigned least = 0, most = 0;
    int decimals = 0;
    /// The options this one needs, and those it cannot go with, where the command has them.
    std::array<std::string_view, 2> needs{};
    std::array<std::string_view, 2> excludes{};
    bool required = false;  ///< an option the command cannot do without (an operand always is)
    /// The manual page's paragraph on it (roff), on one declaration of each meaning of a name.
    std::string_view manual;

    bool takesText() const { return kind == OptionKind::Operand || kind == OptionKind::Text; }
    /// What the manual and the completion call its value: "FRAME", "PCT", "usart|usci|eusci".
    std::string valueName() const;
    /// The values of `allowed` that are there, joined by `separator`: "usart|usci|eusci".
    std::string allowedJoined(std::string_view separator) const;
};

/// What is wrong with `text` as the value of `option`, as its usage error says it in `language`;
/// empty where nothing is. An instance is put in its table form.
std::string ValueProblem(const OptionDeclaration& option, std::string& text,
                         Language language = Language::English);

}  // namespace baud430::cli
