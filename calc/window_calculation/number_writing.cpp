#include "calc/window_calculation/number_writing.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>

#include "calc/numeric/decimal_digits.h"
#include "calc/numeric/wide_integer.h"

namespace baud430 {
namespace {

using u128 = UInt128;

/// The hundredths of |value| rounded half away from zero, read straight off the binary value
/// where that cannot differ from rounding its 18 significant digits first: a magnitude below
/// 2^14 and 100 |value| farther than 2^-30 from a half. (Below 2^14 the 18-digit rounding moves
/// the value by at most 5e-14, which is 5e-12 hundredths.) Nothing elsewhere.
std::optional<std::uint64_t> QuickHundredths(Extended value)
{
    const auto [m, e] = value.magnitudeParts();
    if (m == 0)
        return 0;
    if (e > -50 || e < -120)
        return std::nullopt;
    const int bits = -e;
    const u128 scaled = u128{m} * 100;
    const u128 half = u128{1} << (bits - 1);
    const u128 fraction = scaled & ((u128{1} << bits) - 1);
    const u128 distance = fraction > half ? fraction - half : half - fraction;
    if (distance <= (u128{1} << (bits - 30)))
        return std::nullopt;
    return static_cast<std::uint64_t>(scaled >> bits) + (fraction > half ? 1 : 0);
}

/// "-" when negative, the integer part, `separator`, two decimals, from a count of hundredths.
std::string HundredthsDigitsText(bool negative, std::string hundredths, std::string_view separator)
{
    if (hundredths.size() < 3)
        hundredths.insert(0, 3 - hundredths.size(), '0');
    std::string text = negative ? "-" : "";
    text.append(hundredths, 0, hundredths.size() - 2);
    text.append(separator);
    text.append(hundredths, hundredths.size() - 2, 2);
    return text;
}

}  // namespace

std::string FixedText(Extended value, std::string_view separator)
{
    if (const auto quick = QuickHundredths(value)) {
        char digits[24];
        const char* end = std::to_chars(digits, digits + sizeof digits, *quick).ptr;
        return HundredthsDigitsText(value.isNegative(),
                                    std::string(digits, static_cast<std::size_t>(end - digits)),
                                    separator);
    }

    const DecimalDigits d = SignificantDigits(value, 18);

    // The digits worth a hundredth or more, as an integer count of hundredths, then rounded half
    // away from zero on the first digit left out.
    const std::int64_t kept = std::int64_t{d.exponent} + 3;
    std::string hundredths;
    if (kept >= static_cast<std::int64_t>(d.digits.size())) {
        hundredths = d.digits + std::string(static_cast<std::size_t>(kept) - d.digits.size(), '0');
    } else if (kept >= 0) {
        hundredths = d.digits.substr(0, static_cast<std::size_t>(kept));
        if (d.digits[static_cast<std::size_t>(kept)] >= '5') {
            auto it = hundredths.rbegin();
            for (; it != hundredths.rend() && *it == '9'; ++it)
                *it = '0';
            if (it == hundredths.rend())
                hundredths.insert(hundredths.begin(), '1');
            else
                ++*it;
        }
    }
    hundredths.erase(0, std::min(hundredths.find_first_not_of('0'), hundredths.size()));
    return HundredthsDigitsText(value.isNegative(), std::move(hundredths), separator);
}

}  // namespace baud430
