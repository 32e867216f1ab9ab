#include "cli/options.h"

#include <algorithm>
#include <charconv>

#include "calc/devices/device_table.h"
#include "cli/option_declaration.h"

// What the options hold, read: the part of the options that needs no parser.

namespace baud430::cli {

std::string Unshielded(const std::string& text)
{
    return text.size() > 1 && text[0] == ' ' && text[1] == '-' ? text.substr(1) : text;
}

SearchRank RankOf(const std::string& text)
{
    return text == "mismatch" ? SearchRank::Mismatch : SearchRank::Error;
}

Frame FrameOptions::frame() const
{
    return *ParseFrame(notation, address);
}

std::optional<ExactFraction> ParsePercent(const std::string& text, int decimals, int most)
{
    Int128 digits = 0, scale = 100;  // 100 % is 1
    std::size_t i = 0, count = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++count) {
        digits = digits * 10 + (text[i] - '0');
        if (digits > most)
            return std::nullopt;
    }
    int kept = 0;
    if (i < text.size() && (text[i] == '.' || text[i] == ','))
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++count) {
            if (kept == decimals) {
                if (text[i] != '0')
                    return std::nullopt;  // finer than the option reads: not dropped silently
                continue;
            }
            digits = digits * 10 + (text[i] - '0');
            ++kept;
        }
    if (i != text.size() || count == 0)
        return std::nullopt;
    for (; kept < decimals; ++kept)
        digits = digits * 10;
    for (int d = 0; d < decimals; ++d)
        scale = scale * 10;
    if (Compare({digits, scale}, {most, 100}) > 0)
        return std::nullopt;
    return ExactFraction{digits, scale};
}

ExactFraction MismatchOptions::ours() const
{
    return tolerance.empty()
               ? ExactFraction{0, 1}
               : *ParsePercent(tolerance, kToleranceLimits.decimals, kToleranceLimits.most);
}

ExactFraction MismatchOptions::partner() const
{
    return partnerTolerance.empty()
               ? ExactFraction{0, 1}
               : *ParsePercent(partnerTolerance, kToleranceLimits.decimals, kToleranceLimits.most);
}

ExactFraction MismatchOptions::inside() const
{
    return margin.empty() ? ExactFraction{0, 10000}
                          : *ParsePercent(margin, kMarginLimits.decimals, kMarginLimits.most);
}

std::optional<std::vector<std::uint32_t>> ReadCounts(const std::string& text, unsigned least,
                                                     unsigned most)
{
    std::vector<std::uint32_t> counts;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const auto value = ParseRegister(text.substr(start, comma - start), most);
        if (!value || *value < least || counts.size() == 13)
            return std::nullopt;
        counts.push_back(*value);
        start = comma + 1;
    }
    return counts;
}

std::optional<unsigned> ParseRegister(const std::string& text, unsigned max)
{
    // 0x4A as C writes it, 4AH as the window and TI's tables print it, or both: 0x4AH.
    const bool prefix = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const bool suffix =
        text.size() > (prefix ? 3u : 1u) && (text.back() == 'h' || text.back() == 'H');
    const bool hex = prefix || suffix;
    const char* first = text.data() + (prefix ? 2 : 0);
    const char* last = text.data() + text.size() - (suffix ? 1 : 0);
    unsigned value = 0;
    const auto [end, error] = std::from_chars(first, last, value, hex ? 16 : 10);
    if (first == last || end != last || error != std::errc() || value > max)
        return std::nullopt;
    return value;
}

std::optional<ExactFraction> ReadMaxError(const std::string& text)
{
    return ParsePercent(text, 12, 1'000'000);
}

std::string ValueProblem(const OptionDeclaration& option, std::string& text, Language language)
{
    const std::string given = Unshielded(text);
    switch (option.check) {
    case ValueCheck::Frame: return ParseFrame(text) ? "" : FrameRefused(given, language);
    case ValueCheck::Percent: {
        const int most = static_cast<int>(option.most);
        if (ParsePercent(text, option.decimals, most))
            return "";
        return ParsePercent(text, 30, most) ? PercentTooFine(given, option.decimals, language)
                                            : PercentRefused(given, most, language);
    }
    case ValueCheck::Register: {
        const auto value = ParseRegister(text, option.most);
        if (value && *value >= option.least)
            return "";
        return RegisterRefused(option.name, option.least, option.most, given, language);
    }
    case ValueCheck::Instance:
        if (const auto instance = InstanceOf(UartModule::Usci, text)) {
            text = *instance;
            return "";
        }
        return InstanceRefused(given, language);
    case ValueCheck::MaxError: return ReadMaxError(text) ? "" : MaxErrorRefused(given, language);
    case ValueCheck::Counts:
        return ReadCounts(text, option.least, option.most)
                   ? ""
                   : CountsRefused(given, option.least, option.most, language);
    case ValueCheck::OneOf:
        if (!text.empty() &&
            std::find(option.allowed.begin(), option.allowed.end(), text) != option.allowed.end())
            return "";
        return NotOneOf(given, option.allowedJoined(","), language);
    case ValueCheck::None: break;
    }
    return "";
}

std::string OptionDeclaration::allowedJoined(std::string_view separator) const
{
    std::string joined;
    for (std::string_view value : allowed) {
        if (value.empty())
            continue;
        if (!joined.empty())
            joined += separator;
        joined += value;
    }
    return joined;
}

std::string OptionDeclaration::valueName() const
{
    switch (check) {
    case ValueCheck::Frame: return "FRAME";
    case ValueCheck::Percent:
    case ValueCheck::MaxError: return "PCT";
    case ValueCheck::Register: return "NUMBER";
    case ValueCheck::Instance: return "INSTANCE";
    case ValueCheck::Counts: return "COUNTS";
    case ValueCheck::OneOf: return allowedJoined("|");
    case ValueCheck::None: break;
    }
    return name == "--device" ? "PART" : "TEXT";
}

}  // namespace baud430::cli
