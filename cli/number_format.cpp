#include "cli/number_format.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <version>

#include "cli/shortest_float.h"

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

std::string ShortestText(float value, std::string_view separator, bool fixed)
{
#if defined(__cpp_lib_to_chars)
    char text[64];  // fixed notation of the largest single takes 39 digits
    const auto end = fixed
                         ? std::to_chars(text, text + sizeof text, value, std::chars_format::fixed)
                         : std::to_chars(text, text + sizeof text, value);
    return WithSeparator(std::string(text, end.ptr), separator);
#else
    return WithSeparator(ShortestFloatText(value, fixed), separator);
#endif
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

std::string ModulationText(const UsciSetting& setting)
{
    return HexText(setting.modulationRegister(), ModulationRegisterDigits(setting.module));
}

std::string MismatchRange(const ClockMismatch& window, std::string_view separator,
                          Language language)
{
    const bool english = language == Language::English;
    if (window.empty)
        return english ? "none" : "无";
    return window.lowText(separator) + (english ? " % to " : " % 至 ") +
           window.highText(separator) + " %";
}

std::string MismatchLine(const ClockMismatch& window, std::string_view separator)
{
    return "clock mismatch: " + MismatchRange(window, separator) +
           " (our BRCLK against the partner's bit clock, both directions)";
}

std::string DivisorText(float F, float B, std::string_view separator)
{
    char divisor[32];
    std::snprintf(divisor, sizeof divisor, "%.6g", static_cast<double>(F) / static_cast<double>(B));
    return WithSeparator(divisor, separator);
}

std::string TimerCountsText(const TimerASetting& setting)
{
    if (setting.constant())
        return std::to_string(setting.counts.front());
    std::string text;
    for (std::uint32_t c : setting.counts)
        text += (text.empty() ? "" : " ") + std::to_string(c);
    return text;
}

std::string TimerCountsSummary(const TimerASetting& setting)
{
    const auto [least, most] = std::minmax_element(setting.counts.begin(), setting.counts.end());
    std::string counts = std::to_string(*least);
    if (*most != *least)
        counts += "/" + std::to_string(*most);
    return "counts " + counts + ", half " + std::to_string(setting.half);
}

std::string TwoDecimals(double value, std::string_view separator)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.2f", value);
    return WithSeparator(text, separator);
}

}  // namespace baud430::cli
