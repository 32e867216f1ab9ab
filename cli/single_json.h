#pragma once
// JSON whose numbers are singles: each written as the shortest decimal that reads back to the
// same single, as the window's numbers are singles.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace baud430::cli {

using SingleJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t,
                                        std::uint64_t, float>;

}  // namespace baud430::cli
