// explain: the search's 13 periods, as the window decides them.

#include "calc/rates/rate_table.h"
#include "calc/window_calculation/calculation.h"
#include "calc/window_calculation/result_text.h"
#include "cli/commands/commands.h"
#include "cli/commands/steps.h"
#include "cli/number_format.h"
#include "cli/record.h"
#include "cli/single_json.h"
#include "cli/table_output.h"

namespace baud430::cli {
namespace {

/// The periods as a table, CSV or JSON; the table's headings and choices in `language`.
Records<SingleJson> PeriodRecords(const std::vector<PeriodReport>& periods,
                                  std::string_view separator, Language language = Language::English)
{
    const bool chinese = language == Language::Chinese;
    Records<SingleJson> r;
    r.columns = {{chinese ? "周期" : "period", "period", "period"},
                 {chinese ? "理想结束 (s)" : "ideal end (s)", "ideal_end", "ideal_end"},
                 {chinese ? "短周期误差" : "short error", "short_error", "short_error"},
                 {chinese ? "长周期误差" : "long error", "long_error", "long_error"},
                 {chinese ? "短周期整数" : "short whole", "short_whole", "short_whole"},
                 {chinese ? "长周期整数" : "long whole", "long_whole", "long_whole"},
                 {chinese ? "选择" : "choice", "", "", kInTable},
                 {"", "choice", "choice", kInCsv | kInJson},
                 {chinese ? "实际结束 (s)" : "actual end (s)", "actual_end", "actual_end"}};
    const auto single = [separator](float v) -> Records<SingleJson>::Cell {
        return {ShortestText(v, separator), v};
    };
    const auto whole = [](std::int64_t v) -> Records<SingleJson>::Cell {
        return {std::to_string(v), v};
    };
    for (const PeriodReport& p : periods)
        r.records.push_back(
            {{whole(p.period),
              single(p.idealEnd),
              single(p.shortError),
              single(p.longError),
              whole(p.shortWhole),
              whole(p.longWhole),
              {chinese ? (p.choice ? "长" : "短") : (p.choice ? "long" : "short"), nullptr},
              whole(p.choice),
              single(p.actualEnd)}});
    return r;
}

}  // namespace

int RunExplain(const ExplainOptions& o, Output& output)
{
    UseForm(output, o.format.format());
    const auto values = ReadClockAndBaud(o.operands, output, true);
    if (!values)
        return kMessage;
    const auto [F, B] = *values;

    std::vector<PeriodReport> periods;
    TCalcResult result;
    try {
        result =
            SearchDivisorAndModulation(F, B, [&](const PeriodReport& p) { periods.push_back(p); });
    } catch (...) {
        return Say(output, WindowMessage(kBadBaudRate, output.language));
    }
    if (result.Status == csClockTooLow)
        return Say(output, WindowMessage(kClockTooLow, output.language));
    const ResultTexts texts = FormatResult(result, output.numberSeparator());
    // The clock mismatch the chip survives with these registers, 8N1, where they fit the chip.
    std::optional<ClockMismatch> window;
    if (const auto registers = RegistersOf(result)) {
        try {
            window = MismatchOf(F, B, UsartBitTiming(F, B, *registers, Frame{}), o.mismatch);
        } catch (const TimingOutOfRange&) {
        }
    }

    if (output.format == Format::Json) {
        SingleJson j = {{"divisor", result.Divisor},
                        {"modulation", result.Modulation},
                        {"periods", PeriodRecords(periods, ".").json()}};
        for (Field f : kResultFields)
            j[std::string(FieldName(f))] = texts.text(f);
        j["clock_mismatch"] = window ? MismatchJson(*window) : nullptr;
        output.out << JsonText(j) << '\n';
    } else if (output.format == Format::Csv) {
        output.out << PeriodRecords(periods, ".").csv();
    } else {
        output.out << ExplainIntro(result.Divisor, output.language)
                   << AlignedTable(
                          PeriodRecords(periods, output.separator, output.language).tableRows())
                   << '\n'
                   << ExplainModulation(texts.UMCTL, texts.P_Error, texts.N_Error, output.language);
        if (window)
            output.out << ExplainMismatch(*window, output.separator, output.language);
    }
    return kSuccess;
}

}  // namespace baud430::cli
