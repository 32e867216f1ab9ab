#include "cli/commands/device_steps.h"

#include "cli/catalogue.h"
#include "cli/commands/steps.h"
#include "cli/options.h"

namespace baud430::cli {
namespace {

std::string InstancesText(const ModuleInstances& m)
{
    if (m.instances.empty())
        return std::string(ModuleTitle(m.module));
    std::string text;
    for (const std::string& i : m.instances)
        text += (text.empty() ? "" : ", ") + InstanceTitle(m.module, i);
    return text;
}

}  // namespace

std::string ModulesText(const Device& device)
{
    std::string text;
    for (const ModuleInstances& m : device.modules)
        text += (text.empty() ? "" : ", ") + InstancesText(m);
    return text;
}

std::optional<Device> ReadDevice(const std::string& part, const Output& output, Notes& notes)
{
    const std::string typed = Unshielded(part);
    std::optional<Device> device = FindDevice(typed);
    if (!device) {
        // A long text is cut short: the message names it, it need not repeat it.
        std::string shown = typed;
        if (shown.size() > kLongestPartNumber) {
            shown.resize(kLongestPartNumber);
            shown += "...";
        }
        Say(output, UnknownDevice(shown, ClosestDevices(typed), output.language));
        return std::nullopt;
    }
    if (device->source == Device::Source::FamilyRule)
        notes.push_back(NoteFamilyRule(device->name, output.language));
    return device;
}

std::optional<std::string> DeviceInstance(const Device& device, UartModule module,
                                          std::string_view text, const Output& output)
{
    const ModuleInstances* m = device.find(module);
    if (!m) {
        Say(output, NoSuchModule(device.name, module, ModulesText(device), output.language));
        return std::nullopt;
    }
    if (text.empty())
        return "";
    const std::optional<std::string> instance = InstanceOf(module, text);
    if (!instance || !m->has(*instance)) {
        Say(output, NoSuchInstance(device.name, InstanceTitle(module, instance ? *instance : text),
                                   InstancesText(*m), output.language));
        return std::nullopt;
    }
    return instance;
}

}  // namespace baud430::cli
