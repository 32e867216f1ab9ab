#pragma once
// Numbers as the command line prints them, whatever the command.

#include <string>
#include <string_view>

#include "calc/uart/clock_mismatch.h"
#include "calc/uart/hundredths.h"
#include "calc/uart/timer_a.h"
#include "calc/uart/usci.h"
#include "cli/catalogue.h"

namespace baud430::cli {

/// A percentage in hundredths as a JSON number: 13.29 for 1329.
inline double PercentNumber(Hundredths value)
{
    return static_cast<double>(value) / 100.0;
}

/// `text` with its decimal point, if any, replaced by `separator`.
std::string WithSeparator(std::string text, std::string_view separator);

/// N = F / B to six significant digits, with the locale's separator: "104.167".
std::string DivisorText(float F, float B, std::string_view separator);

/// A Timer_A UART's counts: "104" for one bit time, else every bit's: "104 104 105 ...".
std::string TimerCountsText(const TimerASetting& setting);

/// A Timer_A UART's setting in short: "counts 104, half 52" for one bit time, "counts 104/105,
/// half 52" for a pattern of two.
std::string TimerCountsSummary(const TimerASetting& setting);

/// `value` with two decimals and the locale's separator: "52.08".
std::string TwoDecimals(double value, std::string_view separator);

/// The shortest decimal that reads back to the same single, with `separator` for the point: in
/// the shorter of fixed and exponent notation ("1e-05"), or in fixed notation only when `fixed`.
std::string ShortestText(float value, std::string_view separator = ".", bool fixed = false);

/// "0x" and the value in upper-case hexadecimal, at least `digits` digits: 0x4A, 0x9200.
std::string HexText(unsigned value, int digits = 2);

/// The modulation register of a USCI_A or eUSCI_A setting as wide as it is: 0x49, 0x2081.
std::string ModulationText(const UsciSetting& setting);

/// A range of percentages for a C comment, positive ones with their sign: "-21.09 to +10.16".
std::string SignedRange(Hundredths min, Hundredths max);

/// The clock mismatch a setting survives, as text: "-4.78 % to +0.70 %", or "none" where no
/// mismatch, not even none, lets every bit through; in Chinese "-4.78 % 至 +0.70 %" or "无".
std::string MismatchRange(const ClockMismatch& window, std::string_view separator,
                          Language language = Language::English);

/// The line the text forms add: "clock mismatch: -4.78 % to +0.70 % (...)".
std::string MismatchLine(const ClockMismatch& window, std::string_view separator);

}  // namespace baud430::cli
