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

namespace {

std::string FrameProblem(const std::string& text)
{
    if (ParseFrame(text))
        return "";
    return "'" + Unshielded(text) +
           "' is not a frame: 7 or 8 data bits, parity N, E or O, 1 or 2 stop bits, as in 8N1";
}

std::string PercentProblem(const std::string& text, int decimals, int most)
{
    if (ParsePercent(text, decimals, most))
        return "";
    if (ParsePercent(text, 30, most))
        return "'" + Unshielded(text) + "' has more than " + std::to_string(decimals) +
               " decimals, the most this option reads";
    return "'" + Unshielded(text) + "' is not a percentage from 0 to " + std::to_string(most) +
           ": 0.5 or 2";
}

std::string RegisterProblem(const std::string& text, std::string_view name, unsigned min,
                            unsigned max)
{
    const auto value = ParseRegister(text, max);
    if (value && *value >= min)
        return "";
    return std::string(name) + " takes a whole number from " + std::to_string(min) + " to " +
           std::to_string(max) + ", decimal or hexadecimal (0x4A, 4AH), not '" + Unshielded(text) +
           "'";
}

std::string InstanceProblem(std::string& text)
{
    if (const auto instance = InstanceOf(UartModule::Usci, text)) {
        text = *instance;
        return "";
    }
    return "'" + Unshielded(text) +
           "' is not a UART instance: A0, A1, A2 or A3 (the A may be left out)";
}

std::string MaxErrorProblem(const std::string& text)
{
    return ReadMaxError(text) ? "" : "'" + Unshielded(text) + "' is not a percentage: 2 or 1.5";
}

}  // namespace

std::string ValueProblem(const OptionDeclaration& option, std::string& text)
{
    switch (option.check) {
    case ValueCheck::Frame: return FrameProblem(text);
    case ValueCheck::Percent:
        return PercentProblem(text, option.decimals, static_cast<int>(option.most));
    case ValueCheck::Register: return RegisterProblem(text, option.name, option.least, option.most);
    case ValueCheck::Instance: return InstanceProblem(text);
    case ValueCheck::MaxError: return MaxErrorProblem(text);
    case ValueCheck::Counts:
        if (ReadCounts(text, option.least, option.most))
            return "";
        return "'" + Unshielded(text) + "' is not a list of whole numbers from " +
               std::to_string(option.least) + " to " + std::to_string(option.most) +
               ", one for each bit, separated by commas: 104,104,105";
    case ValueCheck::OneOf: {
        std::string values;
        for (std::string_view value : option.allowed) {
            if (!value.empty() && value == text)
                return "";
            if (!value.empty())
                values += (values.empty() ? "" : ",") + std::string(value);
        }
        // In the parser's words for its own check of a set.
        return Unshielded(text) + " not in {" + values + "}";
    }
    case ValueCheck::None: break;
    }
    return "";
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
    case ValueCheck::OneOf: {
        std::string names;
        for (std::string_view value : allowed)
            if (!value.empty())
                names += (names.empty() ? "" : "|") + std::string(value);
        return names;
    }
    case ValueCheck::None: break;
    }
    return name == "--device" ? "PART" : "TEXT";
}

}  // namespace baud430::cli
