#include <nlohmann/json.hpp>

#include <map>

#include "calc/calculation.h"
#include "cli/c_code.h"
#include "cli/commands.h"
#include "cli/messages.h"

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

int PrintCode(const Request& request, const Streams& io, const TCalcResult& result)
{
    const auto values = ReadClockAndBaud(request, io);
    const auto registers = WindowRegisters(result, request, io);
    if (!values || !registers)
        return kMessage;
    const auto [F, B] = *values;
    const auto timing = TimingOf(F, B, *registers, request, io);
    if (!timing)
        return kMessage;
    NoteErrata(*registers, io);
    io.out << CCode(*request.code, F, B, *registers, request.frame, *timing);
    return kSuccess;
}

}  // namespace

int PlainCommand(const Request& request, const Streams& io)
{
    const CalcOutcome outcome = Calculate(request.brclk, request.baud, request.separator);
    if (outcome.message) {
        PrintMessage(*outcome.message, request.format, io);
        return kMessage;
    }
    if (request.code)
        return PrintCode(request, io, *outcome.result);
    if (request.format == Format::Json) {
        io.out << ResultJson(outcome.texts, *outcome.result).dump() << '\n';
    } else {
        for (Field f : kResultFields)
            io.out << FieldName(f) << ": " << outcome.texts.text(f) << '\n';
    }
    return kSuccess;
}

}  // namespace baud430::cli
