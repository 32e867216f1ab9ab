#pragma once
// The numeric model of the register calculation, in one place.
//
// Every real quantity the calculation keeps is an IEEE 754 single (`float`). Every expression is
// evaluated with a 64-bit significand, round to nearest, ties to even, in the order written, and
// rounded to single precision once, when its result is stored. Three things fault: a division by
// zero, 0/0, and a store that overflows the single range. Results too small for the normal single
// range are stored as subnormals or zero without a fault.
//
// `Extended` is that 64-bit-significand real, with the exponent range of the x87 extended
// format. It has two backings with the same interface, chosen when the project is configured:
// the x87 format itself (`long double` of GCC and Clang on x86, fast) and MPFR (anywhere).
// Nothing outside the backings knows which one it has.

#include "calc/numeric/numeric_fault.h"

#if defined(BAUD430_NUMERIC_MPFR)
#include "calc/numeric/extended_mpfr.h"
#else
#include "calc/numeric/extended_x87.h"
#endif

namespace baud430 {

/// Shorthands that keep the formulas of the calculation readable.
inline Extended ext(float v)
{
    return Extended::of(v);
}
inline Extended ext(std::int64_t v)
{
    return Extended::of(v);
}

}  // namespace baud430
