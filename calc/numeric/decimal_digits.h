#pragma once
// Exact decimal digits of an Extended value, fast where the calculation's values lie.

#include "calc/numeric/numeric_model.h"

namespace baud430 {

/// The magnitude of `value` rounded to `count` (1 to 30) significant decimal digits, ties to
/// even; the same digits as Extended::toDecimalDigits, computed with 128-bit integers where
/// the value's 64-bit significand has a binary exponent from -124 to 63 (magnitudes from 2^-61
/// to below 2^127) and by the backing elsewhere.
DecimalDigits SignificantDigits(Extended value, int count);

}  // namespace baud430
