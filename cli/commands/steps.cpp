/*
 * Turns operands into checked clock and baud values, derives registers and bit timing from them,
 * and shapes the outcome as text, notes or JSON. A step that cannot go on says its message through
 * Say and hands back an empty optional, so a caller has only to stop and must not report again.
 * The Output passed along carries format, language and separator, so UseForm has to run before
 * anything is said. Verdicts at equal clocks become Said notes, which go to the error stream or
 * into the JSON object, depending on the format.
 */
#include "cli/commands/steps.h"
#include "cli/rate_text.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "calc/rates/rate_table.h"
#include "calc/window_calculation/result_text.h"
#include "cli/bit_records.h"
#include "cli/number_format.h"
#include "cli/valid_utf8.h"

namespace baud430::cli {

void UseForm(Output& output, Format format, bool code)
{
    output.format = format;
    // The language is only ever switched to English here, never back. JSON keeps the current
    // language when jsonInLanguage is set, unless code is asked for as well.
    if (code || format == Format::Csv || (format == Format::Json && !output.jsonInLanguage))
        output.language = Language::English;
}

int Say(const Output& output, const Said& message)
{
    // Both branches guard against bytes that are not UTF-8: JsonText replaces them while dumping,
    // and the plain branch passes the text through ValidUtf8.
    if (output.format == Format::Json)
        output.out << JsonText(nlohmann::json{{"message", message.name}, {"text", message.text}})
                   << '\n';
    else
        output.err << "baud430-cli: " << ValidUtf8(message.text) << '\n';
    return kMessage;
}

void PrintNotes(const Output& output, const Notes& notes)
{
    // With JSON the notes are dropped here, so a command that does not add NotesJson to its object
    // loses them.
    if (output.format == Format::Json)
        return;
    for (const Said& note : notes)
        output.err << "baud430-cli: note: " << ValidUtf8(note.text) << '\n';
}

nlohmann::json NotesJson(const Notes& notes)
{
    return NotesJsonAs<nlohmann::json>(notes);
}

Notes UsartNotes(UsartRegisters registers, std::optional<Said> failure, Language language)
{
    Notes notes;
    if (RisksErratumUs14(registers))
        notes.push_back(NoteUs14(language));
    if (failure)
        notes.push_back(std::move(*failure));
    return notes;
}

std::optional<std::pair<float, float>> ReadClockAndBaud(const Operands& operands,
                                                        const Output& output, bool withUnits)
{
    const auto read = [&](const std::string& text) {
        return withUnits ? ReadRateText(text, output.separator)
                         : ReadSingle(text, output.separator);
    };
    // The clock is read and judged before the baud rate. With both operands bad, only the clock's
    // message is said.
    const std::optional<float> F = read(operands.brclk);
    if (!F) {
        Say(output, WindowMessage(kBadFrequency, output.language));
        return std::nullopt;
    }
    const std::optional<float> B = read(operands.baud);
    if (!B) {
        Say(output, WindowMessage(kBadBaudRate, output.language));
        return std::nullopt;
    }
    return std::pair{*F, *B};
}

std::optional<double> GivenMclk(const std::string& mclk, std::string_view separator)
{
    // An empty text stands for an option that was not given, which is no error.
    if (mclk.empty())
        return std::nullopt;
    const std::optional<float> value = ReadRateText(mclk, separator);
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    // Infinity passes that test and needs its own.
    if (!value || !(*value > 0) || std::isinf(*value))
        throw UsageError("--mclk: " + mclk + " is not a clock in Hz");
    return static_cast<double>(*value);
}

std::optional<Said> CpuShareNote(const TimerACpuShare& share, Language language)
{
    if (share.enough)
        return std::nullopt;
    return NoteCpuShare(TwoDecimals(share.cyclesPerHalfBit, "."), kTimerAInterruptCycles, language);
}

std::optional<std::pair<float, float>> ReadTimingClockAndBaud(const Operands& operands,
                                                              const Output& output)
{
    const auto values = ReadClockAndBaud(operands, output, true);
    // An empty result skips both checks and is returned as it is, because ReadClockAndBaud has
    // already said why. The negated comparison also catches NaN.
    if (values && !(values->first > 0)) {
        Say(output, ClockNotPositive(output.language));
        return std::nullopt;
    }
    if (values && !(values->second > 0)) {
        Say(output, BaudNotPositive(output.language));
        return std::nullopt;
    }
    return values;
}

std::optional<UsartRegisters> WindowRegisters(const TCalcResult& result, const Output& output)
{
    if (const auto registers = RegistersOf(result))
        return registers;
    Say(output, DivisorTooLong(result.Divisor, output.language));
    return std::nullopt;
}

std::optional<UsartRegisters> WindowRegisters(float F, float B, const Output& output)
{
    const CalcOutcome outcome = CalculateFromSingles(F, B, output.numberSeparator());
    const WindowRegistersOutcome registers = WindowRegistersOf(F, B, outcome);
    // The divisor is tested before the calculation's own message, and the else keeps it to one
    // message for each failure.
    if (registers.kind == RateRow::Kind::DivisorTooLong)
        Say(output, DivisorTooLong(registers.divisor, output.language));
    else if (outcome.message)
        Say(output, WindowMessage(*outcome.message, output.language));
    return registers.registers;
}

std::optional<ChipTiming> TimingOf(float F, float B, UsartRegisters registers, const Frame& frame,
                                   const Output& output)
{
    // Only TimingOutOfRange becomes a message; other exceptions pass through to the caller.
    try {
        return UsartBitTiming(F, B, registers, frame);
    } catch (const TimingOutOfRange& e) {
        Say(output, FromException(e, output.language));
        return std::nullopt;
    }
}

// Collects sign, digits and decimal places in one pass, then divides. "+0.70" gives digits 70 and
// decimals 2, so 70 / 100 = 0.7; "0.0326" gives 326 and 4, so 326 / 10000. Text with an exponent,
// a blank or a comma throws std::invalid_argument.
nlohmann::json NumberAsPrinted(const std::string& text)
{
    // The digits as an integer over a power of ten: both exact in a double while there are at most
    // 15 digits and 22 decimals, so their quotient, rounded once, is the double nearest the text,
    // as a correct strtod gives it. (strtod would bring a parser of every number, and its
    // long-double arithmetic, into the page's WebAssembly.)
    std::size_t at = text.empty() || (text[0] != '+' && text[0] != '-') ? 0 : 1;
    const bool negative = at == 1 && text[0] == '-';
    std::int64_t digits = 0;
    int count = 0;
    // Stays at -1 until a point is seen, which tells "5" (an integer) from "5." (a double with no
    // decimals).
    int decimals = -1;
    bool seen = false;
    for (; at < text.size(); ++at) {
        // A second point fails this condition and falls through to the digit check, which throws.
        if (text[at] == '.' && decimals < 0) {
            decimals = 0;
            continue;
        }
        if (text[at] < '0' || text[at] > '9')
            throw std::invalid_argument("not a decimal of at most 15 digits: " + text);
        digits = digits * 10 + (text[at] - '0');
        count += digits != 0;  // leading zeros are no digits of the integer
        // Checked after each digit, so the integer holds at most 16 digits before the throw and
        // cannot overflow 64 bits.
        if (count > 15)
            throw std::invalid_argument("not a decimal of at most 15 digits: " + text);
        seen = true;
        if (decimals >= 0)
            ++decimals;
    }
    // Refuses texts without a digit, such as "", "-" or ".". Beyond 22 decimals the power of ten
    // is no longer exact in a double.
    if (!seen || decimals > 22)
        throw std::invalid_argument("not a decimal of at most 15 digits: " + text);
    // Negative integers are stored signed and the others unsigned, the types nlohmann's own parser
    // picks.
    if (decimals < 0)  // an integer, as JSON reads one
        return negative ? nlohmann::json(-digits)
                        : nlohmann::json(static_cast<std::uint64_t>(digits));
    double scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    const double value = static_cast<double>(digits) / scale;
    return negative ? -value : value;
}

nlohmann::json MismatchJson(const ClockMismatch& window)
{
    // Both keys stay present with null, so a reader finds the same shape for an empty window.
    if (window.empty)
        return {{"low", nullptr}, {"high", nullptr}};
    return {{"low", NumberAsPrinted(window.lowText("."))},
            {"high", NumberAsPrinted(window.highText("."))}};
}

nlohmann::json ExtremesJson(const ChipTiming& timing)
{
    return {{"transmit_error_max", PercentNumber(timing.transmitMax)},
            {"transmit_error_min", PercentNumber(timing.transmitMin)},
            {"receive_error_max", PercentNumber(timing.receiveMax)},
            {"receive_error_min", PercentNumber(timing.receiveMin)}};
}

nlohmann::json UsartSearchJson(const UsartSearch& search, const ChipTiming& timing,
                               const ClockMismatch& window, const std::vector<bool>& inside)
{
    const auto registers = [](UsartRegisters r) {
        return nlohmann::json{{"UBR1", RegisterText(r.ubr1())},
                              {"UBR0", RegisterText(r.ubr0())},
                              {"UMCTL", RegisterText(r.umctl)}};
    };
    // The chosen registers form the base object, and the later updates add keys beside them. Ties
    // reuse the same lambda, so they carry register texts only, without timing.
    nlohmann::json json = registers(search.chosen);
    json.update(ExtremesJson(timing));
    json.update({{"ubr", search.chosen.ubr},
                 {"umctl", search.chosen.umctl},
                 {"usable", true},
                 {"clock_mismatch", MismatchJson(window)},
                 {"ties", nlohmann::json::array()}});
    // Without per-bit verdicts the "bits" key is left out altogether rather than written as an
    // empty array.
    if (!inside.empty())
        json["bits"] = BitRecords(timing, ".", BitModulation::UmctlBit, inside).json();
    for (const UsartRegisters& tie : search.ties)
        json["ties"].push_back(registers(tie));
    return json;
}

void AddMismatchColumns(std::vector<Column>& columns)
{
    // Four columns, each shown in a single form. AddMismatchCells must add its cells in this order
    // and number.
    columns.insert(columns.end(), {{"clock mismatch", "", "", kInTable},
                                   {"", "clock_mismatch_low", "", kInCsv},
                                   {"", "clock_mismatch_high", "", kInCsv},
                                   {"", "", "clock_mismatch", kInJson}});
}

void AddMismatchCells(std::vector<Records<nlohmann::json>::Cell>& cells,
                      const std::optional<ClockMismatch>& window, std::string_view separator)
{
    if (!window) {
        // Four blank cells, one for each column of AddMismatchColumns; a different count would
        // shift the cells that follow in the row.
        cells.resize(cells.size() + 4);
        return;
    }
    const bool empty = window->empty;
    // Only the terminal's cell uses the caller's separator. The CSV cells keep a point, and are
    // blank when the window is empty.
    cells.push_back({MismatchRange(*window, separator), nullptr});
    cells.push_back({empty ? "" : window->lowText("."), nullptr});
    cells.push_back({empty ? "" : window->highText("."), nullptr});
    cells.push_back({"", MismatchJson(*window)});
}

nlohmann::json SampleLimitJson(const MismatchOptions& options)
{
    const ExactFraction margin = options.inside();  // its denominator divides 10^4
    // Multiplying before dividing keeps the integer division exact. A margin of 1/20 gives 10000 /
    // 20 = 500 hundredths of a percent, and 5000 - 500 = 4500, a limit of 45 percent.
    const auto hundredths = static_cast<Hundredths>(margin.numerator * 10000 / margin.denominator);
    return NumberAsPrinted(HundredthsText(5000 - hundredths, "."));
}

ClockMismatch MismatchOf(float F, float B, const ChipTiming& timing, const MismatchOptions& options)
{
    return ClockMismatchWindow(F, B, timing, options.inside());
}

// All three results come from the same margin, so the window, the failure and the per-bit verdicts
// can be shown together. An earlier tolerance is left as it was.
void SettingVerdict::judge(float F, float B, const ChipTiming& timing,
                           const MismatchOptions& options)
{
    window = MismatchOf(F, B, timing, options);
    failure = FailureAtEqualClocks(F, B, timing, options.inside());
    inside = BitsInsideAtEqualClocks(F, B, timing, options.inside());
}

Notes SettingVerdict::notes(const ChipTiming& timing, Language language) const
{
    Notes said;
    // The tolerance verdict goes first, the order ShownNotes keeps too.
    if (tolerance)
        said.push_back(*tolerance);
    if (failure)
        said.push_back(FailureNote(timing, *failure, language));
    return said;
}

std::optional<Said> ToleranceNote(float F, float B, const ChipTiming& timing,
                                  const MismatchOptions& options, Language language)
{
    // Without a requested verdict nothing is checked, so an empty result means either "not asked"
    // or "passed".
    if (!options.verdict())
        return std::nullopt;
    const auto failure =
        CheckTolerance(F, B, timing, options.inside(), options.ours(), options.partner());
    if (!failure)
        return std::nullopt;
    return ToleranceExceeded(MismatchText(failure->ratio, 2, "."), failure->ourClockFast,
                             failure->bit, failure->direction == Direction::Transmit, language);
}

Said FailureNote(const ChipTiming& timing, const MismatchFailure& failure, Language language)
{
    // The index must belong to this same timing; at() throws std::out_of_range otherwise.
    const BitTiming& bit = timing.bits.at(failure.bitIndex);
    if (failure.direction == Direction::Receive)
        return SampledOutside(bit.name, HundredthsText(bit.receiveMin, "."),
                              HundredthsText(bit.receiveMax, "."), language);
    // A sent bit is reported with the edge that edgeIndex picks, and the error quoted is that
    // edge's, so the note names both. A received bit is described by its own smallest and largest
    // error.
    const BitTiming& edge = timing.bits.at(failure.edgeIndex());
    return SentOutside(bit.name, edge.name, HundredthsText(edge.transmit, "."), language);
}

std::optional<Said> EqualClocksNote(float F, float B, const ChipTiming& timing,
                                    ExactFraction margin, Language language)
{
    // The margin is passed in directly, so this also serves callers that have no MismatchOptions.
    const std::optional<MismatchFailure> failure = FailureAtEqualClocks(F, B, timing, margin);
    if (!failure)
        return std::nullopt;
    return FailureNote(timing, *failure, language);
}

}  // namespace baud430::cli
