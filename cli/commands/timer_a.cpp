// timer-a: the Timer_A software UART of the parts without a UART module: a firmware's constant
// bit time and the searched pattern of counts, or a given one, bit by bit.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "calc/uart/clock_mismatch.h"
#include "calc/uart/timer_a.h"
#include "cli/bit_records.h"
#include "cli/commands/commands.h"
#include "cli/commands/steps.h"
#include "cli/number_format.h"
#include "cli/record.h"
#include "cli/table_output.h"

namespace baud430::cli {
namespace {

using Json = nlohmann::json;

/// A setting with its name ("constant", "search" or "given"), its timing and its verdict.
struct NamedCounts : SettingVerdict {
    // A view and not a copy, so the text must outlive the setting. The names given in RunTimerA
    // are string literals, which do.
    std::string_view name;
    TimerASetting setting;
    ChipTiming timing;
};

// Fills in the name, the setting and the timing but no verdict. RunTimerA has to call judge before
// the window, the failure or the notes of the result are used.
NamedCounts Timed(std::string_view name, const TimerASetting& setting, float F, float B,
                  const Frame& frame)
{
    NamedCounts n;
    n.name = name;
    n.setting = setting;
    n.timing = TimerABitTiming(F, B, setting, frame);
    return n;
}

/// The given setting: --bit-counts for every bit or --counts bit by bit, and the half bit
/// (--half, else half the start bit's counts, as C halves it).
TimerASetting GivenCounts(const TimerAOptions& o, const Frame& frame)
{
    TimerASetting s;
    // --bit-counts wins where both options are given. It repeats one count for the whole frame:
    // 104 with a frame of 10 bits gives ten counts of 104, so the length check below concerns
    // --counts.
    if (!o.bitCounts.empty())
        s.counts.assign(static_cast<std::size_t>(frame.bitCount()),
                        *ParseRegister(o.bitCounts, kMostTimerCounts));
    else
        s.counts = *ReadCounts(o.counts, 1, kMostTimerCounts);
    if (s.counts.size() != static_cast<std::size_t>(frame.bitCount()))
        throw UsageError("--counts: " + std::to_string(s.counts.size()) + " counts for the " +
                         std::to_string(frame.bitCount()) + " bits of " + frame.notation());
    // The division drops the remainder: a first count of 105 gives a half bit of 52. It stands
    // after the length check, which has made sure that the counts match the frame before the first
    // one is read.
    s.half = o.half.empty() ? s.counts.front() / 2 : *ParseRegister(o.half, kMostTimerCounts);
    return s;
}

/// "MCLK: 1000000 Hz (the timer's source, SMCLK): 104.17 cycles a bit, 52.08 a half bit; ..."
std::string CpuLine(const TimerAOptions& o, double mclk, const TimerACpuShare& share,
                    std::string_view separator)
{
    // Ten significant digits keep a clock such as 1000000 or 16000000 in plain digits, where the
    // default six would turn it into an exponent. The longest result of this format fits the 32
    // characters.
    char clock[32];
    std::snprintf(clock, sizeof clock, "%.10g", mclk);
    std::string source = o.source == "aclk" ? "ACLK" : "SMCLK";
    return "MCLK: " + WithSeparator(clock, separator) + " Hz (" +
           (o.mclk.empty() ? "the timer's source, " + source : "--mclk") +
           "): " + TwoDecimals(share.cyclesPerBit, separator) + " cycles a bit, " +
           TwoDecimals(share.cyclesPerHalfBit, separator) +
           " a half bit; a transmit and a "
           "receive interrupt take about " +
           std::to_string(kTimerAInterruptCycles) + "\n";
}

// The settings must have been judged, as the window, the failure and the notes are read here. The
// cells follow the columns by position, with the smallest error before the largest. sampleLimit is
// for JSON alone, so the other forms pass null.
Records<Json> SettingRecords(const std::vector<NamedCounts>& settings, std::string_view separator,
                             const Json& sampleLimit, Language language)
{
    Records<Json> r;
    r.columns = {{"setting", "setting", "setting"},
                 {"bit counts", "counts", "counts"},
                 {"half", "half", "half"},
                 {"TX min", "transmit_error_min", "transmit_error_min"},
                 {"TX max", "transmit_error_max", "transmit_error_max"},
                 {"RX min", "receive_error_min", "receive_error_min"},
                 {"RX max", "receive_error_max", "receive_error_max"}};
    AddMismatchColumns(r.columns);
    r.columns.insert(r.columns.end(), {{"", "usable", "usable", kInCsv | kInJson},
                                       {"", "", "bits", kInJson},
                                       {"", "", "sample_limit", kInJson},
                                       {"", "", "notes", kInJson}});
    for (const NamedCounts& n : settings) {
        auto& cells = r.records.emplace_back().cells;
        Json counts = Json::array();
        for (std::uint32_t c : n.setting.counts)
            counts.push_back(c);
        cells = {{std::string(n.name), n.name},
                 {TimerCountsText(n.setting), counts},
                 {std::to_string(n.setting.half), n.setting.half}};
        for (Hundredths h :
             {n.timing.transmitMin, n.timing.transmitMax, n.timing.receiveMin, n.timing.receiveMax})
            cells.push_back(PercentCell<Json>(h, separator));
        AddMismatchCells(cells, n.window, separator);
        cells.push_back({n.failure ? "false" : "true", !n.failure});
        cells.push_back({"", BitRecords(n.timing, ".", BitModulation::Counts, n.inside).json()});
        cells.push_back({"", sampleLimit});
        cells.push_back({"", NotesJson(n.notes(n.timing, language))});
    }
    return r;
}

/// The C lines of `n`: the half bit and the counts, as a table where they differ.
std::string CountsCode(const NamedCounts& n, float F, float B, const Frame& frame)
{
    // The clock and the baud rate are written with a point whatever separator the output uses, so
    // the same setting gives the same C text for every user.
    std::string code = "/* Timer_A UART: " + ShortestText(F, ".", true) + " Hz timer clock, " +
                       ShortestText(B, ".", true) + " baud, " + frame.notation() + ", " +
                       std::string(n.name) + " setting; error in % of a bit: transmit " +
                       SignedRange(n.timing.transmitMin, n.timing.transmitMax) + ", receive " +
                       SignedRange(n.timing.receiveMin, n.timing.receiveMax) + " */\n";
    code += "#define UART_HALF_BIT_COUNTS " + std::to_string(n.setting.half) + "u\n";
    // Equal counts need no table: ten counts of 104 become the single define 104u. Otherwise the
    // array below gets one entry for each count, in frame order.
    if (n.setting.constant())
        return code + "#define UART_BIT_COUNTS " + std::to_string(n.setting.counts.front()) + "u\n";
    code += "static const unsigned int uart_bit_counts[" + std::to_string(n.setting.counts.size()) +
            "] = {";
    for (std::size_t i = 0; i < n.setting.counts.size(); ++i)
        code += (i ? ", " : "") + std::to_string(n.setting.counts[i]);
    return code + "};\n";
}

}  // namespace

// Collects up to three settings in a fixed order, constant, search, given, then judges them and
// prints one form. The order matters because the last one decides the status and is the default
// for the C code.
int RunTimerA(const TimerAOptions& options, Output& output)
{
    UseForm(output, options.format.format(), options.code);
    const bool checking = !options.bitCounts.empty() || !options.counts.empty();
    if (!options.half.empty() && !checking)
        throw UsageError("--half requires --bit-counts or --counts");
    if (options.setting == "given" && !checking)
        throw UsageError("--setting given requires --bit-counts or --counts");
    const std::optional<double> givenMclk = GivenMclk(options.mclk, output.separator);
    const auto values = ReadTimingClockAndBaud(options.operands, output);
    if (!values)
        return kMessage;
    const auto [F, B] = *values;
    const Frame frame = options.frame.frame();

    std::vector<NamedCounts> settings;
    try {
        // The braced list is built in full before the first pass, so if the search throws, the
        // constant setting is not in the list either. An error from Timed can come later, after
        // one setting was added, which is why the catch clears the list.
        for (const auto& [name, setting] :
             {std::pair<std::string_view, TimerASetting>{"constant",
                                                         ConstantTimerASetting(F, B, frame)},
              {"search", SearchTimerA(F, B, frame, options.mismatch.inside())}})
            settings.push_back(Timed(name, setting, F, B, frame));
    } catch (const std::domain_error& e) {
        // With nothing given to check, the refusal is the answer. With a given setting it is put
        // aside, and the given one is timed and judged alone.
        if (!checking)
            return Say(output, FromException(e, output.language));
        settings.clear();
    }
    try {
        if (checking) {
            const TimerASetting given = GivenCounts(options, frame);
            settings.push_back(Timed("given", given, F, B, frame));
        }
        // Judging waits until the list is complete, so one loop and one catch serve the found
        // settings and the given one.
        for (NamedCounts& n : settings)
            n.judge(F, B, n.timing, options.mismatch);
    } catch (const std::domain_error& e) {
        return Say(output, FromException(e, output.language));
    }
    // The status is the given setting's where one is given, else the search's, which works.
    NamedCounts& judged = settings.back();
    // The tolerances are tested for the judged setting alone; the others are shown for comparison.
    // The reference is taken after the last push_back, since growing the vector could move its
    // elements.
    judged.tolerance = ToleranceNote(F, B, judged.timing, options.mismatch, output.language);
    const int status = !judged.failure && !judged.tolerance ? kSuccess : kMessage;

    // MCLK is the timer's source unless --mclk says otherwise: BRCLK times the dividers.
    const double mclk = givenMclk.value_or(static_cast<double>(F) * std::stoi(options.divider) *
                                           std::stoi(options.expansion));
    // For example, a 1 MHz timer clock behind a divider of 8 and an expansion of 1 means an MCLK
    // of 8 MHz, which at 9600 baud is 833.33 cycles a bit. The status is already fixed, so a note
    // about this share does not change it.
    const TimerACpuShare share = TimerACpuShareOf(mclk, B);
    const std::optional<Said> cpu = CpuShareNote(share, output.language);
    Notes shown = ShownNotes(settings, judged, output.language);
    if (cpu)
        shown.push_back(*cpu);
    if (options.code) {
        const std::string& name = options.setting;
        const auto named = std::find_if(settings.begin(), settings.end(),
                                        [&](const NamedCounts& n) { return n.name == name; });
        // A name that is not in the list falls back to the judged setting, as does an empty one.
        // The status returned is the judged setting's even when the code printed is another's.
        const NamedCounts& coded = name.empty() || named == settings.end() ? judged : *named;
        output.out << CountsCode(coded, F, B, frame);
        PrintNotes(output, shown);
        return status;
    }
    if (output.format == Format::Json) {
        Json records =
            SettingRecords(settings, ".", SampleLimitJson(options.mismatch), output.language)
                .json();
        // The clock figures are the same for the whole run, so they are added to each finished
        // record and not to the columns. The CPU note is taken out of its one-element list with
        // front(), or it would be nested as an array within the notes.
        for (Json& record : records) {
            record["mclk"] = mclk;
            record["mclk_cycles_per_bit"] = share.cyclesPerBit;
            record["mclk_cycles_per_half_bit"] = share.cyclesPerHalfBit;
            if (cpu)
                record["notes"].push_back(NotesJson({*cpu}).front());
        }
        output.out << JsonText(records) << '\n';
        return status;
    }
    PrintNotes(output, shown);
    // CSV keeps the point as its decimal separator, while the table below uses the user's own.
    if (output.format == Format::Csv) {
        output.out << SettingRecords(settings, ".", nullptr, output.language).csv();
        return status;
    }
    TextSink& out = output.out;
    out << "Timer_A: N = timer clock / baud = " << DivisorText(F, B, output.separator) << ", frame "
        << frame.notation() << " (" << frame.bitCount()
        << " bits); errors in percent of a bit, positive when late\n"
        << CpuLine(options, mclk, share, output.separator) << "\n"
        << AlignedTable(
               SettingRecords(settings, output.separator, nullptr, output.language).tableRows());
    // More than one setting means that constant and search were kept. Where they were refused and
    // only the given setting remains, this legend would describe rows that are not there.
    if (settings.size() > 1 || !checking)
        out << "\nconstant: every bit round(N) counts, the first sample half of them after the "
               "captured start edge.\nsearch: every pattern of INT(N) and INT(N) + 1 counts and "
               "half bits around N / 2; of the settings\nthat sample every bit inside it, the "
               "least largest |transmit error|, then the least largest\n|receive error|.\n";
    if (checking)
        out << "given: the counts of --bit-counts or --counts, and the half bit of --half.\n";
    for (const NamedCounts& n : settings)
        out << '\n'
            << n.name << ", bit by bit:\n"
            << AlignedTable(
                   BitRecords(n.timing, output.separator, BitModulation::Counts).tableRows())
            << MismatchLine(n.window, output.separator) << '\n';
    return status;
}

}  // namespace baud430::cli
