#pragma once
// One calculation as a value: from the two input texts and the decimal separator to a message,
// or to the five result texts with the search's result.

#include <optional>
#include <string_view>

#include "calc/window_calculation/result_text.h"
#include "calc/window_calculation/search.h"

namespace baud430 {

/// A message of the calculation: a stable name for programs and the text a person reads (UTF-8).
struct Message {
    std::string_view name;
    std::string_view text;

    friend constexpr bool operator==(const Message& a, const Message& b)
    {
        return a.name == b.name;
    }
};

inline constexpr Message kClockTooLow{"clock_too_low",
                                      "输入频率不足以产生选择的波特率，请选择较高的输入频率 ！"};
inline constexpr Message kBadBaudRate{"bad_baud_rate", "输入的波特率不正确，请重新输入 ！"};
inline constexpr Message kBadFrequency{"bad_frequency", "输入的频率不正确，请重新输入 ！"};

/// How a calculation ended.
struct CalcOutcome {
    /// Set when the calculation ended in a message; then `texts` are empty.
    std::optional<Message> message;
    /// UBR1, UBR0, UMCTL, P_Error and N_Error when there is no message.
    ResultTexts texts;
    /// The search's result whenever the search ran to its end: with the texts, and with
    /// kClockTooLow (Status csClockTooLow).
    std::optional<TCalcResult> result;
};

/// A number text read and stored as a single; nothing when the text is not a number (see
/// TextToExtended) or its value is too large for single precision.
std::optional<float> ReadSingle(std::string_view text, std::string_view separator);

/// The calculation from the stored singles F and B: the search and the texts of its result. A
/// fault of the search or any failure while formatting gives kBadBaudRate; a divisor below 3
/// gives kClockTooLow. Never throws.
CalcOutcome CalculateFromSingles(float F, float B, std::string_view separator);

/// The calculation once the clock F has been read: reads the baud rate, runs the search and
/// formats its result. A baud-rate text that is not a number, a value too large for single
/// precision, a fault of the search or any failure while formatting gives kBadBaudRate; a
/// divisor below 3 gives kClockTooLow. Never throws.
CalcOutcome CalculateWithClock(float F, std::string_view baudRate, std::string_view separator);

/// The whole calculation: a clock text that ReadSingle refuses gives kBadFrequency, and the
/// baud-rate text is then not looked at; otherwise CalculateWithClock. Never throws.
CalcOutcome Calculate(std::string_view brclk, std::string_view baudRate,
                      std::string_view separator);

}  // namespace baud430
