// init: the whole initialisation of a part's UART instance, as a C function.

#include "cli/c_code.h"
#include "cli/catalogue.h"
#include "cli/commands/commands.h"
#include "cli/commands/device_steps.h"
#include "cli/commands/steps.h"
#include "cli/options.h"

#include "calc/uart/timer_a.h"
#include "calc/uart/usart_search.h"
#include "calc/uart/usci.h"
#include "cli/timer_a_code.h"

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

/// The setting `o` asks for on `module`: its name ("window", "search", "recipe" or "given").
/// What the module does not take is a usage error.
std::string SettingName(const InitOptions& o, UartModule module)
{
    const bool usart = module == UartModule::Usart;
    if (usart && !o.ucbr.empty())
        throw UsageError("--ucbr: applies to a USCI_A or eUSCI_A; a USART takes --ubr and --umctl");
    if (!usart && !o.ubr.empty())
        throw UsageError("--ubr: applies to a USART; a USCI_A or eUSCI_A takes --ucbr");
    if (module == UartModule::Usci && !o.ucbrs.empty() && *ParseRegister(o.ucbrs, 0xFF) > 7)
        throw UsageError("--ucbrs: a USCI_A's UCBRSx is 0 to 7");
    const bool given = !o.ubr.empty() || !o.ucbr.empty();
    if (o.setting.empty())
        return given ? "given" : usart ? "window" : "search";
    if (given && o.setting != "given")
        throw UsageError("--setting " + o.setting + ": the registers given are the setting");
    if (!given && o.setting == "given")
        throw UsageError(std::string("--setting given requires ") +
                         (usart ? "--ubr and --umctl" : "--ucbr"));
    if (usart && o.setting == "recipe")
        throw UsageError("--setting recipe: a USART has none; window or search");
    if (!usart && o.setting == "window")
        throw UsageError("--setting window: the window's registers are a USART's; recipe or "
                         "search");
    return o.setting;
}

/// The verdict at equal clocks on `timing`, as a note; says why and gives kMessage where the
/// timing cannot be judged.
std::optional<int> Judge(const InitOptions& o, const Output& output, float F, float B,
                         const ChipTiming& timing, std::optional<Said>& failure)
{
    try {
        failure = EqualClocksNote(F, B, timing, o.mismatch.inside(), output.language);
    } catch (const TimingOutOfRange& e) {
        return Say(output, FromException(e, output.language));
    }
    return std::nullopt;
}

int InitUsart(const InitOptions& o, Output& output, const InitTarget& target,
              const std::string& name, float F, float B, Notes notes)
{
    std::optional<UsartRegisters> registers;
    if (name == "given") {
        registers = UsartRegisters{static_cast<std::uint16_t>(*ParseRegister(o.ubr, 0xFFFF)),
                                   static_cast<std::uint8_t>(*ParseRegister(o.umctl, 0xFF))};
    } else if (name == "search") {
        try {
            if (const auto search =
                    SearchUsartRegisters(F, B, target.frame, o.mismatch.inside(), RankOf(o.rank)))
                registers = search->chosen;
            else
                return Say(output,
                           FromException(UsciRefusal(UsciRefusal::Why::NoSettingSamplesInside),
                                         output.language));
        } catch (const TimingOutOfRange& e) {
            return Say(output, FromException(e, output.language));
        }
    } else if (!(registers = WindowRegisters(F, B, output))) {
        return kMessage;
    }
    const auto timing = TimingOf(F, B, *registers, target.frame, output);
    if (!timing)
        return kMessage;
    std::optional<Said> failure;
    if (const auto said = Judge(o, output, F, B, *timing, failure))
        return *said;
    for (Said& note : UsartNotes(*registers, failure, output.language))
        notes.push_back(std::move(note));
    Notes failures;
    if (failure)
        failures.push_back(*failure);
    return Write(o, output, F, B, *timing, notes, failures,
                 [&](const ClockMismatch& w, const Notes& n) {
                     return UsartInit(target, F, B, *registers, name, *timing, w, n);
                 });
}

int InitUsci(const InitOptions& o, Output& output, const InitTarget& target,
             const std::string& name, float F, float B, Notes notes)
{
    TimedSetting chosen;
    try {
        if (name == "search") {
            chosen = UsableSetting(target.module, F, B, target.frame, o.oversampling,
                                   o.mismatch.inside(), RankOf(o.rank));
        } else {
            chosen.setting = name == "recipe" ? RecipeSetting(target.module, F, B, o.oversampling)
                                              : GivenUsciSetting(target.module, o.ucbr, o.ucbrf,
                                                                 o.ucbrs, o.os16);
            chosen.timing = UsciBitTiming(F, B, chosen.setting, target.frame);
        }
    } catch (const std::domain_error& e) {
        return Say(output, FromException(e, output.language));
    }
    std::optional<Said> failure;
    if (const auto said = Judge(o, output, F, B, chosen.timing, failure))
        return *said;
    Notes failures;
    if (failure) {
        notes.push_back(*failure);
        failures.push_back(*failure);
    }
    return Write(o, output, F, B, chosen.timing, notes, failures,
                 [&](const ClockMismatch& w, const Notes& n) {
                     return UsciInit(target, F, B, chosen.setting, name, chosen.timing, w, n);
                 });
}

/// --clock-source's value: aclk, smclk or uclk (the parser takes no other).
ClockSource ClockSourceOf(const std::string& clock)
{
    return clock == "aclk"   ? ClockSource::Aclk
           : clock == "uclk" ? ClockSource::Uclk
                             : ClockSource::Smclk;
}

/// The Timer_A UART's options read, or a usage error for what it does not take.
TimerAInitTarget TimerTarget(const InitOptions& o, const Device& device)
{
    if (o.legacyNames)
        throw UsageError("--legacy-names: applies to a USART only");
    if (o.oversampling)
        throw UsageError("--oversampling: applies to a USCI_A only");
    if (!o.ubr.empty() || !o.ucbr.empty())
        throw UsageError(std::string(o.ubr.empty() ? "--ucbr" : "--ubr") +
                         ": a Timer_A UART has no such register; --setting constant or search");
    if (!o.setting.empty() && o.setting != "constant" && o.setting != "search")
        throw UsageError("--setting " + o.setting + ": a Timer_A UART takes constant or search");
    TimerAInitTarget t;
    t.device = device.name;
    t.clock = ClockSourceOf(o.clock);
    t.divider = o.divider.empty() ? 1 : std::stoi(o.divider);
    t.expansion = o.expansion.empty() ? 0 : static_cast<int>(*ParseRegister(o.expansion, 8));
    t.transmitCcr = o.transmitCcr.empty() ? 0 : static_cast<int>(*ParseRegister(o.transmitCcr, 6));
    t.receiveCcr = o.receiveCcr.empty() ? 1 : static_cast<int>(*ParseRegister(o.receiveCcr, 6));
    if (t.transmitCcr == t.receiveCcr)
        throw UsageError("--tx-ccr, --rx-ccr: transmit and receive need a capture/compare "
                         "register each");
    t.frame = o.frame.frame();
    return t;
}

/// The software UART on the part's Timer0: what the part lacks for it says why, with status 1.
int InitTimerA(const InitOptions& o, Output& output, const Device& device, Notes notes)
{
    TimerAInitTarget target = TimerTarget(o, device);
    const std::optional<double> givenMclk = GivenMclk(o.mclk, output.separator);
    const TimerAModule* timer = device.firstTimer();
    if (!timer)
        return Say(output, NoTimerA(device.name, device.timersKnown, output.language));
    target.timer = timer->title(device.timers.size() == 1);
    const std::string last = "TA0CCR" + std::to_string(timer->ccrs - 1);
    for (int ccr : {target.transmitCcr, target.receiveCcr})
        if (ccr >= timer->ccrs)
            return Say(output, NoSuchInstance(device.name, "TA0CCR" + std::to_string(ccr),
                                              "TA0CCR0 to " + last, output.language));
    if (target.expansion > 0 && !device.timerExpansion)
        return Say(output, NoSuchInstance(device.name, "TA0EX0 (--expansion)", target.timer,
                                          output.language));
    if (target.expansion == 0 && device.timerExpansion)
        target.expansion = 1;
    const auto values = ReadTimingClockAndBaud(o.operands, output);
    if (!values)
        return kMessage;
    // Plain names: a lambda below takes them, which clang 14 allows of no structured binding.
    const float F = values->first, B = values->second;
    const std::string name = o.setting.empty() ? "search" : o.setting;
    TimerASetting setting;
    ChipTiming timing;
    try {
        setting = name == "constant" ? ConstantTimerASetting(F, B, target.frame)
                                     : SearchTimerA(F, B, target.frame, o.mismatch.inside());
        timing = TimerABitTiming(F, B, setting, target.frame);
    } catch (const std::domain_error& e) {
        return Say(output, FromException(e, output.language));
    }
    std::optional<Said> failure;
    if (const auto said = Judge(o, output, F, B, timing, failure))
        return *said;
    if (device.modules.empty())
        notes.push_back(NoteSoftwareUart(device.name, target.timer, output.language));
    Notes failures;
    if (failure) {
        notes.push_back(*failure);
        failures.push_back(*failure);
    }
    // A note in the comment and on the terminal where half a bit of MCLK is too short for both
    // interrupts: the code is right, but sending while receiving can lose bits.
    const double mclk =
        givenMclk.value_or(static_cast<double>(F) * target.divider * std::max(target.expansion, 1));
    const std::optional<Said> cpu = CpuShareNote(TimerACpuShareOf(mclk, B), output.language);
    if (cpu)
        notes.push_back(*cpu);
    const int status = Write(o, output, F, B, timing, notes, failures,
                             [&](const ClockMismatch& w, const Notes& n) {
                                 return TimerAInit(target, F, B, setting, name, timing, w, n);
                             });
    if (cpu)
        PrintNotes(output, {*cpu});
    return status;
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
    if (o.timerA || device->modules.empty())
        return InitTimerA(o, output, *device, notes);
    for (const auto& [name, value] : {std::pair{"--tx-ccr", &o.transmitCcr},
                                      {"--rx-ccr", &o.receiveCcr},
                                      {"--divider", &o.divider},
                                      {"--expansion", &o.expansion},
                                      {"--mclk", &o.mclk}})
        if (!value->empty())
            throw UsageError(std::string(name) + ": applies to a Timer_A UART (--module timer-a)");
    if (o.setting == "constant")
        throw UsageError("--setting constant: applies to a Timer_A UART (--module timer-a)");
    const auto picked = PickInstance(*device, o.instance, output);
    if (!picked)
        return kMessage;
    InitTarget target{device->name,           picked->first,   picked->second,
                      ClockSourceOf(o.clock), o.frame.frame(), o.legacyNames};
    target.unnumberedNames = device->unnumberedUsart && target.module == UartModule::Usart;
    // Usage errors before any other message or note.
    if (o.legacyNames && target.module != UartModule::Usart)
        throw UsageError("--legacy-names: applies to a USART only");
    if (o.oversampling && target.module != UartModule::Usci)
        throw UsageError("--oversampling: applies to a USCI_A only");
    const std::string setting = SettingName(o, target.module);
    const auto values = ReadTimingClockAndBaud(o.operands, output);
    if (!values)
        return kMessage;
    const auto [F, B] = *values;
    return target.module == UartModule::Usart ? InitUsart(o, output, target, setting, F, B, notes)
                                              : InitUsci(o, output, target, setting, F, B, notes);
}

}  // namespace baud430::cli
