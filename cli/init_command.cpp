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
    MismatchOptions mismatch;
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
        AddMismatch(app, o_.mismatch);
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
        Notes failures;
        if (!Usable(*timing))
            failures.push_back(notes.back());
        return write(output, target, F, B, *timing, notes, failures, [&](const ClockMismatch& w, const Notes& n) {
            return UsartInit(target, F, B, *registers, *timing, w, n);
        });
    }

    int usci(Output& output, const InitTarget& target, float F, float B, const Notes& notes) const
    {
        const UsciModule module =
            target.module == UartModule::Usci ? UsciModule::Usci : UsciModule::Eusci;
        UsciSetting s;
        ChipTiming timing;
        try {
            s = SearchSetting(module, F, B, target.frame, o_.oversampling);
            timing = UsciBitTiming(F, B, s, target.frame);
        } catch (const std::domain_error& e) {
            return Say(output, FromException(e));
        }
        return write(output, target, F, B, timing, notes, {}, [&](const ClockMismatch& w, const Notes& n) {
            return UsciInit(target, F, B, s, timing, w, n);
        });
    }

    /// Writes the function with the clock mismatch and the tolerances' verdict in its comment;
    /// a failure (`failures`, or the tolerances') also on the terminal, with status 1.
    template <class Code>
    int write(Output& output, const InitTarget&, float F, float B, const ChipTiming& timing,
              Notes notes, Notes failures, Code code) const
    {
        ClockMismatch window;
        try {
            window = MismatchOf(F, B, timing, o_.mismatch);
            if (auto tolerance = ToleranceNote(F, B, timing, o_.mismatch, output.language)) {
                notes.push_back(*tolerance);
                failures.push_back(*tolerance);
            }
        } catch (const TimingOutOfRange& e) {
            return Say(output, FromException(e));
        }
        output.out << code(window, notes);
        PrintNotes(output, failures);
        return failures.empty() ? kSuccess : kMessage;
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
