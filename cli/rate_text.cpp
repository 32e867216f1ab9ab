#include "cli/rate_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "calc/window_calculation/calculation.h"

namespace baud430::cli {
namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

/// The unit at the end of `text` and the power of ten it stands for; the text before it.
std::pair<std::string_view, int> WithoutUnit(std::string_view text)
{
    // Longest first: "mhz" before "hz" and "m".
    constexpr std::array<std::pair<std::string_view, int>, 5> kUnits{
        {{"mhz", 6}, {"khz", 3}, {"hz", 0}, {"m", 6}, {"k", 3}}};
    for (const auto& [unit, power] : kUnits) {
        if (text.size() <= unit.size())
            continue;
        const std::string_view end = text.substr(text.size() - unit.size());
        if (std::equal(end.begin(), end.end(), unit.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == b;
            }))
            return {Trimmed(text.substr(0, text.size() - unit.size())), power};
    }
    return {text, -1};
}

/// The whole part `digits` without its thousands separator `group` where it is grouped in threes
/// ("8,000,000"), as it is where it has none; nothing where it has some but not in threes.
std::optional<std::string> Ungrouped(std::string_view digits, char group)
{
    if (digits.find(group) == std::string_view::npos)
        return std::string(digits);
    std::string plain;
    std::size_t run = 0;
    bool first = true;
    for (const char c : digits) {
        if (c == group) {
            if (run == 0 || run > 3 || (!first && run != 3))
                return std::nullopt;
            first = false;
            run = 0;
            continue;
        }
        plain += c;
        ++run;
    }
    if (run != 3)
        return std::nullopt;
    return plain;
}

}  // namespace

std::optional<std::string> PlainNumberText(std::string_view text, std::string_view separator)
{
    const char decimal = separator == "," ? ',' : '.';
    const char group = decimal == ',' ? '.' : ',';
    const std::string_view trimmed = Trimmed(text);
    const auto [number, power] = WithoutUnit(trimmed);
    const bool grouped =
        number.find(group) != std::string_view::npos || number.find(' ') != std::string_view::npos;
    if (power < 0 && !grouped)
        return std::string(text);
    // Digits, at most one decimal separator, and one kind of thousands separator before it.
    const std::size_t point = std::min(number.find(decimal), number.size());
    std::string_view whole = number.substr(0, point);
    const std::string_view fraction = number.substr(std::min(point + 1, number.size()));
    const char used = whole.find(' ') != std::string_view::npos ? ' ' : group;
    if (whole.empty() && fraction.empty())
        return std::nullopt;
    for (const char c : whole)
        if (!IsDigit(c) && c != used)
            return std::nullopt;
    for (const char c : fraction)
        if (!IsDigit(c))
            return std::nullopt;
    std::optional<std::string> digits = Ungrouped(whole, used);
    if (!digits)
        return std::nullopt;
    // The unit moves the decimal separator: 32.768k is 32768, 8M is 8000000.
    const auto places = static_cast<std::size_t>(std::max(power, 0));
    std::string moved(fraction.substr(0, std::min(fraction.size(), places)));
    std::string rest(fraction.substr(moved.size()));
    moved.append(places - moved.size(), '0');
    std::string plain = *digits + moved;
    if (plain.empty())
        plain = "0";
    if (!rest.empty())
        plain += decimal + rest;
    return plain;
}

std::optional<float> ReadRateText(std::string_view text, std::string_view separator)
{
    const std::optional<std::string> plain = PlainNumberText(text, separator);
    if (!plain)
        return std::nullopt;
    return ReadSingle(*plain, separator);
}

}  // namespace baud430::cli
