// bits: the chip's error for every bit of the frame, for the window's registers or given ones.

#include <nlohmann/json.hpp>

#include "calc/uart/usart_search.h"
#include "calc/window_calculation/result_text.h"
#include "cli/bit_records.h"
#include "cli/c_code.h"
#include "cli/commands/commands.h"
#include "cli/commands/device_steps.h"
#include "cli/commands/steps.h"
#include "cli/number_format.h"
#include "cli/table_output.h"

namespace baud430::cli {
namespace {

nlohmann::json BitsJson(UsartRegisters registers, bool given, const Frame& frame,
                        const ChipTiming& timing, const std::vector<bool>& inside,
                        const ClockMismatch& window, const Notes& notes, bool usable)
{
    nlohmann::json json = {
        {"UBR1", RegisterText(registers.ubr1())},
        {"UBR0", RegisterText(registers.ubr0())},
        {"UMCTL", RegisterText(registers.umctl)},
        {"ubr", registers.ubr},
        {"umctl", registers.umctl},
        {"registers", given ? "given" : "window"},
        {"frame", frame.notation()},
        {"bits", BitRecords(timing, ".", BitModulation::UmctlBit, inside).json()},
        {"usable", usable},
        {"clock_mismatch", MismatchJson(window)},
        {"notes", NotesJson(notes)}};
    json.update(ExtremesJson(timing));
    return json;
}

/// The chip's least worst error setting, timed, with the clock mismatch it survives and each
/// bit's verdict.
struct Searched {
    UsartSearch search;
    ChipTiming timing;
    ClockMismatch window;
    std::vector<bool> inside;
};

std::optional<Searched> SearchOf(float F, float B, const Frame& frame,
                                 const MismatchOptions& mismatch, SearchRank rank)
{
    const std::optional<UsartSearch> search =
        SearchUsartRegisters(F, B, frame, mismatch.inside(), rank);
    if (!search)
        return std::nullopt;
    ChipTiming timing = UsartBitTiming(F, B, search->chosen, frame);
    const ClockMismatch window = MismatchOf(F, B, timing, mismatch);
    std::vector<bool> inside = BitsInsideAtEqualClocks(F, B, timing, mismatch.inside());
    return Searched{*search, std::move(timing), window, std::move(inside)};
}

/// A setting's four extremes and the clock mismatch it survives, as the text form gives them.
void PrintExtremes(TextSink& out, const ChipTiming& timing, const ClockMismatch& window,
                   std::string_view sep)
{
    out << "transmit error: max " << HundredthsText(timing.transmitMax, sep) << ", min "
        << HundredthsText(timing.transmitMin, sep) << "\nreceive error:  max "
        << HundredthsText(timing.receiveMax, sep) << ", min "
        << HundredthsText(timing.receiveMin, sep) << '\n'
        << MismatchLine(window, sep) << '\n';
}

/// The search's setting in the text form, after the one shown; with --rank mismatch, the least
/// error's too where it is another.
void PrintSearch(TextSink& out, const std::optional<Searched>& s,
                 const std::optional<Searched>& leastError, UsartRegisters shown, SearchRank rank,
                 std::string_view sep)
{
    if (rank == SearchRank::Error)
        out << "\nsearch: every UMCTL with UBR near N; of the settings that sample every bit "
               "inside it, the least\nlargest |transmit error|, then the least largest |receive "
               "error|, then the smaller registers.\n";
    else
        out << "\nsearch: every UMCTL with UBR near N; of the settings that sample every bit "
               "inside it, the widest\nclock mismatch window on its narrower side, then the "
               "least largest |transmit error|, then the\nleast largest |receive error|, then "
               "the smaller registers.\n";
    if (!s) {
        out << "No setting samples every bit inside it.\n";
        return;
    }
    const UsartRegisters r = s->search.chosen;
    if (r == shown) {
        out << "The search finds the registers above.\n";
    } else {
        out << "UBR1 " << RegisterText(r.ubr1()) << ", UBR0 " << RegisterText(r.ubr0())
            << ", UMCTL " << RegisterText(r.umctl) << '\n';
        PrintExtremes(out, s->timing, s->window, sep);
    }
    for (const UsartRegisters& tie : s->search.ties)
        out << "also: UBR1 " << RegisterText(tie.ubr1()) << ", UBR0 " << RegisterText(tie.ubr0())
            << ", UMCTL " << RegisterText(tie.umctl) << " ties with it.\n";
    if (leastError) {
        const UsartRegisters e = leastError->search.chosen;
        out << "least largest error (--rank error): UBR1 " << RegisterText(e.ubr1()) << ", UBR0 "
            << RegisterText(e.ubr0()) << ", UMCTL " << RegisterText(e.umctl) << '\n';
        PrintExtremes(out, leastError->timing, leastError->window, sep);
    }
}

/// With --rank mismatch, the least error's choice where it is another setting than `ranked`.
std::optional<Searched> LeastErrorBeside(const std::optional<Searched>& ranked, SearchRank rank,
                                         float F, float B, const Frame& frame,
                                         const MismatchOptions& mismatch)
{
    if (rank == SearchRank::Error || !ranked)
        return std::nullopt;
    std::optional<Searched> leastError = SearchOf(F, B, frame, mismatch, SearchRank::Error);
    if (leastError && leastError->search.chosen.ubr == ranked->search.chosen.ubr &&
        leastError->search.chosen.umctl == ranked->search.chosen.umctl)
        return std::nullopt;
    return leastError;
}

/// --device: whether the part has the USART (the instance --code names, where it does).
bool PartHasTheUsart(const BitsOptions& options, const Output& output, Notes& notes)
{
    const std::optional<Device> device = ReadDevice(options.device, output, notes);
    // --code usart0 or usart1: the instance is its last character.
    const std::string instance = options.code.target.empty()
                                     ? ""
                                     : options.code.target.substr(options.code.target.size() - 1);
    return device && DeviceInstance(*device, UartModule::Usart, instance, output);
}

/// The text form: the registers, every bit, the frame's extremes and the search beside them.
void PrintBitsText(const UsartRegisters& registers, bool given, const Frame& frame,
                   const ChipTiming& timing, const ClockMismatch& window,
                   const std::optional<Searched>& search, const std::optional<Searched>& leastError,
                   SearchRank rank, Output& output)
{
    const std::string_view sep = output.separator;
    output.out << "UBR1 " << RegisterText(registers.ubr1()) << ", UBR0 "
               << RegisterText(registers.ubr0()) << ", UMCTL " << RegisterText(registers.umctl)
               << (given ? " (as given)" : " (the window's registers)") << "; frame "
               << frame.notation() << ", " << timing.bits.size()
               << " bits; errors in percent of a bit, positive when late\n\n"
               << AlignedTable(BitRecords(timing, sep, BitModulation::UmctlBit).tableRows())
               << '\n';
    PrintExtremes(output.out, timing, window, sep);
    PrintSearch(output.out, search, leastError, registers, rank, sep);
}

}  // namespace

int RunBits(const BitsOptions& options, Output& output)
{
    UseForm(output, options.format.format(), !options.code.target.empty());
    const auto values = ReadTimingClockAndBaud(options.operands, output);
    if (!values)
        return kMessage;
    const auto [F, B] = *values;
    const Frame frame = options.frame.frame();
    const bool given = !options.ubr.empty();
    Notes deviceNotes;
    if (!options.device.empty() && !PartHasTheUsart(options, output, deviceNotes))
        return kMessage;

    std::optional<UsartRegisters> registers;
    if (given) {
        registers = UsartRegisters{static_cast<std::uint16_t>(*ParseRegister(options.ubr, 0xFFFF)),
                                   static_cast<std::uint8_t>(*ParseRegister(options.umctl, 0xFF))};
    } else if (!(registers = WindowRegisters(F, B, output))) {
        return kMessage;
    }
    const auto timing = TimingOf(F, B, *registers, frame, output);
    if (!timing)
        return kMessage;
    std::optional<Said> failure;
    ClockMismatch window;
    std::optional<Said> tolerance;
    std::optional<Searched> search, leastError;
    const SearchRank rank = RankOf(options.rank);
    try {
        failure = EqualClocksNote(F, B, *timing, options.mismatch.inside(), output.language);
        window = MismatchOf(F, B, *timing, options.mismatch);
        tolerance = ToleranceNote(F, B, *timing, options.mismatch, output.language);
        search = SearchOf(F, B, frame, options.mismatch, rank);
        leastError = LeastErrorBeside(search, rank, F, B, frame, options.mismatch);
    } catch (const TimingOutOfRange& e) {
        return Say(output, FromException(e, output.language));
    }
    const bool usable = !failure;
    Notes notes = deviceNotes;
    for (Said& note : UsartNotes(*registers, failure, output.language))
        notes.push_back(std::move(note));
    // Why the status is 1, where it is: the frame fails at equal clocks, or within the tolerances.
    Notes failures;
    if (failure)
        failures.push_back(*failure);
    if (tolerance) {
        notes.push_back(*tolerance);
        failures.push_back(*tolerance);
    }
    const int status = failures.empty() ? kSuccess : kMessage;

    if (!options.code.target.empty()) {
        output.out << UsartCode(options.code, F, B, *registers, frame, *timing, notes);
        // The comment says why the setting fails; so does the terminal, with the status.
        PrintNotes(output, failures);
        return status;
    }
    if (output.format == Format::Json) {
        nlohmann::json json =
            BitsJson(*registers, given, frame, *timing,
                     BitsInsideAtEqualClocks(F, B, *timing, options.mismatch.inside()), window,
                     notes, usable);
        json["sample_limit"] = SampleLimitJson(options.mismatch);
        // The clock and baud rate as read (32.768k is 32768): a front end asks the plain form,
        // which reads only plain numbers, with these.
        json["clock"] = F;
        json["baud"] = B;
        const auto searchJson = [](const std::optional<Searched>& s) {
            return s ? UsartSearchJson(s->search, s->timing, s->window, s->inside)
                     : nlohmann::json();
        };
        json["search"] = searchJson(search);
        if (rank == SearchRank::Mismatch)
            json["error_search"] = searchJson(leastError);
        output.out << JsonText(json) << '\n';
        return status;
    }
    PrintNotes(output, notes);
    if (output.format == Format::Csv) {
        output.out << BitRecords(*timing, ".", BitModulation::UmctlBit).csv();
        return status;
    }
    PrintBitsText(*registers, given, frame, *timing, window, search, leastError, rank, output);
    for (const Said& failure : failures)
        output.out << failure.text << '\n';
    return status;
}

}  // namespace baud430::cli
