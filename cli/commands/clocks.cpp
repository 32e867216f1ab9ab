// clocks: which clock to run for a baud rate, for one module or all three (Timer_A when asked).

#include <nlohmann/json.hpp>

#include "calc/rates/clock_choice.h"
#include "cli/commands/commands.h"
#include "cli/commands/steps.h"
#include "cli/number_format.h"
#include "cli/options.h"
#include "cli/rate_text.h"
#include "cli/record.h"

namespace baud430::cli {
namespace {

/// The registers a row's module takes, as the guides name them.
std::string SettingText(const ClockRow& row)
{
    if (row.usart)
        return "UBR " + HexText(row.usart->ubr, 4) + " UMCTL " + HexText(row.usart->umctl);
    if (row.timerA)
        return TimerCountsSummary(*row.timerA);
    if (!row.usci)
        return "";
    const UsciSetting& s = *row.usci;
    return std::string(s.oversampling ? "UCOS16 " : "") + "UCBRx " + std::to_string(s.ucbr) +
           (s.oversampling ? " UCBRFx " + std::to_string(s.ucbrf) : "") + " UCBRSx " +
           HexText(s.ucbrs);
}

/// The fewest decimals, two at least, at which the worst errors of rows in a row that differ
/// exactly also differ in print: so that the order can be seen.
int WorstDecimals(const std::vector<ClockRow>& rows)
{
    constexpr int kMost = 12;
    int decimals = 2;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const ClockRow &a = rows[i - 1], &b = rows[i];
        if (!a.works() || !b.works() || Compare(a.worst, b.worst) == 0)
            continue;
        while (decimals < kMost &&
               PercentText(a.worst, decimals, ".") == PercentText(b.worst, decimals, "."))
            ++decimals;
    }
    return decimals;
}

Records<nlohmann::json> ClockRecords(const std::vector<ClockRow>& rows, std::string_view separator,
                                     Language language)
{
    Records<nlohmann::json> r;
    r.columns = {{"clock (Hz)", "clock", "clock"},
                 {"origin", "origin", "origin"},
                 {"module", "module", "module"},
                 {"setting", "setting", "setting"},
                 {"worst", "worst_error", "worst_error"},
                 {"TX min", "transmit_error_min", "transmit_error_min"},
                 {"TX max", "transmit_error_max", "transmit_error_max"},
                 {"RX min", "receive_error_min", "receive_error_min"},
                 {"RX max", "receive_error_max", "receive_error_max"}};
    AddMismatchColumns(r.columns);
    // Why a clock does not work: a text in the table and CSV, a note in JSON, as elsewhere.
    r.columns.insert(r.columns.end(), {{"", "reason", "", kInTable | kInCsv},
                                       {"", "", "usable", kInJson},
                                       {"", "", "notes", kInJson}});
    const int decimals = WorstDecimals(rows);
    for (const ClockRow& row : rows) {
        auto& cells = r.records.emplace_back().cells;
        cells = {{ShortestText(row.clock.hz, separator, true), row.clock.hz},
                 {std::string(row.clock.origin), row.clock.origin},
                 {std::string(ModuleName(row.module)), ModuleName(row.module)},
                 {SettingText(row), SettingText(row)}};
        if (row.works()) {
            const ChipTiming& t = *row.timing;
            // JSON takes the number as printed.
            cells.push_back({PercentText(row.worst, decimals, separator),
                             NumberAsPrinted(PercentText(row.worst, decimals, "."))});
            for (Hundredths h : {t.transmitMin, t.transmitMax, t.receiveMin, t.receiveMax})
                cells.push_back(PercentCell<nlohmann::json>(h, separator));
            AddMismatchCells(cells, row.window, separator);
            cells.insert(cells.end(), {{"", nullptr}, {"", true}, {"", nlohmann::json::array()}});
        } else {
            cells.resize(cells.size() + 9);
            const Said reason = ClockRowSaid(row, language);
            cells.insert(cells.end(),
                         {{reason.text, nullptr}, {"", false}, {"", NotesJson({reason})}});
        }
    }
    return r;
}

}  // namespace

int RunClocks(const ClocksOptions& o, Output& output)
{
    UseForm(output, o.format.format());
    const std::optional<float> B = ReadRateText(o.baud, output.separator);
    if (!B)
        return Say(output, WindowMessage(kBadBaudRate, output.language));
    if (!(*B > 0.0f))
        return Say(output, BaudNotPositive(output.language));
    // The three UART modules, or the one asked for: Timer_A only then.
    std::vector<UartModule> modules{UartModule::Usart, UartModule::Usci, UartModule::Eusci};
    if (o.module)
        modules = {*o.module};
    const MismatchOptions& mismatch = o.mismatch;
    std::vector<ClockRow> rows = RankClocks(*B, o.frame.frame(), modules, mismatch.inside());
    if (mismatch.verdict())
        rows = WithinTolerance(std::move(rows), mismatch.ours(), mismatch.partner());
    if (!o.maxError.empty()) {
        const ExactFraction most = *ReadMaxError(o.maxError);
        std::erase_if(
            rows, [most](const ClockRow& r) { return !r.works() || Compare(r.worst, most) > 0; });
    }
    const auto records = ClockRecords(rows, output.numberSeparator(), output.language);
    if (output.format == Format::Json) {
        output.out << JsonText(nlohmann::json{{"baud", *B},
                                              {"frame", o.frame.frame().notation()},
                                              {"clocks", records.json()}})
                   << '\n';
    } else if (output.format == Format::Csv) {
        output.out << records.csv();
    } else {
        output.out << "Clocks for " << Unshielded(o.baud) << " baud, frame "
                   << o.frame.frame().notation();
        if (mismatch.verdict())
            output.out << ", those that work within the tolerances, the most clock mismatch "
                          "survived first:\nthe chip's worst transmit or receive error over "
                          "the frame, percent of a bit; the mismatch\nof our BRCLK against "
                          "the partner's bit clock that it survives.\n\n";
        else
            output.out << ", best first: the chip's worst transmit or receive error over the "
                          "frame, percent of a bit.\n\n";
        output.out << AlignedTable(records.tableRows());
    }
    return kSuccess;
}

}  // namespace baud430::cli
