#include "calc/window_calculation/twin/backing_probe.h"

namespace probe {

std::ostream& operator<<(std::ostream& out, const Outcome& o)
{
    out << "{fault " << o.fault << ", status " << o.status << ", divisor " << o.divisor
        << ", choices ";
    for (int c : o.choices)
        out << c;
    out << ", modulation " << o.modulation << ", extremes 0x" << std::hex << o.maxPositiveBits
        << " 0x" << o.maxNegativeBits << std::dec << ", message '" << o.message << "', fields";
    for (const auto& f : o.fields)
        out << " '" << f << "'";
    return out << (o.escaped ? ", escaped" : "") << "}";
}

std::ostream& operator<<(std::ostream& out, const NumberOutcome& o)
{
    return out << "{accepted " << o.accepted << ", negative " << o.negative << ", significand 0x"
               << std::hex << o.significand << std::dec << ", exponent " << o.exponent
               << ", overflows " << o.storeOverflows << ", single 0x" << std::hex << o.singleBits
               << std::dec << "}";
}

}  // namespace probe
