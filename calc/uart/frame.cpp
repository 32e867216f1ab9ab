#include "calc/uart/frame.h"

namespace baud430 {

std::string Frame::notation() const
{
    std::string text{static_cast<char>('0' + dataBits), parity, static_cast<char>('0' + stopBits)};
    return addressBit ? text + "+address" : text;
}

std::vector<std::string> Frame::bitNames() const
{
    // The order on the line (MSP430x1xx Family User's Guide, USART Peripheral Interface, UART
    // Mode, "UART Character Format"): ST, D0 to D6, D7, AD, PA, SP, SP.
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(bitCount()));
    names.emplace_back("start");
    for (int i = 0; i < dataBits; ++i)
        names.push_back("D" + std::to_string(i));
    if (addressBit)
        names.emplace_back("address");
    if (parity != 'N')
        names.emplace_back("parity");
    names.emplace_back("stop1");
    if (stopBits == 2)
        names.emplace_back("stop2");
    return names;
}

std::optional<Frame> ParseFrame(std::string_view notation, bool addressBit)
{
    if (notation.size() != 3)
        return std::nullopt;
    Frame frame;
    const char data = notation[0];
    const char parity = static_cast<char>(notation[1] & ~0x20);  // upper case for letters
    const char stop = notation[2];
    if ((data != '7' && data != '8') || (parity != 'N' && parity != 'E' && parity != 'O') ||
        (stop != '1' && stop != '2'))
        return std::nullopt;
    frame.dataBits = data - '0';
    frame.parity = parity;
    frame.stopBits = stop - '0';
    frame.addressBit = addressBit;
    return frame;
}

}  // namespace baud430
