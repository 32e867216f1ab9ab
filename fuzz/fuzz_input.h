#pragma once
// How the fuzz targets read their input: the first byte chooses the decimal separator, the
// rest is the text (or two texts, split at the first newline).

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

struct Input {
    std::string separator;
    std::string first;
    std::string second;
};

inline Input Split(const std::uint8_t* data, std::size_t size)
{
    static const char* const separators[] = {".", ",", "\xD9\xAB", "e"};
    Input in;
    in.separator = size == 0 ? "." : separators[data[0] % 4];
    const std::string rest(reinterpret_cast<const char*>(data) + (size ? 1 : 0),
                           size ? size - 1 : 0);
    const std::size_t newline = rest.find('\n');
    in.first = rest.substr(0, newline);
    if (newline != std::string::npos)
        in.second = rest.substr(newline + 1);
    return in;
}

/// Stops the run the way a crash does, so that the fuzzer keeps the input.
[[noreturn]] inline void Fail(const char* what)
{
    __builtin_fprintf(stderr, "property violated: %s\n", what);
    __builtin_abort();
}

}  // namespace fuzz
