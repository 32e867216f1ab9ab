// A given USCI/eUSCI setting beside the recipe and the search, the search's ties, and which
// clock to run.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>

#include "cli/options.h"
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
    // The search chose another register. TI's transmits as well, and receives less well: it is
    // no tie by the search's rule.
    EXPECT_EQ(j[1]["UCAxMCTLW"], 0x2511);
    const auto largest = [](const json& s, const char* low, const char* high) {
        return std::max(-s[low].get<double>(), s[high].get<double>());
    };
    EXPECT_EQ(largest(j[2], "transmit_error_min", "transmit_error_max"),
              largest(j[1], "transmit_error_min", "transmit_error_max"));
    EXPECT_GT(largest(j[2], "receive_error_min", "receive_error_max"),
              largest(j[1], "receive_error_min", "receive_error_max"));
    for (const json& t : j[1]["ties"])
        EXPECT_NE(t["UCAxMCTLW"], 0x4911);
    EXPECT_FALSE(j[0].contains("ties"));

    const Outcome text = RunWith(
        {"eusci", "8000000", "9600", "--os16", "--ucbr", "52", "--ucbrf", "1", "--ucbrs", "0x49"});
    EXPECT_NE(text.out.find("\ngiven         1     52       1    0x49"), std::string::npos)
        << text.out;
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
         })
        EXPECT_EQ(RunWith(args).code, kUsage) << args[3] << " " << args.back();
    EXPECT_EQ(RunWith({"eusci", "1000000", "9600", "--ucbr", "104", "--ucbrs", "0xFF"}).code,
              kSuccess);
}

// A register as C writes it, or as the window and the page print it: 0x4AH, and 4Ah typed back.
TEST(Check, RegistersInEverySpellingThatIsPrinted)
{
    const struct {
        const char* text;
        std::optional<unsigned> value;
    } cases[] = {
        {"74", 74u},
        {"0x4A", 74u},
        {"0X4a", 74u},
        {"0x4AH", 74u},
        {"4AH", 74u},
        {"4Ah", 74u},
        {"0h", 0u},
        {"FFh", 255u},
        {"100h", std::nullopt},  // above 255
        {"4A", std::nullopt},
        {"0xH", std::nullopt},
        {"H", std::nullopt},
        {"0x", std::nullopt},
        {"4AHH", std::nullopt},
        {"-1", std::nullopt},
        {" 74", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseRegister(c.text, 0xFF), c.value) << "'" << c.text << "'";
    const std::string given =
        RunWith({"bits", "--json", "--ubr", "3", "--umctl", "74", "32768", "9600"}).out;
    for (const char* umctl : {"0x4AH", "4Ah"})
        EXPECT_EQ(RunWith({"bits", "--json", "--ubr", "3", "--umctl", umctl, "32768", "9600"}).out,
                  given)
            << umctl;
    const Outcome bad = RunWith({"bits", "--ubr", "3", "--umctl", "4AX", "32768", "9600"});
    EXPECT_EQ(bad.code, kUsage);
    EXPECT_NE(bad.err.find("decimal or hexadecimal (0x4A, 4AH), not '4AX'"), std::string::npos)
        << bad.err;
}

TEST(Check, CodeOfTheSettingAsked)
{
    const auto code = [](Args args) {
        args.insert(args.end(), {"--oversampling", "1048576", "31250"});
        return RunWith(args);
    };
    const Outcome search = code({"usci", "--code"});
    const Outcome recipe = code({"usci", "--code", "--setting", "recipe"});
    const Outcome given = code({"usci", "--code", "--ucbr", "2", "--ucbrf", "1", "--os16"});
    for (const Outcome* o : {&search, &recipe, &given})
        EXPECT_EQ(o->code, kSuccess) << o->err;
    EXPECT_NE(search.out.find("least worst error setting"), std::string::npos) << search.out;
    EXPECT_NE(recipe.out.find("the recipe's setting"), std::string::npos) << recipe.out;
    // The two differ here: the recipe's transmit error reaches +13 %.
    EXPECT_NE(recipe.out.substr(recipe.out.find("\nUCA0")),
              search.out.substr(search.out.find("\nUCA0")));
    EXPECT_NE(given.out.find("the given setting"), std::string::npos) << given.out;
    EXPECT_NE(given.out.find("UCA0BR0 = 0x02; UCA0BR1 = 0x00; UCA0MCTL = 0x11;"), std::string::npos)
        << given.out;
    EXPECT_EQ(code({"usci", "--code", "--setting", "search", "--ucbr", "2"}).out, search.out);
    for (const Args& wrong : std::vector<Args>{{"usci", "--code", "--setting", "given"},
                                               {"usci", "--code", "--setting", "ti"},
                                               {"usci", "--setting", "recipe"}})
        EXPECT_EQ(code(wrong).code, kUsage) << wrong.back();
}

TEST(Ties, TheTextNamesThem)
{
    const Outcome o = RunWith({"eusci", "--frame", "8E1", "32768", "9600"});
    EXPECT_NE(o.out.find("also: UCAxMCTLW 0x9400 ties with the search's setting."),
              std::string::npos)
        << o.out;
    // 0x09, 0x11, 0x20 and 0x40 tie on the transmit error; the receive error chooses 0x20.
    const Outcome weighed = RunWith({"eusci", "--frame", "8E1", "1000000", "9600"});
    EXPECT_NE(weighed.out.find("\nsearch        1      6       8    0x20"), std::string::npos)
        << weighed.out;
    EXPECT_EQ(weighed.out.find("also:"), std::string::npos);
    EXPECT_EQ(RunWith({"eusci", "--frame", "8E1", "32768", "4800"}).out.find("also:"),
              std::string::npos);
}

// A tie on the transmit error goes to the setting that receives, and a setting that receives is a
// result wherever it is met: the search, init, table and check mode.
TEST(Ties, NeverThrowAwayAUsableSetting)
{
    const Outcome o = RunWith({"usci", "--json", "32000", "9600"});
    ASSERT_EQ(o.code, kSuccess) << o.err;
    const json j = json::parse(o.out);
    ASSERT_EQ(j.size(), 3u);
    EXPECT_EQ(j[1]["setting"], "search");
    EXPECT_EQ(j[1]["UCBRSx"], 3);
    EXPECT_EQ(j[1]["usable"], true);
    // TI's rule would take UCBRSx 2, which samples D7 at -55 %: shown, marked.
    EXPECT_EQ(j[2]["setting"], "ti_search");
    EXPECT_EQ(j[2]["UCBRSx"], 2);
    EXPECT_EQ(j[2]["usable"], false);
    EXPECT_EQ(j[2]["notes"][0]["name"], "sampled_outside_bit");
    const Outcome text = RunWith({"usci", "32000", "9600"});
    EXPECT_NE(text.out.find("\nti_search: the guide's search"), std::string::npos) << text.out;
    EXPECT_NE(text.err.find("ti_search: not usable: the receiver can sample D7"), std::string::npos)
        << text.err;

    const Outcome eusci = RunWith({"eusci", "--json", "30400", "9600"});
    ASSERT_EQ(eusci.code, kSuccess) << eusci.err;
    // The recipe samples stop1 at -50 %: shown, not usable, and no refusal.
    EXPECT_EQ(json::parse(eusci.out)[0]["usable"], false);

    const struct {
        Args args;
        const char* says;
    } results[] = {
        {{"init", "--device", "msp430g2553", "--clock-source", "aclk", "32000", "9600"},
         "UCA0MCTL = UCBRS_3 | UCBRF_0;"},
        {{"usci", "--ucbr", "3", "--ucbrs", "3", "32000", "9600"}, "\ngiven, bit by bit:\n"},
        {{"table", "--module", "usci", "32000"}, "\n9600         0      3       0    0x03"},
        // A given oversampled setting is checked as given, whatever the search's mode can do.
        {{"usci", "--ucbr", "4166", "--ucbrf", "11", "--os16", "20000000", "300"},
         "\ngiven         1   4166      11"},
    };
    for (const auto& r : results) {
        const Outcome run = RunWith(r.args);
        EXPECT_EQ(run.code, kSuccess) << r.args[0] << ": " << run.err;
        EXPECT_NE(run.out.find(r.says), std::string::npos) << run.out;
    }
    const Outcome given =
        RunWith({"usci", "--ucbr", "4166", "--ucbrf", "11", "--os16", "20000000", "300"});
    EXPECT_NE(
        given.err.find("no recipe or search: the prescaler UCBRx would need more than 16 bits"),
        std::string::npos)
        << given.err;
    // A given setting that cannot receive fails, however good the search's is.
    EXPECT_EQ(RunWith({"usci", "--ucbr", "3", "--ucbrs", "2", "32000", "9600"}).code, kMessage);
}

TEST(Ties, TheUsciIgnoresUcbrfBelowTwo)
{
    // UCBRx 1 with oversampling: every UCBRFx times the same, so none is tried and none tie.
    const Outcome o = RunWith({"usci", "--oversampling", "--ucbr", "1", "--os16", "20000", "1200"});
    EXPECT_NE(o.out.find("UCBRFx is left 0: with UCBRx 1 the USCI bypasses the first prescaler"),
              std::string::npos)
        << o.out << o.err;
}

TEST(Clocks, ExactCrystalsComeFirst)
{
    const Outcome o = RunWith({"clocks", "--json", "115200"});
    ASSERT_EQ(o.code, kSuccess) << o.err;
    const json rows = json::parse(o.out)["clocks"];
    // 18.432 MHz / 115200 = 160 exactly: no transmit error, the receive error only the start
    // edge's half cycle, 0.5 / 160 = 0.3125 %; then 14.7456 MHz, 0.5 / 128 = 0.390625 %. Other
    // clocks differ from these in the third decimal: it is shown.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[i]["clock"], 18432000.0);
        EXPECT_EQ(rows[i]["worst_error"], 0.313);
        EXPECT_EQ(rows[i]["transmit_error_max"], 0.0);
    }
    EXPECT_EQ(rows[0]["module"], "usart");
    EXPECT_EQ(rows[0]["setting"], "UBR 0x00A0 UMCTL 0x00");
    EXPECT_EQ(rows[2]["setting"], "UCOS16 UCBRx 10 UCBRFx 0 UCBRSx 0x00");
    EXPECT_EQ(rows[3]["clock"], 14745600.0);
    EXPECT_EQ(rows[3]["worst_error"], 0.391);
    // The watch crystal cannot make 115200: last, not usable, with the reason as a note.
    const json& last = rows.back();
    EXPECT_FALSE(last.contains("worst_error"));
    EXPECT_EQ(last["usable"], false);
    ASSERT_EQ(last["notes"].size(), 1u);
    EXPECT_FALSE(last["notes"][0]["text"].get<std::string>().empty());
    EXPECT_EQ(rows[0]["usable"], true);
    EXPECT_EQ(rows[0]["notes"], json::array());
}

TEST(Clocks, RankedAndFilteredOnExactFigures)
{
    // At 9600 baud 18.432 MHz errs 0.0260 % at worst, 14.7456 MHz 0.0326 %: both 0.03 in
    // hundredths, in the right order with the digits to show it.
    const Outcome o = RunWith({"clocks", "--json", "--module", "usart", "9600"});
    ASSERT_EQ(o.code, kSuccess) << o.err;
    const json rows = json::parse(o.out)["clocks"];
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0]["clock"], 18432000.0);
    EXPECT_EQ(rows[0]["worst_error"], 0.026);
    EXPECT_EQ(rows[1]["clock"], 14745600.0);
    EXPECT_EQ(rows[1]["worst_error"], 0.033);
    // The limit is exact too: 0.0325 keeps 18.432 MHz and drops 14.7456 MHz.
    const json limited = json::parse(
        RunWith({"clocks", "--json", "--module", "usart", "--max-error", "0.0325", "9600"})
            .out)["clocks"];
    ASSERT_EQ(limited.size(), 1u);
    EXPECT_EQ(limited[0]["clock"], 18432000.0);
    // A clock only with the modules of the parts that run it: the FR5xx/FR6xx DCO and the FR2xx
    // FLL drive eUSCI_A parts, the x2xx DCO USCI_A parts.
    const json all = json::parse(RunWith({"clocks", "--json", "9600"}).out)["clocks"];
    for (const json& r : all) {
        const std::string origin = r["origin"];
        if (origin.find("FR") != std::string::npos) {
            EXPECT_EQ(r["module"], "eusci") << r;
        }
        if (origin.find("x2xx") != std::string::npos) {
            EXPECT_EQ(r["module"], "usci") << r;
        }
    }
}

TEST(Clocks, OneModuleAndAnErrorLimit)
{
    const Outcome o =
        RunWith({"clocks", "--json", "--module", "eusci", "--max-error", "0.1", "9600"});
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
    const Outcome negative = RunWith({"clocks", "--max-error", "-1", "9600"});
    EXPECT_EQ(negative.code, kUsage);
    EXPECT_NE(negative.err.find("'-1' is not a percentage"), std::string::npos) << negative.err;
    // The decimal separator may be either, as the operands' may.
    EXPECT_EQ(RunWith({"clocks", "--max-error", "1,5", "9600"}).code, kSuccess);
    // A baud rate that is not positive is refused, as table refuses such a clock.
    for (const Args& args : {Args{"clocks", "0"}, Args{"clocks", "--", "-9600"}}) {
        const Outcome refused = RunWith(args);
        EXPECT_EQ(refused.code, kMessage);
        EXPECT_EQ(refused.err, "baud430-cli: the baud rate must be a positive number\n");
        EXPECT_EQ(refused.out, "");
    }
    EXPECT_EQ(RunWith({"clocks", "--module", "uart", "9600"}).code, kUsage);
    EXPECT_EQ(RunWith({"clocks", "fast"}).code, kMessage);
    const Outcome csv = RunWith({"clocks", "--csv", "--module", "usart", "9600"});
    EXPECT_EQ(csv.out.rfind("clock,origin,module,setting,worst_error,", 0), 0u) << csv.out;
}

// Timer_A in clocks and table: only when asked, every known clock, the search's counts.
TEST(Clocks, TimerAWhenAsked)
{
    const json all = json::parse(RunWith({"clocks", "--json", "9600"}).out)["clocks"];
    for (const json& r : all)
        EXPECT_NE(r["module"], "timer-a");
    const json rows =
        json::parse(RunWith({"clocks", "--json", "--module", "timer-a", "9600"}).out)["clocks"];
    const json crystal = *std::find_if(rows.begin(), rows.end(),
                                       [](const json& r) { return r["clock"] == 18432000.0; });
    // 18.432 MHz / 9600 = 1920 counts exactly; a half bit of 959 keeps the capture's one count
    // inside the least |receive error|.
    EXPECT_EQ(crystal["setting"], "counts 1920, half 959");
    EXPECT_EQ(crystal["usable"], true);
    const Outcome text = RunWith({"clocks", "--module", "timer-a", "921600"});
    EXPECT_NE(text.out.find("no pattern of counts and half bit has every bit sampled inside"),
              std::string::npos);
    const Outcome slow = RunWith({"clocks", "--module", "timer-a", "300"});
    EXPECT_NE(slow.out.find("a bit needs more than 65535 timer counts"), std::string::npos)
        << slow.out;

    const Outcome table = RunWith({"table", "--json", "--module", "timer-a", "32768"});
    ASSERT_EQ(table.code, kSuccess) << table.err;
    const json j = json::parse(table.out);
    EXPECT_EQ(j["module"], "timer-a");
    const json& r2400 = *std::find_if(j["rates"].begin(), j["rates"].end(),
                                      [](const json& r) { return r["baud"] == 2400; });
    EXPECT_EQ(r2400["counts"], (json{14, 13, 14, 14, 13, 14, 14, 13, 14, 14}));
    EXPECT_EQ(r2400["half"], 6);
    EXPECT_EQ(r2400["receive_error_min"], -8.3);
    const json& fast = j["rates"].back();
    EXPECT_EQ(fast["status"], "refused");
    EXPECT_EQ(fast["notes"][0]["name"], "bit_below_one_count");
    // A part's Timer_A, or why it has none.
    EXPECT_EQ(RunWith({"table", "--module", "timer-a", "--device", "g2231", "1e6"}).code, kSuccess);
    const Outcome none = RunWith({"table", "--module", "timer-a", "--device", "c312", "1e6"});
    EXPECT_EQ(none.code, kMessage);
    EXPECT_EQ(none.err, "baud430-cli: msp430c312 has no Timer_A, nor any UART module\n");
}

// The clock mismatch a setting survives, and the verdict for the clocks' tolerances.
TEST(Mismatch, TheWatchCrystalsWindowAndVerdicts)
{
    const Outcome plain = RunWith({"bits", "32768", "9600"});
    EXPECT_NE(plain.out.find("\nclock mismatch: -4.78 % to +0.70 % (our BRCLK"), std::string::npos)
        << plain.out;
    const json j = json::parse(RunWith({"bits", "--json", "32768", "9600"}).out);
    EXPECT_EQ(j["clock_mismatch"], (json{{"low", -4.78}, {"high", 0.7}}));

    const struct {
        Args tolerances;
        int code;
        const char* says;  ///< on stderr, or nullptr
    } verdicts[] = {
        {{"--tolerance", "0.5"}, kSuccess, nullptr},
        {{"--tolerance", "1"},
         kMessage,
         "fails at a clock mismatch of +1.00 % (our clock fast against the partner's): we sample "
         "D7 of what the partner sends outside the bit"},
        {{"--tolerance", "0.5", "--partner-tolerance", "0.3"},
         kMessage,
         "fails at a clock mismatch of +0.80 %"},
        // The partner's 5 % takes r to 1 / 0.95 and 1 / 1.05: both ends fail, the fast one is
        // named, with the first bit that fails there.
        {{"--partner-tolerance", "5"},
         kMessage,
         "fails at a clock mismatch of +5.26 % (our clock fast against the partner's): we sample "
         "D4"},
        {{"--margin", "10", "--tolerance", "0.5"}, kMessage, "fails at a clock mismatch of"},
    };
    for (const auto& v : verdicts) {
        for (const char* form : {"", "--json", "--csv"}) {
            Args args{"bits"};
            if (*form)
                args.push_back(form);
            args.insert(args.end(), v.tolerances.begin(), v.tolerances.end());
            args.insert(args.end(), {"32768", "9600"});
            const Outcome o = RunWith(args);
            EXPECT_EQ(o.code, v.code) << v.tolerances[1] << form << o.err;
            if (!v.says)
                continue;
            if (std::string(form) == "--json")
                EXPECT_NE(o.out.find(v.says), std::string::npos) << o.out;
            else
                EXPECT_NE(o.err.find(v.says), std::string::npos) << o.err;
        }
    }
    // The code forms: the window and the verdict in the comment, the verdict on the terminal.
    const Outcome init =
        RunWith({"init", "--device", "msp430f149", "--tolerance", "1", "32768", "9600"});
    EXPECT_EQ(init.code, kMessage);
    EXPECT_NE(init.out.find(" * clock mismatch: -4.78 % to +0.70 %"), std::string::npos)
        << init.out;
    EXPECT_NE(init.out.find(" * note: fails at a clock mismatch of +1.00 %"), std::string::npos);
    EXPECT_NE(init.err.find("fails at a clock mismatch of +1.00 %"), std::string::npos);
}

TEST(Mismatch, EveryCommandShowsIt)
{
    // Each setting of usci and eusci; the verdict judges the search's, or the given one.
    const json settings = json::parse(RunWith({"eusci", "--json", "8000000", "115200"}).out);
    for (const json& s : settings)
        EXPECT_TRUE(s["clock_mismatch"].contains("low")) << s["setting"];
    EXPECT_EQ(settings[1]["clock_mismatch"], (json{{"low", -4.74}, {"high", 5.34}}));
    EXPECT_EQ(RunWith({"eusci", "--tolerance", "4", "8000000", "115200"}).code, kSuccess);
    EXPECT_EQ(RunWith({"eusci", "--tolerance", "5", "8000000", "115200"}).code, kMessage);
    const Outcome text = RunWith({"usci", "1000000", "9600"});
    EXPECT_NE(text.out.find("clock mismatch: -4.91 % to +5.29 %"), std::string::npos) << text.out;

    const json table = json::parse(RunWith({"table", "--json", "32768"}).out);
    EXPECT_EQ(table["rates"][8]["clock_mismatch"], (json{{"low", -4.78}, {"high", 0.7}}));
    EXPECT_FALSE(table["rates"][18].contains("clock_mismatch"));  // too fast: no timing
    const json modules = json::parse(RunWith({"table", "--module", "usci", "--json", "32000"}).out);
    EXPECT_TRUE(modules["rates"][8]["clock_mismatch"].contains("low"));
    const json explain = json::parse(RunWith({"explain", "--json", "32768", "9600"}).out);
    EXPECT_EQ(explain["clock_mismatch"], (json{{"low", -4.78}, {"high", 0.7}}));
    // An empty window: no mismatch lets every bit of the frame through.
    const json uneven =
        json::parse(RunWith({"bits", "--json", "--ubr", "3", "--umctl", "7", "32768", "9600"}).out);
    EXPECT_EQ(uneven["clock_mismatch"], (json{{"low", nullptr}, {"high", nullptr}}));
    EXPECT_NE(RunWith({"bits", "--ubr", "3", "--umctl", "7", "32768", "9600"})
                  .out.find("clock mismatch: none"),
              std::string::npos);
    // Bad percentages are usage errors.
    for (const Args& args : {Args{"bits", "--tolerance", "100", "32768", "9600"},
                             Args{"bits", "--margin", "50.5", "32768", "9600"},
                             Args{"bits", "--partner-tolerance", "x", "32768", "9600"}})
        EXPECT_EQ(RunWith(args).code, kUsage) << args[1];
}

TEST(Mismatch, ClocksWithinATolerance)
{
    const json rows =
        json::parse(RunWith({"clocks", "--json", "--tolerance", "2", "9600"}).out)["clocks"];
    ASSERT_FALSE(rows.empty());
    double previous = 100;
    for (const json& r : rows) {
        ASSERT_TRUE(r.contains("worst_error")) << r;  // only clocks that work
        const double low = r["clock_mismatch"]["low"], high = r["clock_mismatch"]["high"];
        EXPECT_LT(low, -2.0);
        EXPECT_GT(high, 2.0);
        // The most mismatch survived first (printed ends, rounded inward: near enough).
        const double survived = std::min(-low, high);
        EXPECT_LE(survived, previous + 0.01);
        previous = survived;
    }
    // The watch crystal's USART setting at 9600 survives only +0.70 %: left out.
    for (const json& r : rows)
        EXPECT_FALSE(r["clock"] == 32768.0 && r["module"] == "usart") << r;
}

}  // namespace
}  // namespace baud430::cli
