/*
 * Checks how a locale's decimal separator is cut down to one character and how it is taken from
 * the environment. The first test is a plain table. The second compiles a comma locale, points
 * LOCPATH at it and then sets variables in nested scopes; each ScopedEnv restores its variable on
 * leaving, so the blocks don't affect one another.
 */
#include "calc/window_calculation/regional_settings.h"

#include <gtest/gtest.h>

#include "calc/window_calculation/tests/test_locale.h"

namespace baud430 {
namespace {

TEST(SingleCharacterSeparator, KeepsOneCharacterOnly)
{
    // A radix that is empty, longer than one character or broken UTF-8 falls back to ".". A whole
    // multi-byte character counts as one, while a lone lead byte, a lone continuation byte or a
    // lead followed by "(" (0x28) does not.
    const struct {
        const char* radix;
        const char* separator;
    } cases[] = {
        {".", "."},    {",", ","},
        {"", "."},     {"..", "."},
        {"ab", "."},   {"\xD9\xAB", "\xD9\xAB"},  // U+066B, the Arabic decimal separator
        {"\xD9", "."}, {"\xD9\xAB,", "."},
        {"\x80", "."}, {"\xC3\x28", "."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SingleCharacterSeparator(c.radix), c.separator) << c.radix;
}

TEST(SystemRegionalSettings, FollowsTheEnvironmentLocale)
{
    const std::string folder = CommaLocaleFolder();
    if (folder.empty())
        GTEST_SKIP() << "localedef could not build a test locale";
    ScopedEnv locpath("LOCPATH", folder);
    // The reference is taken once, before the variables change, so the expectations hold only if
    // decimalSeparator() follows the environment at each call.
    const RegionalSettings& settings = SystemRegionalSettings();
    {
        ScopedEnv all("LC_ALL", "de_DE.UTF-8");
        EXPECT_EQ(settings.decimalSeparator(), ",");
    }
    {
        ScopedEnv all("LC_ALL", "C");
        EXPECT_EQ(settings.decimalSeparator(), ".");
    }
    {
        // An empty LC_ALL counts as unset, which lets LC_NUMERIC decide.
        ScopedEnv all("LC_ALL", "");
        ScopedEnv numeric("LC_NUMERIC", "de_DE.UTF-8");
        EXPECT_EQ(settings.decimalSeparator(), ",");
    }
    {
        // A locale that can't be found gives ".", not an error.
        ScopedEnv all("LC_ALL", "xx_NOWHERE.UTF-8");
        EXPECT_EQ(settings.decimalSeparator(), ".");
    }
    {
        // LANG counts only when neither LC_ALL nor LC_NUMERIC is set, also for the C locales,
        // which are known without loading them.
        ScopedEnv all("LC_ALL", "");
        ScopedEnv numeric("LC_NUMERIC", "");
        ScopedEnv lang("LANG", "de_DE.UTF-8");
        EXPECT_EQ(settings.decimalSeparator(), ",");
        for (const char* c : {"C", "POSIX", "C.UTF-8"}) {
            ScopedEnv cNumeric("LC_NUMERIC", c);
            EXPECT_EQ(settings.decimalSeparator(), ".") << c;
        }
    }
}

}  // namespace
}  // namespace baud430
