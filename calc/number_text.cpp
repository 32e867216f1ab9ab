#include "calc/number_text.h"

#include <algorithm>

#include "calc/decimal_digits.h"

namespace baud430 {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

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

}  // namespace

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

    long exponent = 0;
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

    // Hand over the significant digits as an integer with a decimal exponent: no decimal point,
    // so no locale takes part in reading it.
    std::string normalized = negative ? "-" : "";
    normalized.append(whole).append(fraction);
    if (normalized.size() == (negative ? 1u : 0u))
        normalized.push_back('0');
    normalized += 'e';
    normalized += std::to_string(exponent - static_cast<long>(fraction.size()));
    return Extended::fromDecimalText(normalized);
}

std::string FixedText(Extended value, std::string_view separator)
{
    const DecimalDigits d = SignificantDigits(value, 18);

    // The digits worth a hundredth or more, as an integer count of hundredths, then rounded half
    // away from zero on the first digit left out.
    const long kept = static_cast<long>(d.exponent) + 3;
    std::string hundredths;
    if (kept >= static_cast<long>(d.digits.size())) {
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
    if (hundredths.size() < 3)
        hundredths.insert(0, 3 - hundredths.size(), '0');

    std::string text = value.isNegative() ? "-" : "";
    text.append(hundredths, 0, hundredths.size() - 2);
    text.append(separator);
    text.append(hundredths, hundredths.size() - 2, 2);
    return text;
}

}  // namespace baud430
