#pragma once
// Numbers as the command line prints them, whatever the command.

#include <string>
#include <string_view>

#include "calc/uart/hundredths.h"
#include "calc/uart/usci.h"

namespace baud430::cli {

/// A percentage in hundredths as a JSON number: 13.29 for 1329.
inline double PercentNumber(Hundredths value)
{
    return static_cast<double>(value) / 100.0;
}

/// `text` with its decimal point, if any, replaced by `separator`.
std::string WithSeparator(std::string text, std::string_view separator);

/// The shortest decimal that reads back to the same single, with `separator` for the point: in
/// the shorter of fixed and exponent notation ("1e-05"), or in fixed notation only when `fixed`.
std::string ShortestText(float value, std::string_view separator = ".", bool fixed = false);

/// "0x" and the value in upper-case hexadecimal, at least `digits` digits: 0x4A, 0x9200.
std::string HexText(unsigned value, int digits = 2);

/// The modulation register of a USCI_A or eUSCI_A setting as wide as it is: 0x49, 0x2081.
std::string ModulationText(const UsciSetting& setting);

/// A range of percentages for a C comment, positive ones with their sign: "-21.09 to +10.16".
std::string SignedRange(Hundredths min, Hundredths max);

}  // namespace baud430::cli
