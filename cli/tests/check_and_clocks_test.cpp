// A given USCI/eUSCI setting beside the recipe and the search, the search's ties, and which
// clock to run.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli/tests/cli_run.h"

namespace baud430::cli {
namespace {

using nlohmann::json;

TEST(Check, TisPublishedRowBesideOurs)
{
    // TI's eUSCI table: 8 MHz, 9600 baud, UCOS16 1, UCBRx 52, UCBRFx 1, UCBRSx 0x49.
    const Outcome o = RunWith({"eusci", "--json", "8000000", "9600", "--os16", "--ucbr", "52",
                               "--ucbrf", "1", "--ucbrs", "0x49"});
    ASSERT_EQ(o.code, kSuccess) << o.err;
    const json j = json::parse(o.out);
    ASSERT_EQ(j.size(), 3u);
    EXPECT_EQ(j[2]["setting"], "given");
    EXPECT_EQ(j[2]["UCAxMCTLW"], 0x4911);
    EXPECT_EQ(j[2]["usable"], true);
    EXPECT_EQ(j[2]["bits"].size(), 10u);
    // The search chose another register, and TI's is among those as good.
    EXPECT_EQ(j[1]["UCAxMCTLW"], 0x2511);
    bool tiTies = false;
    for (const json& t : j[1]["ties"])
        tiTies = tiTies || t["UCAxMCTLW"] == 0x4911;
    EXPECT_TRUE(tiTies) << j[1]["ties"];
    EXPECT_FALSE(j[0].contains("ties"));

    const Outcome text = RunWith({"eusci", "8000000", "9600", "--os16", "--ucbr", "52", "--ucbrf",
                                  "1", "--ucbrs", "0x49"});
    EXPECT_NE(text.out.find("\ngiven         1     52       1    0x49"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("0x4911"), std::string::npos);
    EXPECT_NE(text.out.find("\ngiven, bit by bit:\n"), std::string::npos);
}

TEST(Check, ASettingThatCannotReceiveIsShownAndFails)
{
    const Outcome o = RunWith({"usci", "32768", "9600", "--ucbr", "3", "--ucbrs", "7"});
    EXPECT_EQ(o.code, kMessage);
    EXPECT_NE(o.out.find("\ngiven, bit by bit:\n"), std::string::npos);
    EXPECT_NE(o.err.find("not usable"), std::string::npos) << o.err;
}

TEST(Check, RegistersOutOfTheirRangeAreUsageErrors)
{
    for (const Args& args : std::vector<Args>{
             {"usci", "1000000", "9600", "--ucbr", "0"},
             {"usci", "1000000", "9600", "--ucbr", "104", "--ucbrs", "8"},
             {"eusci", "1000000", "9600", "--ucbr", "6", "--ucbrf", "16"},
             {"eusci", "1000000", "9600", "--ucbrs", "0x20"},
             {"eusci", "1000000", "9600", "--ucbr", "6", "--code"},
         })
        EXPECT_EQ(RunWith(args).code, kUsage) << args[3] << " " << args.back();
    EXPECT_EQ(RunWith({"eusci", "1000000", "9600", "--ucbr", "104", "--ucbrs", "0xFF"}).code, kSuccess);
}

TEST(Ties, TheTextNamesThem)
{
    const Outcome o = RunWith({"eusci", "--frame", "8E1", "1000000", "9600"});
    EXPECT_NE(o.out.find("also: UCAxMCTLW 0x1181, 0x2081, 0x4081 tie with the search's setting."),
              std::string::npos)
        << o.out;
    EXPECT_EQ(RunWith({"eusci", "--frame", "8E1", "32768", "4800"}).out.find("also:"), std::string::npos);
}

TEST(Clocks, ExactCrystalsComeFirst)
{
    const Outcome o = RunWith({"clocks", "--json", "115200"});
    ASSERT_EQ(o.code, kSuccess) << o.err;
    const json rows = json::parse(o.out)["clocks"];
    // 18.432 MHz / 115200 = 160 exactly: no transmit error, the receive error only the start
    // edge's half cycle, 0.5 / 160 = 0.3125 %; then 14.7456 MHz, 0.5 / 128 = 0.39 %.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[i]["clock"], 18432000.0);
        EXPECT_EQ(rows[i]["worst_error"], 0.31);
        EXPECT_EQ(rows[i]["tx_error_max"], 0.0);
    }
    EXPECT_EQ(rows[0]["module"], "usart");
    EXPECT_EQ(rows[0]["setting"], "UBR 0x00A0 UMCTL 0x00");
    EXPECT_EQ(rows[2]["setting"], "UCOS16 UCBRx 10 UCBRFx 0 UCBRSx 0x00");
    EXPECT_EQ(rows[3]["clock"], 14745600.0);
    EXPECT_EQ(rows[3]["worst_error"], 0.39);
    // The watch crystal cannot make 115200: last, with the reason.
    const json& last = rows.back();
    EXPECT_FALSE(last.contains("worst_error"));
    EXPECT_TRUE(last.contains("reason"));
}

TEST(Clocks, OneModuleAndAnErrorLimit)
{
    const Outcome o = RunWith({"clocks", "--json", "--module", "eusci", "--max-error", "0.1", "9600"});
    ASSERT_EQ(o.code, kSuccess) << o.err;
    const json rows = json::parse(o.out)["clocks"];
    ASSERT_FALSE(rows.empty());
    for (const json& r : rows) {
        EXPECT_EQ(r["module"], "eusci");
        EXPECT_LE(r["worst_error"].get<double>(), 0.1);
    }
    // 3.6864 MHz / 9600 = 384 = 16 x 24: 0.5 / 384 = 0.13 % is over the limit.
    for (const json& r : rows)
        EXPECT_NE(r["clock"], 3686400.0);
    EXPECT_EQ(RunWith({"clocks", "--max-error", "-1", "9600"}).code, kUsage);
    EXPECT_EQ(RunWith({"clocks", "--module", "uart", "9600"}).code, kUsage);
    EXPECT_EQ(RunWith({"clocks", "fast"}).code, kMessage);
    const Outcome csv = RunWith({"clocks", "--csv", "--module", "usart", "9600"});
    EXPECT_EQ(csv.out.rfind("clock,origin,module,setting,worst_error,", 0), 0u) << csv.out;
}

}  // namespace
}  // namespace baud430::cli
