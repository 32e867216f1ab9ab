#include "calc/window_calculation/number_reading.h"

#include <array>
#include <cstdint>

namespace baud430 {
namespace {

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

}  // namespace baud430
