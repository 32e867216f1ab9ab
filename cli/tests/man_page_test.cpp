// The manual page keeps up with the program: every option and subcommand that --help names, and
// every JSON key that a command writes, is there.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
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
            EXPECT_NE(man.find(o), std::string::npos)
                << o << " of " << (sub.empty() ? "the plain form" : sub);
        }
        if (!sub.empty()) {
            EXPECT_NE(man.find(".B " + sub), std::string::npos) << sub;
        }
    }
}

/// Every object key in `j`, at any depth.
void CollectKeys(const nlohmann::json& j, std::set<std::string>& keys)
{
    if (j.is_object())
        for (const auto& [key, value] : j.items()) {
            keys.insert(key);
            CollectKeys(value, keys);
        }
    else if (j.is_array())
        for (const auto& value : j)
            CollectKeys(value, keys);
}

TEST(ManPage, ListsEveryJsonKeyOfEveryCommand)
{
    const std::string man = ManPage();
    const std::size_t from = man.find(".SH JSON"), to = man.find(".SH", from + 1);
    ASSERT_NE(from, std::string::npos) << "no JSON section";
    const std::string section = man.substr(from, to - from);
    // Requests that bring out every key: each setting kind, notes, the mismatch and a message.
    const std::map<std::string, std::vector<Args>> requests{
        {"", {{"--json", "32768", "9600"}}},
        {"bits", {{"bits", "--json", "--device", "msp430fr2355", "32768", "9600"}}},
        {"explain", {{"explain", "--json", "32768", "9600"}}},
        {"table",
         {{"table", "--json", "32768"}, {"table", "--json", "--module", "usci", "1000000"}}},
        {"usci",
         {{"usci", "--json", "--ucbr", "104", "1000000", "9600"},
          {"usci", "--json", "--device", "msp430fr2355", "32768", "9600"}}},
        {"eusci",
         {{"eusci", "--json", "--ucbr", "6", "--ucbrf", "8", "--os16", "1000000", "9600"}}},
        {"device", {{"device", "--json", "msp430fr2355"}}},
        {"clocks", {{"clocks", "--json", "921600"}}},
        {"timer-a",
         {{"timer-a", "--json", "--tolerance", "5", "--counts",
           "104,104,104,104,104,104,104,104,104,105", "1000000", "9600"}}},
        {"messages", {{"usci", "--json", "10", "9600"}}}};
    for (const CommandEntry& c : kCommands) {
        if (c.name != "init") {
            EXPECT_TRUE(requests.contains(std::string(c.name))) << c.name << " has no request here";
        }
    }
    for (const auto& [command, list] : requests)
        for (const Args& args : list) {
            const Outcome o = RunWith(args);
            std::set<std::string> keys;
            CollectKeys(nlohmann::json::parse(o.out), keys);
            for (const std::string& key : keys) {
                EXPECT_TRUE(std::regex_search(section, std::regex("\\b" + key + "\\b")))
                    << key << " of " << (command.empty() ? "the plain form" : command);
            }
        }
}

}  // namespace
}  // namespace baud430::cli
