// Clocks and baud rates as engineers type them into the subcommands, in both separators' locales;
// the plain form keeps the window's reading.

#include "cli/rate_text.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>

#include "cli/tests/cli_run.h"

namespace baud430::cli {
namespace {

TEST(RateText, UnitsAndThousandsSeparators)
{
    const struct {
        const char* text;
        const char* separator;
        std::optional<float> value;
    } cases[] = {
        // Units, any case, a space before them or none.
        {"8 MHz", ".", 8e6f},
        {"8MHz", ".", 8e6f},
        {"8M", ".", 8e6f},
        {"8mhz", ".", 8e6f},
        {"32.768k", ".", 32768.0f},
        {"32.768 kHz", ".", 32768.0f},
        {"115.2k", ".", 115200.0f},
        {"1.8432 MHz", ".", 1843200.0f},
        {"9600 Hz", ".", 9600.0f},
        {"0.5k", ".", 500.0f},
        {"32.7685k", ".", 32768.5f},  // a fraction left after the point moved
        {".5k", ".", 500.0f},
        // The locale's thousands separators, in groups of three.
        {"8,000,000", ".", 8e6f},
        {"32,768", ".", 32768.0f},
        {"1,843,200 Hz", ".", 1843200.0f},
        {"1,843.2k", ".", 1843200.0f},
        {"8 000 000", ".", 8e6f},
        {"8.000.000", ",", 8e6f},
        {"32,768k", ",", 32768.0f},
        {"8,5M", ",", 8.5e6f},
        {"8 000 000", ",", 8e6f},
        // Numbers read as before.
        {"32768", ".", 32768.0f},
        {" 32768", ".", 32768.0f},
        {"8e6", ".", 8e6f},
        {"32768,5", ",", 32768.5f},
        // Neither a unit nor a grouping that is well formed.
        {"8,00", ".", std::nullopt},
        {"8,0000", ".", std::nullopt},
        {"1234,567", ".", std::nullopt},
        {",768", ".", std::nullopt},
        {"8.000.000", ".", std::nullopt},
        {"8,000 000", ".", std::nullopt},
        {"k", ".", std::nullopt},
        {"M", ".", std::nullopt},
        {"1e3k", ".", std::nullopt},
        {"8 MHz Hz", ".", std::nullopt},
        {"-8M", ".", std::nullopt},
        {"8 GHz", ".", std::nullopt},
        {"", ".", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadRateText(c.text, c.separator), c.value)
            << "'" << c.text << "' with '" << c.separator << "'";
}

TEST(RateText, TheSubcommandsTakeThemAndThePlainFormKeepsTheWindowsReading)
{
    const std::string plainNumbers = RunWith({"bits", "--json", "8000000", "115200"}).out;
    EXPECT_EQ(RunWith({"bits", "--json", "8 MHz", "115.2k"}).out, plainNumbers);
    EXPECT_EQ(RunWith({"table", "--module", "eusci", "--json", "8,000,000"}).out,
              RunWith({"table", "--module", "eusci", "--json", "8000000"}).out);
    EXPECT_EQ(RunWith({"clocks", "--json", "9.6k"}).out, RunWith({"clocks", "--json", "9600"}).out);
    EXPECT_EQ(RunWith({"timer-a", "--mclk", "16M", "1M", "9600"}).code, kSuccess);
    const auto read = nlohmann::json::parse(plainNumbers);
    EXPECT_EQ(read["clock"], 8e6);
    EXPECT_EQ(read["baud"], 115200.0);
    const Outcome plain = RunWith({"--json", "8 MHz", "9600"});
    EXPECT_EQ(plain.code, kMessage);
    EXPECT_EQ(nlohmann::json::parse(plain.out)["message"], "bad_frequency");
}

}  // namespace
}  // namespace baud430::cli
