#include "calc/numeric/decimal_digits.h"

#include <algorithm>

#include "calc/numeric/wide_integer.h"

namespace baud430 {
namespace {

using u128 = UInt128;

std::string DecimalOf(u128 n)
{
    std::string s;
    do {
        s.push_back(static_cast<char>('0' + static_cast<int>(n % 10)));
        n /= 10;
    } while (n != 0);
    std::reverse(s.begin(), s.end());
    return s;
}

/// Where the part cut off lies against half a unit of the last kept digit.
enum class Rest { BelowHalf, Half, AboveHalf };

/// Rounds `digits` (more than `count` of them, plus `rest` beyond) to `count` digits, ties to
/// even; a carry out of the first digit raises `exponent`.
void RoundDigits(std::string& digits, std::size_t count, Rest rest, int& exponent)
{
    const bool odd = (digits[count - 1] - '0') % 2 == 1;
    const bool up = rest == Rest::AboveHalf || (rest == Rest::Half && odd);
    digits.resize(count);
    if (!up)
        return;
    auto it = digits.rbegin();
    for (; it != digits.rend() && *it == '9'; ++it)
        *it = '0';
    if (it == digits.rend()) {
        digits.insert(digits.begin(), '1');
        digits.pop_back();
        ++exponent;
    } else {
        ++*it;
    }
}

/// Where the digits from `from` on, then a non-zero binary remainder if `moreBits`, lie
/// against half a unit of the digit before `from`.
Rest RestOf(const std::string& digits, std::size_t from, bool moreBits)
{
    if (digits[from] != '5')
        return digits[from] > '5' ? Rest::AboveHalf : Rest::BelowHalf;
    const bool moreDigits = digits.find_first_not_of('0', from + 1) != std::string::npos;
    return moreDigits || moreBits ? Rest::AboveHalf : Rest::Half;
}

}  // namespace

DecimalDigits SignificantDigits(Extended value, int count)
{
    const auto [m, e] = value.magnitudeParts();
    if (m == 0 || count < 1 || count > 30 || e < -124 || e > 63)
        return value.toDecimalDigits(count);
    const auto n = static_cast<std::size_t>(count);

    // value = whole + fraction / 2^bits, both exact in 128 bits.
    const int bits = e < 0 ? -e : 0;
    const u128 whole = e < 0 ? u128{m} >> bits : u128{m} << e;
    const u128 mask = bits == 0 ? 0 : (u128{1} << bits) - 1;
    u128 fraction = e < 0 ? u128{m} & mask : 0;

    DecimalDigits out;
    if (whole != 0) {
        out.digits = DecimalOf(whole);
        out.exponent = static_cast<int>(out.digits.size()) - 1;
    } else {
        out.exponent = -1;
    }
    // Fraction digits, leading zeros of a value below 1 not counted, until there is one digit
    // more than kept or the fraction is used up.
    while (out.digits.size() <= n && fraction != 0) {
        fraction *= 10;
        const char digit = static_cast<char>('0' + static_cast<int>(fraction >> bits));
        fraction &= mask;
        if (out.digits.empty() && digit == '0')
            --out.exponent;
        else
            out.digits.push_back(digit);
    }
    if (out.digits.size() > n)
        RoundDigits(out.digits, n, RestOf(out.digits, n, fraction != 0), out.exponent);
    else
        out.digits.resize(n, '0');
    return out;
}

}  // namespace baud430
