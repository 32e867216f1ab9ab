#include "calc/window_calculation/regional_settings.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <langinfo.h>
#include <locale.h>
#include <unistd.h>

namespace baud430 {
namespace {

/// The environment variables that choose the numeric locale, in one pass over the environment.
/// An unset variable reads as empty, which is what the C library makes of it too.
std::array<std::string_view, 4> LocaleVariables()
{
    static constexpr std::array<std::string_view, 4> names{
        "LC_ALL=", "LC_NUMERIC=", "LANG=", "LOCPATH="};
    std::array<std::string_view, 4> values{};
    std::array<bool, 4> found{};
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const char* e = *entry;
        if (e[0] != 'L')
            continue;
        for (std::size_t i = 0; i < names.size(); ++i)
            if (!found[i] && std::strncmp(e, names[i].data(), names[i].size()) == 0) {
                values[i] = e + names[i].size();
                found[i] = true;
            }
    }
    return values;
}

/// True when the variables choose the C locale for numbers (or one of its UTF-8 twins), whose
/// separator is "." on every system: no locale needs to be loaded for it.
bool NamesTheCLocale(const std::array<std::string_view, 4>& variables)
{
    std::string_view name = variables[2];  // LANG, unless a more specific variable is set
    if (!variables[0].empty())
        name = variables[0];
    else if (!variables[1].empty())
        name = variables[1];
    return name.empty() || name == "C" || name == "POSIX" || name == "C.UTF-8" || name == "C.utf8";
}

std::string SeparatorOfEnvironmentLocale(const std::array<std::string_view, 4>& variables)
{
    if (NamesTheCLocale(variables))
        return ".";
    // A locale the system does not have leaves the separator at ".".
    locale_t loc = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (loc == static_cast<locale_t>(nullptr))
        return ".";
    const std::string radix = nl_langinfo_l(RADIXCHAR, loc);
    freelocale(loc);
    return SingleCharacterSeparator(radix);
}

class EnvironmentRegionalSettings final : public RegionalSettings {
public:
    std::string decimalSeparator() const override
    {
        // Loading a locale costs microseconds; the variables that choose it cost nanoseconds to
        // read. So the locale is loaded again only when they name another one.
        thread_local std::array<std::string, 4> cachedVariables{"\x01"};
        thread_local std::string cachedSeparator;
        const auto variables = LocaleVariables();
        if (!std::equal(variables.begin(), variables.end(), cachedVariables.begin())) {
            cachedSeparator = SeparatorOfEnvironmentLocale(variables);
            std::copy(variables.begin(), variables.end(), cachedVariables.begin());
        }
        return cachedSeparator;
    }
};

}  // namespace

const RegionalSettings& SystemRegionalSettings()
{
    static const EnvironmentRegionalSettings settings;
    return settings;
}

std::string SingleCharacterSeparator(std::string_view radix)
{
    if (radix.empty())
        return ".";
    const auto lead = static_cast<unsigned char>(radix[0]);
    const std::size_t length = lead < 0x80   ? 1
                               : lead < 0xC2 ? 0
                               : lead < 0xE0 ? 2
                               : lead < 0xF0 ? 3
                               : lead < 0xF5 ? 4
                                             : 0;
    if (length != radix.size())
        return ".";
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(radix[i]) & 0xC0) != 0x80)
            return ".";
    return std::string(radix);
}

}  // namespace baud430
