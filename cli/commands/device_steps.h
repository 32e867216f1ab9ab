#pragma once
// The steps of the commands that take --device: which device, which module, which instance.

#include <optional>
#include <string>
#include <string_view>

#include "calc/devices/device_table.h"
#include "cli/commands/steps.h"
#include "cli/output.h"

namespace baud430::cli {

/// Every instance of every module of `device` as TI names them, "USART1, USCI_A0"; a module
/// whose instances are not known by its name alone, "eUSCI_A". Empty for none.
std::string ModulesText(const Device& device);

/// The device `part` names. Says unknown_device, with the nearest names, and gives nothing when
/// there is none; adds the family rule's note to `notes` where it applies, for the command to
/// show in its form.
std::optional<Device> ReadDevice(const std::string& part, const Output& output, Notes& notes);

/// The instance `text` (see InstanceOf) of `module` on `device`; an empty `text` asks only for
/// the module, and gives "". Says no_such_module or no_such_instance and gives nothing when the
/// device has not got it; a device of the family rule has whichever instance is asked for.
std::optional<std::string> DeviceInstance(const Device& device, UartModule module,
                                          std::string_view text, const Output& output);

}  // namespace baud430::cli
