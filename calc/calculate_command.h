#pragma once
// The Calculate command: from the two input fields to the five result fields or a message.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "calc/regional_settings.h"
#include "calc/search.h"

namespace baud430 {

/// The fields the command reads (BRCLK, Baud_Rate) and writes (the other five).
enum class Field { BRCLK, Baud_Rate, UBR1, UBR0, UMCTL, P_Error, N_Error };

/// The five fields the command writes, in the order it writes them.
inline constexpr std::array<Field, 5> kResultFields{Field::UBR1, Field::UBR0, Field::UMCTL,
                                                    Field::P_Error, Field::N_Error};

/// The name of a field, as its control is named: "BRCLK", "UBR1", ...
std::string_view FieldName(Field field);

/// A message of the command: a stable name for programs and the text a person reads (UTF-8).
struct Message {
    std::string_view name;
    std::string_view text;
};

inline constexpr Message kClockTooLow{
    "clock_too_low", "输入频率不足以产生选择的波特率，请选择较高的输入频率 ！"};
inline constexpr Message kBadBaudRate{"bad_baud_rate", "输入的波特率不正确，请重新输入 ！"};
inline constexpr Message kBadFrequency{"bad_frequency", "输入的频率不正确，请重新输入 ！"};

/// What the command needs of its window, and nothing more.
class CalcView {
public:
    virtual ~CalcView() = default;
    virtual std::string readText(Field field) = 0;
    virtual void writeText(Field field, const std::string& text) = 0;
    /// Shows the message modally and returns once it is closed.
    virtual void showMessage(const Message& message) = 0;
};

/// Reads BRCLK and Baud_Rate, runs the search and writes UBR1, UBR0, UMCTL, P_Error and N_Error,
/// in that order. A BRCLK text that is not a number, or too large for single precision, shows
/// kBadFrequency and changes nothing. From then on, any failure (a bad baud-rate text, a fault of
/// the search, a failure while formatting or writing) shows kBadBaudRate and leaves the fields
/// as far as they were written. A divisor below 3 shows kClockTooLow, then empties the five.
/// Returns the search's result when the search ran to its end, for callers that show more of it.
/// Never throws, unless the view throws while showing a message.
std::optional<TCalcResult> CalculateCommand(
    CalcView& view, const RegionalSettings& settings = SystemRegionalSettings());

}  // namespace baud430
