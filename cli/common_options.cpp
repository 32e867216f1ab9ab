#include "cli/common_options.h"

#include <CLI/CLI.hpp>


namespace baud430::cli {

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


namespace {

/// A check that `text` is a percentage from 0 to `most`, for an option's usage error.
CLI::Validator PercentCheck(int decimals, int most)
{
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            if (ParsePercent(text, decimals, most))
                return "";
            return "'" + Unshielded(text) + "' is not a percentage from 0 to " +
                   std::to_string(most) + ": 0.5 or 2";
        },
        "PCT");
}

}  // namespace

void AddMismatch(CLI::App& app, MismatchOptions& mismatch, bool verdict)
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

CLI::Option* AddDevice(CLI::App& app, std::string& part, const std::string& what)
{
    return app.add_option("--device", part, "the MSP430 part (G2553IPW20R, say): " + what);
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
