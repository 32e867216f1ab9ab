#include "calc/devices/device_table.h"

#include <gtest/gtest.h>

#include <set>

#include "calc/devices/edit_distance.h"

namespace baud430 {
namespace {

/// A device's modules as one line: "usart:1 usci:A0", "" for none.
std::string Summary(const Device& d)
{
    std::string text;
    for (const ModuleInstances& m : d.modules) {
        text += (text.empty() ? "" : " ") + std::string(ModuleName(m.module)) + ":";
        for (std::size_t i = 0; i < m.instances.size(); ++i)
            text += (i ? "," : "") + m.instances[i];
    }
    return text;
}

TEST(FindDevice, PartNumbersAsEngineersWriteThem)
{
    const struct {
        const char* part;
        const char* device;
        Device::Source source;
        const char* modules;
    } cases[] = {
        {"msp430g2553", "msp430g2553", Device::Source::Table, "usci:A0"},
        {"MSP430G2553IPW20R", "msp430g2553", Device::Source::Table, "usci:A0"},
        {"g2553", "msp430g2553", Device::Source::Table, "usci:A0"},
        {"msp430fg4618", "msp430fg4618", Device::Source::Table, "usart:1 usci:A0"},
        {"msp430f149", "msp430f149", Device::Source::Table, "usart:0,1"},
        {"MSP430F2101IDW", "msp430f2101", Device::Source::Table, ""},
        {"msp430g2231", "msp430g2231", Device::Source::Table, ""},
        {"msp430fr5994", "msp430fr5994", Device::Source::Table, "eusci:A0,A1,A2,A3"},
        // The longest name that a suffix, not another digit, follows.
        {"msp430fr59941ipmr", "msp430fr59941", Device::Source::Table, "eusci:A0,A1,A2,A3"},
        {"CC430F5137IRGZ", "cc430f5137", Device::Source::Table, "usci:A0"},
        {"msp430i2041", "msp430i2041", Device::Source::Table, "eusci:A0"},
        // Newer than the table: the family rule, instances unknown.
        {"MSP430FR2355TPT", "msp430fr2355", Device::Source::FamilyRule, "eusci:"},
        {"fr6047", "msp430fr6047", Device::Source::FamilyRule, "eusci:"},
        {"msp430fr2476tpt", "msp430fr2476", Device::Source::FamilyRule, "eusci:"},
        {"msp430fr4133", "msp430fr4133", Device::Source::Table, "eusci:A0"},
        // A digit after a name is another part: msp430f1491 is not msp430f149.
        {"msp430f1491ipm", "msp430f1491", Device::Source::Table, "usart:0,1"},
        // The x33x parts' USART, named without a digit in their header.
        {"msp430c337", "msp430c337", Device::Source::Table, "usart:0"},
        {"MSP430P337IPJM", "msp430p337", Device::Source::Table, "usart:0"},
        // TI's hyphenated and underscored suffixes: the part in the table, never the family rule.
        {"MSP430FR5969-SP", "msp430fr5969", Device::Source::Table, "eusci:A0,A1"},
        {"MSP430F2274-EP", "msp430f2274", Device::Source::Table, "usci:A0"},
        {"MSP430FR4133-EP", "msp430fr4133", Device::Source::Table, "eusci:A0"},
        {"MSP430FR2433_IRGE", "msp430fr2433", Device::Source::Table, "eusci:A0,A1"},
        {"MSP430F5438A-EP", "msp430f5438a", Device::Source::Table, "usci:A0,A1,A2,A3"},
        {"MSP430FR2355-Q1", "msp430fr2355", Device::Source::FamilyRule, "eusci:"},
        {"msp430i2050", "msp430i2050", Device::Source::FamilyRule, "eusci:"},
        // One digit changed names a sibling as often as a slip: FR2100 is a part, as FR2110 is.
        {"msp430fr2100", "msp430fr2100", Device::Source::FamilyRule, "eusci:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part);
        const auto device = FindDevice(c.part);
        ASSERT_TRUE(device.has_value());
        EXPECT_EQ(device->name, c.device);
        EXPECT_EQ(device->source, c.source);
        EXPECT_EQ(Summary(*device), c.modules);
    }
}

TEST(FindDevice, UnknownPartsAndTheirNearestNames)
{
    for (const char* part :
         {"", "msp430", "msp430g25530", "msp430f1499", "atmega328p", "cc430f9999"})
        EXPECT_FALSE(FindDevice(part).has_value()) << part;
    // The family rule wants a whole part number of the family's shape, no slip away from a listed
    // part; junk after a part, family headers and endless digits name none.
    for (const char* part :
         {"FR2", "FR59", "MSP430FR5", "i20", "msp430i205", "msp430fr59690", "msp430fr5699",
          "msp430fr2355*/ hello", "msp430fr2355.", "cc430x513x", "msp430fr23555"})
        EXPECT_FALSE(FindDevice(part).has_value()) << part;
    const std::string endless = "msp430fr2" + std::string(131000, '1');
    EXPECT_FALSE(FindDevice(endless).has_value());
    EXPECT_EQ(ClosestDevices(endless).size(), 3u);
    EXPECT_EQ(ClosestDevices("cc430x513x", 1), std::vector<std::string>{"cc430f5133"});
    const auto closest = ClosestDevices("msp430g2535");
    ASSERT_EQ(closest.size(), 3u);
    EXPECT_EQ(EditDistance("msp430g2535", closest[0]), 1u);
    EXPECT_EQ(ClosestDevices("MSP430F1499", 1), std::vector<std::string>{"msp430f149"});
}

TEST(AllDevices, EveryDeviceOnceWithWellFormedInstances)
{
    std::set<std::string> names;
    for (const Device& d : AllDevices()) {
        EXPECT_TRUE(names.insert(d.name).second) << d.name;
        for (const ModuleInstances& m : d.modules)
            for (const std::string& i : m.instances) {
                const bool usart = m.module == UartModule::Usart;
                EXPECT_TRUE(usart ? (i == "0" || i == "1")
                                  : (i.size() == 2 && i[0] == 'A' && i[1] >= '0' && i[1] <= '3'))
                    << d.name << " " << i;
            }
        // Each device finds itself.
        const auto found = FindDevice(d.name);
        ASSERT_TRUE(found.has_value()) << d.name;
        EXPECT_EQ(found->name, d.name);
    }
    // 600 lines, of which three are family headers (cc430x513x, ...), not parts.
    EXPECT_EQ(names.size(), 597u);
    EXPECT_EQ(DeviceCount(), 597u);
    const std::set<std::string> x33x{"msp430c336", "msp430c337", "msp430e337", "msp430p337"};
    for (const Device& d : AllDevices())
        EXPECT_EQ(d.unnumberedUsart, x33x.count(d.name) == 1) << d.name;
}

/// The Timer_A modules as the device command names them, Timer0 first; "?" where unknown.
std::string TimersOf(const Device& d)
{
    if (!d.timersKnown)
        return "?";
    std::string text;
    for (const TimerAModule& t : d.timers)
        text += (text.empty() ? "" : " ") + t.title(d.timers.size() == 1);
    return text + (d.timerExpansion ? " TAIDEX" : "");
}

TEST(FindDevice, TimerAModulesAsTheHeaderDeclaresThem)
{
    const struct {
        const char* part;
        const char* timers;
    } cases[] = {
        {"msp430g2231", "Timer_A2"},
        {"msp430f1121", "Timer_A3"},
        // The unnumbered one is Timer0 when numbered ones stand beside it, and comes first.
        {"msp430g2553", "Timer0_A3 Timer1_A3"},
        {"msp430f5529", "Timer0_A5 Timer1_A3 Timer2_A3 TAIDEX"},
        {"msp430fr5969", "Timer0_A3 Timer1_A3 Timer2_A2 Timer3_A2 TAIDEX"},
        // The x31x parts have none; the timers' table does not know the newer parts.
        {"msp430c312", ""},
        {"msp430g2444", "?"},
        {"msp430fr2355", "?"},
    };
    for (const auto& c : cases) {
        const auto device = FindDevice(c.part);
        ASSERT_TRUE(device) << c.part;
        EXPECT_EQ(TimersOf(*device), c.timers) << c.part;
        EXPECT_EQ(device->firstTimer() != nullptr, !device->timers.empty()) << c.part;
    }
}

TEST(InstanceOf, TheAMayBeLeftOut)
{
    const struct {
        UartModule module;
        const char* text;
        const char* instance;  ///< nullptr: refused
    } cases[] = {
        {UartModule::Usart, "0", "0"},
        {UartModule::Usart, "1", "1"},
        {UartModule::Usart, "2", nullptr},
        {UartModule::Usart, "A0", nullptr},
        {UartModule::Usci, "A0", "A0"},
        {UartModule::Usci, "a1", "A1"},
        {UartModule::Eusci, "3", "A3"},
        {UartModule::Eusci, "A4", nullptr},
        {UartModule::Eusci, "", nullptr},
        {UartModule::Usci, "A", nullptr},
        {UartModule::Usci, "B0", nullptr},
        {UartModule::Usci, "A01", nullptr},
        // TI's names, as the device command prints them, in either case.
        {UartModule::Usart, "USART0", "0"},
        {UartModule::Usart, "usart1", "1"},
        {UartModule::Usci, "USCI_A1", "A1"},
        {UartModule::Eusci, "eUSCI_A2", "A2"},
        {UartModule::Usci, "eUSCI_A0", nullptr},
        {UartModule::Usart, "USART", nullptr},
    };
    for (const auto& c : cases) {
        const auto instance = InstanceOf(c.module, c.text);
        if (c.instance)
            EXPECT_EQ(instance, c.instance) << c.text;
        else
            EXPECT_FALSE(instance.has_value()) << c.text;
    }
    EXPECT_EQ(InstanceTitle(UartModule::Usart, "1"), "USART1");
    EXPECT_EQ(InstanceTitle(UartModule::Eusci, "A2"), "eUSCI_A2");
}

TEST(EditDistance, InsertionsDeletionsAndSubstitutions)
{
    EXPECT_EQ(EditDistance("", ""), 0u);
    EXPECT_EQ(EditDistance("bits", ""), 4u);
    EXPECT_EQ(EditDistance("bist", "bits"), 2u);
    EXPECT_EQ(EditDistance("tabel", "table"), 2u);
    EXPECT_EQ(EditDistance("usci", "eusci"), 1u);
}

}  // namespace
}  // namespace baud430
