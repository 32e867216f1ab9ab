#pragma once
// Reading the number texts of the window's fields.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calc/numeric/numeric_model.h"

namespace baud430 {

/// Reads a number text, which has exactly this form:
///   spaces, at most one sign, digits, optionally `separator` and digits (at least one digit or the
///   separator), optionally "E"/"e" with at most one sign and digits (none means 0; reading stops
///   once the exponent reaches 500, and a further digit makes the text invalid), spaces.
/// Spaces are U+0020 only. Returns the exact decimal value rounded once to `Extended` (a value
/// below its range becomes 0), or nothing when the text is not of that form or its magnitude
/// exceeds the largest `Extended` value.
std::optional<Extended> TextToExtended(std::string_view text, std::string_view separator);

}  // namespace baud430
