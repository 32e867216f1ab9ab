// device: which UART modules and instances a part has.

#include <nlohmann/json.hpp>

#include "cli/command_runs.h"
#include "cli/command_steps.h"
#include "cli/common_options.h"
#include "cli/device_steps.h"

namespace baud430::cli {
namespace {

nlohmann::json DeviceJson(const Device& device)
{
    nlohmann::json modules = nlohmann::json::array();
    for (const ModuleInstances& m : device.modules)
        modules.push_back({{"module", UartModuleName(m.module)}, {"instances", m.instances}});
    return {{"device", device.name},
            {"source", device.source == Device::Source::Table ? "table" : "family_rule"},
            {"modules", modules}};
}

}  // namespace

int RunDevice(const DeviceOptions& options, Output& output)
{
    output.format = options.format.format();
    const std::optional<Device> device = ReadDevice(options.part, output);
    if (!device)
        return kMessage;
    if (output.format == Format::Json) {
        nlohmann::json j = DeviceJson(*device);
        if (device->source == Device::Source::FamilyRule)
            j["notes"] = NotesJson({NoteFamilyRule(device->name, output.language)});
        output.out << j.dump() << '\n';
        return kSuccess;
    }
    const std::string modules = ModulesText(*device);
    output.out << device->name << ": "
               << (modules.empty() ? "no USART, USCI_A or eUSCI_A (a software UART, or USI)"
                                   : modules)
               << '\n';
    return kSuccess;
}

}  // namespace baud430::cli
