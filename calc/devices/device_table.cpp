#include "calc/devices/device_table.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <iterator>
#include <utility>

#include "calc/devices/edit_distance.h"

namespace baud430 {
namespace {

/// One line of the table: the instances of each module, separated by commas.
struct Row {
    std::string_view name;
    std::string_view usart;  ///< "USART0,USART1"
    std::string_view usci;   ///< "A0,A1"
    std::string_view eusci;
    std::string_view timers;     ///< "TA3,T1A3"; "?" where the timers' table does not know
    std::string_view expansion;  ///< "TAIDEX" where the timers have TAxEX0
};

constexpr Row kRows[] = {
#include "device_rows.inc"
};

constexpr std::array<std::string_view, 3> kFamilyPrefixes{"msp430", "cc430", "rf430"};

/// Lower case, without spaces, with "msp430" in front unless a family's prefix is there; at most
/// `longest` characters are read.
std::string Normalised(std::string_view partNumber, std::size_t longest = kLongestPartNumber + 1)
{
    std::string text;
    for (const char c : partNumber) {
        if (text.size() == longest)
            break;
        if (c != ' ' && c != '\t')
            text += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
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

/// "TA3" or "T1A5", as the header's __MSP430_HAS_...__ names them.
TimerAModule TimerNamed(std::string_view token)
{
    TimerAModule timer;
    timer.numbered = token.size() == 4;
    timer.number = timer.numbered ? token[1] - '0' : 0;
    timer.ccrs = token.back() - '0';
    return timer;
}

Device FromRow(const Row& row)
{
    Device device;
    device.name = row.name;
    // The x33x parts' one USART, named without a digit in their header: USART0 as the others.
    device.unnumberedUsart = row.usart == "USART";
    const std::pair<UartModule, std::string_view> lists[] = {{UartModule::Usart, row.usart},
                                                             {UartModule::Usci, row.usci},
                                                             {UartModule::Eusci, row.eusci}};
    for (const auto& [module, list] : lists)
        if (!list.empty())
            device.modules.push_back(
                {module,
                 Instances(device.unnumberedUsart && module == UartModule::Usart ? "0" : list,
                           "USART")});
    device.timersKnown = row.timers != "?";
    if (device.timersKnown)
        for (const std::string& token : Instances(row.timers, ""))
            device.timers.push_back(TimerNamed(token));
    std::sort(device.timers.begin(), device.timers.end(),
              [](const TimerAModule& a, const TimerAModule& b) { return a.number < b.number; });
    device.timerExpansion = row.expansion == "TAIDEX";
    return device;
}

/// What may follow a device's name in a part number: nothing, a letter (package, temperature,
/// reel), or TI's "-" and "_" suffixes ("-EP", "-Q1", "_IRGE").
bool SuffixMayFollow(const std::string& part, std::size_t at)
{
    return at == part.size() || std::isalpha(static_cast<unsigned char>(part[at])) ||
           part[at] == '-' || part[at] == '_';
}

/// Whether `a` becomes `b` by one inserted or deleted character, or two neighbours swapped: the
/// slips of typing a part number ("fr59690", "fr5699" for fr5969). A changed digit is not among
/// them: it names a sibling part as often as not (FR2100 is a part, as FR2110 is).
bool OneSlipApart(std::string_view a, std::string_view b)
{
    if (a.size() > b.size())
        std::swap(a, b);
    std::size_t i = 0;
    while (i < a.size() && a[i] == b[i])
        ++i;
    if (b.size() == a.size() + 1)
        return a.substr(i) == b.substr(i + 1);
    return a.size() == b.size() && i + 1 < a.size() && a[i] == b[i + 1] && a[i + 1] == b[i] &&
           a.substr(i + 2) == b.substr(i + 2);
}

/// FR2xx, FR4xx, FR5xx, FR6xx and i20xx parts all have eUSCI_A (the family user's guides
/// SLAU445 and SLAU367, and SLAU335 for the i20xx). Only a whole part number of the family's
/// shape follows the rule, "msp430fr" and four digits or "msp430i20" and two, whatever suffix
/// follows; the name is kept up to the digits' end.
std::optional<Device> ByFamilyRule(const std::string& part)
{
    // Each family's prefix, and its digits: four after "msp430fr" or after "msp430i".
    const std::pair<std::string_view, std::size_t> families[] = {
        {"msp430fr2", 8}, {"msp430fr4", 8}, {"msp430fr5", 8}, {"msp430fr6", 8}, {"msp430i20", 7}};
    for (const auto& [prefix, first] : families) {
        if (part.rfind(prefix, 0) != 0)
            continue;
        std::size_t end = first;
        while (end < part.size() && std::isdigit(static_cast<unsigned char>(part[end])))
            ++end;
        if (end - first != 4 || !SuffixMayFollow(part, end))
            return std::nullopt;
        const std::string name = part.substr(0, end);
        for (const Row& row : kRows)
            if (OneSlipApart(name, row.name))
                return std::nullopt;
        Device device;
        device.name = name;
        device.source = Device::Source::FamilyRule;
        device.modules = {{UartModule::Eusci, {}}};
        return device;
    }
    return std::nullopt;
}

}  // namespace

std::string TimerAModule::title(bool only) const
{
    const std::string ccrCount = std::to_string(ccrs);
    return only && !numbered ? "Timer_A" + ccrCount
                             : "Timer" + std::to_string(number) + "_A" + ccrCount;
}

const TimerAModule* Device::firstTimer() const
{
    return !timers.empty() && timers.front().number == 0 ? &timers.front() : nullptr;
}

std::string InstanceTitle(UartModule module, std::string_view instance)
{
    switch (module) {
    case UartModule::Usart: return "USART" + std::string(instance);
    case UartModule::Usci: return "USCI_" + std::string(instance);
    case UartModule::Eusci: return "eUSCI_" + std::string(instance);
    case UartModule::TimerA: return "Timer" + std::string(instance) + "_A";
    }
    return "";
}

std::optional<std::string> InstanceOf(UartModule module, std::string_view text)
{
    // TI's own name of the instance, as the device command prints it: "USART0", "eUSCI_A1".
    const std::string title = InstanceTitle(module, "");
    if (text.size() > title.size() &&
        std::equal(title.begin(), title.end(), text.begin(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) ==
                   std::tolower(static_cast<unsigned char>(b));
        }))
        text.remove_prefix(title.size());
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
    const auto inPartNumbers = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    };
    if (part.size() > kLongestPartNumber || !std::all_of(part.begin(), part.end(), inPartNumbers))
        return std::nullopt;
    const Row* best = nullptr;
    for (const Row& row : kRows) {
        if (part.rfind(row.name, 0) != 0)
            continue;
        if (SuffixMayFollow(part, row.name.size()) &&
            (!best || row.name.size() > best->name.size()))
            best = &row;
    }
    if (best)
        return FromRow(*best);
    return ByFamilyRule(part);
}

std::vector<std::string> ClosestDevices(std::string_view partNumber, std::size_t count)
{
    const std::string part = Normalised(partNumber, kLongestPartNumber);
    std::vector<std::pair<std::size_t, std::string_view>> ranked;
    for (const Row& row : kRows)
        ranked.emplace_back(EditDistance(part, row.name), row.name);
    count = std::min(count, ranked.size());
    std::partial_sort(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(count),
                      ranked.end());
    std::vector<std::string> names;
    for (std::size_t i = 0; i < count; ++i)
        names.emplace_back(ranked[i].second);
    return names;
}

std::size_t DeviceCount()
{
    return std::size(kRows);
}

std::vector<Device> AllDevices()
{
    std::vector<Device> devices;
    for (const Row& row : kRows)
        devices.push_back(FromRow(row));
    return devices;
}

}  // namespace baud430
