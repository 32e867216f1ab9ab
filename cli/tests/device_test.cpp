// From a part number: which modules it has, the commands checked against it, and init.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli/tests/cli_run.h"

namespace baud430::cli {
namespace {

TEST(Device, ModulesAndInstancesOfAPart)
{
    const struct {
        Args args;
        int code;
        const char* out;  ///< the whole standard output
    } cases[] = {
        {{"device", "MSP430FG4618IPZ"}, kSuccess, "msp430fg4618: USART1, USCI_A0\n"},
        {{"device", "g2231"},
         kSuccess,
         "msp430g2231: no USART, USCI_A or eUSCI_A; a software UART on Timer_A2 (baud430-cli "
         "timer-a)\n  Timer_A2: TA0CCR0 to TA0CCR1, each with a capture input (CCIxA, CCIxB) and "
         "an output (TA0.x);\n  which pins carry them: the pin function table of the data sheet\n"},
        {{"device", "msp430c312"}, kSuccess, "msp430c312: no USART, USCI_A, eUSCI_A or Timer_A\n"},
        // A part without a UART that the timers' table does not know.
        {{"device", "msp430g2444"}, kSuccess, "msp430g2444: USCI_A0\n"},
        {{"device", "msp430fr5994"},
         kSuccess,
         "msp430fr5994: eUSCI_A0, eUSCI_A1, eUSCI_A2, eUSCI_A3\n"},
        {{"device", "msp430fr2355"}, kSuccess, "msp430fr2355: eUSCI_A\n"},
        {{"device", "msp430g2535"}, kMessage, ""},
    };
    for (const auto& c : cases) {
        const Outcome o = RunWith(c.args);
        EXPECT_EQ(o.code, c.code) << c.args[1];
        EXPECT_EQ(o.out, c.out) << c.args[1];
    }
    EXPECT_NE(RunWith({"device", "msp430fr2355"}).err.find("check its data sheet"),
              std::string::npos);
    EXPECT_NE(RunWith({"device", "msp430g2535"}).err.find("the nearest are msp430g2533"),
              std::string::npos);
    EXPECT_EQ(RunWith({"device"}).code, kUsage);
}

TEST(Device, Json)
{
    const auto j = nlohmann::json::parse(RunWith({"device", "--json", "msp430fg4618"}).out);
    EXPECT_EQ(j, nlohmann::json::parse(R"({"device": "msp430fg4618", "source": "table",
        "modules": [{"module": "usart", "instances": ["1"]}, {"module": "usci", "instances": ["A0"]}],
        "timer_a": [{"timer": "Timer_A3", "number": 0, "ccrs": 3}],
        "timer_a_expansion_divider": false})"));
    const auto unknown = nlohmann::json::parse(RunWith({"device", "--json", "xyz"}).out);
    EXPECT_EQ(unknown["message"], "unknown_device");
}

TEST(Device, CommandsRefuseWhatThePartHasNot)
{
    const struct {
        Args args;
        int code;
        const char* says;  ///< in the standard error, or "" for none
    } cases[] = {
        {{"bits", "--device", "msp430g2553", "32768", "9600"},
         kMessage,
         "msp430g2553 has no USART: it has USCI_A0"},
        {{"bits", "--device", "msp430fg4618", "--code", "usart0", "32768", "9600"},
         kMessage,
         "has no USART0: it has USART1"},
        {{"bits", "--device", "msp430fg4618", "--code", "usart1", "1048576", "9600"}, kSuccess, ""},
        {{"usci", "--device", "msp430fg4618", "1000000", "9600"}, kSuccess, ""},
        {{"usci", "--device", "msp430g2553", "--instance", "1", "1000000", "9600"},
         kMessage,
         "has no USCI_A1: it has USCI_A0"},
        {{"eusci", "--device", "msp430g2553", "1000000", "9600"},
         kMessage,
         "has no eUSCI_A: it has USCI_A0"},
        {{"eusci", "--device", "fr5994", "--instance", "A3", "1000000", "9600"}, kSuccess, ""},
        {{"eusci", "--device", "nonesuch", "1000000", "9600"}, kMessage, "no known MSP430 device"},
        {{"table", "--device", "msp430fg4618", "32768"},
         kMessage,
         "has USART1, USCI_A0: choose one with --module"},
        {{"table", "--device", "msp430fg4618", "--module", "eusci", "32768"},
         kMessage,
         "has no eUSCI_A"},
        {{"table", "--device", "msp430f2101", "32768"}, kMessage, "nor any other UART module"},
        {{"usci", "--instance", "A4", "1000000", "9600"}, kUsage, "not a UART instance"},
    };
    for (const auto& c : cases) {
        const Outcome o = RunWith(c.args);
        EXPECT_EQ(o.code, c.code) << c.args[0] << " " << c.args[2] << ": " << o.err;
        if (*c.says)
            EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
        else
            EXPECT_EQ(o.err, "");
    }
    // The part's module, where it has one.
    const auto table =
        nlohmann::json::parse(RunWith({"table", "--device", "fr5994", "--json", "8000000"}).out);
    EXPECT_EQ(table["module"], "eusci");
}

TEST(Init, EachModulesStepsInOrder)
{
    const struct {
        Args args;
        std::vector<const char*> lines;  ///< in this order, each a line's start
    } cases[] = {
        {{"init", "--device", "msp430f149", "--instance", "1", "--frame", "7E2", "--address",
          "32768", "2400"},
         {"/* msp430f149, USART1: 32768 Hz SMCLK, 2400 baud, 7E2+address, the window's registers.",
          "void usart1_init(void)", "    U1CTL |= SWRST;", "    U1TCTL = SSEL1;",
          "    U1CTL = SWRST | PENA | PEV | SPB | MM;", "    U1BR0 = 0x0D;", "    U1BR1 = 0x00;",
          "    U1MCTL = 0x6D;", "    U1ME |= UTXE1 | URXE1;", "    U1CTL &= ~SWRST;"}},
        {{"init", "--device", "msp430f149", "--legacy-names", "--clock-source", "aclk", "32768",
          "9600"},
         {" * note: UBR1 0x00 with UBR0 0x03", "    UCTL0 |= SWRST;", "    UTCTL0 = SSEL0;",
          "    UCTL0 = SWRST | CHAR;", "    UBR00 = 0x03;", "    UBR10 = 0x00;",
          "    UMCTL0 = 0x4A;", "    U0ME |= UTXE0 | URXE0;"}},
        {{"init", "--device", "msp430g2553", "--frame", "8O2", "1000000", "9600"},
         {"void usci_a0_init(void)", "    UCA0CTL1 |= UCSWRST;",
          "    UCA0CTL1 = UCSWRST | UCSSEL_2;", "    UCA0CTL0 = UCPEN | UCSPB;",
          "    UCA0BR0 = 0x68;", "    UCA0BR1 = 0x00;", "    UCA0MCTL = UCBRS_1 | UCBRF_0;",
          "    UCA0CTL1 &= ~UCSWRST;"}},
        {{"init", "--device", "msp430fg4618", "--instance", "0", "--clock-source", "uclk",
          "1000000", "9600"},
         {"void usci_a0_init(void)", "    UCA0CTL1 = UCSWRST | UCSSEL_0;"}},
        {{"init", "--device", "fr5994", "--instance", "2", "8000000", "115200"},
         {"void eusci_a2_init(void)", "    UCA2CTLW0 |= UCSWRST;",
          "    UCA2CTLW0 = UCSWRST | UCSSEL_2;", "    /* frame 8N1: no bits to set */",
          "    UCA2BRW = 4;", "    UCA2MCTLW = 0x5500 | UCBRF_5 | UCOS16;",
          "    UCA2CTLW0 &= ~UCSWRST;"}},
    };
    for (const auto& c : cases) {
        const Outcome o = RunWith(c.args);
        EXPECT_EQ(o.code, kSuccess) << o.err;
        const std::string text = "\n" + o.out;
        std::size_t at = 0;
        for (const char* line : c.lines) {
            at = text.find(std::string("\n") + line, at);
            ASSERT_NE(at, std::string::npos) << line << " after the lines before it in\n" << o.out;
            ++at;
        }
        EXPECT_NE(o.out.find("pins' function select"), std::string::npos);
    }
}

TEST(Init, WhatThePartOrTheModuleCannotDo)
{
    const struct {
        Args args;
        int code;
        const char* says;
    } cases[] = {
        {{"init", "1000000", "9600"}, kUsage, "--device is required"},
        {{"init", "--device", "msp430c312", "1000000", "9600"},
         kMessage,
         "has no Timer_A, nor any UART module"},
        {{"init", "--device", "msp430f149", "--instance", "2", "1000000", "9600"},
         kMessage,
         "has no instance 2: it has USART0, USART1"},
        {{"init", "--device", "msp430g2553", "--legacy-names", "1000000", "9600"},
         kUsage,
         "applies to a USART only"},
        {{"init", "--device", "msp430g2553", "1000000", "921600"}, kMessage, "a third of BRCLK"},
        {{"init", "--device", "msp430f149", "1000000", "1e6"}, kMessage, "too low"},
        // A part in the table with a suffix is that part: eUSCI_A0 only.
        {{"init", "--device", "MSP430FR4133-EP", "--instance", "A3", "8000000", "9600"},
         kMessage,
         "msp430fr4133 has no instance A3: it has eUSCI_A0"},
        // Usage errors come before anything else: no note, and before the operands are read.
        {{"init", "--device", "msp430fr2355", "--oversampling", "16000000", "115200"},
         kUsage,
         "baud430-cli: --oversampling: applies to a USCI_A only"},
        {{"init", "--device", "msp430g2553", "--legacy-names", "x", "9600"},
         kUsage,
         "applies to a USART only"},
        // A setting that cannot receive: status 1 with its reason on stderr, not only in the code.
        {{"bits", "--code", "usart0", "--ubr", "3", "--umctl", "0xFF", "32768", "9600"},
         kMessage,
         "baud430-cli: note: not usable: the receiver can sample D1"},
        // The setting init writes is one the module has.
        {{"init", "--device", "msp430f149", "--setting", "recipe", "1000000", "9600"},
         kUsage,
         "--setting recipe: a USART has none"},
        {{"init", "--device", "msp430g2553", "--setting", "window", "1000000", "9600"},
         kUsage,
         "--setting window: the window's registers are a USART's"},
        {{"init", "--device", "msp430g2553", "--ubr", "104", "--umctl", "0", "1000000", "9600"},
         kUsage,
         "--ubr: applies to a USART"},
        {{"init", "--device", "msp430f149", "--ucbr", "104", "1000000", "9600"},
         kUsage,
         "--ucbr: applies to a USCI_A or eUSCI_A"},
        {{"init", "--device", "msp430g2553", "--ucbr", "104", "--ucbrs", "8", "1000000", "9600"},
         kUsage,
         "--ucbrs: a USCI_A's UCBRSx is 0 to 7"},
        {{"init", "--device", "msp430g2553", "--setting", "given", "1000000", "9600"},
         kUsage,
         "--setting given requires --ucbr"},
        {{"init", "--device", "msp430g2553", "--setting", "search", "--ucbr", "104", "1000000",
          "9600"},
         kUsage,
         "the registers given are the setting"},
    };
    for (const auto& c : cases) {
        const Outcome o = RunWith(c.args);
        EXPECT_EQ(o.code, c.code) << c.says << ": " << o.err;
        EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
        if (c.code == kUsage) {
            EXPECT_EQ(o.err.rfind("baud430-cli: --", 0), 0u) << o.err;
            EXPECT_EQ(o.out, "");
        }
        if (c.args[0] == "init" && c.code == kMessage) {
            EXPECT_EQ(o.out, "");
        }
    }
}

// init writes the setting asked for: the given one, the recipe's or the search's, judged as bits
// and usci judge it.
TEST(Init, WritesTheSettingAskedFor)
{
    const struct {
        Args args;
        int code;
        std::vector<const char*> lines;
    } cases[] = {
        {{"init", "--device", "msp430g2553", "--ucbr", "104", "--ucbrf", "3", "1000000", "9600"},
         kSuccess,
         {"the given setting.", "UCA0BR0 = 0x68;", "UCA0MCTL = UCBRS_0 | UCBRF_3;"}},
        {{"init", "--device", "msp430g2553", "--setting", "recipe", "1000000", "9600"},
         kSuccess,
         {"the recipe's setting.", "UCA0MCTL = UCBRS_1 | UCBRF_0;"}},
        {{"init", "--device", "msp430f149", "--setting", "search", "1048576", "1200"},
         kSuccess,
         {"least worst error setting."}},
        {{"init", "--device", "msp430f149", "--ubr", "36", "--umctl", "0x9F", "412849", "10636"},
         kMessage,
         {"the given setting.", "U0MCTL = 0x9F;",
          " * note: not usable: the partner samples stop1"}},
    };
    for (const auto& c : cases) {
        const Outcome o = RunWith(c.args);
        EXPECT_EQ(o.code, c.code) << o.err;
        for (const char* line : c.lines)
            EXPECT_NE(o.out.find(line), std::string::npos) << line << " in\n" << o.out;
    }
    // The USART's default stays the window's registers.
    EXPECT_NE(RunWith({"init", "--device", "msp430f149", "32768", "9600"})
                  .out.find("the window's registers."),
              std::string::npos);
}

TEST(Init, PartsAsTheirHeadersNameThem)
{
    // The x33x header names its one USART's registers without a digit and enables it in ME2.
    const Outcome x33x = RunWith({"init", "--device", "msp430c337", "32768", "9600"});
    ASSERT_EQ(x33x.code, kSuccess) << x33x.err;
    for (const char* line : {"void usart0_init(void)", "    UCTL |= SWRST;", "    UBR0 = 0x03;",
                             "    UMCTL = 0x4A;", "    ME2 |= UTXE | URXE;"})
        EXPECT_NE(x33x.out.find(line), std::string::npos) << line << "\n" << x33x.out;
    // A part under the family rule: the code says the instances are not known here.
    const Outcome family =
        RunWith({"init", "--device", "msp430fr2355", "--instance", "A3", "8000000", "9600"});
    ASSERT_EQ(family.code, kSuccess) << family.err;
    EXPECT_NE(family.out.find(" * note: msp430fr2355 is newer than the device table"),
              std::string::npos)
        << family.out;
}

TEST(Device, NotesAndTextsAreValidJsonWhateverIsTyped)
{
    // Bytes that are not UTF-8 in a part number: a message, not an abort.
    for (const Args& args :
         {Args{"device", "--json", "\xff"},
          Args{"eusci", "--json", "--device", "msp430\xe9", "8000000", "115200"}}) {
        const Outcome o = RunWith(args);
        EXPECT_EQ(o.code, kMessage);
        const auto j = nlohmann::json::parse(o.out);
        EXPECT_EQ(j["message"], "unknown_device");
    }
    // The family rule's note is kept in JSON.
    const Outcome o = RunWith({"eusci", "--json", "--device", "msp430fr2355", "8000000", "115200"});
    ASSERT_EQ(o.code, kSuccess) << o.err;
    EXPECT_EQ(nlohmann::json::parse(o.out)[1]["notes"][0]["name"], "family_rule");
    // The typed text is shown as typed, without the space that hides a dash from the parser,
    // and cut short when long.
    EXPECT_NE(RunWith({"device", "-5"}).err.find("device '-5'"), std::string::npos);
    const Outcome longPart = RunWith({"device", "msp430fr2" + std::string(131000, '1')});
    EXPECT_EQ(longPart.code, kMessage);
    EXPECT_LT(longPart.err.size(), 200u);
}

}  // namespace
}  // namespace baud430::cli
