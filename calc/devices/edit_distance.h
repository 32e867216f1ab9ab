#pragma once
// How far apart two words are, for naming what a mistyped one was meant to be.

#include <cstddef>
#include <string_view>

namespace baud430 {

/// Levenshtein's distance: the fewest insertions, deletions and substitutions of single
/// characters that turn `a` into `b`.
std::size_t EditDistance(std::string_view a, std::string_view b);

}  // namespace baud430
