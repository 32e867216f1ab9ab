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
    return {{"device", device.name},
            {"source", device.source == Device::Source::Table ? "table" : "family_rule"},
            {"modules", modules}};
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
    output.out << device->name << ": "
               << (modules.empty() ? "no USART, USCI_A or eUSCI_A (a software UART, or USI)"
                                   : modules)
               << '\n';
    return kSuccess;
}

}  // namespace baud430::cli
