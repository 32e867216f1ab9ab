#pragma once
// The shortest decimal text of a single, as std::to_chars writes it, for C++ libraries that have
// no floating-point to_chars (the WebAssembly build's).

#include <string>

namespace baud430::cli {

/// What std::to_chars(value) writes (`fixed` false: the shorter of fixed and exponent notation,
/// fixed on a tie) or std::to_chars(value, std::chars_format::fixed) (`fixed` true): the fewest
/// significant digits that read back to `value`, the nearest such digits where several do.
std::string ShortestFloatText(float value, bool fixed);

}  // namespace baud430::cli
