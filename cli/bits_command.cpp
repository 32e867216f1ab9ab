// bits: the chip's error for every bit of the frame, for the window's registers or given ones.

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "calc/window/result_text.h"
#include "cli/bit_records.h"
#include "cli/c_code.h"
#include "cli/command_steps.h"
#include "cli/device_steps.h"
#include "cli/number_format.h"
#include "cli/subcommands.h"
#include "cli/table_output.h"

namespace baud430::cli {
namespace {

struct BitsOptions {
    Operands operands;
    FrameOptions frame;
    FormatOptions format;
    UsartCodeOptions code;
    std::string ubr, umctl;
    std::string device;
};

nlohmann::json BitsJson(UsartRegisters registers, bool given, const Frame& frame,
                        const ChipTiming& timing, const Notes& notes, bool usable)
{
    return {{"UBR1", RegisterText(registers.ubr1())},
            {"UBR0", RegisterText(registers.ubr0())},
            {"UMCTL", RegisterText(registers.umctl)},
            {"ubr", registers.ubr},
            {"umctl", registers.umctl},
            {"registers", given ? "given" : "window"},
            {"frame", frame.notation()},
            {"bits", BitRecords(timing, ".", BitModulation::UmctlBit).json()},
            {"transmit_error_max", PercentNumber(timing.transmitMax)},
            {"transmit_error_min", PercentNumber(timing.transmitMin)},
            {"receive_error_max", PercentNumber(timing.receiveMax)},
            {"receive_error_min", PercentNumber(timing.receiveMin)},
            {"usable", usable},
            {"notes", NotesJson(notes)}};
}

class BitsRunner : public Runner {
public:
    explicit BitsRunner(CLI::App& app)
    {
        AddOperands(app, o_.operands, true);
        AddFrame(app, o_.frame);
        CLI::Option* json = AddJson(app, o_.format);
        CLI::Option* csv = AddCsv(app, o_.format, json);
        AddUsartCode(app, o_.code)->excludes(json)->excludes(csv);
        CLI::Option* ubr =
            CheckRegister(app.add_option("--ubr", o_.ubr, "UBR1:UBR0 to check, 3 to 65535"), "--ubr",
                          3, 0xFFFF);
        CLI::Option* umctl = CheckRegister(
            app.add_option("--umctl", o_.umctl, "UMCTL to check, 0 to 255"), "--umctl", 0, 0xFF);
        AddDevice(app, o_.device, "must have the USART");
        ubr->needs(umctl);
        umctl->needs(ubr);
        app.footer("Examples:\n  baud430-cli bits 32768 9600\n  baud430-cli bits --frame 8E2 "
                   "--ubr 13 --umctl 0x6B 32768 2400");
    }

    int run(Output& output) override
    {
        output.format = o_.format.format();
        const auto values = ReadClockAndBaud(o_.operands, output);
        if (!values)
            return kMessage;
        const auto [F, B] = *values;
        const Frame frame = o_.frame.frame();
        const bool given = !o_.ubr.empty();
        if (!o_.device.empty()) {
            const std::optional<Device> device = ReadDevice(o_.device, output);
            // --code usart0 or usart1: the instance is its last character.
            const std::string instance =
                o_.code.target.empty() ? "" : o_.code.target.substr(o_.code.target.size() - 1);
            if (!device || !DeviceInstance(*device, UartModule::Usart, instance, output))
                return kMessage;
        }

        std::optional<UsartRegisters> registers;
        if (given) {
            registers = UsartRegisters{static_cast<std::uint16_t>(*ParseRegister(o_.ubr, 0xFFFF)),
                                       static_cast<std::uint8_t>(*ParseRegister(o_.umctl, 0xFF))};
        } else if (!(registers = WindowRegisters(F, B, output))) {
            return kMessage;
        }
        const auto timing = TimingOf(F, B, *registers, frame, output);
        if (!timing)
            return kMessage;
        const Notes notes = UsartNotes(*registers, &*timing, output.language);
        const bool usable = Usable(*timing);
        const int status = usable ? kSuccess : kMessage;

        if (!o_.code.target.empty()) {
            output.out << UsartCode(o_.code, F, B, *registers, frame, *timing, notes);
            return status;
        }
        if (output.format == Format::Json) {
            output.out << BitsJson(*registers, given, frame, *timing, notes, usable).dump() << '\n';
            return status;
        }
        PrintNotes(output, notes);
        if (output.format == Format::Csv) {
            output.out << BitRecords(*timing, ".", BitModulation::UmctlBit).csv();
            return status;
        }
        const std::string_view sep = output.separator;
        output.out << "UBR1 " << RegisterText(registers->ubr1()) << ", UBR0 "
                   << RegisterText(registers->ubr0()) << ", UMCTL " << RegisterText(registers->umctl)
                   << (given ? " (as given)" : " (the window's registers)") << "; frame "
                   << frame.notation() << ", " << timing->bits.size()
                   << " bits; errors in percent of a bit, positive when late\n\n"
                   << AlignedTable(BitRecords(*timing, sep, BitModulation::UmctlBit).tableRows()) << "\ntransmit error: max "
                   << HundredthsText(timing->transmitMax, sep) << ", min "
                   << HundredthsText(timing->transmitMin, sep) << "\nreceive error:  max "
                   << HundredthsText(timing->receiveMax, sep) << ", min "
                   << HundredthsText(timing->receiveMin, sep) << '\n';
        if (!usable)
            output.out << notes.back().text << '\n';  // the sampled-outside note is the last
        return status;
    }

private:
    BitsOptions o_;
};

}  // namespace

Added SetupBits(CLI::App& parent)
{
    return AddSubcommand<BitsRunner>(parent, "bits",
                                     "The chip's transmit and receive error of every bit of the frame");
}

}  // namespace baud430::cli
