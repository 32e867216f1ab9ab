#pragma once
// The three UART modules of the MSP430 family and the Timer_A software UART, and their names.

#include <optional>
#include <string_view>

namespace baud430 {

/// TimerA is no module of the device table: a part's firmware makes the UART with Timer_A.
enum class UartModule { Usart, Usci, Eusci, TimerA };

/// "usart", "usci", "eusci" or "timer-a": the subcommands' and JSON's names.
constexpr std::string_view ModuleName(UartModule module)
{
    switch (module) {
    case UartModule::Usart: return "usart";
    case UartModule::Usci: return "usci";
    case UartModule::Eusci: return "eusci";
    case UartModule::TimerA: return "timer-a";
    }
    return "";
}

/// The module ModuleName calls `name`, or nothing.
constexpr std::optional<UartModule> ModuleNamed(std::string_view name)
{
    for (UartModule m :
         {UartModule::Usart, UartModule::Usci, UartModule::Eusci, UartModule::TimerA})
        if (ModuleName(m) == name)
            return m;
    return std::nullopt;
}

/// "USART", "USCI_A", "eUSCI_A" or "Timer_A": TI's names.
constexpr std::string_view ModuleTitle(UartModule module)
{
    switch (module) {
    case UartModule::Usart: return "USART";
    case UartModule::Usci: return "USCI_A";
    case UartModule::Eusci: return "eUSCI_A";
    case UartModule::TimerA: return "Timer_A";
    }
    return "";
}

}  // namespace baud430
