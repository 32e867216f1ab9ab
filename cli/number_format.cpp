#include "cli/number_format.h"

#include <cstdio>

namespace baud430::cli {
namespace {

std::string Signed(Hundredths value)
{
    return (value > 0 ? "+" : "") + HundredthsText(value, ".");
}

}  // namespace

std::string WithSeparator(std::string text, std::string_view separator)
{
    if (const auto point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, separator);
    return text;
}

std::string HexText(unsigned value, int digits)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

std::string SignedRange(Hundredths min, Hundredths max)
{
    return Signed(min) + " to " + Signed(max);
}

}  // namespace baud430::cli
