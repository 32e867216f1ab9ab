// baud430-cli BRCLK BAUD: the window's five fields, or its message; with --code the C lines.

#include "calc/rates/rate_table.h"
#include "cli/c_code.h"
#include "cli/commands/commands.h"
#include "cli/commands/steps.h"
#include "cli/single_json.h"

namespace baud430::cli {
namespace {

/// The notes of the window's result: US14, a divisor beyond 16 bits, a bit sampled outside its
/// period by the chip. None where the chip's timing has no meaning.
Notes NotesOf(const TCalcResult& result, float F, float B, const Frame& frame, Language language)
{
    const auto registers = RegistersOf(result);
    // Without registers there is no timing to compute, so the divisor's note stands alone and the
    // steps below are not reached.
    if (!registers)
        return {NoteDivisorBeyond16Bits(result.Divisor, language)};
    try {
        const ChipTiming timing = UsartBitTiming(F, B, *registers, frame);
        return UsartNotes(*registers, EqualClocksNote(F, B, timing, {0, 1}, language), language);
    } catch (const TimingOutOfRange&) {
        // Only the equal-clocks note depends on the timing; passing nullopt drops that one and
        // keeps the notes that follow from the registers.
        return UsartNotes(*registers, std::nullopt, language);
    }
}

// outcome.result must be set: RunPlain has already returned if there was a message. The fields go
// in as the window's texts, the entries after them as the result's own values.
SingleJson ResultJson(const CalcOutcome& outcome, const Notes& notes)
{
    const TCalcResult& result = *outcome.result;
    SingleJson j = SingleJson::object();
    for (Field f : kResultFields)
        j[std::string(FieldName(f))] = outcome.texts.text(f);
    j["divisor"] = result.Divisor;
    j["modulation"] = result.Modulation;
    j["choices"] = result.Choices;
    j["max_positive_error"] = result.MaxPositiveError;
    j["max_negative_error"] = result.MaxNegativeError;
    j["notes"] = NotesJsonAs<SingleJson>(notes);
    return j;
}

// Gives kSuccess only when the lines are printed and no bit fails at equal clocks; a failing bit
// still gets its code, but with kMessage.
int PrintCode(const UsartCodeOptions& code, const Output& output, float F, float B,
              const TCalcResult& result, const Frame& frame)
{
    const auto registers = WindowRegisters(result, output);
    if (!registers)
        return kMessage;
    const auto timing = TimingOf(F, B, *registers, frame, output);
    if (!timing)
        return kMessage;
    std::optional<Said> failure;
    try {
        failure = EqualClocksNote(F, B, *timing, {0, 1}, output.language);
    } catch (const TimingOutOfRange& e) {
        // Unlike NotesOf, which goes on without the note, this ends the command with the message,
        // before a C line is written.
        return Say(output, FromException(e, output.language));
    }
    output.out << UsartCode(code, F, B, *registers, frame, *timing,
                            UsartNotes(*registers, failure, output.language));
    if (!failure)
        return kSuccess;
    PrintNotes(output, {*failure});  // why the status is 1
    return kMessage;
}

}  // namespace

int RunPlain(const PlainOptions& options, Output& output)
{
    // The form is set ahead of the first message this function can give.
    UseForm(output, options.format.format(), !options.code.target.empty());
    const auto values = ReadClockAndBaud(options.operands, output);
    if (!values)
        return kMessage;
    const auto [F, B] = *values;
    const Frame frame = options.frame.frame();
    // The message has to be tested before the result is used, as the dereferences below do not
    // check it.
    const CalcOutcome outcome = CalculateFromSingles(F, B, output.numberSeparator());
    if (outcome.message)
        return Say(output, WindowMessage(*outcome.message, output.language));
    if (!options.code.target.empty())
        return PrintCode(options.code, output, F, B, *outcome.result, frame);
    const Notes notes = NotesOf(*outcome.result, F, B, frame, output.language);

    if (output.format == Format::Json) {
        output.out << JsonText(ResultJson(outcome, notes)) << '\n';
    } else {
        for (Field f : kResultFields)
            output.out << FieldName(f) << ": " << outcome.texts.text(f) << '\n';
        PrintNotes(output, notes);
    }
    // Notes leave the status alone here, whereas PrintCode returns kMessage for a failing bit.
    return kSuccess;
}

}  // namespace baud430::cli
