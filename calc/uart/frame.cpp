#include "calc/uart/frame.h"

namespace baud430 {

std::string Frame::notation() const
{
    std::string text{static_cast<char>('0' + dataBits), parity, static_cast<char>('0' + stopBits)};
    return addressBit ? text + "+address" : text;
}

std::string_view Frame::bitName(int index) const
{
    // The order on the line (MSP430x1xx Family User's Guide, USART Peripheral Interface, UART
    // Mode, "UART Character Format"): ST, D0 to D6, D7, AD, PA, SP, SP.
    static constexpr std::string_view kData[] = {"D0", "D1", "D2", "D3", "D4", "D5", "D6", "D7"};
    if (index == 0)
        return "start";
    if (index <= dataBits)
        return kData[index - 1];
    index -= 1 + dataBits;
    if (addressBit && index-- == 0)
        return "address";
    if (parity != 'N' && index-- == 0)
        return "parity";
    return index == 0 ? "stop1" : "stop2";
}

std::vector<std::string> Frame::bitNames() const
{
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(bitCount()));
    for (int i = 0; i < bitCount(); ++i)
        names.emplace_back(bitName(i));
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
