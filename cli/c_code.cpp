#include "cli/c_code.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "cli/number_format.h"

namespace baud430::cli {
namespace {

/// A clock or a baud rate as people type them: without an exponent where that reads well.
std::string RateText(float value)
{
    const bool plain = std::fabs(value) >= 1e-3f && std::fabs(value) < 1e15f;
    return ShortestText(value, ".", plain);
}

std::string_view ClockName(ClockSource clock)
{
    switch (clock) {
    case ClockSource::Aclk: return "ACLK";
    case ClockSource::Smclk: return "SMCLK";
    case ClockSource::Uclk: return "UCLK";
    }
    return "";
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

/// `flags` joined by " | ", or "0" for none.
std::string BitwiseOr(const std::vector<std::string>& flags)
{
    std::string text;
    for (const std::string& flag : flags)
        text += (text.empty() ? "" : " | ") + flag;
    return text.empty() ? "0" : text;
}

/// One statement, its comment aligned after it.
std::string Line(const std::string& statement, const std::string& comment = "")
{
    std::string line = "    " + statement;
    if (!comment.empty()) {
        if (line.size() < 44)
            line.append(44 - line.size(), ' ');
        else
            line += ' ';
        line += "/* " + comment + " */";
    }
    return line + '\n';
}

/// The frame's bits with the names of one module's header: data length, parity, stop bits and
/// address-bit mode, in that order.
struct FrameBitNames {
    const char* eightBits;  ///< set for 8 data bits (USART), or nullptr
    const char* sevenBits;  ///< set for 7 data bits (USCI, eUSCI), or nullptr
    const char* parity;
    const char* even;
    const char* twoStops;
    const char* addressBit;
};
constexpr FrameBitNames kUsartFrameBits{"CHAR", nullptr, "PENA", "PEV", "SPB", "MM"};
constexpr FrameBitNames kUsciFrameBits{nullptr, "UC7BIT", "UCPEN", "UCPAR", "UCSPB", "UCMODE_2"};

std::vector<std::string> FrameBits(const Frame& frame, const FrameBitNames& names)
{
    std::vector<std::string> bits;
    if (frame.dataBits == 8 && names.eightBits)
        bits.emplace_back(names.eightBits);
    if (frame.dataBits == 7 && names.sevenBits)
        bits.emplace_back(names.sevenBits);
    if (frame.parity != 'N')
        bits.emplace_back(names.parity);
    if (frame.parity == 'E')
        bits.emplace_back(names.even);
    if (frame.stopBits == 2)
        bits.emplace_back(names.twoStops);
    if (frame.addressBit)
        bits.emplace_back(names.addressBit);
    return bits;
}

/// Whose setting a comment describes, from its name.
std::string SettingTitle(std::string_view name)
{
    if (name == "window")
        return "the window's registers";
    if (name == "given")
        return "the given setting";
    if (name == "recipe")
        return "the recipe's setting";
    return "least worst error setting";
}

/// The comment above the function: what it is for, the chip's errors, the notes, and the pins.
std::string Heading(const InitTarget& t, float F, float B, const std::string& setting,
                    const ChipTiming& timing, const ClockMismatch& window, const Notes& notes)
{
    char clock[64];
    std::snprintf(clock, sizeof clock, "%.9g Hz %s, %.9g baud", static_cast<double>(F),
                  ClockName(t.clock).data(), static_cast<double>(B));
    std::string text = "/* " + t.device + ", " + InstanceTitle(t.module, t.instance) + ": " +
                       clock + ", " + t.frame.notation() + ", " + setting + ".\n * " +
                       ErrorRanges(timing) + "\n * " + MismatchLine(window, ".") + "\n";
    for (const Said& note : notes)
        text += " * note: " + CommentSafe(note.text) + "\n";
    return text + " * The pins' function select (PxSEL and the like) is part-specific and not "
                  "written here:\n * see the data sheet's pin function tables.\n */\n";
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

std::string CommentSafe(std::string text)
{
    // A "*/" inside would end the comment early; "/*" inside one is allowed, but warned about.
    for (std::size_t at = 0; (at = text.find("*/", at)) != std::string::npos;)
        text.replace(at, 2, "* /");
    for (std::size_t at = 0; (at = text.find("/*", at)) != std::string::npos;)
        text.replace(at, 2, "/ *");
    return text;
}

std::string NotesComment(const Notes& notes)
{
    std::string text;
    for (const Said& note : notes)
        text += "/* note: " + CommentSafe(note.text) + " */\n";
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

namespace {

/// The notes as lines of a comment that is already open: " * note: ...".
std::string NoteLines(const Notes& notes)
{
    std::string text;
    for (const Said& note : notes)
        text += " * note: " + CommentSafe(note.text) + "\n";
    return text;
}

/// The comment above a USCI or eUSCI setting's C lines: the instance, clock, rate, frame, which
/// setting, its error ranges and the notes.
std::string UsciComment(std::string_view instance, float F, float B, const Frame& frame,
                        const UsciSetting& s, const ChipTiming& timing, std::string_view name,
                        const Notes& notes)
{
    char clock[64];
    std::snprintf(clock, sizeof clock, "%.9g Hz, %.9g baud", static_cast<double>(F),
                  static_cast<double>(B));
    return "/* " + std::string(s.module == UartModule::Usci ? "USCI_" : "eUSCI_") +
           std::string(instance) + ": " + clock + ", " + frame.notation() + ", " +
           (name == "given"    ? "the given setting"
            : name == "recipe" ? "the recipe's setting"
                               : "least worst error setting") +
           "; " +
           (notes.empty() ? ErrorRangesComment(timing)
                          : ErrorRanges(timing) + "\n" + NoteLines(notes) + " */\n");
}

}  // namespace

std::string UsciCode(std::string_view instance, float F, float B, const Frame& frame,
                     const UsciSetting& s, const ChipTiming& timing, std::string_view name,
                     const Notes& notes)
{
    const auto assign = [instance](std::string_view name, const std::string& value) {
        return InstanceRegisterName(name, instance) + " = " + value + ";";
    };
    return UsciComment(instance, F, B, frame, s, timing, name, notes) +
           assign(kBr0Name, HexText(s.br0(), 2)) + " " + assign(kBr1Name, HexText(s.br1(), 2)) +
           " " + assign(ModulationRegisterName(s.module), ModulationText(s)) + "\n";
}

std::string UsciDriverLibCode(std::string_view instance, float F, float B, const Frame& frame,
                              const UsciSetting& s, const ChipTiming& timing, std::string_view name,
                              const Notes& notes)
{
    // DriverLib names its constants after the module: USCI_A_UART_... or EUSCI_A_UART_...
    const std::string api = s.module == UartModule::Usci ? "USCI_A_UART" : "EUSCI_A_UART";
    const std::string base =
        (s.module == UartModule::Usci ? "USCI_" : "EUSCI_") + std::string(instance) + "_BASE";
    const auto field = [](const char* name, const std::string& value) {
        return std::string("param.") + name + " = " + value + ";\n";
    };
    const std::string parity = frame.parity == 'E'   ? "_EVEN_PARITY"
                               : frame.parity == 'O' ? "_ODD_PARITY"
                                                     : "_NO_PARITY";
    std::string code =
        UsciComment(instance, F, B, frame, s, timing, name, notes) + api +
        "_initParam param = {0};\n" + field("selectClockSource", api + "_CLOCKSOURCE_SMCLK") +
        field("clockPrescalar", std::to_string(s.ucbr)) +
        field("firstModReg", std::to_string(s.ucbrf)) + field("secondModReg", HexText(s.ucbrs, 2)) +
        field("parity", api + parity) + field("msborLsbFirst", api + "_LSB_FIRST") +
        field("numberofStopBits",
              api + (frame.stopBits == 2 ? "_TWO_STOP_BITS" : "_ONE_STOP_BIT")) +
        field("uartMode",
              api + (frame.addressBit ? "_ADDRESS_BIT_MULTI_PROCESSOR_MODE" : "_MODE")) +
        field("overSampling", api + (s.oversampling ? "_OVERSAMPLING_BAUDRATE_GENERATION"
                                                    : "_LOW_FREQUENCY_BAUDRATE_GENERATION")) +
        "if (" + api + "_init(" + base + ", &param) == STATUS_SUCCESS) {\n";
    if (frame.dataBits == 7) {
        const char* control = s.module == UartModule::Usci ? "UCAxCTL0" : "UCAxCTLW0";
        code += "    " + InstanceRegisterName(control, instance) +
                " |= UC7BIT; /* DriverLib's init leaves 8 data bits */\n";
    }
    return code + "    " + api + "_enable(" + base + ");\n}\n";
}

std::string UsartInit(const InitTarget& t, float F, float B, UsartRegisters registers,
                      std::string_view setting, const ChipTiming& timing,
                      const ClockMismatch& window, const Notes& notes)
{
    const std::string n = t.unnumberedNames ? "" : t.instance;
    const auto name = [&](const char* modern, const char* legacy) {
        return t.legacyNames || t.unnumberedNames ? legacy + n : "U" + n + modern;
    };
    const std::string ctl = name("CTL", "UCTL"), tctl = name("TCTL", "UTCTL");
    const std::string clock = t.clock == ClockSource::Aclk    ? "SSEL0"
                              : t.clock == ClockSource::Smclk ? "SSEL1"
                                                              : "0";
    std::vector<std::string> control{"SWRST"};
    for (std::string& bit : FrameBits(t.frame, kUsartFrameBits))
        control.push_back(std::move(bit));
    // U0ME and U1ME: ME1 or ME2, as the part has them (the F12x parts enable USART0 in ME2). The
    // x33x headers have no such alias: their USART is enabled in ME2.
    const std::string enable = t.unnumberedNames ? "ME2" : "U" + n + "ME";

    return Heading(t, F, B, SettingTitle(setting), timing, window, notes) + "void usart" +
           t.instance + "_init(void)\n{\n" + Line(ctl + " |= SWRST;", "hold the USART in reset") +
           Line(tctl + " = " + clock + ";", "BRCLK: " + std::string(ClockName(t.clock))) +
           Line(ctl + " = " + BitwiseOr(control) + ";", "frame " + t.frame.notation()) +
           Line(name("BR0", "UBR0") + " = " + HexText(registers.ubr0()) + ";", "baud rate") +
           Line(name("BR1", "UBR1") + " = " + HexText(registers.ubr1()) + ";") +
           Line(name("MCTL", "UMCTL") + " = " + HexText(registers.umctl) + ";", "modulation") +
           Line(enable + " |= UTXE" + n + " | URXE" + n + ";", "enable transmitter and receiver") +
           Line(ctl + " &= ~SWRST;", "release the reset") + "}\n";
}

std::string UsciInit(const InitTarget& t, float F, float B, const UsciSetting& s,
                     std::string_view setting, const ChipTiming& timing,
                     const ClockMismatch& window, const Notes& notes)
{
    const bool eusci = t.module == UartModule::Eusci;
    const auto reg = [&](std::string_view generic) {
        return InstanceRegisterName(generic, t.instance);
    };
    const std::string ctl0 = reg(eusci ? "UCAxCTLW0" : "UCAxCTL0");
    const std::string ctl1 = reg(eusci ? "UCAxCTLW0" : "UCAxCTL1");
    const std::string clock = t.clock == ClockSource::Aclk    ? "UCSSEL_1"
                              : t.clock == ClockSource::Smclk ? "UCSSEL_2"
                                                              : "UCSSEL_0";
    const std::vector<std::string> frameBits = FrameBits(t.frame, kUsciFrameBits);
    const std::string frameComment = "frame " + t.frame.notation();

    std::string body =
        Line(ctl1 + " |= UCSWRST;", "hold the module in reset") +
        Line(ctl1 + " = UCSWRST | " + clock + ";", "BRCLK: " + std::string(ClockName(t.clock)));
    if (!eusci)
        body += Line(ctl0 + " = " + BitwiseOr(frameBits) + ";", frameComment);
    else if (!frameBits.empty())
        body += Line(ctl0 + " |= " + BitwiseOr(frameBits) + ";", frameComment);
    else
        body += Line("/* " + frameComment + ": no bits to set */");

    std::vector<std::string> modulation;
    std::string brs;
    if (eusci) {
        body += Line(reg("UCAxBRW") + " = " + std::to_string(s.ucbr) + ";", "UCBRx");
        modulation.push_back(HexText(static_cast<unsigned>(s.ucbrs) << 8, 4));
        brs = "UCBRSx " + HexText(s.ucbrs);
    } else {
        body +=
            Line(reg(kBr0Name) + " = " + HexText(s.br0()) + ";", "UCBRx " + std::to_string(s.ucbr));
        body += Line(reg(kBr1Name) + " = " + HexText(s.br1()) + ";");
        modulation.push_back("UCBRS_" + std::to_string(s.ucbrs));
    }
    modulation.push_back("UCBRF_" + std::to_string(s.ucbrf));
    if (s.oversampling)
        modulation.push_back("UCOS16");
    body += Line(reg(ModulationRegisterName(s.module)) + " = " + BitwiseOr(modulation) + ";",
                 brs.empty() ? "modulation" : brs);
    body += Line(ctl1 + " &= ~UCSWRST;", "release the reset");

    return Heading(t, F, B, SettingTitle(setting), timing, window, notes) + "void " +
           Lower(std::string(ModuleName(t.module)) + "_" + t.instance) + "_init(void)\n{\n" + body +
           "}\n";
}

}  // namespace baud430::cli
