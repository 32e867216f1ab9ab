#include "calc/uart/bit_timing.h"

#include <algorithm>

namespace baud430 {

int Compare(ExactFraction a, ExactFraction b)
{
    // Compare the whole parts, then the fractions' reciprocals in the other order: Euclid's
    // steps on both at once, each number smaller than the last.
    int sign = 1;
    for (;;) {
        const Int128 wholeA = a.numerator / a.denominator, wholeB = b.numerator / b.denominator;
        if (wholeA != wholeB)
            return wholeA < wholeB ? -sign : sign;
        const Int128 restA = a.numerator % a.denominator, restB = b.numerator % b.denominator;
        if (restA == 0 || restB == 0)
            return restA == restB ? 0 : (restA == 0 ? -sign : sign);
        a = {a.denominator, restA};
        b = {b.denominator, restB};
        sign = -sign;
    }
}

std::string PercentText(ExactFraction value, int decimals, std::string_view separator,
                        Rounding rounding)
{
    // Long division, a digit at a time: the remainder stays below the denominator.
    Int128 rest = value.numerator % value.denominator;
    std::string digits =
        std::to_string(static_cast<long long>(value.numerator / value.denominator));
    for (int i = 0; i < decimals + 2; ++i) {  // two more for the percent
        rest = rest * 10;
        digits += static_cast<char>('0' + static_cast<int>(rest / value.denominator));
        rest = rest % value.denominator;
    }
    // What is left after the last digit shown decides the rounding: at least half a digit, or any.
    bool up = false;
    if (rounding == Rounding::HalfAwayFromZero)
        up = rest * 2 >= value.denominator;
    else if (rounding == Rounding::AwayFromZero)
        up = rest != 0;
    if (up) {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9')
            digits[--i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    }
    const std::size_t point = digits.size() - static_cast<std::size_t>(decimals);
    std::string whole = digits.substr(0, point);
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
    return decimals == 0 ? whole : whole + std::string(separator) + digits.substr(point);
}

void SummariseExtremes(ChipTiming& timing)
{
    const auto& bits = timing.bits;
    if (bits.empty())
        return;
    const auto by = [](auto member) {
        return [member](const BitTiming& a, const BitTiming& b) { return a.*member < b.*member; };
    };
    timing.transmitMax =
        std::max_element(bits.begin(), bits.end(), by(&BitTiming::transmit))->transmit;
    timing.transmitMin =
        std::min_element(bits.begin(), bits.end(), by(&BitTiming::transmit))->transmit;
    timing.receiveMax =
        std::max_element(bits.begin(), bits.end(), by(&BitTiming::receiveMax))->receiveMax;
    timing.receiveMin =
        std::min_element(bits.begin(), bits.end(), by(&BitTiming::receiveMin))->receiveMin;
}

}  // namespace baud430
