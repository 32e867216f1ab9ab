#pragma once
// Conversions between texts and numbers, in the forms the window's fields use.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calc/numeric_model.h"

namespace baud430 {

/// Reads a number text, which has exactly this form:
///   spaces, at most one sign, digits, optionally `separator` and digits (at least one digit or the
///   separator), optionally "E"/"e" with at most one sign and digits (none means 0; reading stops
///   once the exponent reaches 500, and a further digit makes the text invalid), spaces.
/// Spaces are U+0020 only. Returns the exact decimal value rounded once to `Extended` (a value
/// below its range becomes 0), or nothing when the text is not of that form or its magnitude
/// exceeds the largest `Extended` value.
std::optional<Extended> TextToExtended(std::string_view text, std::string_view separator);

/// Fixed notation with two decimals: the magnitude is rounded to 18 significant digits (ties to
/// even), that digit string half away from zero at the second decimal; then "-" for a negative
/// value, the integer part ("0" below 1), `separator` and two decimals. No exponent form.
std::string FixedText(Extended value, std::string_view separator);

/// A count of hundredths, as the calculation's exact figures are rounded to.
using Hundredths = std::int64_t;

/// A count of hundredths in fixed notation: "-21.09", "3.13", "0.00".
std::string HundredthsText(Hundredths value, std::string_view separator);

}  // namespace baud430
