#pragma once
// The user's regional settings, as far as the calculator reads them: the decimal separator.

#include <string>
#include <string_view>

namespace baud430 {

class RegionalSettings {
public:
    virtual ~RegionalSettings() = default;
    /// The decimal separator as one UTF-8 character; "." when the setting is unavailable or
    /// longer than one character.
    virtual std::string decimalSeparator() const = 0;
};

/// The settings of the environment's locale (LC_ALL, LC_NUMERIC, LANG), read afresh whenever
/// one of those variables or LOCPATH, where the locales are looked up, changes.
const RegionalSettings& SystemRegionalSettings();

/// `radix` when it is exactly one UTF-8 character, otherwise ".".
std::string SingleCharacterSeparator(std::string_view radix);

}  // namespace baud430
