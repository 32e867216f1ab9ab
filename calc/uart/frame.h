#pragma once
// The character frame of a UART: what bits follow each other on the line, and their names.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace baud430 {

/// One character on the line: a start bit, 7 or 8 data bits (least significant first), the
/// address bit of the multiprocessor address-bit mode when used, a parity bit unless the parity
/// is none, and 1 or 2 stop bits; 9 to 13 bits.
struct Frame {
    int dataBits = 8;
    char parity = 'N';  ///< 'N' none, 'E' even, 'O' odd
    int stopBits = 1;
    bool addressBit = false;

    /// "8N1", "7E2", ...; "+address" follows when the address bit is used.
    std::string notation() const;
    /// How many bits a character takes on the line: 9 to 13.
    int bitCount() const
    {
        return 1 + dataBits + (addressBit ? 1 : 0) + (parity != 'N' ? 1 : 0) + stopBits;
    }
    /// The names of the bits in the order they are sent: "start", "D0" ... "D7", "address",
    /// "parity", "stop1", "stop2".
    std::vector<std::string> bitNames() const;
    /// The name of bit `index` (0 to bitCount() - 1), as bitNames() gives it.
    std::string_view bitName(int index) const;
};

/// Reads the usual notation: data bits (7 or 8), parity (N, E or O, either case), stop bits (1
/// or 2), as in "8N1" or "7e2". Nothing for any other text.
std::optional<Frame> ParseFrame(std::string_view notation, bool addressBit = false);

}  // namespace baud430
