#pragma once
// The Calculate button: a calculation shown on the window, its fields read and written and its
// message shown in the order the window's users see them.

#include <optional>
#include <string>
#include <string_view>

#include "calc/window_calculation/calculation.h"
#include "calc/window_calculation/field.h"
#include "calc/window_calculation/regional_settings.h"

namespace baud430 {

/// What the command needs of its window, and nothing more.
class CalcView {
public:
    virtual ~CalcView() = default;
    virtual std::string readText(Field field) = 0;
    virtual void writeText(Field field, const std::string& text) = 0;
    /// Shows the message modally and returns once it is closed.
    virtual void showMessage(const Message& message) = 0;
};

/// Shows a calculation's outcome. kBadFrequency and kBadBaudRate are shown and change no field;
/// kClockTooLow is shown, then UBR1, UBR0, UMCTL, P_Error and N_Error are emptied in that order;
/// the texts are written in that order. A write that fails ends it with kBadBaudRate, the fields
/// written so far keeping their new texts. Returns false when a write failed.
/// Never throws, unless the view throws while showing a message.
bool ShowOutcome(CalcView& view, const CalcOutcome& outcome);

/// Reads BRCLK; when it is a number, reads Baud_Rate; calculates with `separator` and shows the
/// outcome (ShowOutcome). A view that fails to give the baud-rate text counts as a bad baud
/// rate. Returns the search's result when the search ran to its end and its outcome was shown
/// without a failed write, for callers that show more of it.
std::optional<TCalcResult> CalculateCommand(CalcView& view, std::string_view separator);

/// The same with the decimal separator of `settings`, read once.
std::optional<TCalcResult>
CalculateCommand(CalcView& view, const RegionalSettings& settings = SystemRegionalSettings());

}  // namespace baud430
