// init: the whole initialisation of a part's UART instance, as a C function.

#include "cli/c_code.h"
#include "cli/catalogue.h"
#include "cli/commands/commands.h"
#include "cli/commands/device_steps.h"
#include "cli/commands/steps.h"
#include "cli/options.h"

namespace baud430::cli {
namespace {

/// The module and instance `text` names on `device`: a bare digit is the USART's instance where
/// the part has that one, else the USCI's or eUSCI's; nothing given, the part's first. Says why
/// and gives nothing where the part has none such.
std::optional<std::pair<UartModule, std::string>>
PickInstance(const Device& device, const std::string& text, const Output& output)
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
    Say(output,
        NoSuchInstance(device.name, "instance " + text, ModulesText(device), output.language));
    return std::nullopt;
}

/// Writes the function with the clock mismatch and the tolerances' verdict in its comment;
/// a failure (`failures`, or the tolerances') also on the terminal, with status 1.
template <class Code>
int Write(const InitOptions& o, Output& output, float F, float B, const ChipTiming& timing,
          Notes notes, Notes failures, Code code)
{
    ClockMismatch window;
    try {
        window = MismatchOf(F, B, timing, o.mismatch);
        if (auto tolerance = ToleranceNote(F, B, timing, o.mismatch, output.language)) {
            notes.push_back(*tolerance);
            failures.push_back(*tolerance);
        }
    } catch (const TimingOutOfRange& e) {
        return Say(output, FromException(e, output.language));
    }
    output.out << code(window, notes);
    PrintNotes(output, failures);
    return failures.empty() ? kSuccess : kMessage;
}

int InitUsart(const InitOptions& o, Output& output, const InitTarget& target, float F, float B,
              Notes notes)
{
    const auto registers = WindowRegisters(F, B, output);
    if (!registers)
        return kMessage;
    const auto timing = TimingOf(F, B, *registers, target.frame, output);
    if (!timing)
        return kMessage;
    std::optional<Said> failure;
    try {
        failure = EqualClocksNote(F, B, *timing, o.mismatch.inside(), output.language);
    } catch (const TimingOutOfRange& e) {
        return Say(output, FromException(e, output.language));
    }
    for (Said& note : UsartNotes(*registers, failure, output.language))
        notes.push_back(std::move(note));
    Notes failures;
    if (failure)
        failures.push_back(*failure);
    return Write(o, output, F, B, *timing, notes, failures,
                 [&](const ClockMismatch& w, const Notes& n) {
                     return UsartInit(target, F, B, *registers, *timing, w, n);
                 });
}

int InitUsci(const InitOptions& o, Output& output, const InitTarget& target, float F, float B,
             const Notes& notes)
{
    TimedSetting chosen;
    try {
        chosen = UsableSetting(target.module, F, B, target.frame, o.oversampling,
                               o.mismatch.inside());
    } catch (const std::domain_error& e) {
        return Say(output, FromException(e, output.language));
    }
    const UsciSetting& s = chosen.setting;
    const ChipTiming& timing = chosen.timing;
    return Write(o, output, F, B, timing, notes, {}, [&](const ClockMismatch& w, const Notes& n) {
        return UsciInit(target, F, B, s, timing, w, n);
    });
}

}  // namespace

int RunInit(const InitOptions& o, Output& output)
{
    // C code is for the compiler: its comment speaks English in every locale.
    UseForm(output, Format::Text, true);
    Notes notes;
    const std::optional<Device> device = ReadDevice(o.device, output, notes);
    if (!device)
        return kMessage;
    const auto picked = PickInstance(*device, o.instance, output);
    if (!picked)
        return kMessage;
    InitTarget target{device->name,
                      picked->first,
                      picked->second,
                      o.clock == "aclk"    ? ClockSource::Aclk
                      : o.clock == "smclk" ? ClockSource::Smclk
                                           : ClockSource::Uclk,
                      o.frame.frame(),
                      o.legacyNames};
    target.unnumberedNames = device->unnumberedUsart && target.module == UartModule::Usart;
    // Usage errors before any other message or note.
    if (o.legacyNames && target.module != UartModule::Usart)
        throw UsageError("--legacy-names: applies to a USART only");
    if (o.oversampling && target.module != UartModule::Usci)
        throw UsageError("--oversampling: applies to a USCI_A only");
    const auto values = ReadTimingClockAndBaud(o.operands, output);
    if (!values)
        return kMessage;
    const auto [F, B] = *values;
    return target.module == UartModule::Usart ? InitUsart(o, output, target, F, B, notes)
                                              : InitUsci(o, output, target, F, B, notes);
}

}  // namespace baud430::cli
