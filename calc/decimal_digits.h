#pragma once
// Exact decimal digits of an Extended value, fast where the calculation's values lie.

#include "calc/numeric_model.h"

namespace baud430 {

/// The magnitude of `value` rounded to `count` (1 to 30) significant decimal digits, ties to
/// even; the same digits as Extended::toDecimalDigits, computed with 128-bit integers for
/// magnitudes from 2^-124 to 2^127 and by the backing elsewhere.
DecimalDigits SignificantDigits(Extended value, int count);

}  // namespace baud430
