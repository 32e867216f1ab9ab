#pragma once
// What the options of several commands hold, and how their texts read: the part of the options
// that needs no parser, so that the page fills them as the parser does.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calc/uart/bit_timing.h"
#include "calc/uart/frame.h"
#include "calc/uart/usart.h"
#include "calc/uart/widest_mismatch.h"
#include "cli/output.h"

namespace baud430::cli {

/// A negative number operand reaches the parser behind one space, so that it is not taken for an
/// option (see ShieldNegativeNumbers); this gives the text as the user typed it.
std::string Unshielded(const std::string& text);

/// BRCLK and BAUD, as typed. Both required unless `baud` is false (the table takes a clock only).
struct Operands {
    std::string brclk, baud;
};

struct FrameOptions {
    std::string notation = "8N1";
    bool address = false;
    Frame frame() const;
};

/// --json, and --csv where the command has a table; both set `format`.
struct FormatOptions {
    bool json = false;
    bool csv = false;
    Format format() const { return json ? Format::Json : csv ? Format::Csv : Format::Text; }
};

/// --code usart0|usart1 and --legacy-names: which USART's registers the C lines assign.
struct UsartCodeOptions {
    std::string target;  ///< empty without --code
    bool legacyNames = false;
};

/// --tolerance, --partner-tolerance and --margin: the clock mismatch a setting must survive. Each
/// checked by its option; empty when not given.
struct MismatchOptions {
    std::string tolerance, partnerTolerance, margin;

    /// Whether a verdict is asked for: a tolerance of either clock.
    bool verdict() const { return !tolerance.empty() || !partnerTolerance.empty(); }
    /// As fractions of 1 (not percent): our clock's deviation, the partner's, and the margin in a
    /// bit; 0 where not given.
    ExactFraction ours() const;
    ExactFraction partner() const;
    ExactFraction inside() const;
};

/// --rank: which rule the search keeps its choice by, "error" (TI's, the default) or "mismatch".
SearchRank RankOf(const std::string& text);

/// How finely and how far a percentage option reads: a hundredth of a ppm of a clock for the
/// tolerances, a hundredth of a percent of a bit for the margin.
struct PercentLimits {
    int decimals;
    int most;
};
inline constexpr PercentLimits kToleranceLimits{6, 99};
inline constexpr PercentLimits kMarginLimits{2, 50};

/// A percentage from 0 to `most` percent, "1.5", "1,5" or "2", exactly, as a fraction of 1 whose
/// denominator is 100 x 10^decimals. Nothing for any other text, nor for one with a digit other
/// than 0 past `decimals`. Read digit by digit, so that every build reads it alike, whatever its C
/// library.
std::optional<ExactFraction> ParsePercent(const std::string& text, int decimals, int most);

/// --max-error: a percentage of up to a million, with up to 12 decimals.
std::optional<ExactFraction> ReadMaxError(const std::string& text);

/// Timer counts, one for each bit of a frame (13 at most), separated by commas, each from `least`
/// to `most`, as ParseRegister reads them.
std::optional<std::vector<std::uint32_t>> ReadCounts(const std::string& text, unsigned least,
                                                     unsigned most);

/// A register value as C writes it, decimal or 0x hexadecimal, or hexadecimal with an H after it
/// as the window prints it (4AH, 0x4AH, either case), from 0 to `max`.
std::optional<unsigned> ParseRegister(const std::string& text, unsigned max);

}  // namespace baud430::cli
