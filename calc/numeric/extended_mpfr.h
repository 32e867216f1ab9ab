#pragma once
// The MPFR backing of the numeric model, for machines whose `long double` is not the x87
// extended format (and on request anywhere): the same 64-bit significand, the same exponent
// range with subnormals, the same rounding and faults, computed by MPFR.
//
// A value is kept in plain fields, so that it copies like a number; every operation lends MPFR
// a view of them on the stack and takes the result back, with no allocation.

#include <cstdint>
#include <optional>
#include <string>

#include "calc/numeric/numeric_fault.h"

namespace baud430 {

class Extended {
public:
    constexpr Extended() = default;

    static Extended of(float v);
    static Extended of(double v);
    static Extended of(std::int64_t v);

    friend Extended operator+(Extended a, Extended b);
    friend Extended operator-(Extended a, Extended b);
    friend Extended operator*(Extended a, Extended b);
    /// Throws FloatingPointFault when `b` is zero: division by zero, or 0/0 when `a` is zero too.
    friend Extended operator/(Extended a, Extended b);
    friend bool operator==(Extended a, Extended b);

    /// True below zero; -0 is not negative.
    bool isNegative() const { return negative_ && kind_ != Kind::Zero && kind_ != Kind::NaN; }

    /// The store: rounds to single precision, nearest with ties to even, keeping subnormals.
    /// Throws FloatingPointFault when the rounded value would overflow.
    float toSingle() const;

    /// Rounds toward zero to a 32-bit integer; a magnitude of 2^31 or more gives INT32_MIN.
    std::int32_t truncate() const;

    /// The exact value of `normalized` ("[-]DIGITSe[-]DIGITS"), rounded once to this format;
    /// values below its range become zero. Empty when the magnitude exceeds the format.
    static std::optional<Extended> fromDecimalText(const std::string& normalized);

    /// The magnitude rounded to `count` (1 to 30) significant decimal digits, ties to even.
    DecimalDigits toDecimalDigits(int count) const;

    /// The magnitude as `significand` x 2^`exponent`, exactly (significand 0 for zero).
    BinaryParts magnitudeParts() const;

    enum class Kind : std::uint8_t { Zero, Regular, Infinite, NaN };
    /// For the backing's own code: the fields of a value, as MPFR describes it (the value is
    /// 0.significand x 2^exponent, the significand's top bit set when Regular).
    constexpr Extended(Kind kind, bool negative, std::int32_t exponent, std::uint64_t significand)
        : significand_(significand), exponent_(exponent), kind_(kind), negative_(negative)
    {
    }
    Kind kind() const { return kind_; }
    bool signBit() const { return negative_; }
    std::int32_t exponent() const { return exponent_; }
    std::uint64_t significand() const { return significand_; }

private:
    std::uint64_t significand_ = 0;
    std::int32_t exponent_ = 0;  ///< within the extended range, whatever the size of long
    Kind kind_ = Kind::Zero;
    bool negative_ = false;
};

}  // namespace baud430
