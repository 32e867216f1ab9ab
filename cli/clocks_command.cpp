// clocks: which clock to run for a baud rate, for one module or all three.

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>


#include "calc/rates/clock_choice.h"
#include "cli/command_steps.h"
#include "cli/common_options.h"
#include "cli/number_format.h"
#include "cli/record.h"
#include "cli/subcommands.h"

namespace baud430::cli {
namespace {

struct ClocksOptions {
    std::string baud;
    FrameOptions frame;
    FormatOptions format;
    std::string module;  ///< empty: all three
    std::string maxError;
};

/// The registers a row's module takes, as the guides name them.
std::string SettingText(const ClockRow& row)
{
    if (row.usart)
        return "UBR " + HexText(row.usart->ubr, 4) + " UMCTL " + HexText(row.usart->umctl);
    if (!row.usci)
        return "";
    const UsciSetting& s = *row.usci;
    return std::string(s.oversampling ? "UCOS16 " : "") + "UCBRx " + std::to_string(s.ucbr) +
           (s.oversampling ? " UCBRFx " + std::to_string(s.ucbrf) : "") + " UCBRSx " +
           HexText(s.ucbrs);
}

Records<nlohmann::json> ClockRecords(const std::vector<ClockRow>& rows, std::string_view separator)
{
    Records<nlohmann::json> r;
    r.columns = {{"clock (Hz)", "clock", "clock"},
                 {"origin", "origin", "origin"},
                 {"module", "module", "module"},
                 {"setting", "setting", "setting"},
                 {"worst", "worst_error", "worst_error"},
                 {"TX min", "tx_error_min", "tx_error_min"},
                 {"TX max", "tx_error_max", "tx_error_max"},
                 {"RX min", "rx_error_min", "rx_error_min"},
                 {"RX max", "rx_error_max", "rx_error_max"},
                 {"", "reason", "reason"}};
    for (const ClockRow& row : rows) {
        auto& cells = r.records.emplace_back().cells;
        cells = {{ShortestText(row.clock.hz, separator, true), row.clock.hz},
                 {std::string(row.clock.origin), row.clock.origin},
                 {std::string(UartModuleName(row.module)), UartModuleName(row.module)},
                 {SettingText(row), SettingText(row)}};
        if (row.refusal.empty()) {
            const ChipTiming& t = *row.timing;
            for (Hundredths h : {row.worst, t.transmitMin, t.transmitMax, t.receiveMin, t.receiveMax})
                cells.push_back(PercentCell<nlohmann::json>(h, separator));
            cells.push_back({"", nullptr});
        } else {
            cells.resize(cells.size() + 5);
            cells.push_back({row.refusal, row.refusal});
        }
    }
    return r;
}

/// A percentage that is not negative and at most a million, "1.5" or "2", in hundredths (digits
/// past the second decimal are dropped); nothing for any other text. Read digit by digit, so
/// that every build reads it alike, whatever its C library.
std::optional<Hundredths> ReadPercent(const std::string& text)
{
    constexpr Hundredths kMost = 100'000'000;  // a million percent
    Hundredths whole = 0;
    std::size_t i = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        whole = whole * 10 + (text[i] - '0');
        if (whole > kMost / 100)
            return std::nullopt;
    }
    const std::size_t wholeDigits = i;
    Hundredths fraction = 0;
    std::size_t fractionDigits = 0;
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++fractionDigits)
            if (fractionDigits < 2)
                fraction += (text[i] - '0') * (fractionDigits == 0 ? 10 : 1);
    if (i != text.size() || wholeDigits + fractionDigits == 0)
        return std::nullopt;
    const Hundredths value = whole * 100 + fraction;
    if (value > kMost)
        return std::nullopt;
    return value;
}

class ClocksRunner : public Runner {
public:
    explicit ClocksRunner(CLI::App& app)
    {
        app.add_option("BAUD", o_.baud, "the baud rate")->required();
        AddFrame(app, o_.frame);
        AddCsv(app, o_.format, AddJson(app, o_.format));
        app.add_option("--module", o_.module, "usart, usci or eusci (default all three)")
            ->check(CLI::IsMember({"usart", "usci", "eusci"}));
        app.add_option("--max-error", o_.maxError,
                       "only the clocks whose worst error is at most this many percent of a bit")
            ->check(CLI::Validator(
                [](std::string& text) -> std::string {
                    return ReadPercent(text) ? "" : "'" + text + "' is not a percentage: 2 or 1.5";
                },
                "PCT"));
        app.footer("Examples:\n  baud430-cli clocks 115200\n  baud430-cli clocks --module eusci "
                   "--max-error 2 --frame 8E1 9600");
    }

    int run(Output& output) override
    {
        output.format = o_.format.format();
        const std::optional<float> B = ReadSingle(o_.baud, output.separator);
        if (!B)
            return Say(output, WindowMessage(kBadBaudRate, output.language));
        std::vector<UartModule> modules;
        for (UartModule m : {UartModule::Usart, UartModule::Usci, UartModule::Eusci})
            if (o_.module.empty() || o_.module == UartModuleName(m))
                modules.push_back(m);
        std::vector<ClockRow> rows = RankClocks(*B, o_.frame.frame(), modules);
        if (!o_.maxError.empty()) {
            const Hundredths most = *ReadPercent(o_.maxError);
            std::erase_if(rows, [most](const ClockRow& r) { return !r.refusal.empty() || r.worst > most; });
        }
        const auto records = ClockRecords(rows, output.numberSeparator());
        if (output.format == Format::Json) {
            output.out << nlohmann::json{{"baud", *B}, {"frame", o_.frame.frame().notation()},
                                         {"clocks", records.json()}}
                              .dump()
                       << '\n';
        } else if (output.format == Format::Csv) {
            output.out << records.csv();
        } else {
            output.out << "Clocks for " << Unshielded(o_.baud) << " baud, frame "
                       << o_.frame.frame().notation()
                       << ", best first: the chip's worst transmit or receive error over the "
                          "frame, percent of a bit.\n\n"
                       << AlignedTable(records.tableRows());
        }
        return kSuccess;
    }

private:
    ClocksOptions o_;
};

}  // namespace

Added SetupClocks(CLI::App& parent)
{
    return AddSubcommand<ClocksRunner>(parent, "clocks",
                                       "Which clock to run for a baud rate, best first");
}

}  // namespace baud430::cli
