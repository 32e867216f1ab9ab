#include "cli/messages.h"

#include <nlohmann/json.hpp>

namespace baud430::cli {

void PrintMessage(const Message& message, Format format, const Streams& io, bool own)
{
    if (format == Format::Json)
        io.out << nlohmann::json{{"message", message.name}, {"text", message.text}}.dump() << '\n';
    else
        io.err << (own ? "baud430-cli: " : "") << message.text << '\n';
}

void NoteErrata(UsartRegisters registers, const Streams& io)
{
    if (registers.ubr == 3)
        io.err << "baud430-cli: note: UBR1 0x00 with UBR0 0x03: on several MSP430F1xx devices "
                  "the receiver can miss the start edge at this setting (TI erratum US14)\n";
}

std::optional<std::pair<float, float>> ReadClockAndBaud(const Request& request, const Streams& io)
{
    const std::optional<float> F = ReadSingle(request.brclk, request.separator);
    if (!F) {
        PrintMessage(kBadFrequency, request.format, io);
        return std::nullopt;
    }
    const std::optional<float> B = ReadSingle(request.baud, request.separator);
    if (!B) {
        PrintMessage(kBadBaudRate, request.format, io);
        return std::nullopt;
    }
    return std::pair{*F, *B};
}

std::optional<UsartRegisters> WindowRegisters(const TCalcResult& result, const Request& request,
                                              const Streams& io)
{
    if (const auto registers = RegistersOf(result))
        return registers;
    const std::string text = "the divisor " + std::to_string(result.Divisor) +
                             " does not fit the 16 bits of UBR1 and UBR0: take a slower clock";
    PrintMessage({"divisor_too_long", text}, request.format, io, true);
    return std::nullopt;
}

std::optional<ChipTiming> TimingOf(float F, float B, UsartRegisters registers,
                                   const Request& request, const Streams& io)
{
    try {
        return UsartBitTiming(F, B, registers, request.frame);
    } catch (const TimingOutOfRange& e) {
        PrintMessage({"timing_out_of_range", e.what()}, request.format, io, true);
        return std::nullopt;
    }
}

}  // namespace baud430::cli
