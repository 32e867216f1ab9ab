/*
 * Runs one calculation against a window. CalculateCommand reads the clock first, asks for the baud
 * rate only once the clock is a number, and passes the outcome to ShowOutcome, which turns it into
 * messages and field writes.
 */
#include "calc/window_calculation/calculate_command.h"

namespace baud430 {

bool ShowOutcome(CalcView& view, const CalcOutcome& outcome)
{
    // These messages are shown outside the try, so an exception from the view reaches the caller.
    if (outcome.message && *outcome.message != kClockTooLow) {
        view.showMessage(*outcome.message);
        return true;
    }
    try {
        if (outcome.message) {
            view.showMessage(kClockTooLow);
            for (Field field : kResultFields)
                view.writeText(field, "");
        } else {
            for (Field field : kResultFields)
                view.writeText(field, outcome.texts.text(field));
        }
        return true;
    } catch (...) {
        view.showMessage(kBadBaudRate);
        return false;
    }
}

std::optional<TCalcResult> CalculateCommand(CalcView& view, std::string_view separator)
{
    // Stays empty both for a refused text and for a failed read, so one check covers both.
    std::optional<float> F;
    try {
        F = ReadSingle(view.readText(Field::BRCLK), separator);
    } catch (...) {
    }
    if (!F) {
        view.showMessage(kBadFrequency);
        return std::nullopt;
    }

    CalcOutcome outcome;
    try {
        outcome = CalculateWithClock(*F, view.readText(Field::Baud_Rate), separator);
    } catch (...) {
        outcome = {kBadBaudRate, {}, std::nullopt};
    }
    if (!ShowOutcome(view, outcome))
        return std::nullopt;
    // Empty after kBadBaudRate, though ShowOutcome returned true; filled after kClockTooLow.
    return outcome.result;
}

std::optional<TCalcResult> CalculateCommand(CalcView& view, const RegionalSettings& settings)
{
    return CalculateCommand(view, settings.decimalSeparator());
}

}  // namespace baud430
