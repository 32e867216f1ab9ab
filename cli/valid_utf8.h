#pragma once
// Texts that came from the user (a part number, an option's value) may hold bytes that are not
// UTF-8; a terminal shows them as garbage or worse. They are written as U+FFFD instead, as the
// JSON already writes them.

#include <string>
#include <string_view>

namespace baud430::cli {

/// `text` with every byte that does not belong to a well-formed UTF-8 sequence (an overlong
/// form, a surrogate, beyond U+10FFFF, cut short) replaced by U+FFFD.
std::string ValidUtf8(std::string_view text);

}  // namespace baud430::cli
