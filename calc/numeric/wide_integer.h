/*
 * Builds 128-bit arithmetic from two 64-bit halves: sums and differences carry between the halves,
 * products come from 32-bit pieces, and quotient and remainder share one shift-and-subtract loop.
 * The signed type holds just an unsigned bit pattern and reuses that arithmetic, consulting the
 * sign for division, remainder and ordering. The aliases near the end select the native or the
 * portable pair, so code written against them has to keep to operations both provide.
 */
#pragma once
// 128-bit integers for the exact timing and digit arithmetic. The compiler's own type where it
// has one (x86-64, aarch64, wasm32); two 64-bit halves where it has none (GCC on 32-bit ARM).
// Both give the same results: the portable one is tested against the native one.

#include <bit>
#include <concepts>
#include <cstdint>
#include <type_traits>

namespace baud430 {
namespace portable {

/// An unsigned 128-bit integer, arithmetic modulo 2^128.
class UInt128 {
public:
    constexpr UInt128() = default;
    // A negative argument fills the high half with ones, so UInt128(-1) is 2^128 - 1.
    template <std::integral T>
    constexpr UInt128(T v)  // NOLINT: converts as the built-in integers do
        : high_(SignExtension(v)), low_(static_cast<std::uint64_t>(v))
    {
    }
    constexpr UInt128(std::uint64_t high, std::uint64_t low, int) : high_(high), low_(low) {}

    // Discards the high half: 2^64 + 5 converts to 5.
    template <std::integral T> constexpr explicit operator T() const
    {
        return static_cast<T>(low_);
    }
    constexpr std::uint64_t high() const { return high_; }
    constexpr std::uint64_t low() const { return low_; }

    friend constexpr UInt128 operator+(UInt128 a, UInt128 b)
    {
        // An unsigned sum that wraps is smaller than either operand, which reveals the carry: ~0 +
        // 1 gives 0, and 0 < ~0 adds 1 to the high half.
        const std::uint64_t low = a.low_ + b.low_;
        return {a.high_ + b.high_ + (low < a.low_ ? 1 : 0), low, 0};
    }
    friend constexpr UInt128 operator-(UInt128 a, UInt128 b)
    {
        return {a.high_ - b.high_ - (a.low_ < b.low_ ? 1 : 0), a.low_ - b.low_, 0};
    }
    friend constexpr UInt128 operator-(UInt128 a) { return UInt128() - a; }
    friend constexpr UInt128 operator*(UInt128 a, UInt128 b)
    {
        // Only the low halves need their full product. The cross products are weighted by 2^64, so
        // their low 64 bits suffice, and high times high is a multiple of 2^128 and vanishes.
        const UInt128 low = Product(a.low_, b.low_);
        return {low.high_ + a.high_ * b.low_ + a.low_ * b.high_, low.low_, 0};
    }
    friend constexpr UInt128 operator<<(UInt128 a, int n)
    {
        // Without this return, n = 0 would shift the low half right by 64, which is undefined for
        // a 64-bit type. Counts must lie in 0 to 127.
        if (n == 0)
            return a;
        if (n >= 64)
            return {a.low_ << (n - 64), 0, 0};
        return {a.high_ << n | a.low_ >> (64 - n), a.low_ << n, 0};
    }
    friend constexpr UInt128 operator>>(UInt128 a, int n)
    {
        // The same guard as for the left shift; zeros enter from the top, whatever the highest bit
        // is.
        if (n == 0)
            return a;
        if (n >= 64)
            return {0, a.high_ >> (n - 64), 0};
        return {a.high_ >> n, a.low_ >> n | a.high_ << (64 - n), 0};
    }
    friend constexpr UInt128 operator&(UInt128 a, UInt128 b)
    {
        return {a.high_ & b.high_, a.low_ & b.low_, 0};
    }
    friend constexpr UInt128 operator|(UInt128 a, UInt128 b)
    {
        return {a.high_ | b.high_, a.low_ | b.low_, 0};
    }
    friend constexpr UInt128 operator/(UInt128 a, UInt128 b);
    friend constexpr UInt128 operator%(UInt128 a, UInt128 b);
    friend constexpr bool operator==(UInt128 a, UInt128 b) = default;
    friend constexpr bool operator<(UInt128 a, UInt128 b)
    {
        return a.high_ != b.high_ ? a.high_ < b.high_ : a.low_ < b.low_;
    }
    friend constexpr bool operator>(UInt128 a, UInt128 b) { return b < a; }
    friend constexpr bool operator<=(UInt128 a, UInt128 b) { return !(b < a); }
    friend constexpr bool operator>=(UInt128 a, UInt128 b) { return !(a < b); }

    UInt128& operator*=(UInt128 b) { return *this = *this * b; }
    UInt128& operator/=(UInt128 b) { return *this = *this / b; }
    UInt128& operator&=(UInt128 b) { return *this = *this & b; }

private:
    // Only declared here, because its members are UInt128 objects and the class is still
    // incomplete at this point.
    struct Division;

    template <std::integral T> static constexpr std::uint64_t SignExtension(T v)
    {
        if constexpr (std::is_signed_v<T>)
            return v < 0 ? ~std::uint64_t{0} : 0;
        return 0;
    }

    static constexpr UInt128 Product(std::uint64_t a, std::uint64_t b)
    {
        const std::uint64_t a0 = a & 0xFFFFFFFF, a1 = a >> 32;
        const std::uint64_t b0 = b & 0xFFFFFFFF, b1 = b >> 32;
        const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
        // Three terms below 2^32 cannot overflow 64 bits; what exceeds 32 bits is the carry into
        // the high half. For both factors 2^64 - 1 the sum is 0xFFFFFFFE + 1 + 1 = 2^32, a carry
        // of 1.
        const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFF) + (p10 & 0xFFFFFFFF);
        return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32),
                (middle << 32) | (p00 & 0xFFFFFFFF), 0};
    }

    // std::countl_zero gives 64 for a zero half, so the length of 0 is 0.
    static constexpr int BitLength(UInt128 v)
    {
        return v.high_ != 0 ? 128 - std::countl_zero(v.high_) : 64 - std::countl_zero(v.low_);
    }

    static constexpr Division Divide(UInt128 a, UInt128 b);

    std::uint64_t high_ = 0;
    std::uint64_t low_ = 0;
};

struct UInt128::Division {
    UInt128 quotient, remainder;
};

// Throughout the loop, quotient * b + remainder equals a. For a = 2^64 and b = 2^63, steps is 1:
// shift 1 subtracts 2^64 and sets quotient to 2, then shift 0 finds nothing left to subtract.
constexpr UInt128::Division UInt128::Divide(UInt128 a, UInt128 b)
{
    // Division by zero is undefined for the built-in type too; callers never divide by zero.
    if (b.high_ == 0 && a.high_ == 0)
        return {UInt128(a.low_ / b.low_), UInt128(a.low_ % b.low_)};
    // Shift and subtract, one quotient bit a step, from the divisor's highest useful position.
    UInt128 quotient, remainder = a;
    // Aligning the highest bits keeps b << shift from losing any at the top. A divisor longer than
    // the dividend makes this negative, so the loop is skipped and the result is quotient 0,
    // remainder a.
    const int steps = BitLength(a) - BitLength(b);
    for (int shift = steps; shift >= 0; --shift) {
        const UInt128 part = b << shift;
        if (part <= remainder) {
            remainder = remainder - part;
            quotient = quotient | (UInt128(1) << shift);
        }
    }
    return {quotient, remainder};
}

// Defined after Division is complete. Asking for both quotient and remainder runs the division
// twice.
constexpr UInt128 operator/(UInt128 a, UInt128 b)
{
    return UInt128::Divide(a, b).quotient;
}
constexpr UInt128 operator%(UInt128 a, UInt128 b)
{
    return UInt128::Divide(a, b).remainder;
}

/// A signed 128-bit integer in two's complement; division truncates toward zero.
class Int128 {
public:
    constexpr Int128() = default;
    template <std::integral T>
    constexpr Int128(T v) : bits_(v)  // NOLINT: converts as the built-in integers do
    {
    }
    // Reinterprets the bits unchanged: patterns from 2^127 upward read as negative.
    constexpr explicit Int128(UInt128 bits) : bits_(bits) {}

    template <std::integral T> constexpr explicit operator T() const
    {
        return static_cast<T>(bits_);
    }
    constexpr explicit operator UInt128() const { return bits_; }

    // Two's complement lets the unsigned operation serve both signs. Overflow wraps here but is
    // undefined for the native signed type, so callers cannot count on it.
    friend constexpr Int128 operator+(Int128 a, Int128 b) { return Int128(a.bits_ + b.bits_); }
    friend constexpr Int128 operator-(Int128 a, Int128 b) { return Int128(a.bits_ - b.bits_); }
    friend constexpr Int128 operator-(Int128 a) { return Int128(-a.bits_); }
    friend constexpr Int128 operator*(Int128 a, Int128 b) { return Int128(a.bits_ * b.bits_); }
    friend constexpr Int128 operator<<(Int128 a, int n) { return Int128(a.bits_ << n); }
    // Divides magnitudes, then negates if the signs differ: -7 / 2 gives 3, then -3.
    friend constexpr Int128 operator/(Int128 a, Int128 b)
    {
        const UInt128 q = a.magnitude() / b.magnitude();
        return a.negative() != b.negative() ? -Int128(q) : Int128(q);
    }
    // The sign follows the dividend alone: -7 % 2 gives 1, then -1.
    friend constexpr Int128 operator%(Int128 a, Int128 b)
    {
        const UInt128 r = a.magnitude() % b.magnitude();
        return a.negative() ? -Int128(r) : Int128(r);
    }
    friend constexpr bool operator==(Int128 a, Int128 b) = default;
    friend constexpr bool operator<(Int128 a, Int128 b)
    {
        // With equal signs the unsigned order of the patterns is also the signed order: -2 ends in
        // ...FE, below -1 in ...FF.
        return a.negative() != b.negative() ? a.negative() : a.bits_ < b.bits_;
    }
    friend constexpr bool operator>(Int128 a, Int128 b) { return b < a; }
    friend constexpr bool operator<=(Int128 a, Int128 b) { return !(b < a); }
    friend constexpr bool operator>=(Int128 a, Int128 b) { return !(a < b); }

    Int128& operator<<=(int n) { return *this = *this << n; }
    Int128& operator+=(Int128 b) { return *this = *this + b; }
    Int128& operator-=(Int128 b) { return *this = *this - b; }
    Int128& operator++() { return *this += 1; }
    Int128& operator--() { return *this -= 1; }

private:
    constexpr bool negative() const { return (bits_.high() >> 63) != 0; }
    // The most negative value, -2^127, also works, since its magnitude 2^127 fits the unsigned
    // type.
    constexpr UInt128 magnitude() const { return negative() ? -bits_ : bits_; }

    UInt128 bits_;
};

}  // namespace portable

#if defined(__SIZEOF_INT128__) && !defined(BAUD430_PORTABLE_INT128)
__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;
#else
using Int128 = portable::Int128;
using UInt128 = portable::UInt128;
#endif

/// The largest Int128, 2^127 - 1.
inline constexpr Int128 kLargestInt128 = (Int128{1} << 126) - 1 + (Int128{1} << 126);

/// The number of bits of `v` without its leading zeros: 0 for 0.
constexpr int BitLength(UInt128 v)
{
    // Uses a shift and casts, not high() and low(), because the native type has no such members.
    const auto high = static_cast<std::uint64_t>(v >> 64);
    return high != 0 ? 128 - std::countl_zero(high)
                     : 64 - std::countl_zero(static_cast<std::uint64_t>(v));
}

}  // namespace baud430
