// init: the whole initialisation of a part's UART instance, as a C function.

#include <CLI/CLI.hpp>

#include "cli/catalogue.h"
#include "cli/command_steps.h"
#include "cli/common_options.h"
#include "cli/device_steps.h"
#include "cli/init_code.h"
#include "cli/subcommands.h"

namespace baud430::cli {
namespace {

struct InitOptions {
    Operands operands;
    FrameOptions frame;
    std::string device;
    std::string instance;  ///< empty: the part's first
    std::string clock = "smclk";
    bool legacyNames = false;
    bool oversampling = false;
};

/// The module and instance `text` names on `device`: a bare digit is the USART's instance where
/// the part has that one, else the USCI's or eUSCI's; nothing given, the part's first. Says why
/// and gives nothing where the part has none such.
std::optional<std::pair<UartModule, std::string>> PickInstance(const Device& device,
                                                               const std::string& text,
                                                               const Output& output)
{
    if (device.modules.empty()) {
        Say(output, NoSuchModule(device.name, UartModule::Usart, "", output.language));
        return std::nullopt;
    }
    if (text.empty()) {
        const ModuleInstances& first = device.modules.front();
        return std::pair{first.module, first.instances.empty() ? "A0" : first.instances.front()};
    }
    for (const ModuleInstances& m : device.modules) {
        if (const auto instance = InstanceOf(m.module, text); instance && m.has(*instance))
            return std::pair{m.module, *instance};
    }
    Say(output, NoSuchInstance(device.name, "instance " + text, ModulesText(device), output.language));
    return std::nullopt;
}

class InitRunner : public Runner {
public:
    explicit InitRunner(CLI::App& app)
    {
        AddOperands(app, o_.operands, true);
        AddDevice(app, o_.device, "its module and instance")->required();
        app.add_option("--instance", o_.instance,
                       "0 or 1 (USART), A0 to A3 (the A optional); default the part's first");
        app.add_option("--clock-source", o_.clock, "BRCLK: aclk, smclk (default) or uclk")
            ->check(CLI::IsMember({"aclk", "smclk", "uclk"}));
        AddFrame(app, o_.frame);
        app.add_flag("--legacy-names", o_.legacyNames,
                     "a USART's older names: UCTLx, UTCTLx, UBR0x, UBR1x, UMCTLx");
        app.add_flag("--oversampling", o_.oversampling,
                     "a USCI_A's settings with UCOS16 = 1 (the eUSCI_A chooses by N)");
        app.footer("Examples:\n  baud430-cli init --device msp430g2553 1000000 9600\n  baud430-cli "
                   "init --device MSP430FG4618 --instance 1 --clock-source aclk 32768 2400");
    }

    int run(Output& output) override
    {
        // C code is for the compiler: its comment speaks English in every locale.
        UseForm(output, Format::Text, true);
        Notes notes;
        const std::optional<Device> device = ReadDevice(o_.device, output, notes);
        if (!device)
            return kMessage;
        const auto picked = PickInstance(*device, o_.instance, output);
        if (!picked)
            return kMessage;
        InitTarget target{device->name, picked->first, picked->second,
                          o_.clock == "aclk"    ? ClockSource::Aclk
                          : o_.clock == "smclk" ? ClockSource::Smclk
                                                : ClockSource::Uclk,
                          o_.frame.frame(), o_.legacyNames};
        target.unnumberedNames = device->unnumberedUsart && target.module == UartModule::Usart;
        // Usage errors before any other message or note.
        if (o_.legacyNames && target.module != UartModule::Usart)
            throw UsageError("--legacy-names: applies to a USART only");
        if (o_.oversampling && target.module != UartModule::Usci)
            throw UsageError("--oversampling: applies to a USCI_A only");
        const auto values = ReadClockAndBaud(o_.operands, output);
        if (!values)
            return kMessage;
        const auto [F, B] = *values;
        return target.module == UartModule::Usart ? usart(output, target, F, B, notes)
                                                  : usci(output, target, F, B, notes);
    }

private:
    int usart(Output& output, const InitTarget& target, float F, float B, Notes notes) const
    {
        const auto registers = WindowRegisters(F, B, output);
        if (!registers)
            return kMessage;
        const auto timing = TimingOf(F, B, *registers, target.frame, output);
        if (!timing)
            return kMessage;
        for (Said& note : UsartNotes(*registers, &*timing, output.language))
            notes.push_back(std::move(note));
        output.out << UsartInit(target, F, B, *registers, *timing, notes);
        if (Usable(*timing))
            return kSuccess;
        PrintNotes(output, {notes.back()});  // the sampled-outside note: why the status is 1
        return kMessage;
    }

    int usci(Output& output, const InitTarget& target, float F, float B, const Notes& notes) const
    {
        const UsciModule module =
            target.module == UartModule::Usci ? UsciModule::Usci : UsciModule::Eusci;
        try {
            const UsciSetting s = SearchSetting(module, F, B, target.frame, o_.oversampling);
            const ChipTiming timing = UsciBitTiming(F, B, s, target.frame);
            output.out << UsciInit(target, F, B, s, timing, notes);
        } catch (const std::domain_error& e) {
            return Say(output, FromException(e));
        }
        return kSuccess;
    }

    InitOptions o_;
};

}  // namespace

Added SetupInit(CLI::App& parent)
{
    return AddSubcommand<InitRunner>(parent, "init",
                                     "C code that initialises a part's UART for a baud rate");
}

}  // namespace baud430::cli
