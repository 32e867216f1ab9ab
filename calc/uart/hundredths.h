#pragma once
// The unit every timing error of the modules is given in: whole hundredths of a percent of a bit.

#include <cstdint>
#include <string>
#include <string_view>

namespace baud430 {

/// A count of hundredths, as the modules' exact figures are rounded to.
using Hundredths = std::int64_t;

/// A count of hundredths in fixed notation: "-21.09", "3.13", "0.00".
std::string HundredthsText(Hundredths value, std::string_view separator);

}  // namespace baud430
