#include "cli/shortest_float.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

namespace baud430::cli {
namespace {

/// The significant digits and the decimal exponent of the first of them (d.ddd x 10^exponent).
struct Digits {
    std::string digits;
    int exponent = 0;
};

/// An unsigned integer of any size, in limbs of 32 bits from the lowest: just enough to compare a
/// decimal with a binary fraction exactly.
class BigUnsigned {
public:
    explicit BigUnsigned(std::uint64_t value)
    {
        for (; value != 0; value >>= 32)
            limbs_.push_back(static_cast<std::uint32_t>(value));
    }

    /// Multiplies by base^exponent, base 2 or 5, in factors that fit a limb.
    void multiplyByPower(std::uint32_t base, int exponent)
    {
        const int perFactor = base == 2 ? 31 : 13;  // 2^31 and 5^13 fit 32 bits
        for (; exponent > 0; exponent -= perFactor) {
            std::uint32_t factor = 1;
            for (int i = 0; i < std::min(exponent, perFactor); ++i)
                factor *= base;
            std::uint64_t carry = 0;
            for (std::uint32_t& limb : limbs_) {
                const std::uint64_t product = std::uint64_t{limb} * factor + carry;
                limb = static_cast<std::uint32_t>(product);
                carry = product >> 32;
            }
            if (carry != 0)
                limbs_.push_back(static_cast<std::uint32_t>(carry));
        }
    }

    friend int Compare(const BigUnsigned& a, const BigUnsigned& b)
    {
        if (a.limbs_.size() != b.limbs_.size())
            return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
        for (std::size_t i = a.limbs_.size(); i-- > 0;)
            if (a.limbs_[i] != b.limbs_[i])
                return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
        return 0;
    }

private:
    std::vector<std::uint32_t> limbs_;  // no zero limb at the top
};

/// The sign of digits x 10^exponent - x, exactly (x positive and finite).
int CompareDecimal(std::uint64_t digits, int exponent, double x)
{
    int binary = 0;
    const double fraction = std::frexp(x, &binary);
    BigUnsigned decimal(digits);
    BigUnsigned twos(static_cast<std::uint64_t>(std::ldexp(fraction, 53)));
    binary -= 53;
    // Both sides times 10^-exponent and 2^-binary where those are negative: integers.
    if (exponent >= 0) {
        decimal.multiplyByPower(5, exponent);
        decimal.multiplyByPower(2, exponent);
    } else {
        twos.multiplyByPower(5, -exponent);
        twos.multiplyByPower(2, -exponent);
    }
    if (binary >= 0)
        twos.multiplyByPower(2, binary);
    else
        decimal.multiplyByPower(2, -binary);
    return Compare(decimal, twos);
}

/// Whether digits x 10^exponent reads as `value` (positive and finite), rounded to the nearest
/// single, ties to the even one, as strtof reads it. The midpoints to its neighbours are exact in a
/// double.
bool ReadsAs(std::uint64_t digits, int exponent, float value)
{
    const float below = std::nextafter(value, 0.0f);
    const float above = std::nextafter(value, std::numeric_limits<float>::infinity());
    const double low = (static_cast<double>(below) + value) / 2;
    // Above the largest single its gap repeats; a text on that midpoint overflows.
    const double high = std::isinf(above) ? value + (static_cast<double>(value) - below) / 2
                                          : (static_cast<double>(value) + above) / 2;
    std::uint32_t bits = 0;  // no std::bit_cast in the WebAssembly build's library
    std::memcpy(&bits, &value, sizeof bits);
    const bool even = (bits & 1) == 0;
    const int fromLow = CompareDecimal(digits, exponent, low);
    const int fromHigh = CompareDecimal(digits, exponent, high);
    return (fromLow > 0 || (fromLow == 0 && even)) &&
           (fromHigh < 0 || (fromHigh == 0 && even && !std::isinf(above)));
}

/// The digits and exponent of printf's "%.*e" text.
Digits DigitsOf(const char* text)
{
    Digits d;
    const char* p = text;
    for (; *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            d.digits += *p;
    d.exponent = std::atoi(p + 1);
    return d;
}

/// printf rounds correctly to any number of digits, so the nearest decimal of p digits is the
/// one printf gives; the first p whose digits read back to `value` is the shortest. The check is
/// exact arithmetic rather than strtof, whose long-double parser the page's WebAssembly would
/// otherwise carry. The C locale of the command line keeps '.' as printf's decimal point.
Digits Shortest(float value)
{
    char text[64];
    Digits d;
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(text, sizeof text, "%.*e", precision - 1, static_cast<double>(value));
        d = DigitsOf(text);
        std::uint64_t digits = 0;
        for (const char c : d.digits)
            digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
        if (ReadsAs(digits, d.exponent - precision + 1, value))
            break;
    }
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

std::string FixedText(float value, const Digits& d)
{
    const int count = static_cast<int>(d.digits.size());
    if (d.exponent < 0)
        return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    if (d.exponent + 1 >= count) {
        // No fraction: every text of the integer digits is as short, and the nearest is the
        // value's own (a single this large is an integer), which printf writes exactly.
        char text[64];
        std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
        return text;
    }
    const auto point = static_cast<std::size_t>(d.exponent + 1);
    return d.digits.substr(0, point) + "." + d.digits.substr(point);
}

std::string ExponentText(const Digits& d)
{
    std::string text = d.digits.substr(0, 1);
    if (d.digits.size() > 1)
        text += "." + d.digits.substr(1);
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+',
                  std::abs(d.exponent));
    return text + exponent;
}

}  // namespace

std::string ShortestFloatText(float value, bool fixed)
{
    if (std::isnan(value))
        return std::signbit(value) ? "-nan" : "nan";
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isinf(value))
        return sign + "inf";
    if (value == 0.0f)
        return sign + "0";
    const Digits d = Shortest(std::fabs(value));
    const std::string fixedText = FixedText(std::fabs(value), d);
    if (fixed)
        return sign + fixedText;
    const std::string exponentText = ExponentText(d);
    return sign + (fixedText.size() <= exponentText.size() ? fixedText : exponentText);
}

}  // namespace baud430::cli
