#include <nlohmann/json.hpp>

#include "calc/calculation.h"
#include "calc/result_text.h"
#include "cli/c_code.h"
#include "cli/commands.h"
#include "cli/messages.h"
#include "cli/number_format.h"
#include "cli/table_output.h"

namespace baud430::cli {
namespace {

nlohmann::json BitsJson(UsartRegisters registers, bool given, const Frame& frame,
                        const ChipTiming& timing)
{
    nlohmann::json bits = nlohmann::json::array();
    for (const BitTiming& b : timing.bits)
        bits.push_back({{"name", b.name},
                        {"umctl_bit", b.modulationIndex},
                        {"modulation", b.modulationBit},
                        {"transmit_error", PercentNumber(b.transmit)},
                        {"receive_error_min", PercentNumber(b.receiveMin)},
                        {"receive_error_max", PercentNumber(b.receiveMax)}});
    return {{"UBR1", RegisterText(registers.ubr1())},
            {"UBR0", RegisterText(registers.ubr0())},
            {"UMCTL", RegisterText(registers.umctl)},
            {"ubr", registers.ubr},
            {"umctl", registers.umctl},
            {"registers", given ? "given" : "window"},
            {"frame", frame.notation()},
            {"bits", bits},
            {"transmit_error_max", PercentNumber(timing.transmitMax)},
            {"transmit_error_min", PercentNumber(timing.transmitMin)},
            {"receive_error_max", PercentNumber(timing.receiveMax)},
            {"receive_error_min", PercentNumber(timing.receiveMin)}};
}

std::vector<Row> BitRows(const ChipTiming& timing, const std::string& separator, bool csv)
{
    std::vector<Row> rows{csv ? Row{"bit", "umctl_bit", "modulation", "transmit_error",
                                    "receive_error_min", "receive_error_max"}
                              : Row{"bit", "UMCTL", "transmit", "receive min", "receive max"}};
    for (const BitTiming& b : timing.bits) {
        Row row{b.name};
        if (csv) {
            row.push_back(std::to_string(b.modulationIndex));
            row.push_back(std::to_string(b.modulationBit));
        } else {
            row.push_back("m" + std::to_string(b.modulationIndex) + "=" +
                          std::to_string(b.modulationBit));
        }
        for (Hundredths h : {b.transmit, b.receiveMin, b.receiveMax})
            row.push_back(HundredthsText(h, separator));
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace

int BitsCommand(const Request& request, const Streams& io)
{
    const auto values = ReadClockAndBaud(request, io);
    if (!values)
        return kMessage;
    const auto [F, B] = *values;

    std::optional<UsartRegisters> registers = request.registers;
    if (!registers) {
        const CalcOutcome outcome = CalculateFromSingles(F, B, request.separator);
        if (outcome.message) {
            PrintMessage(*outcome.message, request.format, io);
            return kMessage;
        }
        if (!(registers = WindowRegisters(*outcome.result, request, io)))
            return kMessage;
    }
    const auto timing = TimingOf(F, B, *registers, request, io);
    if (!timing)
        return kMessage;
    NoteErrata(*registers, io);

    if (request.code) {
        io.out << CCode(*request.code, F, B, *registers, request.frame, *timing);
    } else if (request.format == Format::Json) {
        io.out << BitsJson(*registers, request.registers.has_value(), request.frame, *timing).dump()
               << '\n';
    } else if (request.format == Format::Csv) {
        io.out << CsvTable(BitRows(*timing, ".", true));
    } else {
        const std::string& sep = request.separator;
        io.out << "UBR1 " << RegisterText(registers->ubr1()) << ", UBR0 "
               << RegisterText(registers->ubr0()) << ", UMCTL " << RegisterText(registers->umctl)
               << (request.registers ? " (as given)" : " (the window's registers)") << "; frame "
               << request.frame.notation() << ", " << timing->bits.size()
               << " bits; errors in percent of a bit, positive when late\n\n"
               << AlignedTable(BitRows(*timing, sep, false)) << "\ntransmit error: max "
               << HundredthsText(timing->transmitMax, sep) << ", min "
               << HundredthsText(timing->transmitMin, sep) << "\nreceive error:  max "
               << HundredthsText(timing->receiveMax, sep) << ", min "
               << HundredthsText(timing->receiveMin, sep) << '\n';
    }
    return kSuccess;
}

}  // namespace baud430::cli
