#pragma once
// The x87 backing of the numeric model: `Extended` is `long double`, which GCC and Clang make the
// x87 extended format on x86. A compiler whose `long double` is anything else must not build
// this file: it would produce other registers without a word.

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "calc/numeric/numeric_fault.h"

#if LDBL_MANT_DIG != 64 || LDBL_MAX_EXP != 16384 || LDBL_MIN_EXP != -16381
#error "baud430: long double is not the x87 extended format here; configure with BAUD430_MPFR=ON"
#endif

namespace baud430 {

class Extended {
public:
    constexpr Extended() = default;

    static constexpr Extended of(float v) { return Extended(v); }
    static constexpr Extended of(double v) { return Extended(v); }
    static constexpr Extended of(std::int64_t v) { return Extended(static_cast<long double>(v)); }

    friend Extended operator+(Extended a, Extended b) { return Extended(a.v_ + b.v_); }
    friend Extended operator-(Extended a, Extended b) { return Extended(a.v_ - b.v_); }
    friend Extended operator*(Extended a, Extended b) { return Extended(a.v_ * b.v_); }

    /// Throws FloatingPointFault when `b` is zero: division by zero, or 0/0 when `a` is zero too.
    friend Extended operator/(Extended a, Extended b)
    {
        if (b.v_ == 0.0L)
            throw FloatingPointFault(a.v_ == 0.0L ? "invalid operation: 0/0" : "division by zero");
        return Extended(a.v_ / b.v_);
    }

    friend bool operator==(Extended a, Extended b) { return a.v_ == b.v_; }

    /// True below zero; -0 is not negative.
    bool isNegative() const { return v_ < 0.0L; }

    /// The store: rounds to single precision, nearest with ties to even, keeping subnormals.
    /// Throws FloatingPointFault when the rounded value would overflow, which is exactly a
    /// magnitude of 2^128 - 2^103 or more (the midpoint above FLT_MAX rounds up, to even).
    float toSingle() const
    {
        constexpr long double overflowBound = 0x1.ffffffp+127L;
        if (!(std::fabs(v_) < overflowBound))
            throw FloatingPointFault(std::isnan(v_) ? "invalid operation" : "overflow on store");
        return static_cast<float>(v_);
    }

    /// Rounds toward zero to a 32-bit integer. A magnitude of 2^31 or more has no such integer:
    /// it gives INT32_MIN, the "integer indefinite" that the x87's integer store produces.
    std::int32_t truncate() const
    {
        if (v_ > -2147483649.0L && v_ < 2147483648.0L)
            return static_cast<std::int32_t>(v_);
        return INT32_MIN;
    }

    /// The exact value of `normalized` ("[-]DIGITSe[-]DIGITS", checked by the caller), rounded
    /// once to this format; values below its range become zero. Empty when the magnitude exceeds
    /// the largest value of the format.
    static std::optional<Extended> fromDecimalText(const std::string& normalized);

    /// The magnitude rounded to `count` (1 to 30) significant decimal digits, ties to even.
    /// Exact for every value of the format, and slow: see SignificantDigits for the fast way.
    DecimalDigits toDecimalDigits(int count) const;

    /// The magnitude as `significand` x 2^`exponent`, exactly (significand 0 for zero).
    BinaryParts magnitudeParts() const
    {
        if (v_ == 0.0L)
            return {};
        int e = 0;
        const long double fraction = std::frexp(std::fabs(v_), &e);  // in [0.5, 1)
        return {static_cast<std::uint64_t>(std::ldexp(fraction, 64)), e - 64};
    }

private:
    explicit constexpr Extended(long double v) : v_(v) {}
    long double v_ = 0.0L;
};

}  // namespace baud430
