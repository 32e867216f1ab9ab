#pragma once
// What both backings of the numeric model share: the fault they raise and the decimal digits
// they produce.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace baud430 {

/// The fault of the numeric model: division by zero, 0/0, or a single-precision store that
/// overflows.
class FloatingPointFault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A magnitude rounded to a number of significant decimal digits: `digits` d1 d2 d3 ... stand for
/// d1.d2d3... x 10^`exponent`.
struct DecimalDigits {
    std::string
        digits;        ///< exactly the requested count, first digit non-zero unless the value is 0
    int exponent = 0;  ///< decimal exponent of the first digit
};

/// A magnitude as `significand` x 2^`exponent`, exactly (significand 0 for zero).
struct BinaryParts {
    std::uint64_t significand = 0;
    int exponent = 0;
};

}  // namespace baud430
