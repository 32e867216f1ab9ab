#include "cli/shortest_float.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace baud430::cli {
namespace {

/// The significant digits and the decimal exponent of the first of them (d.ddd x 10^exponent).
struct Digits {
    std::string digits;
    int exponent = 0;
};

/// printf rounds correctly to any number of digits, so the nearest decimal of p digits is the
/// one printf gives; the first p whose text reads back to `value` is the shortest. The C locale
/// of the command line keeps '.' as printf's and strtof's decimal point.
Digits Shortest(float value)
{
    char text[64];
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(text, sizeof text, "%.*e", precision - 1, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value)
            break;
    }
    Digits d;
    const char* p = text;
    for (; *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            d.digits += *p;
    d.exponent = std::atoi(p + 1);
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
