// The manual page keeps up with --help: every option and subcommand that --help names is there.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "cli/commands/registry.h"
#include "cli/tests/cli_run.h"

namespace baud430::cli {
namespace {

std::string ManPage()
{
    std::ifstream in(BAUD430_MAN_PAGE);
    std::stringstream text;
    text << in.rdbuf();
    // roff writes a dash as "\-".
    return std::regex_replace(text.str(), std::regex(R"(\\-)"), "-");
}

TEST(ManPage, NamesEveryOptionAndSubcommandOfHelp)
{
    const std::string man = ManPage();
    ASSERT_FALSE(man.empty()) << BAUD430_MAN_PAGE;
    const std::regex option("--[a-z][a-z-]*");
    std::vector<std::string> forms{""};
    for (const CommandEntry& c : kCommands)
        forms.emplace_back(c.name);
    for (const std::string& sub : forms) {
        Args args;
        if (!sub.empty())
            args.emplace_back(sub);
        args.emplace_back("--help");
        const std::string help = RunWith(args).out;
        ASSERT_FALSE(help.empty());
        std::set<std::string> options;
        for (auto it = std::sregex_iterator(help.begin(), help.end(), option);
             it != std::sregex_iterator(); ++it)
            options.insert(it->str());
        for (const std::string& o : options) {
            EXPECT_NE(man.find(o), std::string::npos) << o << " of " << (sub.empty() ? "the plain form" : sub);
        }
        if (!sub.empty()) {
            EXPECT_NE(man.find(".B " + sub), std::string::npos) << sub;
        }
    }
}

}  // namespace
}  // namespace baud430::cli
