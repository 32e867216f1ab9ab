/*
 * Checks the Calculate command from typed texts to written fields, with a FakeView in place of the
 * window. One table of cases drives two tests: the first runs CalculateCommand and looks at the
 * view's log, messages and fields, the second calls Calculate directly and expects the same
 * message or texts. The later tests take what a table row cannot express: the order of reads,
 * writes and messages, repeated presses, a write that fails halfway, the separator, and the exact
 * message texts with their GB2312 encoding.
 */
#include "calc/window_calculation/calculate_command.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>
#include <vector>

#include "calc/window_calculation/tests/fake_view.h"
#include "calc/window_calculation/tests/test_locale.h"

namespace baud430 {
namespace {

using Texts = std::vector<std::string>;
// FakeView fills its result fields with "old", so finding these texts shows that nothing was
// written over them.
const Texts kUnchanged{"old", "old", "old", "old", "old"};
// A clock that is too low clears the fields, so no earlier result stays beside the message.
const Texts kEmptied{"", "", "", "", ""};
// 32768 / 9600 is 3.41, so the divisor is 3. Periods 1, 3 and 6 come out long, which gives 2 + 8 +
// 64 = 0x4A. The extremes 13.281 and -14.063 move 0.005 away from zero before they are rounded.
const Texts kInitialResult{"0x00H", "0x03H", "0x4AH", "13.29", "-14.07"};

struct CommandCase {
    const char* name;
    const char* brclk;
    const char* baudRate;
    const char* message;  // nullptr: none
    // In the order UBR1, UBR0, UMCTL, P_Error, N_Error, because the tests compare whole vectors
    // with results() and with a walk over kResultFields.
    Texts fields;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CommandCase; a failure then prints the case name instead of raw bytes.
void PrintTo(const CommandCase& c, std::ostream* os)
{
    *os << c.name;
}

class CalculateCommandTable : public testing::TestWithParam<CommandCase> {};

TEST_P(CalculateCommandTable, ShowsTheResultOrTheMessage)
{
    const CommandCase& c = GetParam();
    FakeView view(c.brclk, c.baudRate);
    CalculateCommand(view, ".");
    if (c.message) {
        ASSERT_EQ(view.messages.size(), 1u);
        // The view's messages hold only the texts; the name is kept in the log, so it is looked up
        // there.
        EXPECT_NE(std::find(view.log.begin(), view.log.end(), std::string("message ") + c.message),
                  view.log.end());
    } else {
        EXPECT_TRUE(view.messages.empty());
    }
    EXPECT_EQ(view.results(), c.fields);
}

TEST_P(CalculateCommandTable, TheCalculationAloneGivesTheSameMessageOrTexts)
{
    const CommandCase& c = GetParam();
    const CalcOutcome o = Calculate(c.brclk, c.baudRate, ".");
    if (c.message) {
        ASSERT_TRUE(o.message.has_value());
        EXPECT_EQ(o.message->name, c.message);
        // The joined string is empty only if each of the five is, and this holds for bad input
        // too, where the window keeps its old texts.
        EXPECT_EQ(o.texts.UBR1 + o.texts.UBR0 + o.texts.UMCTL + o.texts.P_Error + o.texts.N_Error,
                  "");
        // A clock that is too low still comes from a completed search with a status, so a result
        // is expected; the other messages come without one.
        EXPECT_EQ(o.result.has_value(), std::string(c.message) == "clock_too_low");
    } else {
        ASSERT_FALSE(o.message.has_value()) << o.message->name;
        Texts texts;
        for (Field f : kResultFields)
            texts.push_back(o.texts.text(f));
        EXPECT_EQ(texts, c.fields);
        ASSERT_TRUE(o.result.has_value());
    }
}

// Case names become part of the test names, so they must be unique and use only letters, digits
// and underscores. In periods_overflow the divisor is 3 and one period of 3.3e37 s fits a single,
// but the elapsed time passes 3.4e38 in the eleventh period. In exponent_without_digits, 32768 / 5
// gives 6553 = 0x1999, and both errors truncate to 0 percent in each period, a tie that keeps
// UMCTL at 0.
INSTANTIATE_TEST_SUITE_P(
    TypedTexts, CalculateCommandTable,
    testing::Values(
        CommandCase{"initial_values", "32768", "9600", nullptr, kInitialResult},
        CommandCase{"clock_too_low", "32768", "19200", "clock_too_low", kEmptied},
        CommandCase{"frequency_not_a_number", "abc", "9600", "bad_frequency", kUnchanged},
        CommandCase{"baud_rate_empty", "32768", "", "bad_baud_rate", kUnchanged},
        CommandCase{"baud_rate_zero", "32768", "0", "bad_baud_rate", kUnchanged},
        CommandCase{"both_zero", "0", "0", "bad_baud_rate", kUnchanged},
        CommandCase{"negative_frequency", "-32768", "9600", "clock_too_low", kEmptied},
        CommandCase{"both_negative", "-32768", "-9600", nullptr, kInitialResult},
        CommandCase{"separator_alone_is_zero", ".", "9600", "clock_too_low", kEmptied},
        CommandCase{"trailing_spaces", "32768   ", "9600", nullptr, kInitialResult},
        CommandCase{"exponents", "3.2768e4", "9.6E3", nullptr, kInitialResult},
        CommandCase{"exponent_without_digits",
                    "32768",
                    "5e",
                    nullptr,
                    {"0x19H", "0x99H", "0x00H", "0.01", "-0.12"}},
        CommandCase{"thousands_separator", "32,768", "9600", "bad_frequency", kUnchanged},
        CommandCase{"frequency_beyond_single", "1e40", "9600", "bad_frequency", kUnchanged},
        CommandCase{"largest_single_frequency",
                    "3.4028235e38",
                    "1e38",
                    nullptr,
                    {"0x00H", "0x03H", "0x4AH", "11.43", "-12.67"}},
        CommandCase{"just_beyond_largest_single", "3.4028236e38", "1e38", "bad_frequency",
                    kUnchanged},
        CommandCase{"baud_rate_beyond_single", "32768", "1e39", "bad_baud_rate", kUnchanged},
        CommandCase{"periods_overflow", "1e-37", "3e-38", "bad_baud_rate", kUnchanged},
        CommandCase{"tab_in_frequency", "\t32768", "9600", "bad_frequency", kUnchanged},
        CommandCase{"fast_uart",
                    "1048576",
                    "115200",
                    nullptr,
                    {"0x00H", "0x09H", "0x20H", "4.25", "-5.62"}},
        CommandCase{"slowest_rate",
                    "8000000",
                    "75",
                    nullptr,
                    {"0x1A0H", "0xAAH", "0x00H", "0.01", "-0.01"}},
        CommandCase{"watch_crystal_1200",
                    "32768",
                    "1200",
                    nullptr,
                    {"0x00H", "0x1BH", "0x22H", "1.42", "-1.96"}},
        // The eighth period is long: the only row that sees UMCTL bit 7.
        CommandCase{"watch_crystal_4800",
                    "32768",
                    "4800",
                    nullptr,
                    {"0x00H", "0x06H", "0xFBH", "5.67", "-7.04"}}),
    [](const testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

TEST(CalculateCommand, ReadsWritesAndShowsInTheStatedOrder)
{
    FakeView ok("32768", "9600");
    const auto result = CalculateCommand(ok, ".");
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->Modulation, 0x4A);
    EXPECT_EQ(ok.log, (Texts{"read BRCLK", "read Baud_Rate", "write UBR1", "write UBR0",
                             "write UMCTL", "write P_Error", "write N_Error"}));

    FakeView low("32768", "19200");
    CalculateCommand(low, ".");
    // The message is expected before the clearing writes, so swapping those two steps fails here.
    EXPECT_EQ(low.log, (Texts{"read BRCLK", "read Baud_Rate", "message clock_too_low", "write UBR1",
                              "write UBR0", "write UMCTL", "write P_Error", "write N_Error"}));

    // A bad frequency ends the command before the baud rate is read.
    FakeView bad("abc", "9600");
    EXPECT_FALSE(CalculateCommand(bad, ".").has_value());
    EXPECT_EQ(bad.log, (Texts{"read BRCLK", "message bad_frequency"}));
}

// The search divides by the baud rate before it looks at the divisor, so zero over zero counts as
// a bad baud rate and not as a clock that is too low.
TEST(CalculateCommand, EveryPressOfZeroOverZeroGivesTheMessage)
{
    FakeView view("0", "0");
    for (int press = 0; press < 3; ++press)
        CalculateCommand(view, ".");
    EXPECT_EQ(view.messages.size(), 3u);
    EXPECT_EQ(view.results(), kUnchanged);
}

TEST(CalculateCommand, FailedWriteEndsWithBadBaudRateAndKeepsWhatWasWritten)
{
    FakeView view("32768", "9600");
    // The count reaches 0 after UBR1 and UBR0, so the third write throws before it logs or stores
    // anything.
    view.writesBeforeFailure = 2;
    CalculateCommand(view, ".");
    EXPECT_EQ(view.log.back(), "message bad_baud_rate");
    EXPECT_EQ(view.results(), (Texts{"0x00H", "0x03H", "old", "old", "old"}));
}

TEST(CalculateCommand, CommaSeparatorForReadingAndForTheErrorTexts)
{
    FakeView comma("32768,0", "9,6e3");
    CalculateCommand(comma, ",");
    EXPECT_EQ(comma.results(), (Texts{"0x00H", "0x03H", "0x4AH", "13,29", "-14,07"}));

    // With a comma as separator a point is no part of a number, so the frequency is already
    // refused.
    FakeView point("32768.0", "9600");
    CalculateCommand(point, ",");
    EXPECT_EQ(point.log.back(), "message bad_frequency");
}

TEST(CalculateCommand, SeparatorFromTheEnvironmentLocale)
{
    const std::string folder = CommaLocaleFolder();
    if (folder.empty())
        GTEST_SKIP() << "localedef could not build a test locale";
    // LC_ALL outranks LC_NUMERIC and LANG, so their values on the machine do not matter; LOCPATH
    // leads the C library to the folder with the test locale.
    ScopedEnv locpath("LOCPATH", folder);
    ScopedEnv all("LC_ALL", "de_DE.UTF-8");
    FakeView view("1048576,0", "115200");
    CalculateCommand(view);
    EXPECT_EQ(view.results(), (Texts{"0x00H", "0x09H", "0x20H", "4,25", "-5,62"}));
}

TEST(Messages, TextsAreExactAndFitGB2312)
{
    EXPECT_EQ(kClockTooLow.text, "输入频率不足以产生选择的波特率，请选择较高的输入频率 ！");
    EXPECT_EQ(kBadBaudRate.text, "输入的波特率不正确，请重新输入 ！");
    EXPECT_EQ(kBadFrequency.text, "输入的频率不正确，请重新输入 ！");
    for (const Message& m : {kClockTooLow, kBadBaudRate, kBadFrequency}) {
        iconv_t cd = iconv_open("GB2312", "UTF-8");
        ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
        std::string in(m.text);
        // GB2312 takes at most two bytes a character, so this buffer cannot run out and a failing
        // iconv points at the text itself.
        std::string out(in.size() * 2, '\0');
        char* inp = in.data();
        char* outp = out.data();
        std::size_t inLeft = in.size(), outLeft = out.size();
        EXPECT_NE(iconv(cd, &inp, &inLeft, &outp, &outLeft), static_cast<std::size_t>(-1))
            << m.name;
        // iconv lowers inLeft as it converts, so 0 means the whole text was taken.
        EXPECT_EQ(inLeft, 0u) << m.name;
        iconv_close(cd);
    }
}

}  // namespace
}  // namespace baud430
