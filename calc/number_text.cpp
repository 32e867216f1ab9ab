#include "calc/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>

#include "calc/decimal_digits.h"
#include "calc/wide_integer.h"

namespace baud430 {
namespace {

using u128 = UInt128;

constexpr std::array<std::int64_t, 19> kPowersOfTen = [] {
    std::array<std::int64_t, 19> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i)
        p[i] = p[i - 1] * 10;
    return p;
}();

/// The value of `digits` times 10^`exponent` when one rounded multiplication or division gives
/// it exactly rounded: at most 18 significant digits, so that the integer and the power of ten
/// are both exact, and a power of at most 10^18. Nothing otherwise, and for zero (whose sign
/// the long way keeps).
std::optional<Extended> QuickDecimal(bool negative, std::string_view whole,
                                     std::string_view fraction, std::int64_t exponent)
{
    std::int64_t n = 0;
    int significant = 0;
    for (std::string_view part : {whole, fraction})
        for (char c : part) {
            if (significant == 0 && c == '0')
                continue;
            if (++significant > 18)
                return std::nullopt;
            n = n * 10 + (c - '0');
        }
    const std::int64_t power = exponent - static_cast<std::int64_t>(fraction.size());
    if (n == 0 || power < -18 || power > 18)
        return std::nullopt;
    const Extended scale =
        Extended::of(kPowersOfTen[static_cast<std::size_t>(power < 0 ? -power : power)]);
    const Extended magnitude = power < 0 ? Extended::of(n) / scale : Extended::of(n) * scale;
    return negative ? Extended::of(std::int64_t{0}) - magnitude : magnitude;
}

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

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    bool atEnd() const { return pos_ == text_.size(); }
    bool accept(char c)
    {
        if (atEnd() || text_[pos_] != c)
            return false;
        ++pos_;
        return true;
    }
    bool accept(std::string_view s)
    {
        if (s.empty() || text_.substr(pos_, s.size()) != s)
            return false;
        pos_ += s.size();
        return true;
    }
    bool atDigit() const { return !atEnd() && IsDigit(text_[pos_]); }
    char take() { return text_[pos_++]; }
    std::string_view digits()
    {
        const std::size_t start = pos_;
        while (atDigit())
            ++pos_;
        return text_.substr(start, pos_ - start);
    }
    void skipSpaces()
    {
        while (accept(' ')) {
        }
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

} // namespace

std::optional<Extended> TextToExtended(std::string_view text, std::string_view separator)
{
    Scanner s(text);
    s.skipSpaces();
    const bool negative = s.accept('-');
    if (!negative)
        s.accept('+');
    const std::string_view whole = s.digits();
    const bool hasSeparator = s.accept(separator);
    const std::string_view fraction = hasSeparator ? s.digits() : std::string_view{};
    if (whole.empty() && !hasSeparator)
        return std::nullopt;

    std::int64_t exponent = 0;
    if (s.accept('E') || s.accept('e')) {
        const bool negativeExponent = s.accept('-');
        if (!negativeExponent)
            s.accept('+');
        while (s.atDigit()) {
            if (exponent >= 500)
                return std::nullopt;
            exponent = exponent * 10 + (s.take() - '0');
        }
        if (negativeExponent)
            exponent = -exponent;
    }
    s.skipSpaces();
    if (!s.atEnd())
        return std::nullopt;

    if (const auto quick = QuickDecimal(negative, whole, fraction, exponent))
        return quick;

    // Hand over the significant digits as an integer with a decimal exponent: no decimal point,
    // so no locale takes part in reading it.
    std::string normalized = negative ? "-" : "";
    normalized.append(whole).append(fraction);
    if (normalized.size() == (negative ? 1u : 0u))
        normalized.push_back('0');
    normalized += 'e';
    normalized += std::to_string(exponent - static_cast<std::int64_t>(fraction.size()));
    return Extended::fromDecimalText(normalized);
}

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
std::string HundredthsText(Hundredths value, std::string_view separator)
{
    const std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    return HundredthsDigitsText(value < 0, std::to_string(magnitude), separator);
}

} // namespace baud430
