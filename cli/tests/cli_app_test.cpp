#include "cli/cli_app.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <sstream>
#include <streambuf>

#include "calc/uart/usci.h"
#include "calc/window_calculation/tests/test_locale.h"
#include "cli/catalogue.h"
#include "cli/tests/cli_run.h"
#include "cli/valid_utf8.h"

namespace baud430::cli {
namespace {

TEST(CliRun, PrintsTheFiveFieldsByName)
{
    const Outcome o = RunWith({"32768", "9600"});
    EXPECT_EQ(o.code, kSuccess);
    EXPECT_EQ(o.out, "UBR1: 0x00H\nUBR0: 0x03H\nUMCTL: 0x4AH\nP_Error: 13.29\nN_Error: -14.07\n");
    // UBR 3 is the setting of TI erratum US14: a note beside the results, never among them.
    EXPECT_EQ(o.err.rfind("baud430-cli: note: UBR1 0x00 with UBR0 0x03", 0), 0u) << o.err;
    EXPECT_EQ(RunWith({"1048576", "115200"}).err, "");
}

// The window's registers can need more than 16 bits (8000000 / 75 gives UBR1 0x1A0H): the
// window shows them as they are, the command line adds a note.
TEST(CliRun, ADivisorBeyondSixteenBitsIsNoted)
{
    const Outcome text = RunWith({"8000000", "75"});
    EXPECT_EQ(text.code, kSuccess);
    EXPECT_NE(text.out.find("UBR1: 0x1A0H\n"), std::string::npos) << text.out;
    EXPECT_NE(text.err.find("note: the divisor 106666 needs more than the 16 bits"),
              std::string::npos)
        << text.err;
    const auto j = nlohmann::json::parse(RunWith({"--json", "8000000", "75"}).out);
    ASSERT_EQ(j["notes"].size(), 1u);
    EXPECT_EQ(j["notes"][0]["name"], "divisor_beyond_16_bits");
}

// Messages are English, and the window's Chinese texts where the language for messages is
// Chinese; LC_ALL wins over LC_MESSAGES, which wins over LANG.
TEST(CliRun, MessagesGoToStderrWithExitStatusOneInTheUsersLanguage)
{
    const struct {
        std::vector<std::string> args;
        const char* english;
        const char* chinese;
    } cases[] = {
        {{"32768", "19200"},
         "the input frequency is too low for the chosen baud rate: choose a higher input frequency",
         "输入频率不足以产生选择的波特率，请选择较高的输入频率 ！"},
        {{"32768", "0"},
         "the baud rate is not a valid number: enter it again",
         "输入的波特率不正确，请重新输入 ！"},
        {{"abc", "9600"},
         "the frequency is not a valid number: enter it again",
         "输入的频率不正确，请重新输入 ！"},
        {{"--", "-abc", "9600"},
         "the frequency is not a valid number: enter it again",
         "输入的频率不正确，请重新输入 ！"},
    };
    const struct {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        bool chinese;
    } environments[] = {
        {"", "", "", false},
        {"", "", "zh_CN.UTF-8", true},
        {"", "zh_TW.UTF-8", "en_US.UTF-8", true},
        {"C", "zh_CN.UTF-8", "zh_CN.UTF-8", false},
        {"", "de_DE.UTF-8", "zh_CN.UTF-8", false},
    };
    for (const auto& env : environments) {
        ScopedEnv all("LC_ALL", env.lcAll), messages("LC_MESSAGES", env.lcMessages),
            lang("LANG", env.lang);
        for (const auto& c : cases) {
            const Outcome o = RunWith(c.args);
            EXPECT_EQ(o.code, kMessage) << c.args[0];
            EXPECT_EQ(o.out, "");
            EXPECT_EQ(o.err,
                      std::string("baud430-cli: ") + (env.chinese ? c.chinese : c.english) + "\n")
                << env.lcMessages << env.lang;
            // JSON is for programs: the same bytes in every language.
            Args json = c.args;
            json.insert(json.begin(), "--json");
            const auto j = nlohmann::json::parse(RunWith(json).out);
            EXPECT_EQ(j["text"], c.english);
        }
    }
}

TEST(CliRun, NegativeOperandsAreNumbersNotOptions)
{
    const Outcome o = RunWith({"-32768", "-9600"});
    EXPECT_EQ(o.code, kSuccess) << o.err;
    EXPECT_EQ(o.out, "UBR1: 0x00H\nUBR0: 0x03H\nUMCTL: 0x4AH\nP_Error: 13.29\nN_Error: -14.07\n");
}

// A usage error names the problem on one line, then points at --help: no help text.
TEST(CliRun, UsageErrorsExitWithTwo)
{
    const struct {
        Args args;
        const char* says;
        const char* help;
    } cases[] = {
        {{}, "BRCLK is required", "baud430-cli --help"},
        {{"32768"}, "BAUD is required", "baud430-cli --help"},
        {{"32768", "9600", "extra"}, "extra", "baud430-cli --help"},
        {{"--bogus", "32768", "9600"}, "--bogus", "baud430-cli --help"},
        {{"-x", "1", "2"}, "-x", "baud430-cli --help"},
        {{"bits", "32768"}, "BAUD is required", "baud430-cli bits --help"},
        // Mistyped subcommands, with one operand or two, are named with the closest one.
        {{"tabel", "32768"}, "'tabel' is not a subcommand; did you mean 'table'?", "--help"},
        {{"bitz", "32768", "9600"}, "'bitz' is not a subcommand; did you mean 'bits'?", "--help"},
        {{"--json", "usc", "1", "2"}, "did you mean 'usci'?", "--help"},
        // Options exclude each other wherever they stand.
        {{"bits", "--csv", "--code", "usart0", "32768", "9600"},
         "--csv excludes --code",
         "bits --help"},
        {{"--csv", "32768", "9600"}, "--csv", "--help"},
        // An option of one subcommand is not taken by another, before or after its name.
        {{"--ubr", "3", "explain", "32768", "9600"}, "--ubr", "explain --help"},
        {{"--code", "usart0", "usci", "1000000", "9600"}, "not expected", "usci --help"},
        {{"table", "--oversampling", "32768"}, "--module usci", "table --help"},
        // Only options may stand before a subcommand: a word there would be lost.
        {{"--json", "8E2", "eusci", "20000000", "9600"},
         "'8E2' stands before the subcommand 'eusci'",
         "--help"},
        {{"8E2", "bits", "32768", "9600"}, "'8E2' stands before the subcommand 'bits'", "--help"},
        // A percentage finer than the option reads is refused, not cut short.
        {{"bits", "--tolerance", "0.1234567", "32768", "9600"}, "more than 6 decimals", "--help"},
        {{"bits", "--margin", "1.005", "32768", "9600"}, "more than 2 decimals", "--help"},
    };
    for (const auto& c : cases) {
        const Outcome o = RunWith(c.args);
        EXPECT_EQ(o.code, kUsage) << o.err;
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(o.err.rfind("baud430-cli: ", 0), 0u) << o.err;
        EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
        EXPECT_NE(o.err.find(c.help), std::string::npos) << o.err;
        EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 2) << o.err;
    }
}

// Every option is honoured wherever it stands: before the subcommand's name as after it.
TEST(CliRun, OptionsBeforeTheSubcommandAreItsOwn)
{
    const struct {
        Args before, after;
    } cases[] = {
        {{"--json", "bits", "32768", "9600"}, {"bits", "--json", "32768", "9600"}},
        {{"--json", "eusci", "8000000", "115200"}, {"eusci", "--json", "8000000", "115200"}},
        {{"--json", "explain", "32768", "9600"}, {"explain", "--json", "32768", "9600"}},
        {{"--code", "usart0", "bits", "32768", "9600"},
         {"bits", "--code", "usart0", "32768", "9600"}},
        {{"--frame", "8E2", "--json", "table", "32768"},
         {"table", "--frame", "8E2", "--json", "32768"}},
        {{"--frame=7O1", "usci", "1000000", "9600"}, {"usci", "1000000", "9600", "--frame", "7O1"}},
    };
    for (const auto& c : cases) {
        const Outcome before = RunWith(c.before), after = RunWith(c.after);
        EXPECT_EQ(before.code, after.code) << c.after[0];
        EXPECT_EQ(before.out, after.out) << c.after[0];
        EXPECT_EQ(before.err, after.err) << c.after[0];
    }
    EXPECT_EQ(RunWith({"--json", "bits", "32768", "9600"}).out.front(), '{');
}

TEST(CliRun, HelpFitsAHundredColumnsAndShowsWhereTheOperandsGo)
{
    const struct {
        const char* sub;
        const char* operands;  ///< the usage line's end
    } cases[] = {{"", "[OPTIONS] BRCLK BAUD\n"},         {"bits", " [OPTIONS] BRCLK BAUD\n"},
                 {"explain", " [OPTIONS] BRCLK BAUD\n"}, {"table", " [OPTIONS] BRCLK\n"},
                 {"usci", " [OPTIONS] BRCLK BAUD\n"},    {"eusci", " [OPTIONS] BRCLK BAUD\n"},
                 {"init", " [OPTIONS] BRCLK BAUD\n"},    {"device", " [OPTIONS] PART\n"},
                 {"clocks", " [OPTIONS] BAUD\n"}};
    for (const auto& [sub, operands] : cases) {
        const Outcome o = *sub ? RunWith({sub, "--help"}) : RunWith({"--help"});
        std::istringstream lines(o.out);
        for (std::string line; std::getline(lines, line);)
            EXPECT_LE(line.size(), 100u) << sub << ": " << line;
        const std::string usage = std::string("Usage: baud430-cli ") + sub + operands;
        EXPECT_NE(o.out.find(usage), std::string::npos) << o.out;
        EXPECT_EQ((*sub ? RunWith({sub, "-V"}) : RunWith({"-V"})).out.rfind("baud430-cli ", 0), 0u)
            << sub;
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
    EXPECT_EQ(j.size(), 11u);
    EXPECT_EQ(j["notes"], nlohmann::json::array());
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

TEST(CliRun, MachineFormsSpeakEnglishInEveryLocale)
{
    ScopedEnv all("LC_ALL", "zh_CN.UTF-8");
    const Outcome json =
        RunWith({"bits", "--json", "--ubr", "3", "--umctl", "0xFF", "32768", "9600"});
    EXPECT_NE(json.out.find("not usable: the receiver can sample D1"), std::string::npos)
        << json.out;
    const Outcome code = RunWith({"bits", "--code", "usart0", "32768", "9600"});
    EXPECT_NE(code.out.find("/* note: UBR1 0x00 with UBR0 0x03"), std::string::npos) << code.out;
    const Outcome init = RunWith({"init", "--device", "msp430fr2355", "8000000", "9600"});
    EXPECT_NE(init.out.find(" * note: msp430fr2355 is newer"), std::string::npos) << init.out;
    // The terminal's texts follow the locale, a Chinese range included.
    const Outcome text = RunWith({"bits", "--ubr", "3", "--umctl", "0xFF", "32768", "9600"});
    EXPECT_NE(text.err.find("28.32 至 57.62"), std::string::npos) << text.err;
}

// A usage error's reason and the line after it are in the user's language; in English they
// stay the parser's words. The Chinese has no English word left but names and examples.
TEST(CliRun, UsageErrorsInTheUsersLanguage)
{
    const struct {
        Args args;
        const char* english;
        const char* chinese;
    } cases[] = {
        {{"usci", "--ucbr", "x", "1000000", "9600"},
         "--ucbr takes a whole number from 1 to 65535, decimal or hexadecimal (0x4A, 4AH), not 'x'",
         "--ucbr 取 1 到 65535 的整数，十进制或十六进制（0x4A、4AH），而不是 'x'"},
        {{"bits", "--tolerance", "2x", "1000000", "9600"},
         "'2x' is not a percentage from 0 to 99: 0.5 or 2",
         "'2x' 不是 0 到 99 的百分数：如 0.5 或 2"},
        {{"bits", "--frame", "9N1", "1000000", "9600"}, "is not a frame", "不是帧格式"},
        {{"bits", "--rank", "best", "1000000", "9600"},
         "best not in {error,mismatch}",
         "best 不是 {error,mismatch} 之一"},
        {{"usci", "--instance", "B7", "1000000", "9600"},
         "is not a UART instance",
         "不是 UART 实例"},
        {{"timer-a", "--counts", "1,x", "1000000", "9600"},
         "is not a list of whole numbers",
         "的整数列表"},
    };
    for (const auto& c : cases) {
        const Outcome english = RunWith(c.args);
        EXPECT_EQ(english.code, kUsage);
        EXPECT_NE(english.err.find(c.english), std::string::npos) << english.err;
        EXPECT_NE(english.err.find("\nRun 'baud430-cli " + c.args[0] +
                                   " --help' for the options and operands.\n"),
                  std::string::npos);
        ScopedEnv all("LC_ALL", "zh_CN.UTF-8");
        const Outcome chinese = RunWith(c.args);
        EXPECT_EQ(chinese.code, kUsage);
        EXPECT_NE(chinese.err.find(c.chinese), std::string::npos) << chinese.err;
        EXPECT_NE(
            chinese.err.find("\n运行 'baud430-cli " + c.args[0] + " --help' 查看选项与操作数。\n"),
            std::string::npos)
            << chinese.err;
    }
}

// Notes about one of several settings start with its name as the table's rows give it, after
// its Chinese name in Chinese; explain's prose and table headings are Chinese, its numbers the
// same.
TEST(CliRun, SettingNotesAndExplainInChinese)
{
    const Args slow{"timer-a", "--bit-counts", "17", "32768", "2400"};
    EXPECT_NE(RunWith(slow).err.find("note: given: not usable"), std::string::npos);
    const Outcome english = RunWith({"explain", "32768", "9600"});
    ScopedEnv all("LC_ALL", "zh_CN.UTF-8");
    EXPECT_NE(RunWith(slow).err.find("note: 给定的设置（given）：不可用"), std::string::npos)
        << RunWith(slow).err;
    const Outcome chinese = RunWith({"explain", "32768", "9600"});
    ASSERT_EQ(chinese.code, kSuccess);
    for (const char* part :
         {"除数 D = 3，", "理想结束 (s)", "UMCTL 0x4AH：", "P_Error 13.29 与 N_Error -14.07",
          "时钟偏差：-4.78 % 至 +0.70 %", "0.0013541668", "-10.937601"})
        EXPECT_NE(chinese.out.find(part), std::string::npos) << part << " in " << chinese.out;
    for (const char* part : {"0.0013541668", "-10.937601", "-4.78 % to +0.70 %"})
        EXPECT_NE(english.out.find(part), std::string::npos) << part;
    // The headings, two columns a character, end where the numbers under them end.
    const std::size_t heading = chinese.out.find("\n周期") + 1;
    const std::size_t row = chinese.out.find('\n', heading) + 1;
    const std::string headings = chinese.out.substr(heading, row - 1 - heading);
    const std::string first = chinese.out.substr(row, chinese.out.find('\n', row) - row);
    const auto columns = [](const std::string& line) {
        // Each 3-byte character here is Chinese: two columns.
        return line.size() -
               static_cast<std::size_t>(std::count_if(line.begin(), line.end(), [](char c) {
                   return (static_cast<unsigned char>(c) & 0xF0) == 0xE0;
               }));
    };
    EXPECT_EQ(columns(headings), columns(first)) << headings << "\n" << first;
}

TEST(CliRun, RefusalsInTheUsersLanguageOnTheTerminalAndEnglishInJson)
{
    using Why = UsciRefusal::Why;
    // Every reason has its Chinese, which names the setting and the bit where one is sampled
    // outside its period.
    for (int i = 0; i <= static_cast<int>(Why::BitSampledOutside); ++i) {
        const UsciRefusal refusal(static_cast<Why>(i),
                                  {1, true, "D0", "-55.92", "-52.08", true, false, "", ""});
        const Said english = RefusalSaid(refusal, Language::English);
        EXPECT_NE(english.text.find(" "), std::string::npos) << i;
        const Said chinese = RefusalSaid(refusal, Language::Chinese);
        EXPECT_EQ(chinese.name, english.name) << i;
        EXPECT_EQ(chinese.text.find(" the "), std::string::npos) << chinese.text;
        if (refusal.why == Why::BitSampledOutside) {
            for (const char* part : {"UCBRx 1", "D0", "-55.92 至 -52.08", "请关闭过采样"})
                EXPECT_NE(chinese.text.find(part), std::string::npos)
                    << part << " in " << chinese.text;
            for (const char* part : {"UCBRx 1 with oversampling samples D0", "-55.92 to -52.08",
                                     "leave oversampling off"})
                EXPECT_NE(english.text.find(part), std::string::npos)
                    << part << " in " << english.text;
        }
    }
    // The same where the partner samples what we send outside the bit.
    const UsciRefusal sent(Why::BitSampledOutside,
                           {11, true, "D7", "", "", false, true, "D7", "-51.02"});
    EXPECT_EQ(RefusalText(sent, Language::English),
              "UCBRx 11 with oversampling sends D7 so that the partner samples it outside its own "
              "period (D7 ends 51.02 % of a bit early)");
    EXPECT_EQ(RefusalText(sent, Language::Chinese),
              "UCBRx 11（使用过采样）发送的 D7 会被对端在其位周期之外采样（D7 的结束提前 51.02 % "
              "位）");
    ScopedEnv all("LC_ALL", "zh_CN.UTF-8");
    EXPECT_EQ(RunWith({"usci", "32768", "38400"}).err,
              "baud430-cli: UCBRx 将为 0：波特率高于输入频率\n");
    EXPECT_NE(RunWith({"usci", "--json", "32768", "38400"})
                  .out.find("\"UCBRx would be 0: the baud rate is above the clock\""),
              std::string::npos);
    const Outcome table = RunWith({"table", "--module", "usci", "--oversampling", "1000000"});
    EXPECT_NE(table.out.find("921600"), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("过采样要求 N = BRCLK / 波特率不小于 16"), std::string::npos);
    const Outcome checked = RunWith({"usci", "--ucbr", "1", "32768", "38400"});
    EXPECT_NE(checked.err.find("没有推荐设置或搜索结果：UCBRx 将为 0"), std::string::npos)
        << checked.err;
}

TEST(CliRun, JsonSpeaksTheLocalesLanguageWhereAProgramShowsItToPeople)
{
    ScopedEnv all("LC_ALL", "zh_CN.UTF-8");
    for (const char* asked : {"1", "0", ""}) {
        ScopedEnv inLocale("BAUD430_JSON_IN_LOCALE", asked);
        const bool chinese = std::string(asked) == "1";
        const auto notes = nlohmann::json::parse(
            RunWith({"bits", "--json", "--ubr", "3", "--umctl", "0xFF", "32768", "9600"})
                .out)["notes"];
        EXPECT_EQ(notes[1]["name"], "sampled_outside_bit") << asked;
        EXPECT_EQ(notes[1]["text"].get<std::string>().rfind(chinese ? "不可用" : "not usable", 0),
                  0u)
            << notes;
        const auto refused =
            nlohmann::json::parse(RunWith({"usci", "--json", "32768", "38400"}).out);
        EXPECT_EQ(refused["text"], chinese ? "UCBRx 将为 0：波特率高于输入频率"
                                           : "UCBRx would be 0: the baud rate is above the clock");
        // C lines are English for the compiler's reader either way.
        const Outcome code = RunWith({"bits", "--code", "usart0", "32768", "9600"});
        EXPECT_NE(code.out.find("/* note: UBR1 0x00 with UBR0 0x03"), std::string::npos);
    }
    // The clocks say why a clock cannot make the rate in the locale's language too.
    const Outcome clocks = RunWith({"clocks", "--module", "usci", "31250"});
    EXPECT_NE(clocks.out.find("波特率高于 BRCLK 的三分之一"), std::string::npos) << clocks.out;
    const Outcome usart = RunWith({"clocks", "--module", "usart", "921600"});
    EXPECT_NE(usart.out.find("分频系数将小于 3"), std::string::npos) << usart.out;
}

TEST(CliRun, ASubcommandsNameIsNoOptionsValue)
{
    const Outcome o = RunWith({"--code", "eusci", "8000000", "115200"});
    EXPECT_EQ(o.code, kSuccess) << o.err;
    EXPECT_EQ(o.out.rfind("/* eUSCI_A0: 8000000 Hz, 115200 baud", 0), 0u) << o.out;
}

TEST(CliRun, AClockBeyondTheWindowsDivisorIsADivisorTooLongInBitsAndTheTable)
{
    // F / B beyond 2^31: the plain form says what the window says, the clock too low; bits and
    // the table, asking calc the same question, say the divisor is too long.
    EXPECT_NE(RunWith({"3.4e38", "9600"}).err.find("too low"), std::string::npos);
    const Outcome bits = RunWith({"bits", "--json", "3.4e38", "9600"});
    EXPECT_EQ(nlohmann::json::parse(bits.out)["message"], "divisor_too_long") << bits.out;
    const Outcome o = RunWith({"table", "3.4e38"});
    EXPECT_EQ(o.code, kSuccess);
    EXPECT_EQ(o.err.find("-2147483648"), std::string::npos) << o.err;
    EXPECT_EQ(o.out.find("-2147483648"), std::string::npos);
    EXPECT_NE(o.out.find("\n9600 "), std::string::npos);
    EXPECT_EQ(
        nlohmann::json::parse(RunWith({"table", "--json", "3.4e38"}).out)["rates"][0]["status"],
        "divisor_too_long");
}

/// A stream whose every write fails with "No space left on device", as a full disk does.
class FullDisk : public std::streambuf {
protected:
    int overflow(int) override
    {
        errno = ENOSPC;
        return traits_type::eof();
    }
    std::streamsize xsputn(const char*, std::streamsize) override
    {
        errno = ENOSPC;
        return 0;
    }
};

TEST(CliRun, AFailedWriteNamesItsCauseWhereverItFails)
{
    // The table is written in several pieces: the first fails, the later ones and the flush find
    // the stream failed already.
    FullDisk disk;
    std::ostream out(&disk);
    std::ostringstream err;
    const int code = cli::Run({"baud430-cli", "table", "32768"}, out, err);
    EXPECT_EQ(code, kWriteFailed);
    EXPECT_NE(err.str().find("the results could not be written: No space left on device"),
              std::string::npos)
        << err.str();
}

/// A disk that takes every write into its buffer and fails when the buffer is flushed.
class FullOnFlush : public std::stringbuf {
protected:
    int sync() override
    {
        errno = ENOSPC;
        return -1;
    }
};

TEST(CliRun, AFailedFlushNamesItsCauseAfterANote)
{
    // A note on stderr flushes stdout first (std::cerr is tied to std::cout): the write fails
    // there, and the program still says why.
    FullOnFlush disk;
    std::ostream out(&disk);
    std::ostringstream err;
    err.tie(&out);
    const int code = cli::Run({"baud430-cli", "32768", "9600"}, out, err);
    EXPECT_EQ(code, kWriteFailed);
    EXPECT_NE(err.str().find("note: UBR1 0x00 with UBR0 0x03"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("the results could not be written: No space left on device"),
              std::string::npos)
        << err.str();
}

TEST(CliRun, JsonOfAMessage)
{
    const Outcome o = RunWith({"--json", "--", "\t32768", "9600"});
    EXPECT_EQ(o.code, kMessage);
    const auto j = nlohmann::json::parse(o.out);
    EXPECT_EQ(j, (nlohmann::json{{"message", "bad_frequency"},
                                 {"text", "the frequency is not a valid number: enter it again"}}));
}

// Bytes that are not UTF-8 reach the terminal as U+FFFD, as they reach JSON.
TEST(ValidUtf8, ReplacesWhatIsNotWellFormed)
{
    const struct {
        std::string in, out;
    } cases[] = {
        {"msp430g2553", "msp430g2553"},
        {"逐位 é 😀", "逐位 é 😀"},
        {"a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b"},
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // an overlong '/'
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xE4\xBD", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // cut short
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValidUtf8(c.in), c.out) << c.in;
    const Outcome o = RunWith({"device", "msp430\xFF"});
    EXPECT_EQ(o.err.find('\xFF'), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("msp430\xEF\xBF\xBD"), std::string::npos) << o.err;
}

}  // namespace
}  // namespace baud430::cli
