// device: which UART modules and instances a part has.

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "cli/command_steps.h"
#include "cli/common_options.h"
#include "cli/device_steps.h"
#include "cli/subcommands.h"

namespace baud430::cli {
namespace {

struct DeviceOptions {
    std::string part;
    FormatOptions format;
};

nlohmann::json DeviceJson(const Device& device)
{
    nlohmann::json modules = nlohmann::json::array();
    for (const ModuleInstances& m : device.modules)
        modules.push_back({{"module", UartModuleName(m.module)}, {"instances", m.instances}});
    return {{"device", device.name},
            {"source", device.source == Device::Source::Table ? "table" : "family_rule"},
            {"modules", modules}};
}

class DeviceRunner : public Runner {
public:
    explicit DeviceRunner(CLI::App& app)
    {
        app.add_option("PART", o_.part, "the part number: msp430g2553, G2553IPW20R, MSP430FR5994 ...")
            ->required();
        AddJson(app, o_.format);
        app.footer("Examples:\n  baud430-cli device msp430fg4618\n  baud430-cli device --json "
                   "MSP430G2553IPW20R");
    }

    int run(Output& output) override
    {
        output.format = o_.format.format();
        const std::optional<Device> device = ReadDevice(o_.part, output);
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

private:
    DeviceOptions o_;
};

}  // namespace

Added SetupDevice(CLI::App& parent)
{
    return AddSubcommand<DeviceRunner>(parent, "device",
                                       "Which UART modules and instances a part has");
}

}  // namespace baud430::cli
