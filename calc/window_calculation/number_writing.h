#pragma once
// Writing the window's error texts: a number in fixed notation with two decimals.

#include <string>
#include <string_view>

#include "calc/numeric/numeric_model.h"

namespace baud430 {

/// Fixed notation with two decimals: the magnitude is rounded to 18 significant digits (ties to
/// even), that digit string half away from zero at the second decimal; then "-" for a negative
/// value, the integer part ("0" below 1), `separator` and two decimals. No exponent form.
std::string FixedText(Extended value, std::string_view separator);

}  // namespace baud430
