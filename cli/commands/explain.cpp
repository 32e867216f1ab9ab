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

Records<SingleJson> PeriodRecords(const std::vector<PeriodReport>& periods,
                                  std::string_view separator)
{
    Records<SingleJson> r;
    r.columns = {{"period", "period", "period"},
                 {"ideal end (s)", "ideal_end", "ideal_end"},
                 {"short error", "short_error", "short_error"},
                 {"long error", "long_error", "long_error"},
                 {"short whole", "short_whole", "short_whole"},
                 {"long whole", "long_whole", "long_whole"},
                 {"choice", "", "", kInTable},
                 {"", "choice", "choice", kInCsv | kInJson},
                 {"actual end (s)", "actual_end", "actual_end"}};
    const auto single = [separator](float v) -> Records<SingleJson>::Cell {
        return {ShortestText(v, separator), v};
    };
    const auto whole = [](std::int64_t v) -> Records<SingleJson>::Cell {
        return {std::to_string(v), v};
    };
    for (const PeriodReport& p : periods)
        r.records.push_back({{whole(p.period),
                              single(p.idealEnd),
                              single(p.shortError),
                              single(p.longError),
                              whole(p.shortWhole),
                              whole(p.longWhole),
                              {p.choice ? "long" : "short", nullptr},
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
        output.out
            << "Divisor D = " << result.Divisor
            << ", F / B truncated. Each of the 13 periods is short (D cycles) or long (D + 1):\n"
               "long only when its error truncated to whole percents is smaller in magnitude "
               "than the short one's.\nErrors in percent of a bit, times in seconds, as the "
               "singles the calculation stores.\n\n"
            << AlignedTable(PeriodRecords(periods, output.separator).tableRows()) << "\nUMCTL "
            << texts.UMCTL
            << ": the choices of periods 0 to 7, period 0 in bit 0. Periods 8 to 12 count only "
               "toward\nP_Error "
            << texts.P_Error << " and N_Error " << texts.N_Error
            << ", the largest errors of the 13 chosen periods.\n";
        if (window)
            output.out << "The chip with these registers, 8N1:\n"
                       << MismatchLine(*window, output.separator)
                       << ".\nThat is the range of (1 + x) / (1 + y) - 1 for our BRCLK off by x "
                          "and the partner's bit clock by y\nin which every sample of every bit "
                          "lies inside its bit, sent and received. A calibrated x2xx DCO\nmay be "
                          "off by up to 5 % over temperature and supply, the FR5xx/FR6xx DCO by "
                          "3.5 % (their data\nsheets); a crystal by its own data sheet's figure. "
                          "--tolerance and --partner-tolerance check them.\n";
    }
    return kSuccess;
}

}  // namespace baud430::cli
