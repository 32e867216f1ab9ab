#include "cli/cli_app.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

#include "cli/tests/cli_run.h"

namespace baud430::cli {
namespace {

TEST(CliRun, PrintsTheFiveFieldsByName)
{
    const Outcome o = RunWith({"32768", "9600"});
    EXPECT_EQ(o.code, kSuccess);
    EXPECT_EQ(o.out, "UBR1: 0x00H\nUBR0: 0x03H\nUMCTL: 0x4AH\nP_Error: 13.29\nN_Error: -14.07\n");
    EXPECT_EQ(o.err, "");
}

TEST(CliRun, MessagesGoToStderrWithExitStatusOne)
{
    const struct {
        std::vector<std::string> args;
        const char* text;
    } cases[] = {
        {{"32768", "19200"}, "输入频率不足以产生选择的波特率，请选择较高的输入频率 ！\n"},
        {{"32768", "0"}, "输入的波特率不正确，请重新输入 ！\n"},
        {{"abc", "9600"}, "输入的频率不正确，请重新输入 ！\n"},
        {{"--", "-abc", "9600"}, "输入的频率不正确，请重新输入 ！\n"},
    };
    for (const auto& c : cases) {
        const Outcome o = RunWith(c.args);
        EXPECT_EQ(o.code, kMessage) << c.args[0];
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(o.err, c.text);
    }
}

TEST(CliRun, NegativeOperandsAreNumbersNotOptions)
{
    const Outcome o = RunWith({"-32768", "-9600"});
    EXPECT_EQ(o.code, kSuccess) << o.err;
    EXPECT_EQ(o.out, "UBR1: 0x00H\nUBR0: 0x03H\nUMCTL: 0x4AH\nP_Error: 13.29\nN_Error: -14.07\n");
}

TEST(CliRun, UsageErrorsExitWithTwo)
{
    for (const auto& args : std::vector<std::vector<std::string>>{
             {}, {"32768"}, {"32768", "9600", "extra"}, {"--bogus", "32768", "9600"}, {"-x", "1", "2"}}) {
        const Outcome o = RunWith(args);
        EXPECT_EQ(o.code, kUsage);
        EXPECT_EQ(o.out, "");
        EXPECT_NE(o.err.find("Usage:"), std::string::npos);
        EXPECT_EQ(o.err.rfind("baud430-cli: ", 0), 0u) << o.err;
    }
}

TEST(CliRun, HelpAndVersionGoToStdout)
{
    const Outcome help = RunWith({"--help"});
    EXPECT_EQ(help.code, kSuccess);
    EXPECT_NE(help.out.find("--json"), std::string::npos);
    EXPECT_EQ(help.err, "");
    const Outcome version = RunWith({"--version"});
    EXPECT_EQ(version.code, kSuccess);
    EXPECT_EQ(version.out.rfind("baud430-cli ", 0), 0u);
}

TEST(CliRun, JsonOfAResult)
{
    const Outcome o = RunWith({"--json", "1048576", "115200"});
    ASSERT_EQ(o.code, kSuccess);
    const auto j = nlohmann::json::parse(o.out);
    EXPECT_EQ(j.size(), 10u);
    EXPECT_EQ(j["UBR1"], "0x00H");
    EXPECT_EQ(j["UBR0"], "0x09H");
    EXPECT_EQ(j["UMCTL"], "0x20H");
    EXPECT_EQ(j["P_Error"], "4.25");
    EXPECT_EQ(j["N_Error"], "-5.62");
    EXPECT_EQ(j["divisor"], 9);
    EXPECT_EQ(j["modulation"], 0x20);
    EXPECT_EQ(j["choices"], (std::vector<int>{0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(static_cast<float>(j["max_positive_error"].get<double>()), 4.248032f);
    EXPECT_EQ(static_cast<float>(j["max_negative_error"].get<double>()), -5.6152463f);
    EXPECT_NE(o.out.find("\"max_negative_error\":-5.6152463"), std::string::npos) << o.out;
}

TEST(CliRun, JsonOfAMessage)
{
    const Outcome o = RunWith({"--json", "--", "\t32768", "9600"});
    EXPECT_EQ(o.code, kMessage);
    const auto j = nlohmann::json::parse(o.out);
    EXPECT_EQ(j, (nlohmann::json{{"message", "bad_frequency"}, {"text", "输入的频率不正确，请重新输入 ！"}}));
}

}  // namespace
}  // namespace baud430::cli
