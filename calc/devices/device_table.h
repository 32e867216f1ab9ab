#pragma once
// Which UART modules and instances an MSP430 device has: what TI's device header declares for
// each device of data/msp430-uarts.tsv, and the families' rule for parts newer than that table.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/uart/module.h"

namespace baud430 {

/// An instance as TI names it: "USART1", "USCI_A0", "eUSCI_A2".
std::string InstanceTitle(UartModule module, std::string_view instance);

/// An instance as --instance gives it, in the form the table uses: "0" or "1" for the USART, "A0"
/// to "A3" for the others, where the "A" may be left out and either case is taken, or TI's name
/// of it ("USART0", "USCI_A1", as InstanceTitle writes it). Nothing for any other text.
std::optional<std::string> InstanceOf(UartModule module, std::string_view text);

struct ModuleInstances {
    UartModule module = UartModule::Usart;
    /// "0", "1" for the USART; "A0", "A1" ... for the USCI and eUSCI. Empty when unknown (the
    /// family rule).
    std::vector<std::string> instances;

    /// Whether `instance` is one of them; any is, where they are not known.
    bool has(std::string_view instance) const;
};

/// A Timer_A module as the device's header declares it: Timer_A3 (no number: the only one, or
/// the first beside numbered ones), Timer1_A5. Its registers are TAnCCR0 to TAnCCR(ccrs - 1);
/// the unnumbered one's are TA0... as well.
struct TimerAModule {
    int number = 0;         ///< 0 for the unnumbered one
    bool numbered = false;  ///< declared as __MSP430_HAS_T1A3__ rather than __MSP430_HAS_TA3__
    int ccrs = 0;           ///< capture/compare registers

    /// TI's name: "Timer_A3" when it is the device's only one and unnumbered, else "Timer0_A3".
    std::string title(bool only) const;
};

struct Device {
    enum class Source {
        Table,       ///< the device is in the table
        FamilyRule,  ///< newer than the table: FR2xx, FR4xx, FR5xx, FR6xx and i20xx have eUSCI_A
    };
    std::string name;  ///< "msp430g2553"; with the family rule, the part number without suffixes
    Source source = Source::Table;
    std::vector<ModuleInstances> modules;  ///< in the order USART, USCI_A, eUSCI_A; empty: none
    /// The x33x parts' header names its one USART's registers without a digit: UCTL, UBR0, UMCTL.
    bool unnumberedUsart = false;
    /// The Timer_A modules, Timer0 first; known for the table's devices that the timers' table
    /// lists (timersKnown), none may be there (the x31x parts).
    std::vector<TimerAModule> timers;
    bool timersKnown = false;
    bool timerExpansion = false;  ///< the timers have TAxEX0, the expansion divider (TAIDEX)

    /// The first Timer_A, Timer0, or null where none is known.
    const TimerAModule* firstTimer() const;

    /// The module's instances, or null when the device has no such module.
    const ModuleInstances* find(UartModule module) const;
};

/// The longest part number read, spaces left out: TI's orderable numbers are far shorter.
inline constexpr std::size_t kLongestPartNumber = 40;

/// The device a part number names, written as engineers write it: any case, with or without
/// "MSP430", with package, temperature and reel suffixes ("MSP430G2553IPW20R" is msp430g2553)
/// and TI's hyphenated or underscored ones ("MSP430FR5969-SP", "MSP430FR2433_IRGE"). Matched by
/// the longest device name that it starts with and that nothing, a letter, "-" or "_" follows;
/// a part number of other characters, or longer than kLongestPartNumber, names none. Parts that
/// no name matches follow the family rule where their whole number has the family's shape (FR
/// and four digits, i20 and two) and is no typing slip away from a listed part; nothing
/// otherwise.
std::optional<Device> FindDevice(std::string_view partNumber);

/// The `count` device names nearest to `partNumber` (its first kLongestPartNumber characters),
/// by edit distance, nearest first.
std::vector<std::string> ClosestDevices(std::string_view partNumber, std::size_t count = 3);

/// How many devices the table holds.
std::size_t DeviceCount();

/// Every device of the table, in its order.
std::vector<Device> AllDevices();

}  // namespace baud430
