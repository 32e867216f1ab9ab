#pragma once
// Every message the command line gives, by a stable name, in English and in the window's
// Chinese: one place for the texts, and one function from the calculation's exceptions to them.

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "calc/devices/device_table.h"
#include "calc/rates/clock_choice.h"
#include "calc/uart/bit_timing.h"
#include "calc/uart/timer_a.h"
#include "calc/uart/usci.h"
#include "calc/window_calculation/calculation.h"

namespace baud430::cli {

enum class Language { English, Chinese };

/// Chinese where the locale's language for messages is (LC_ALL, else LC_MESSAGES, else LANG
/// starting with "zh"), English everywhere else.
Language LanguageOfEnvironment();

/// What a command says: a name for programs and a text for people, in one language.
struct Said {
    std::string name;
    std::string text;
};

/// Notes beside the results, in the order they are said.
using Notes = std::vector<Said>;

/// The window's three messages, in `language`: the window's own texts in Chinese.
Said WindowMessage(const Message& message, Language language);

/// The window's divisor does not fit the 16 bits of UBR1:UBR0.
Said DivisorTooLong(double divisor, Language language);

/// A clock that is not a positive number, where no baud rate is read (table).
Said ClockNotPositive(Language language);

/// A baud rate that is not a positive number, where no clock is read (clocks).
Said BaudNotPositive(Language language);

/// Why the module refuses a rate, in `language`: the name says which reason
/// (prescaler_zero, above_a_third, sampled_outside_bit ...).
Said RefusalSaid(const UsciRefusal& refusal, Language language);
std::string RefusalText(const UsciRefusal& refusal, Language language);

/// Why the timer cannot make the rate (the Timer_A software UART).
Said TimerRefusalSaid(const TimerARefusal& refusal, Language language);

/// Why the timing cannot be given for a clock and a baud rate.
Said OutOfRangeSaid(TimingOutOfRange::Why why, Language language);

/// The name of a rate's status, whether the window's calculation gives the USART registers and why
/// not: "ok", "too_fast", "divisor_too_long" or "failed".
std::string_view RateStatusName(RateRow::Kind kind);

/// Why a rate of the USART's table has no registers, or that its registers do not work, as the
/// table's status column says it; "ok" and no text where they work.
Said RateRowSaid(const RateRow& row, Language language);

/// Why a clock does not work for the rate (a row of the clocks); "ok" and no text where it does.
Said ClockRowSaid(const ClockRow& row, Language language);

/// The start of the note where the module refuses the rate but a given setting is checked.
std::string NoRecipeOrSearch(Language language);

/// The calculation's exceptions: a timing out of range, a setting the module refuses; the name
/// says which one it was.
Said FromException(const std::exception& e, Language language);

/// The notes that go with a register set: TI erratum US14 (UBR 3) and a divisor beyond the 16
/// bits of UBR1:UBR0, which the window shows as it is.
Said NoteUs14(Language language);
Said NoteDivisorBeyond16Bits(int divisor, Language language);

/// A setting whose bits are sampled outside their own period: `bit` and its receive range.
Said SampledOutside(const std::string& bit, const std::string& rangeMin,
                    const std::string& rangeMax, Language language);

/// A setting whose bit `bit`, as we send it, the partner samples outside its own period: the bit
/// `edge` ends `transmitError` percent of a bit off its time.
Said SentOutside(const std::string& bit, const std::string& edge, const std::string& transmitError,
                 Language language);

/// A setting that fails under the clocks' tolerances: at the clock mismatch `mismatch` ("+0.80"),
/// `bit` is sampled outside it, by the partner (`transmit`) or by us.
Said ToleranceExceeded(const std::string& mismatch, bool ourClockFast, const std::string& bit,
                       bool transmit, Language language);

/// A part number that names no known device, with the nearest known names.
Said UnknownDevice(const std::string& part, const std::vector<std::string>& nearest,
                   Language language);

/// A device without the module a command is for: `has` lists what it does have ("USART1,
/// USCI_A0"), empty for none.
Said NoSuchModule(const std::string& device, UartModule module, const std::string& has,
                  Language language);

/// A part with no Timer_A known: `known` where the device table says it has none.
Said NoTimerA(const std::string& device, bool known, Language language);

/// The software UART's CPU share: half a bit of MCLK (`cyclesPerHalfBit`, as printed) holds
/// fewer cycles than its interrupts `needed`.
Said NoteCpuShare(const std::string& cyclesPerHalfBit, int needed, Language language);

/// init's note for a part without a UART module: the code is a software UART on `timer`.
Said NoteSoftwareUart(const std::string& device, const std::string& timer, Language language);

/// A device without the instance asked for; `has` lists the module's instances.
Said NoSuchInstance(const std::string& device, const std::string& instance, const std::string& has,
                    Language language);

/// A device with several UART modules, where a command must be told which.
Said ChooseModule(const std::string& device, const std::string& has, Language language);

/// A part newer than the device table: eUSCI_A by its family, its instances not known here.
Said NoteFamilyRule(const std::string& device, Language language);

/// Why an option's text is refused, a usage error: `text` as given.
std::string FrameRefused(const std::string& text, Language language);
std::string PercentTooFine(const std::string& text, int decimals, Language language);
std::string PercentRefused(const std::string& text, int most, Language language);
std::string RegisterRefused(std::string_view option, unsigned least, unsigned most,
                            const std::string& text, Language language);
std::string InstanceRefused(const std::string& text, Language language);
std::string MaxErrorRefused(const std::string& text, Language language);
std::string CountsRefused(const std::string& text, unsigned least, unsigned most,
                          Language language);
/// A text that is none of `values` ("a,b"): in English the parser's own words for a set.
std::string NotOneOf(const std::string& text, const std::string& values, Language language);

/// explain's prose: before its table, for the window's divisor `divisor`; after it, on UMCTL and
/// the largest errors (texts as the window shows them); and on the clock mismatch the chip
/// survives with those registers (`window`, its figures with `separator`).
std::string ExplainIntro(std::int32_t divisor, Language language);
std::string ExplainModulation(const std::string& umctl, const std::string& pError,
                              const std::string& nError, Language language);
std::string ExplainMismatch(const ClockMismatch& window, std::string_view separator,
                            Language language);

/// What starts a note about the setting named `setting` ("recipe", "search", "error_search",
/// "ti_search", "given", "constant") where several are shown: its name as the table's rows give
/// it, in Chinese after the setting's Chinese name.
std::string AboutSetting(std::string_view setting, Language language);

/// The line after a usage error: where `command`'s options and operands are told.
std::string UsageHint(const std::string& command, Language language);

}  // namespace baud430::cli
