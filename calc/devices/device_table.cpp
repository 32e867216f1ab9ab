#include "calc/devices/device_table.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "calc/devices/edit_distance.h"

namespace baud430 {
namespace {

/// One line of the table: the instances of each module, separated by commas.
struct Row {
    std::string_view name;
    std::string_view usart;  ///< "USART0,USART1"
    std::string_view usci;   ///< "A0,A1"
    std::string_view eusci;
};

constexpr Row kRows[] = {
#include "device_rows.inc"
};

constexpr std::array<std::string_view, 3> kFamilyPrefixes{"msp430", "cc430", "rf430"};

/// Lower case, without spaces, with "msp430" in front unless a family's prefix is there.
std::string Normalised(std::string_view partNumber)
{
    std::string text;
    for (const char c : partNumber)
        if (c != ' ' && c != '\t')
            text += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (std::string_view prefix : kFamilyPrefixes)
        if (text.rfind(prefix, 0) == 0)
            return text;
    return "msp430" + text;
}

std::vector<std::string> Instances(std::string_view list, std::string_view dropped)
{
    std::vector<std::string> instances;
    while (!list.empty()) {
        const std::size_t comma = std::min(list.find(','), list.size());
        std::string_view item = list.substr(0, comma);
        if (item.rfind(dropped, 0) == 0)
            item.remove_prefix(dropped.size());
        instances.emplace_back(item);
        list.remove_prefix(std::min(comma + 1, list.size()));
    }
    return instances;
}

Device FromRow(const Row& row)
{
    Device device{std::string(row.name), Device::Source::Table, {}};
    const std::pair<UartModule, std::string_view> lists[] = {
        {UartModule::Usart, row.usart}, {UartModule::Usci, row.usci}, {UartModule::Eusci, row.eusci}};
    for (const auto& [module, list] : lists)
        if (!list.empty())
            device.modules.push_back({module, Instances(list, "USART")});
    return device;
}

/// FR2xx, FR4xx, FR5xx, FR6xx and i20xx parts all have eUSCI_A (the family user's guides
/// SLAU445 and SLAU367, and SLAU335 for the i20xx). The name is kept up to its first digits'
/// end: the rest is the package and temperature.
std::optional<Device> ByFamilyRule(const std::string& part)
{
    for (std::string_view family : {"msp430fr2", "msp430fr4", "msp430fr5", "msp430fr6", "msp430i20"})
        if (part.rfind(family, 0) == 0) {
            std::size_t end = family.size();
            while (end < part.size() && std::isdigit(static_cast<unsigned char>(part[end])))
                ++end;
            return Device{part.substr(0, end), Device::Source::FamilyRule,
                          {{UartModule::Eusci, {}}}};
        }
    return std::nullopt;
}

}  // namespace

std::string_view UartModuleName(UartModule module)
{
    switch (module) {
    case UartModule::Usart: return "usart";
    case UartModule::Usci: return "usci";
    case UartModule::Eusci: return "eusci";
    }
    return "";
}

std::string_view UartModuleTitle(UartModule module)
{
    switch (module) {
    case UartModule::Usart: return "USART";
    case UartModule::Usci: return "USCI_A";
    case UartModule::Eusci: return "eUSCI_A";
    }
    return "";
}

std::string InstanceTitle(UartModule module, std::string_view instance)
{
    switch (module) {
    case UartModule::Usart: return "USART" + std::string(instance);
    case UartModule::Usci: return "USCI_" + std::string(instance);
    case UartModule::Eusci: return "eUSCI_" + std::string(instance);
    }
    return "";
}

std::optional<std::string> InstanceOf(UartModule module, std::string_view text)
{
    if (module != UartModule::Usart && text.size() == 2 && (text[0] == 'A' || text[0] == 'a'))
        text.remove_prefix(1);
    const char highest = module == UartModule::Usart ? '1' : '3';
    if (text.size() != 1 || text[0] < '0' || text[0] > highest)
        return std::nullopt;
    return module == UartModule::Usart ? std::string(text) : "A" + std::string(text);
}

bool ModuleInstances::has(std::string_view instance) const
{
    return instances.empty() ||
           std::find(instances.begin(), instances.end(), instance) != instances.end();
}

const ModuleInstances* Device::find(UartModule module) const
{
    for (const ModuleInstances& m : modules)
        if (m.module == module)
            return &m;
    return nullptr;
}

std::optional<Device> FindDevice(std::string_view partNumber)
{
    const std::string part = Normalised(partNumber);
    const Row* best = nullptr;
    for (const Row& row : kRows) {
        if (part.rfind(row.name, 0) != 0)
            continue;
        const bool suffixFollows =
            part.size() == row.name.size() ||
            std::isalpha(static_cast<unsigned char>(part[row.name.size()]));
        if (suffixFollows && (!best || row.name.size() > best->name.size()))
            best = &row;
    }
    if (best)
        return FromRow(*best);
    return ByFamilyRule(part);
}

std::vector<std::string> ClosestDevices(std::string_view partNumber, std::size_t count)
{
    const std::string part = Normalised(partNumber);
    std::vector<std::pair<std::size_t, std::string_view>> ranked;
    for (const Row& row : kRows)
        ranked.emplace_back(EditDistance(part, row.name), row.name);
    count = std::min(count, ranked.size());
    std::partial_sort(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(count), ranked.end());
    std::vector<std::string> names;
    for (std::size_t i = 0; i < count; ++i)
        names.emplace_back(ranked[i].second);
    return names;
}

std::vector<Device> AllDevices()
{
    std::vector<Device> devices;
    for (const Row& row : kRows)
        devices.push_back(FromRow(row));
    return devices;
}

}  // namespace baud430
