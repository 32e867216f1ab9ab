#include "cli/cli_app.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <map>
#include <optional>

#include "calc/calculation.h"
#include "calc/regional_settings.h"

namespace baud430::cli {
namespace {

// Floats in JSON as their shortest decimal that reads back to the same single.
using Json = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t,
                                  std::uint64_t, float>;

Json ResultJson(const ResultTexts& texts, const TCalcResult& result)
{
    Json j = Json::object();
    for (Field f : kResultFields)
        j[std::string(FieldName(f))] = texts.text(f);
    j["divisor"] = result.Divisor;
    j["modulation"] = result.Modulation;
    j["choices"] = result.Choices;
    j["max_positive_error"] = result.MaxPositiveError;
    j["max_negative_error"] = result.MaxNegativeError;
    return j;
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    CLI::App app{"Computes the MSP430 USART baud-rate registers UBR1, UBR0 and UMCTL for a clock "
                 "and a baud rate, with the largest positive and negative bit-timing error (in "
                 "percent of a bit) over a 13-bit character.",
                 "baud430-cli"};
    std::string brclk;
    std::string baudRate;
    bool json = false;
    app.add_option("BRCLK", brclk, "baud-rate clock in Hz, e.g. 32768")->required();
    app.add_option("BAUD", baudRate, "wanted baud rate, e.g. 9600")->required();
    app.add_flag("--json", json, "print one JSON object instead of text");
    app.set_version_flag("--version", "baud430-cli " BAUD430_VERSION);
    app.footer("Exit status: 0 results printed, 1 the calculation ended in a message, 2 usage "
               "error.\nThe decimal separator is the one of the locale (LC_NUMERIC). Put -- before "
               "operands that start with a dash but are not negative numbers.");

    std::vector<const char*> argv;
    for (const auto& a : args)
        argv.push_back(a.c_str());
    try {
        app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return kSuccess;
    } catch (const CLI::CallForVersion& e) {
        out << e.what() << '\n';
        return kSuccess;
    } catch (const CLI::ParseError& e) {
        err << "baud430-cli: " << e.what() << '\n' << app.help();
        return kUsage;
    }

    const CalcOutcome outcome =
        Calculate(brclk, baudRate, SystemRegionalSettings().decimalSeparator());

    if (const auto& message = outcome.message) {
        if (json)
            out << Json{{"message", message->name}, {"text", message->text}}.dump() << '\n';
        else
            err << message->text << '\n';
        return kMessage;
    }
    if (json) {
        out << ResultJson(outcome.texts, *outcome.result).dump() << '\n';
    } else {
        for (Field f : kResultFields)
            out << FieldName(f) << ": " << outcome.texts.text(f) << '\n';
    }
    return kSuccess;
}

}  // namespace baud430::cli
