#include "cli/c_code.h"

#include <cmath>

#include "cli/number_format.h"

namespace baud430::cli {
namespace {

/// A clock or a baud rate as people type them: without an exponent where that reads well.
std::string RateText(float value)
{
    const bool plain = std::fabs(value) >= 1e-3f && std::fabs(value) < 1e15f;
    return ShortestText(value, ".", plain);
}

}  // namespace

std::string ErrorRanges(const ChipTiming& timing)
{
    return "error in % of a bit: transmit " + SignedRange(timing.transmitMin, timing.transmitMax) +
           ", receive " + SignedRange(timing.receiveMin, timing.receiveMax);
}

std::string ErrorRangesComment(const ChipTiming& timing)
{
    return ErrorRanges(timing) + " */\n";
}

std::string NotesComment(const Notes& notes)
{
    std::string text;
    for (const Said& note : notes)
        text += "/* note: " + note.text + " */\n";
    return text;
}

std::string UsartCode(const UsartCodeOptions& target, float F, float B, UsartRegisters registers,
                      const Frame& frame, const ChipTiming& timing, const Notes& notes)
{
    const std::string n = target.target == "usart1" ? "1" : "0";
    const std::string br0 = target.legacyNames ? "UBR0" + n : "U" + n + "BR0";
    const std::string br1 = target.legacyNames ? "UBR1" + n : "U" + n + "BR1";
    const std::string mctl = target.legacyNames ? "UMCTL" + n : "U" + n + "MCTL";
    return "/* USART" + n + ": " + RateText(F) + " Hz, " + RateText(B) + " baud, " +
           frame.notation() + "; " + ErrorRangesComment(timing) + NotesComment(notes) + br0 +
           " = " + HexText(registers.ubr0()) + "; " + br1 + " = " + HexText(registers.ubr1()) +
           "; " + mctl + " = " + HexText(registers.umctl) + ";\n";
}

}  // namespace baud430::cli
