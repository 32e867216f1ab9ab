// baud430-cli BRCLK BAUD: the window's five fields, or its message; with --code the C lines.

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <map>

#include "calc/rates/rate_table.h"
#include "cli/c_code.h"
#include "cli/command_steps.h"

namespace baud430::cli {
namespace {

// Floats in JSON as their shortest decimal that reads back to the same single.
using Json = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t,
                                  std::uint64_t, float>;

struct PlainOptions {
    Operands operands;
    FrameOptions frame;
    FormatOptions format;
    UsartCodeOptions code;
};

/// The notes of the window's result: US14, a divisor beyond 16 bits, a bit sampled outside its
/// period by the chip. None where the chip's timing has no meaning.
Notes NotesOf(const TCalcResult& result, float F, float B, const Frame& frame, Language language)
{
    const auto registers = RegistersOf(result);
    if (!registers)
        return {NoteDivisorBeyond16Bits(result.Divisor, language)};
    try {
        const ChipTiming timing = UsartBitTiming(F, B, *registers, frame);
        return UsartNotes(*registers, &timing, language);
    } catch (const TimingOutOfRange&) {
        return UsartNotes(*registers, nullptr, language);
    }
}

class PlainRunner : public Runner {
public:
    explicit PlainRunner(CLI::App& app)
    {
        AddOperands(app, o_.operands, true, false);
        CLI::Option* json = AddJson(app, o_.format);
        AddUsartCode(app, o_.code)->excludes(json);
        AddFrame(app, o_.frame);
        brclk_ = app.get_option("BRCLK");
        baud_ = app.get_option("BAUD");
    }

    int run(Output& output) override
    {
        // The main parser also leads to the subcommands, so it cannot require the operands.
        if (brclk_->count() == 0)
            throw CLI::RequiredError("BRCLK");
        if (baud_->count() == 0)
            throw CLI::RequiredError("BAUD");
        output.format = o_.format.format();
        const auto values = ReadClockAndBaud(o_.operands, output);
        if (!values)
            return kMessage;
        const auto [F, B] = *values;
        const Frame frame = o_.frame.frame();
        const CalcOutcome outcome = CalculateFromSingles(F, B, output.numberSeparator());
        if (outcome.message)
            return Say(output, WindowMessage(*outcome.message, output.language));
        if (!o_.code.target.empty())
            return PrintCode(output, F, B, *outcome.result, frame);
        const Notes notes = NotesOf(*outcome.result, F, B, frame, output.language);

        if (output.format == Format::Json) {
            output.out << ResultJson(outcome, notes).dump() << '\n';
        } else {
            for (Field f : kResultFields)
                output.out << FieldName(f) << ": " << outcome.texts.text(f) << '\n';
            PrintNotes(output, notes);
        }
        return kSuccess;
    }

private:
    static Json ResultJson(const CalcOutcome& outcome, const Notes& notes)
    {
        const TCalcResult& result = *outcome.result;
        Json j = Json::object();
        for (Field f : kResultFields)
            j[std::string(FieldName(f))] = outcome.texts.text(f);
        j["divisor"] = result.Divisor;
        j["modulation"] = result.Modulation;
        j["choices"] = result.Choices;
        j["max_positive_error"] = result.MaxPositiveError;
        j["max_negative_error"] = result.MaxNegativeError;
        j["notes"] = NotesJsonAs<Json>(notes);
        return j;
    }

    int PrintCode(const Output& output, float F, float B, const TCalcResult& result,
                  const Frame& frame) const
    {
        const auto registers = WindowRegisters(result, output);
        if (!registers)
            return kMessage;
        const auto timing = TimingOf(F, B, *registers, frame, output);
        if (!timing)
            return kMessage;
        output.out << UsartCode(o_.code, F, B, *registers, frame, *timing,
                                UsartNotes(*registers, &*timing, output.language));
        return Usable(*timing) ? kSuccess : kMessage;
    }

    PlainOptions o_;
    CLI::Option* brclk_ = nullptr;
    CLI::Option* baud_ = nullptr;
};

}  // namespace

std::unique_ptr<Runner> SetupPlain(CLI::App& app)
{
    return std::make_unique<PlainRunner>(app);
}

}  // namespace baud430::cli
