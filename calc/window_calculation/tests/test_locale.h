#pragma once
// A locale whose decimal separator is ",", compiled for the test into a folder of its own, so the
// tests need no locale installed on the machine (only the sources of Debian's locales package).

#include <cstdlib>
#include <filesystem>
#include <string>

namespace baud430 {

/// The folder to name in LOCPATH, holding the locale `language`.UTF-8 compiled from Debian's
/// sources ("de_DE", "ps_AF"); empty when localedef failed.
inline std::string TestLocaleFolder(const std::string& language)
{
    const auto dir = std::filesystem::temp_directory_path() / "baud430-test-locales";
    const auto target = dir / (language + ".UTF-8");
    if (std::filesystem::exists(target / "LC_NUMERIC"))
        return dir.string();
    std::filesystem::create_directories(dir);
    const std::string command =
        "localedef -i " + language + " -f UTF-8 '" + target.string() + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0 ? dir.string() : std::string();
}

/// The folder holding "de_DE.UTF-8", whose decimal separator is ",".
inline std::string CommaLocaleFolder()
{
    static const std::string folder = TestLocaleFolder("de_DE");
    return folder;
}

/// Sets one environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old, hadOld_ = true;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        if (hadOld_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::string old_;
    bool hadOld_ = false;
};

}  // namespace baud430
