#pragma once
// Where a command writes, in which form and language.

#include <stdexcept>
#include <string>
#include <string_view>

#include "cli/catalogue.h"
#include "cli/exit_code.h"
#include "cli/text_sink.h"

namespace baud430::cli {

enum class Format { Text, Json, Csv };

/// Where a command writes and how: results to `out`, messages and notes to `err` (to `out` as
/// JSON with --json).
struct Output {
    TextSink& out;
    TextSink& err;
    std::string separator;  ///< the locale's decimal separator: operands and text output
    Language language = Language::English;
    Format format = Format::Text;
    /// JSON's texts (messages, notes, reasons) in `language` too, for a front end that shows
    /// them to people, as the web page does; else JSON speaks English in every locale.
    bool jsonInLanguage = false;

    /// The separator of printed numbers: the locale's for people, '.' for JSON and CSV.
    std::string_view numberSeparator() const
    {
        return format == Format::Text ? std::string_view(separator) : std::string_view(".");
    }
};

/// A usage error that shows only once the command runs (--oversampling where --device picked
/// another module than the USCI, say): said as the parser says its own, with exit status 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace baud430::cli
