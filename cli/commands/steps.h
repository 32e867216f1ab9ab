#pragma once
// The steps the commands share: reading the operands, the window's registers, the chip's
// timing, and saying a message or a note in the command's form and language.

#include <nlohmann/json.hpp>

#include <optional>
#include <utility>
#include <vector>

#include "calc/uart/clock_mismatch.h"
#include "calc/uart/timer_a.h"
#include "calc/uart/usart.h"
#include "calc/uart/usart_search.h"
#include "calc/window_calculation/calculation.h"
#include "cli/catalogue.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/record.h"

namespace baud430::cli {

/// Sets the form a command writes in. JSON and CSV are for programs, as are C code (`code`):
/// they speak English in every locale, so that their bytes are the same everywhere.
void UseForm(Output& output, Format format, bool code = false);

/// JSON as text, in any of nlohmann's JSON types. Texts that came from the user (a part number,
/// say) may hold bytes that are not UTF-8: each is replaced by U+FFFD rather than refused.
template <class Json> std::string JsonText(const Json& json)
{
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

/// A message that ends the command: with JSON {"message": NAME, "text": TEXT} on `out`,
/// otherwise the text on `err` after the program's name. Returns kMessage.
int Say(const Output& output, const Said& message);

/// Notes beside the results: each on `err` after "baud430-cli: note: ", except with JSON, where
/// the command puts them into its object (NotesJson).
void PrintNotes(const Output& output, const Notes& notes);
nlohmann::json NotesJson(const Notes& notes);

/// The notes of a USART register set: US14 at UBR 3, then `failure`, the note of the verdict
/// (EqualClocksNote) where the frame does not work.
Notes UsartNotes(UsartRegisters registers, std::optional<Said> failure, Language language);

/// The clock and baud rate as singles: the operands read with the locale's separator, as the
/// window reads them, or `withUnits` as ReadRateText reads them (the subcommands: 8 MHz,
/// 8,000,000). Says the window's message for a text it refuses.
std::optional<std::pair<float, float>>
ReadClockAndBaud(const Operands& operands, const Output& output, bool withUnits = false);

/// The same for a command that times the chip's bits: says which of the two is not positive,
/// where the window's calculation would call a clock of 0 too low and a baud rate of 0 no number.
std::optional<std::pair<float, float>> ReadTimingClockAndBaud(const Operands& operands,
                                                              const Output& output);

/// The CPU's clock --mclk gives for the Timer_A UART, read as the operands are; nothing where it
/// is not given (MCLK is then the timer's source). One that is no positive number is a usage
/// error.
std::optional<double> GivenMclk(const std::string& mclk, std::string_view separator);

/// The note that half a bit of MCLK is too short for the Timer_A UART's interrupts, where it is.
std::optional<Said> CpuShareNote(const TimerACpuShare& share, Language language);

/// The window's registers from a calculation that ended without a message; says why and gives
/// nothing when its divisor does not fit the 16 bits of UBR1:UBR0.
std::optional<UsartRegisters> WindowRegisters(const TCalcResult& result, const Output& output);

/// The window's registers for clock F and baud rate B: its calculation, then WindowRegisters.
/// Says the calculation's message, or why the divisor does not fit, and gives nothing then.
std::optional<UsartRegisters> WindowRegisters(float F, float B, const Output& output);

/// The chip's timing; says why and gives nothing when it has no meaning for F and B.
std::optional<ChipTiming> TimingOf(float F, float B, UsartRegisters registers, const Frame& frame,
                                   const Output& output);

/// Where the frame fails at equal clocks, in words: which bit, sent or received, and by how much.
Said FailureNote(const ChipTiming& timing, const MismatchFailure& failure, Language language);

/// The verdict on `timing` (for clock F and baud rate B) at equal clocks with `margin`, as a
/// note; nothing where the frame works. Throws as FailureAtEqualClocks.
std::optional<Said> EqualClocksNote(float F, float B, const ChipTiming& timing,
                                    ExactFraction margin, Language language);

/// A decimal as printed ("+0.70", "0.0326") as a JSON number with the same digits.
nlohmann::json NumberAsPrinted(const std::string& text);

/// {low, high} in percent, rounded inward; both null where the window is empty.
nlohmann::json MismatchJson(const ClockMismatch& window);

/// The window's columns of a table: one on the terminal, low and high in CSV, an object in JSON.
void AddMismatchColumns(std::vector<Column>& columns);
/// Their cells for a row, blank where it has no timing.
void AddMismatchCells(std::vector<Records<nlohmann::json>::Cell>& cells,
                      const std::optional<ClockMismatch>& window, std::string_view separator);

/// A timing's four extremes over the frame: transmit_error_min/max, receive_error_min/max.
nlohmann::json ExtremesJson(const ChipTiming& timing);

/// The USART search's setting: its registers as the window's are written, its four extremes, the
/// clock mismatch it survives and its ties; with `inside` (BitsInsideAtEqualClocks), each bit's
/// errors and verdict.
nlohmann::json UsartSearchJson(const UsartSearch& search, const ChipTiming& timing,
                               const ClockMismatch& window, const std::vector<bool>& inside = {});

/// How far from a bit's middle a sample may lie and be inside it, in percent: 50 less the
/// options' margin; the limit the page draws.
nlohmann::json SampleLimitJson(const MismatchOptions& options);

/// The window of a timing with the options' margin; throws as ClockMismatchWindow.
ClockMismatch MismatchOf(float F, float B, const ChipTiming& timing,
                         const MismatchOptions& options);

/// Where a verdict is asked for and the setting fails it, the note that says where.
std::optional<Said> ToleranceNote(float F, float B, const ChipTiming& timing,
                                  const MismatchOptions& options, Language language);

/// The verdict on one of the settings a command shows beside others (usci, eusci, timer-a): the
/// clock mismatch it survives, where the frame fails with it at equal clocks, each bit's verdict,
/// and, for the setting the status is judged on, where it fails within the tolerances.
struct SettingVerdict {
    ClockMismatch window{};
    std::optional<MismatchFailure> failure{};
    std::vector<bool> inside{};
    std::optional<Said> tolerance{};

    /// Sets all but `tolerance`. Throws as ClockMismatchWindow.
    void judge(float F, float B, const ChipTiming& timing, const MismatchOptions& options);
    /// Its own notes, in its JSON: the tolerance verdict, then the failure.
    Notes notes(const ChipTiming& timing, Language language) const;
};

/// The notes of settings shown together, as the terminal says them, each after the name of the
/// setting it is about: the judged setting's tolerance verdict first (it decides the exit status),
/// then every failure in the settings' order. `Shown` has a name and a timing and is a
/// SettingVerdict.
template <class Shown>
Notes ShownNotes(const std::vector<Shown>& settings, const Shown& judged, Language language)
{
    const auto about = [language](const Shown& s, Said note) {
        note.text = AboutSetting(s.name, language) + note.text;
        return note;
    };
    Notes notes;
    if (judged.tolerance)
        notes.push_back(about(judged, *judged.tolerance));
    for (const Shown& s : settings)
        if (s.failure)
            notes.push_back(about(s, FailureNote(s.timing, *s.failure, language)));
    return notes;
}

/// The notes as the JSON array of {name, text}, in any of nlohmann's JSON types.
template <class Json> Json NotesJsonAs(const Notes& notes)
{
    Json array = Json::array();
    for (const Said& note : notes)
        array.push_back({{"name", note.name}, {"text", note.text}});
    return array;
}

}  // namespace baud430::cli
