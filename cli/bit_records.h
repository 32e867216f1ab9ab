#pragma once
// Every bit of a frame as records: its name, its modulation, its transmit error and the range of
// its receive error.

#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "calc/uart/bit_timing.h"
#include "cli/record.h"

namespace baud430::cli {

enum class BitModulation {
    /// The USART: the table shows which UMCTL bit stretches the bit and its value ("m3=1"); CSV
    /// and JSON give the two apart.
    UmctlBit,
    /// The USCI and eUSCI: the pattern's bit, in the table and JSON.
    PatternBit,
    /// The Timer_A: the bit's timer counts, in every form.
    Counts,
};

/// `inside`, where given: for each bit whether the frame's verdict finds it sent and received
/// inside its period (BitsInsideAtEqualClocks), the JSON's "inside".
Records<nlohmann::json> BitRecords(const ChipTiming& timing, std::string_view separator,
                                   BitModulation modulation, const std::vector<bool>& inside = {});

}  // namespace baud430::cli
