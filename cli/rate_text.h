#pragma once
// A clock or a baud rate as engineers type them into the subcommands: with a unit ("8 MHz",
// "8M", "32.768k", "115200 Hz") or the locale's thousands separators ("8,000,000" where the
// decimal separator is a point, "8.000.000" where it is a comma, "8 000 000" in either). The
// plain form keeps the window's reading.

#include <optional>
#include <string>
#include <string_view>

namespace baud430::cli {

/// `text` as a number the window's reading takes: a unit (Hz, kHz, MHz, k, M, any case, spaces
/// before it allowed) moves the decimal separator three or six places, and thousands separators
/// (groups of three digits, the first of one to three) are left out. A text with neither is
/// returned as it is, so that every number read before reads the same. Nothing for a unit or a
/// grouping that is not well formed ("8,00", "k", "1e3k").
std::optional<std::string> PlainNumberText(std::string_view text, std::string_view separator);

/// PlainNumberText, read as the window reads a number (ReadSingle): nothing where either
/// refuses it.
std::optional<float> ReadRateText(std::string_view text, std::string_view separator);

}  // namespace baud430::cli
