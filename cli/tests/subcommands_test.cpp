// The engineer's questions beyond the window's: bits, explain, table and the C lines.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <random>

#include <streambuf>

#include "calc/uart/tests/frame_model.h"
#include "calc/window_calculation/tests/test_locale.h"
#include "cli/commands/registry.h"
#include "cli/tests/cli_run.h"

namespace baud430::cli {
namespace {

const std::string kUs14 = "erratum US14";

TEST(Bits, TheGuidesExampleWithItsOwnRegisters)
{
    const Outcome o = RunWith(
        {"bits", "--json", "--frame", "8E2", "--ubr", "13", "--umctl", "0x6B", "32768", "2400"});
    ASSERT_EQ(o.code, kSuccess) << o.err;
    const auto j = nlohmann::json::parse(o.out);
    std::vector<double> transmit;
    std::vector<std::string> names;
    for (const auto& bit : j["bits"]) {
        transmit.push_back(bit["transmit_error"]);
        names.push_back(bit["name"]);
    }
    EXPECT_EQ(transmit, (std::vector<double>{2.54, 5.08, 0.29, 2.83, -1.95, 0.59, 3.13, -1.66, 0.88,
                                             3.42, -1.37, 1.17}));
    EXPECT_EQ(names.front(), "start");
    EXPECT_EQ(names[9], "parity");
    EXPECT_EQ(names.back(), "stop2");
    EXPECT_EQ(j["registers"], "given");
    EXPECT_EQ(j["UMCTL"], "0x6BH");
    EXPECT_EQ(j["transmit_error_max"], 5.08);
    // D3 (frame bit 4) is sampled 7 + 4 x 13 + 2 = 61 cycles after the edge, against 4.5 bits:
    // 61 x 2400 / 32768 - 4.5 = -3.22265625 %, less the half cycle's 3.662109375 %.
    EXPECT_EQ(j["receive_error_min"], -6.88);
    EXPECT_EQ(j["usable"], true);
    EXPECT_EQ(o.err, "");
}

TEST(Bits, TheWindowsRegistersAsTheChipUsesThem)
{
    const Outcome o = RunWith({"bits", "32768", "9600"});
    ASSERT_EQ(o.code, kSuccess) << o.err;
    EXPECT_NE(o.out.find("UBR1 0x00H, UBR0 0x03H, UMCTL 0x4AH (the window's registers)"),
              std::string::npos)
        << o.out;
    EXPECT_NE(o.out.find("D7      m0=0    -21.09"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("transmit error: max 10.16, min -21.09"), std::string::npos);
    // UBR 3: the receiver of some devices can miss the start edge. A note, not a failure.
    EXPECT_NE(o.err.find(kUs14), std::string::npos);
}

TEST(Bits, TheChipsOwnBestBesideTheWindowsRegisters)
{
    // The window's UMCTL 0x00 errs -0.93 to -0.09 % here; the chip does better.
    const Outcome json = RunWith({"bits", "--json", "1048576", "1200"});
    ASSERT_EQ(json.code, kSuccess) << json.err;
    const auto j = nlohmann::json::parse(json.out);
    EXPECT_EQ(j["registers"], "window");
    EXPECT_EQ(j["UMCTL"], "0x00H");
    const auto& search = j["search"];
    EXPECT_EQ(search["UMCTL"], "0x7BH");
    EXPECT_EQ(search["bits"].size(), 10u);
    EXPECT_LE(std::max(-search["transmit_error_min"].get<double>(),
                       search["transmit_error_max"].get<double>()),
              0.21);
    const Outcome text = RunWith({"bits", "1048576", "1200"});
    EXPECT_NE(text.out.find("\nsearch: every UMCTL"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("\nUBR1 0x03H, UBR0 0x69H, UMCTL 0x7BH\n"), std::string::npos);
    // A given setting is shown beside the search too; where it is the search's, the text says so.
    const Outcome same = RunWith({"bits", "--ubr", "0x369", "--umctl", "0x7B", "1048576", "1200"});
    EXPECT_NE(same.out.find("The search finds the registers above."), std::string::npos);
    // No setting receives at a divisor below 3.
    const auto none = nlohmann::json::parse(
        RunWith({"bits", "--json", "--ubr", "3", "--umctl", "0", "32768", "14400"}).out);
    EXPECT_TRUE(none["search"].is_null());
}

TEST(Bits, CsvHasAHeaderAndOneLinePerBit)
{
    const Outcome o =
        RunWith({"bits", "--csv", "--frame", "7O1", "--address", "1048576", "115200"});
    ASSERT_EQ(o.code, kSuccess) << o.err;
    EXPECT_EQ(o.out.substr(0, o.out.find("\r\n")),
              "bit,umctl_bit,modulation,transmit_error,receive_error_min,receive_error_max");
    EXPECT_NE(o.out.find("\r\naddress,0,0,"), std::string::npos) << o.out;
    // start, D0-D6, address, parity, stop1, and the header.
    EXPECT_EQ(std::count(o.out.begin(), o.out.end(), '\n'), 12);
}

TEST(Bits, BadRegistersAndFramesAreUsageErrors)
{
    const struct {
        Args args;
        const char* says;
    } cases[] = {
        {{"bits", "--ubr", "2", "--umctl", "0", "32768", "9600"}, "--ubr takes a whole number"},
        {{"bits", "--ubr", "65536", "--umctl", "0", "32768", "9600"}, "from 3 to 65535"},
        {{"bits", "--ubr", "0x1G", "--umctl", "0", "32768", "9600"}, "not '0x1G'"},
        {{"bits", "--ubr", "3", "--umctl", "256", "32768", "9600"}, "--umctl takes"},
        {{"bits", "--ubr", "-3", "--umctl", "0", "32768", "9600"}, "--ubr takes"},
        {{"bits", "--ubr", "3", "32768", "9600"}, "requires --umctl"},
        {{"bits", "--frame", "9N1", "32768", "9600"}, "'9N1' is not a frame"},
        {{"table", "--frame", "8N3", "32768"}, "'8N3' is not a frame"},
        {{"bits", "--json", "--csv", "32768", "9600"}, "excludes"},
        {{"bits", "32768"}, "BAUD is required"},
        {{"table"}, "BRCLK is required"},
        {{"--legacy-names", "32768", "9600"}, "requires --code"},
        {{"--code", "usart2", "32768", "9600"}, "usart2"},
    };
    for (const auto& c : cases) {
        const Outcome o = RunWith(c.args);
        EXPECT_EQ(o.code, kUsage) << c.args[1];
        EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
        EXPECT_EQ(o.out, "");
    }
}

TEST(Bits, WhatTheChipCannotDoEndsInAMessage)
{
    const struct {
        Args args;
        const char* name;
    } cases[] = {
        {{"bits", "--json", "8000000", "75"}, "divisor_too_long"},
        {{"bits", "--json", "32768", "19200"}, "clock_too_low"},
        {{"bits", "--json", "abc", "9600"}, "bad_frequency"},
        {{"bits", "--json", "32768", "x"}, "bad_baud_rate"},
        {{"bits", "--json", "--ubr", "3", "--umctl", "0", "0", "9600"}, "timing_out_of_range"},
        {{"bits", "--json", "--ubr", "3", "--umctl", "0", "1e30", "1"}, "timing_out_of_range"},
    };
    for (const auto& c : cases) {
        const Outcome o = RunWith(c.args);
        EXPECT_EQ(o.code, kMessage) << c.name;
        EXPECT_EQ(nlohmann::json::parse(o.out)["message"], c.name);
    }
    const Outcome text = RunWith({"bits", "8000000", "75"});
    EXPECT_EQ(text.err, "baud430-cli: the divisor 106666 does not fit the 16 bits of UBR1 and "
                        "UBR0: take a slower clock\n");
}

TEST(Code, LinesToPasteForEitherUsartAndBothNamings)
{
    const struct {
        Args args;
        const char* code;
    } cases[] = {
        {{"--code", "usart0", "32768", "9600"},
         "/* USART0: 32768 Hz, 9600 baud, 8N1; error in % of a bit: transmit -21.09 to +10.16, "
         "receive -44.34 to +16.21 */\n/* note: UBR1 0x00 with UBR0 0x03: on several MSP430F1xx "
         "devices "
         "the receiver can miss the start edge at this setting (TI erratum US14) */\nU0BR0 = 0x03; "
         "U0BR1 = 0x00; U0MCTL = 0x4A;\n"},
        {{"--code", "usart1", "--legacy-names", "--frame", "8E2", "32768", "2400"},
         "/* USART1: 32768 Hz, 2400 baud, 8E2; error in % of a bit: transmit -3.91 to +3.13, "
         "receive -8.84 to +5.52 */\nUBR01 = 0x0D; UBR11 = 0x00; UMCTL1 = 0x6D;\n"},
        {{"bits", "--code", "usart0", "--legacy-names", "--ubr", "0x1A0", "--umctl", "255",
          "8000000", "19200"},
         // 417 cycles a bit against 416.67: every bit a third of a cycle later.
         "/* USART0: 8000000 Hz, 19200 baud, 8N1; error in % of a bit: transmit +0.08 to +0.80, "
         "receive +0.04 to +1.00 */\nUBR00 = 0xA0; UBR10 = 0x01; UMCTL0 = 0xFF;\n"},
    };
    for (const auto& c : cases) {
        const Outcome o = RunWith(c.args);
        EXPECT_EQ(o.code, kSuccess) << o.err;
        EXPECT_EQ(o.out, c.code);
    }
}

TEST(Explain, TheThirteenPeriodsAsTheWindowDecidesThem)
{
    const Outcome j = RunWith({"explain", "--json", "1048576", "115200"});
    ASSERT_EQ(j.code, kSuccess) << j.err;
    const auto json = nlohmann::json::parse(j.out);
    ASSERT_EQ(json["periods"].size(), 13u);
    // Period 4: -5.615 and 5.371 both truncate to 5 in magnitude, and the tie keeps it short.
    const auto& p4 = json["periods"][4];
    EXPECT_EQ(p4["short_whole"], -5);
    EXPECT_EQ(p4["long_whole"], 5);
    EXPECT_EQ(p4["choice"], 0);
    EXPECT_EQ(json["periods"][5]["choice"], 1);
    EXPECT_EQ(json["UMCTL"], "0x20H");
    EXPECT_EQ(json["divisor"], 9);

    const Outcome text = RunWith({"explain", "32768", "9600"});
    EXPECT_NE(text.out.find("UMCTL 0x4AH"), std::string::npos);
    EXPECT_NE(text.out.find("-14.062542"), std::string::npos);
    const Outcome csv = RunWith({"explain", "--csv", "32768", "9600"});
    EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), 14);
}

TEST(Table, EveryStandardRateForOneClock)
{
    const Outcome csv = RunWith({"table", "--csv", "32768"});
    ASSERT_EQ(csv.code, kSuccess) << csv.err;
    EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), 20);
    EXPECT_NE(
        csv.out.find(
            "\r\n9600,ok,true,0x00H,0x03H,0x4AH,13.29,-14.07,10.16,-21.09,16.21,-44.34,-4.78,+0.70,"
            "0x0003,0x29\r\n"),
        std::string::npos)
        << csv.out;
    EXPECT_NE(csv.out.find("\r\n921600,too_fast,false,,,,,,,,,,,,,\r\n"), std::string::npos);
    EXPECT_NE(csv.err.find(kUs14), std::string::npos);

    const Outcome json = RunWith({"table", "--json", "8000000"});
    const auto j = nlohmann::json::parse(json.out);
    ASSERT_EQ(j["rates"].size(), 19u);
    EXPECT_EQ(j["rates"][0]["status"], "divisor_too_long");
    EXPECT_EQ(j["rates"][0]["UBR1"], "0x1A0H");
    EXPECT_FALSE(j["rates"][0].contains("transmit_error_max"));
    EXPECT_EQ(j["rates"][18]["UMCTL"], "0x6DH");

    const Outcome text = RunWith({"table", "32768"});
    EXPECT_NE(text.out.find("Too fast for the clock (a divisor below 3): 14400, 19200"),
              std::string::npos);
}

TEST(Help, EverySubcommandShowsAnExample)
{
    for (const CommandEntry& c : kCommands) {
        const std::string sub(c.name);
        const Outcome o = RunWith({sub, "--help"});
        EXPECT_EQ(o.code, kSuccess);
        EXPECT_NE(o.out.find("baud430-cli " + sub + " "), std::string::npos) << o.out;
        EXPECT_NE(o.out.find(c.summary), std::string::npos) << o.out;
    }
}

/// A stream that refuses every write, as stdout does on a full disk.
class RefusingBuffer : public std::streambuf {
protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(Faults, AFailedWriteIsAFailure)
{
    for (const Args& args :
         {Args{"32768", "9600"}, Args{"bits", "32768", "9600"}, Args{"--help"}}) {
        RefusingBuffer refusing;
        std::ostream out(&refusing);
        std::ostringstream err;
        Args argv = args;
        argv.insert(argv.begin(), "baud430-cli");
        EXPECT_EQ(cli::Run(argv, out, err), kWriteFailed);
        EXPECT_NE(err.str().find("baud430-cli: the results could not be written"),
                  std::string::npos);
    }
}

TEST(Faults, EachCommandThatTimesBitsNamesTheRealFault)
{
    // The plain form says what the window says; the commands that time the chip's bits say which
    // operand is wrong, alike for every module.
    const std::string clock = "baud430-cli: the clock must be a positive number\n";
    const std::string baud = "baud430-cli: the baud rate must be a positive number\n";
    const struct {
        Args args;
        std::string err;
    } cases[] = {
        {{"bits", "0", "9600"}, clock},
        {{"bits", "-5", "9600"}, clock},
        {{"usci", "0", "9600"}, clock},
        {{"eusci", "-5", "9600"}, clock},
        {{"init", "--device", "msp430f149", "0", "9600"}, clock},
        {{"bits", "1000000", "0"}, baud},
        {{"eusci", "1000000", "-1"}, baud},
        {{"init", "--device", "msp430g2553", "1000000", "0"}, baud},
        {{"bits", "12345678901234567890123456", "1"},
         "baud430-cli: the divisor 12345679467985900582993920 does not fit the 16 bits of UBR1 "
         "and UBR0: take a slower clock\n"},
    };
    for (const auto& c : cases) {
        const Outcome o = RunWith(c.args);
        EXPECT_EQ(o.code, kMessage) << c.args[1];
        EXPECT_EQ(o.err, c.err) << c.args[0] << " " << c.args[c.args.size() - 2];
    }
    EXPECT_NE(RunWith({"0", "9600"}).err.find("too low"), std::string::npos);
}

TEST(Faults, NegativeOperandsInEveryFormAreNumbers)
{
    for (const Args& args : {Args{"-.5", "1"}, Args{"-5e", "1"}, Args{"bits", "-.5", "1"},
                             Args{"32768", "-.5e-0"}, Args{"table", "-.5"}}) {
        const Outcome o = RunWith(args);
        EXPECT_NE(o.code, kUsage) << args[0] << o.err;
    }
    EXPECT_EQ(RunWith({"-.5", "1"}).err,
              "baud430-cli: the input frequency is too low for the chosen baud rate: choose a "
              "higher input frequency\n");
    // The space that keeps a negative operand from the option parser never shows.
    EXPECT_EQ(RunWith({"table", "-1"}).err, "baud430-cli: the clock must be a positive number\n");
    EXPECT_EQ(RunWith({"table", "--json", "-1"}).code, kMessage);
    EXPECT_NE(RunWith({"bits", "--ubr", "-3", "--umctl", "0", "1", "2"}).err.find("not '-3'"),
              std::string::npos);

    const std::string folder = CommaLocaleFolder();
    if (folder.empty())
        GTEST_SKIP() << "localedef could not build a test locale";
    ScopedEnv locpath("LOCPATH", folder);
    ScopedEnv all("LC_ALL", "de_DE.UTF-8");
    const Outcome comma = RunWith({"-,5", "-0,1"});
    EXPECT_EQ(comma.code, kSuccess) << comma.err;
    // The single nearest 0.1 is a little above it, so 0.5 / 0.1 truncates to 4.
    EXPECT_EQ(comma.out, "UBR1: 0x00H\nUBR0: 0x04H\nUMCTL: 0xFFH\nP_Error: 0,01\nN_Error: 0\n");
}

TEST(Modules, EusciShowsTheRecipeAndTheSearch)
{
    const Outcome o = RunWith({"eusci", "--json", "--frame", "8E1", "32768", "9600"});
    ASSERT_EQ(o.code, kSuccess) << o.err;
    const auto j = nlohmann::json::parse(o.out);
    ASSERT_EQ(j.size(), 2u);
    EXPECT_EQ(j[0]["setting"], "recipe");
    EXPECT_EQ(j[1]["setting"], "search");
    EXPECT_EQ(j[1]["module"], "eusci");
    EXPECT_EQ(j[1]["UCBRSx"], 0x92);
    EXPECT_EQ(j[1]["UCAxMCTLW"], 0x9200);
    EXPECT_EQ(j[1]["transmit_error_min"], -16.02);
    EXPECT_EQ(j[1]["transmit_error_max"], 17.19);
    EXPECT_EQ(j[1]["bits"].size(), 11u);
    EXPECT_FALSE(j[1].contains("UCAxMCTL"));

    // With 8N1, 0x92 and 0x94 tie on the transmit error; 0x94 receives better (-32.23 % against
    // -37.30 %), and is chosen.
    const Outcome text = RunWith({"eusci", "32768", "9600"});
    EXPECT_NE(text.out.find("search        0      3       0    0x94"), std::string::npos)
        << text.out;
}

TEST(Modules, CodeForTheUsersInstance)
{
    const struct {
        Args args;
        const char* line;
    } cases[] = {
        {{"eusci", "--code", "8000000", "115200"},
         "UCA0BR0 = 0x04; UCA0BR1 = 0x00; UCA0MCTLW = 0x5551;\n"},
        {{"usci", "--code", "--instance", "A1", "1000000", "9600"},
         "UCA1BR0 = 0x68; UCA1BR1 = 0x00; UCA1MCTL = 0x02;\n"},
        // The same setting for DriverLib, "--code driverlib" read as one option.
        {{"eusci", "--code", "driverlib", "8000000", "115200"},
         "param.clockPrescalar = 4;\nparam.firstModReg = 5;\nparam.secondModReg = 0x55;\n"},
        {{"usci", "--frame", "7E2", "--code", "driverlib", "--instance", "A1", "1000000", "9600"},
         "param.parity = USCI_A_UART_EVEN_PARITY;\n"},
        {{"usci", "--frame", "7E2", "--code=driverlib", "--instance", "A1", "1000000", "9600"},
         "    UCA1CTL0 |= UC7BIT; /* DriverLib's init leaves 8 data bits */\n"
         "    USCI_A_UART_enable(USCI_A1_BASE);\n"},
    };
    for (const auto& c : cases) {
        const Outcome o = RunWith(c.args);
        EXPECT_EQ(o.code, kSuccess) << o.err;
        EXPECT_NE(o.out.find(c.line), std::string::npos) << o.out;
        EXPECT_EQ(o.out.rfind("/* ", 0), 0u);
    }
    EXPECT_EQ(RunWith({"usci", "--code", "--instance", "B0", "1000000", "9600"}).code, kUsage);
    EXPECT_EQ(RunWith({"usci", "--code=hal", "1000000", "9600"}).code, kUsage);
    EXPECT_EQ(RunWith({"bits", "--code", "driverlib", "1000000", "9600"}).code, kUsage);
}

TEST(Modules, RefusalsAndTheTable)
{
    const Outcome refused = RunWith({"usci", "--json", "--oversampling", "100000", "9600"});
    EXPECT_EQ(refused.code, kMessage);
    EXPECT_EQ(nlohmann::json::parse(refused.out)["message"], "refused");
    EXPECT_NE(RunWith({"eusci", "100", "9600"}).err.find("UCBRx would be 0"), std::string::npos);

    const Outcome table = RunWith({"table", "--module", "eusci", "--json", "32768"});
    ASSERT_EQ(table.code, kSuccess) << table.err;
    const auto j = nlohmann::json::parse(table.out);
    EXPECT_EQ(j["module"], "eusci");
    EXPECT_EQ(j["rates"][8]["baud"], 9600);
    EXPECT_EQ(j["rates"][8]["UCBRSx"], 0x94);  // 8N1: see EusciShowsTheRecipeAndTheSearch
    EXPECT_EQ(j["rates"][18]["status"], "refused");
    const Outcome csv = RunWith({"table", "--module", "usci", "--csv", "1000000"});
    EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), 20);
}

// JSON and CSV are the same bytes under every locale: '.' in every number, the window's texts
// included. Text follows the locale's separator, in every figure it prints.
TEST(Locales, MachineOutputIsTheSameEverywhereAndTextFollowsTheLocale)
{
    const Args machine[] = {
        {"--json", "32768", "9600"},           {"explain", "--json", "32768", "9600"},
        {"explain", "--csv", "32768", "9600"}, {"table", "--json", "32768"},
        {"table", "--csv", "32768"},           {"bits", "--csv", "32768", "9600"},
        {"usci", "--json", "32768", "9600"}};
    std::vector<std::string> inC;
    for (const Args& args : machine)
        inC.push_back(RunWith(args).out);
    const struct {
        const char* language;
        const char* separator;
    } locales[] = {{"de_DE", ","}, {"ps_AF", "\u066B"}};
    for (const auto& l : locales) {
        const std::string folder = TestLocaleFolder(l.language);
        if (folder.empty())
            GTEST_SKIP() << "localedef could not build " << l.language;
        ScopedEnv locpath("LOCPATH", folder);
        ScopedEnv all("LC_ALL", std::string(l.language) + ".UTF-8");
        for (std::size_t i = 0; i < std::size(machine); ++i)
            EXPECT_EQ(RunWith(machine[i]).out, inC[i]) << l.language << ' ' << machine[i][0];
        const std::string sep = l.separator;
        EXPECT_NE(RunWith({"32768", "9600"}).out.find("P_Error: 13" + sep + "29\n"),
                  std::string::npos);
        const std::string usci = RunWith({"usci", "32768", "9600"}).out;
        EXPECT_NE(usci.find("baud = 3" + sep + "41333"), std::string::npos) << usci;
        EXPECT_EQ(usci.find("3.41333"), std::string::npos) << usci;
    }
}

// A setting whose bits the receiver samples outside their own period is never presented as a
// result: refused where the command chooses it, marked with exit status 1 where it is given.
TEST(Modules, SettingsThatSampleOutsideTheirBitAreNotResults)
{
    // UCBRx 1 with oversampling: the USCI bypasses its prescaler, every bit 16 or 17 cycles
    // against N = 26.04.
    for (const Args& args : {Args{"usci", "--oversampling", "1000000", "38400"},
                             Args{"usci", "--oversampling", "--code", "1000000", "38400"}}) {
        const Outcome o = RunWith(args);
        EXPECT_EQ(o.code, kMessage);
        EXPECT_EQ(o.out, "");
        EXPECT_NE(o.err.find("outside its own period"), std::string::npos) << o.err;
        EXPECT_NE(o.err.find("bypasses the prescaler"), std::string::npos) << o.err;
    }
    const Outcome json = RunWith({"usci", "--json", "--oversampling", "1000000", "38400"});
    EXPECT_EQ(nlohmann::json::parse(json.out)["message"], "refused");
    const auto table = nlohmann::json::parse(
        RunWith({"table", "--module", "usci", "--oversampling", "--json", "1000000"}).out);
    EXPECT_EQ(table["rates"][12]["baud"], 38400);
    EXPECT_EQ(table["rates"][12]["status"], "refused");

    // Given USART registers far from the rate: shown, but said to be unusable everywhere. The
    // first bit that fails is the start bit as we send it: 3 cycles of 6.83.
    const Args given{"bits", "--ubr", "3", "--umctl", "0", "32768", "4800"};
    const Outcome text = RunWith(given);
    EXPECT_EQ(text.code, kMessage);
    EXPECT_NE(text.out.find("not usable: the partner samples start of what we send outside its own "
                            "period (start ends 56.05 % of a bit early)"),
              std::string::npos)
        << text.out;
    Args asJson = given;
    asJson.insert(asJson.begin() + 1, "--json");
    const Outcome j = RunWith(asJson);
    EXPECT_EQ(j.code, kMessage);
    const auto bits = nlohmann::json::parse(j.out);
    EXPECT_EQ(bits["usable"], false);
    EXPECT_EQ(bits["notes"].back()["name"], "sent_outside_bit");
    Args asCode = given;
    asCode.insert(asCode.begin() + 1, {"--code", "usart0"});
    const Outcome code = RunWith(asCode);
    EXPECT_EQ(code.code, kMessage);
    EXPECT_NE(code.out.find("/* note: not usable"), std::string::npos) << code.out;
}

// The status is the verdict's: 1 exactly when a sample of a bit, sent or received, can fall outside
// the bit at equal clocks, decided exactly, not on the rounded figures.
TEST(Modules, TheStatusIsTheExactVerdictBothWays)
{
    const struct {
        Args args;
        int code;
        const char* note;  ///< the verdict's note's name, or "" for none
    } cases[] = {
        // stop1 ends 51.94 % of a bit early: the receiver's figures are fine.
        {{"bits", "--ubr", "36", "--umctl", "0x9F", "412849", "10636"},
         kMessage,
         "sent_outside_bit"},
        {{"usci", "--ucbr", "11", "--ucbrs", "0x05", "--os16", "--ucbrf", "0", "159463", "826"},
         kMessage,
         "sent_outside_bit"},
        // A receive maximum of 49.9973 %, printed 50.00: inside the bit.
        {{"bits", "--ubr", "8", "--umctl", "0xA7", "804842", "96388"}, kSuccess, ""},
        {{"bits", "32768", "9600"}, kSuccess, ""},
    };
    for (const auto& c : cases) {
        Args json = c.args;
        json.insert(json.begin() + 1, "--json");
        const Outcome o = RunWith(json);
        EXPECT_EQ(o.code, c.code) << o.out;
        const auto parsed = nlohmann::json::parse(o.out);
        std::string note;
        // usci: one object a setting, the given one last.
        const nlohmann::json notes = parsed.is_array() ? parsed.back()["notes"] : parsed["notes"];
        for (const auto& n : notes.is_array() ? notes : nlohmann::json::array())
            if (n["name"] == "sent_outside_bit" || n["name"] == "sampled_outside_bit")
                note = n["name"];
        EXPECT_EQ(note, c.note) << o.out;
        EXPECT_EQ(RunWith(c.args).code, c.code);
    }
}

// What scripts see, usable and the status, against the exact model written from the guides, on
// random given settings of every module: half of them within millionths of a bit of an edge.
TEST(Modules, UsableAndTheStatusAgreeWithTheExactModel)
{
    const std::uint32_t seed = 20261221;
    std::mt19937 random(seed);
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    const char* const frames[] = {"8N1", "7E2", "8O1", "8N2"};
    for (int i = 0; i < 900; ++i) {
        const int module = i % 3;  // USART, USCI, eUSCI
        const char* frameText = frames[random() % 4];
        const Frame frame = *ParseFrame(frameText);
        const std::int64_t B = 300 + static_cast<std::int64_t>(random() % 100000);
        Args args;
        std::vector<model::Cycles> cycles;
        if (module == 0) {
            const UsartRegisters r{static_cast<std::uint16_t>(3 + random() % 40),
                                   static_cast<std::uint8_t>(random() % 256)};
            cycles = model::FrameCycles(r, frame.bitCount());
            args = {"bits",    "--json",
                    "--ubr",   std::to_string(r.ubr),
                    "--umctl", std::to_string(r.umctl)};
        } else {
            UsciSetting s;
            s.module = module == 1 ? UartModule::Usci : UartModule::Eusci;
            s.oversampling = random() % 2 == 0;
            s.ucbr =
                static_cast<std::uint16_t>(s.oversampling ? 2 + random() % 10 : 3 + random() % 40);
            s.ucbrf = static_cast<std::uint8_t>(s.oversampling ? random() % 16 : 0);
            s.ucbrs = static_cast<std::uint8_t>(random() % (module == 1 ? 8 : 256));
            cycles = model::FrameCycles(s, frame.bitCount());
            args = {module == 1 ? "usci" : "eusci",
                    "--json",
                    "--ucbr",
                    std::to_string(s.ucbr),
                    "--ucbrf",
                    std::to_string(s.ucbrf),
                    "--ucbrs",
                    std::to_string(s.ucbrs)};
            if (s.oversampling)
                args.push_back("--os16");
        }
        std::int64_t F = B * cycles[0].length + static_cast<std::int64_t>(random() % 1000);
        if (i % 2 == 0)
            if (const auto edge =
                    model::ClockAtAnEdge(B, cycles, random, static_cast<int>(random() % 3) - 1))
                F = *edge;
        if (F >= (std::int64_t{1} << 24))
            continue;
        args.insert(args.end(), {"--frame", frameText, std::to_string(F), std::to_string(B)});
        const Outcome o = RunWith(args);
        const bool works = !model::FirstFailure(F, B, cycles).has_value();
        ASSERT_EQ(o.code, works ? kSuccess : kMessage) << testing::PrintToString(args) << o.err;
        const auto json = nlohmann::json::parse(o.out);
        const auto& judged = json.is_array() ? json.back() : json;  // usci: the given setting last
        ASSERT_EQ(judged["usable"], works) << testing::PrintToString(args);
    }
}

// --rank mismatch: the search keeps the widest clock mismatch, and the least error's choice is
// shown beside it where it is another; without it the output is as it was.
TEST(Modules, RankByMismatchShowsBothChoices)
{
    const auto usci = nlohmann::json::parse(
        RunWith({"usci", "--json", "--rank", "mismatch", "1000000", "9600"}).out);
    ASSERT_EQ(usci.size(), 3u);
    EXPECT_EQ(usci[1]["setting"], "search");
    EXPECT_EQ(usci[2]["setting"], "error_search");
    // The search survives more mismatch on its narrower side than the least error's choice.
    const auto narrower = [](const nlohmann::json& row) {
        return std::min(-row["clock_mismatch"]["low"].get<double>(),
                        row["clock_mismatch"]["high"].get<double>());
    };
    EXPECT_GT(narrower(usci[1]), narrower(usci[2]));
    const auto plain = nlohmann::json::parse(RunWith({"usci", "--json", "1000000", "9600"}).out);
    EXPECT_EQ(plain[1]["UCAxMCTL"], usci[2]["UCAxMCTL"]);
    for (const auto& row : plain)
        EXPECT_NE(row["setting"], "error_search");

    const auto bits = nlohmann::json::parse(
        RunWith({"bits", "--json", "--rank", "mismatch", "1048576", "1200"}).out);
    EXPECT_TRUE(bits["error_search"].is_object());
    EXPECT_NE(bits["search"]["UMCTL"], bits["error_search"]["UMCTL"]);
    EXPECT_FALSE(nlohmann::json::parse(RunWith({"bits", "--json", "1048576", "1200"}).out)
                     .contains("error_search"));
    EXPECT_EQ(RunWith({"bits", "--rank", "widest", "32768", "9600"}).code, kUsage);
}

TEST(TimerA, TheConstantAndTheSearchBitByBit)
{
    const Outcome text = RunWith({"timer-a", "1000000", "9600"});
    ASSERT_EQ(text.code, kSuccess) << text.err;
    EXPECT_NE(text.out.find("N = timer clock / baud = 104.167, frame 8N1 (10 bits)"),
              std::string::npos)
        << text.out;
    EXPECT_NE(
        text.out.find("constant                                      104    52   -1.60   -0.16"),
        std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("search, bit by bit:"), std::string::npos);

    const Outcome json = RunWith({"timer-a", "--json", "1000000", "9600"});
    const auto settings = nlohmann::json::parse(json.out);
    ASSERT_EQ(settings.size(), 2u);
    EXPECT_EQ(settings[0]["setting"], "constant");
    EXPECT_EQ(settings[0]["counts"], std::vector<int>(10, 104));
    EXPECT_EQ(settings[0]["half"], 52);
    EXPECT_EQ(settings[0]["bits"][0]["transmit_error"], -0.16);
    EXPECT_EQ(settings[0]["bits"][9]["transmit_error"], -1.6);
    EXPECT_EQ(settings[1]["setting"], "search");
    EXPECT_EQ(settings[1]["usable"], true);
    // The search's largest |transmit error| is no larger than the constant's.
    EXPECT_LE(std::max(-settings[1]["transmit_error_min"].get<double>(),
                       settings[1]["transmit_error_max"].get<double>()),
              1.6);
}

TEST(TimerA, AGivenSettingIsJudgedAndItsCodeWritten)
{
    const Outcome given = RunWith({"timer-a", "--json", "--bit-counts", "104", "1000000", "9600"});
    ASSERT_EQ(given.code, kSuccess) << given.err;
    const auto settings = nlohmann::json::parse(given.out);
    EXPECT_EQ(settings.back()["setting"], "given");
    EXPECT_EQ(settings.back()["half"], 52);
    // At 32768 Hz and 2400 baud (N = 13.65) 14 counts a bit end each bit 2.5 % of a bit later,
    // 25 % at stop1: it works. 17 counts drift a quarter bit a bit: the status says it fails.
    const Outcome late = RunWith({"timer-a", "--bit-counts", "14", "32768", "2400"});
    EXPECT_EQ(late.code, kSuccess) << late.err;
    const Outcome slow = RunWith({"timer-a", "--bit-counts", "17", "32768", "2400"});
    EXPECT_EQ(slow.code, kMessage);
    EXPECT_NE(slow.err.find("given: not usable"), std::string::npos) << slow.err;

    const Outcome code = RunWith({"timer-a", "--code", "--counts", "14,13,14,14,13,14,14,13,14,14",
                                  "--half", "6", "32768", "2400"});
    ASSERT_EQ(code.code, kSuccess) << code.err;
    EXPECT_NE(code.out.find("#define UART_HALF_BIT_COUNTS 6u\n"), std::string::npos) << code.out;
    EXPECT_NE(code.out.find("static const unsigned int uart_bit_counts[10] = {14, 13, 14, 14, 13, "
                            "14, 14, 13, 14, 14};"),
              std::string::npos)
        << code.out;
}

TEST(TimerA, WhatTheTimerCannotDoAndBadCounts)
{
    const Outcome fast = RunWith({"timer-a", "--json", "9600", "19200"});
    EXPECT_EQ(fast.code, kMessage);
    EXPECT_EQ(nlohmann::json::parse(fast.out)["message"], "refused");
    for (const Args& args : std::vector<Args>{
             {"timer-a", "--counts", "104,104", "1000000", "9600"},
             {"timer-a", "--counts", "104,x", "1000000", "9600"},
             {"timer-a", "--bit-counts", "0", "1000000", "9600"},
             {"timer-a", "--half", "52", "1000000", "9600"},
             {"timer-a", "--bit-counts", "104", "--counts", "104", "1000000", "9600"}}) {
        const Outcome o = RunWith(args);
        EXPECT_EQ(o.code, kUsage) << args[1] << " " << args[2];
        EXPECT_NE(o.err.find("baud430-cli: "), std::string::npos);
    }
}

TEST(TimerA, TheCpuShareOfMclk)
{
    const struct {
        Args args;
        const char* line;  ///< the MCLK line of the text
        bool note;         ///< the note that half a bit is too short
    } cases[] = {
        {{"timer-a", "1000000", "9600"},
         "MCLK: 1000000 Hz (the timer's source, SMCLK): 104.17 cycles a bit, 52.08 a half bit; a "
         "transmit and a receive interrupt take about 160\n",
         true},
        // The timer's source is BRCLK times the dividers.
        {{"timer-a", "--source", "aclk", "--divider", "8", "--expansion", "4", "125000", "9600"},
         "MCLK: 4000000 Hz (the timer's source, ACLK): 416.67 cycles a bit, 208.33 a half bit;",
         false},
        {{"timer-a", "--mclk", "16000000", "32768", "2400"},
         "MCLK: 16000000 Hz (--mclk): 6666.67 cycles a bit, 3333.33 a half bit;",
         false},
    };
    for (const auto& c : cases) {
        const Outcome o = RunWith(c.args);
        EXPECT_EQ(o.code, kSuccess) << o.err;
        EXPECT_NE(o.out.find(c.line), std::string::npos) << o.out;
        EXPECT_EQ(o.err.find("MCLK gives ") != std::string::npos, c.note) << o.err;
    }
    const auto json = nlohmann::json::parse(RunWith({"timer-a", "--json", "1000000", "9600"}).out);
    EXPECT_EQ(json[1]["mclk"], 1e6);
    EXPECT_EQ(json[1]["notes"].back()["name"], "cpu_too_slow");
    for (const char* bad : {"abc", "0", "-5"})
        EXPECT_EQ(RunWith({"timer-a", "--mclk", bad, "1000000", "9600"}).code, kUsage) << bad;
    EXPECT_EQ(RunWith({"timer-a", "--divider", "3", "1000000", "9600"}).code, kUsage);
}

TEST(TimerA, InitWritesTheSoftwareUartForAPartWithoutAUart)
{
    const Outcome o =
        RunWith({"init", "--device", "msp430g2231", "--mclk", "16e6", "1000000", "9600"});
    ASSERT_EQ(o.code, kSuccess) << o.err;
    for (const char* line :
         {"/* msp430g2231, Timer_A2 software UART: 1000000 Hz timer clock (SMCLK / 1), 9600 baud, "
          "8N1, least worst error pattern.\n",
          " * note: msp430g2231 has no UART module: this is a software UART on its Timer_A2\n",
          "#define TA0_UART_HALF_BIT 52u",
          "ta0_uart_bit_counts[TA0_UART_FRAME_BITS] = {104u, 104u, 104u, 105u, 104u, 104u, 104u, "
          "104u, 104u, 105u};",
          "    TA0CTL = TASSEL_2 | ID_0 | MC_2 | TACLR;", "#pragma vector = TIMER0_A0_VECTOR",
          "    case 2: /* TA0CCR1 */"})
        EXPECT_NE(o.out.find(line), std::string::npos) << line << "\n" << o.out;
    EXPECT_EQ(o.err, "");
    // At 1 MHz the code is written, with a note in it and on the terminal.
    const Outcome slow = RunWith({"init", "--device", "msp430g2231", "1000000", "9600"});
    EXPECT_EQ(slow.code, kSuccess);
    EXPECT_NE(slow.out.find(" * note: MCLK gives 52.08 cycles"), std::string::npos);
    EXPECT_NE(slow.err.find("note: MCLK gives 52.08 cycles"), std::string::npos);
    // A part with a UART on request, with another register, the dividers and the constant.
    const Outcome asked =
        RunWith({"init", "--device", "msp430f5529", "--module", "timer-a", "--tx-ccr", "2",
                 "--rx-ccr", "4", "--divider", "2", "--expansion", "3", "--setting", "constant",
                 "--clock-source", "aclk", "32768", "1200"});
    ASSERT_EQ(asked.code, kSuccess) << asked.err;
    for (const char* line :
         {"Timer0_A5 software UART: 32768 Hz timer clock (ACLK / 2 / 3)", "constant bit time",
          "    TA0CTL = TASSEL_1 | ID_1 | MC_2 | TACLR;", "    TA0EX0 = TAIDEX_2;",
          "    case 4: /* TA0CCR2 */", "    case 8: /* TA0CCR4 */"})
        EXPECT_NE(asked.out.find(line), std::string::npos) << line << "\n" << asked.out;
    EXPECT_EQ(asked.out.find("has no UART module"), std::string::npos);
}

TEST(TimerA, InitRefusesWhatTheTimerHasNot)
{
    const struct {
        Args args;
        int code;
        const char* says;
    } cases[] = {
        {{"init", "--device", "msp430c312", "1e6", "9600"},
         kMessage,
         "msp430c312 has no Timer_A, nor any UART module"},
        {{"init", "--device", "msp430g2231", "--tx-ccr", "2", "1e6", "9600"},
         kMessage,
         "msp430g2231 has no TA0CCR2: it has TA0CCR0 to TA0CCR1"},
        {{"init", "--device", "msp430g2231", "--expansion", "2", "1e6", "9600"},
         kMessage,
         "has no TA0EX0"},
        {{"init", "--device", "msp430g2231", "--rx-ccr", "0", "1e6", "9600"},
         kUsage,
         "transmit and receive need a capture/compare register each"},
        {{"init", "--device", "msp430g2231", "--setting", "recipe", "1e6", "9600"},
         kUsage,
         "a Timer_A UART takes constant or search"},
        {{"init", "--device", "msp430g2231", "--ubr", "104", "--umctl", "0", "1e6", "9600"},
         kUsage,
         "a Timer_A UART has no such register"},
        {{"init", "--device", "msp430g2553", "--tx-ccr", "1", "1e6", "9600"},
         kUsage,
         "--tx-ccr: applies to a Timer_A UART (--module timer-a)"},
        {{"init", "--device", "msp430g2553", "--setting", "constant", "1e6", "9600"},
         kUsage,
         "--setting constant: applies to a Timer_A UART"},
        {{"init", "--device", "msp430g2553", "--module", "timer-a", "--instance", "A0", "1e6",
          "9600"},
         kUsage,
         "--instance"},
        // A bad --mclk is a usage error before the clock's message.
        {{"init", "--device", "msp430g2231", "--mclk", "x", "abc", "9600"}, kUsage, "--mclk"},
        {{"init", "--device", "msp430g2231", "1e6", "1e6"}, kMessage, "no pattern of counts"},
    };
    for (const auto& c : cases) {
        const Outcome o = RunWith(c.args);
        EXPECT_EQ(o.code, c.code) << c.args[2] << " " << c.args[3] << ": " << o.err;
        EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
        if (c.code == kMessage) {
            EXPECT_EQ(o.out, "");
        }
    }
}

}  // namespace
}  // namespace baud430::cli
