#pragma once
// The three UART modules of the MSP430 family, and their names.

#include <optional>
#include <string_view>

namespace baud430 {

enum class UartModule { Usart, Usci, Eusci };

/// "usart", "usci" or "eusci": the subcommands' and JSON's names.
constexpr std::string_view ModuleName(UartModule module)
{
    switch (module) {
    case UartModule::Usart: return "usart";
    case UartModule::Usci: return "usci";
    case UartModule::Eusci: return "eusci";
    }
    return "";
}

/// The module ModuleName calls `name`, or nothing.
constexpr std::optional<UartModule> ModuleNamed(std::string_view name)
{
    for (UartModule m : {UartModule::Usart, UartModule::Usci, UartModule::Eusci})
        if (ModuleName(m) == name)
            return m;
    return std::nullopt;
}

/// "USART", "USCI_A" or "eUSCI_A": TI's names.
constexpr std::string_view ModuleTitle(UartModule module)
{
    switch (module) {
    case UartModule::Usart: return "USART";
    case UartModule::Usci: return "USCI_A";
    case UartModule::Eusci: return "eUSCI_A";
    }
    return "";
}

}  // namespace baud430
