#include "cli/common_options.h"

#include <charconv>

// What the options hold, read: the part of the options that needs no parser.

namespace baud430::cli {

std::string Unshielded(const std::string& text)
{
    return text.size() > 1 && text[0] == ' ' && text[1] == '-' ? text.substr(1) : text;
}

Frame FrameOptions::frame() const
{
    return *ParseFrame(notation, address);
}

std::optional<unsigned> ParseRegister(const std::string& text, unsigned max)
{
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const char* first = text.data() + (hex ? 2 : 0);
    const char* last = text.data() + text.size();
    unsigned value = 0;
    const auto [end, error] = std::from_chars(first, last, value, hex ? 16 : 10);
    if (first == last || end != last || error != std::errc() || value > max)
        return std::nullopt;
    return value;
}

}  // namespace baud430::cli
