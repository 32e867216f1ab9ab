// device: which UART modules and instances a part has.

#include <nlohmann/json.hpp>

#include "cli/commands/commands.h"
#include "cli/commands/device_steps.h"
#include "cli/commands/steps.h"
#include "cli/options.h"

namespace baud430::cli {
namespace {

nlohmann::json DeviceJson(const Device& device)
{
    nlohmann::json modules = nlohmann::json::array();
    for (const ModuleInstances& m : device.modules)
        modules.push_back({{"module", ModuleName(m.module)}, {"instances", m.instances}});
    nlohmann::json j = {
        {"device", device.name},
        {"source", device.source == Device::Source::Table ? "table" : "family_rule"},
        {"modules", modules}};
    if (device.timersKnown) {
        nlohmann::json timers = nlohmann::json::array();
        for (const TimerAModule& t : device.timers)
            timers.push_back({{"timer", t.title(device.timers.size() == 1)},
                              {"number", t.number},
                              {"ccrs", t.ccrs}});
        j["timer_a"] = timers;
        j["timer_a_expansion_divider"] = device.timerExpansion;
    }
    return j;
}

/// What a part without a UART module offers: the software UART on its first Timer_A, with the
/// capture/compare registers it may use, or why there is none.
std::string WithoutUartText(const Device& device)
{
    const TimerAModule* timer = device.firstTimer();
    if (!device.timersKnown)
        return "no USART, USCI_A or eUSCI_A (a software UART, or USI)";
    if (!timer)
        return "no USART, USCI_A, eUSCI_A or Timer_A";
    const std::string name = timer->title(device.timers.size() == 1);
    const std::string ta = "TA" + std::to_string(timer->number);
    return "no USART, USCI_A or eUSCI_A; a software UART on " + name +
           " (baud430-cli timer-a)\n  " + name + ": " + ta + "CCR0 to " + ta + "CCR" +
           std::to_string(timer->ccrs - 1) + ", each with a capture input (CCIxA, CCIxB) and an " +
           "output (" + ta +
           ".x);\n  which pins carry them: the pin function table of the data "
           "sheet";
}

}  // namespace

int RunDevice(const DeviceOptions& options, Output& output)
{
    UseForm(output, options.format.format());
    Notes notes;
    const std::optional<Device> device = ReadDevice(options.part, output, notes);
    if (!device)
        return kMessage;
    if (output.format == Format::Json) {
        nlohmann::json j = DeviceJson(*device);
        if (!notes.empty())
            j["notes"] = NotesJson(notes);
        output.out << JsonText(j) << '\n';
        return kSuccess;
    }
    PrintNotes(output, notes);
    const std::string modules = ModulesText(*device);
    output.out << device->name << ": " << (modules.empty() ? WithoutUartText(*device) : modules)
               << '\n';
    return kSuccess;
}

}  // namespace baud430::cli
