#include "cli/common_options.h"

#include <CLI/CLI.hpp>

#include <charconv>

namespace baud430::cli {

std::string Unshielded(const std::string& text)
{
    return text.size() > 1 && text[0] == ' ' && text[1] == '-' ? text.substr(1) : text;
}

void AddOperands(CLI::App& app, Operands& operands, bool baud, bool required)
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

Frame FrameOptions::frame() const
{
    return *ParseFrame(notation, address);
}

void AddFrame(CLI::App& app, FrameOptions& frame)
{
    app.add_option("--frame", frame.notation, "data bits, parity, stop bits (default 8N1)")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                if (ParseFrame(text))
                    return "";
                return "'" + Unshielded(text) +
                       "' is not a frame: 7 or 8 data bits, parity N, E or O, 1 or 2 stop bits, "
                       "as in 8N1";
            },
            "FRAME"));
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
    auto* option = app.add_option("--code", code.target, "print the C lines that load the registers")
                       ->check(CLI::IsMember({"usart0", "usart1"}));
    app.add_flag("--legacy-names", code.legacyNames,
                 "with --code: the older names UBR0x, UBR1x, UMCTLx")
        ->needs(option);
    return option;
}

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

CLI::Option* CheckRegister(CLI::Option* option, const char* name, unsigned min, unsigned max)
{
    return option->check(CLI::Validator(
        [=](std::string& text) -> std::string {
            const auto value = ParseRegister(text, max);
            if (value && *value >= min)
                return "";
            return std::string(name) + " takes a whole number from " + std::to_string(min) +
                   " to " + std::to_string(max) + ", decimal or 0x hexadecimal, not '" +
                   Unshielded(text) + "'";
        },
        "NUMBER"));
}

}  // namespace baud430::cli
