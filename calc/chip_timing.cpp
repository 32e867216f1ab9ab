#include "calc/chip_timing.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace baud430 {
namespace {

__extension__ typedef __int128 i128;

/// A positive single as integer x 2^exponent, exactly.
struct BinaryFloat {
    std::int64_t integer = 0;
    int exponent = 0;
};

BinaryFloat Decompose(float value)
{
    int e = 0;
    const float fraction = std::frexp(value, &e);  // in [0.5, 1), exact for every single
    return {static_cast<std::int64_t>(std::ldexp(fraction, 24)), e - 24};
}

/// The exact ratio B / F = b / f x 2^shift, and the rounding of 5000 r h - 10^4 n to whole
/// hundredths of a percent: (r h / 2 - n) 100 % is an error of h half-cycles against n bits.
class Ratio {
public:
    Ratio(float F, float B)
    {
        if (!(F > 0.0f) || !(B > 0.0f) || std::isinf(F) || std::isinf(B))
            throw TimingOutOfRange("the clock and the baud rate must be positive numbers");
        const BinaryFloat f = Decompose(F);
        const BinaryFloat b = Decompose(B);
        f_ = f.integer;
        b_ = b.integer;
        shift_ = b.exponent - f.exponent;
        // With b and f below 2^24, h below 2^21 and n at most 13, every product below stays
        // under 2^126 within these shifts.
        if (shift_ > 68 || shift_ < -84)
            throw TimingOutOfRange("the clock and the baud rate are too far apart");
    }

    Hundredths errorOf(std::int64_t halfCycles, std::int64_t bitsElapsed) const
    {
        const i128 elapsed = i128{5000} * b_ * halfCycles;
        const i128 ideal = i128{10000} * bitsElapsed * f_;
        i128 numerator = 0;
        i128 denominator = f_;
        if (shift_ >= 0) {
            numerator = (elapsed << shift_) - ideal;
        } else {
            numerator = elapsed - (ideal << -shift_);
            denominator <<= -shift_;
        }
        const bool negative = numerator < 0;
        const i128 magnitude = negative ? -numerator : numerator;
        i128 quotient = 0;
        // The usual clocks and rates fit 64 bits, where division is several times faster.
        if (magnitude <= INT64_MAX && denominator <= INT64_MAX) {
            const auto m64 = static_cast<std::uint64_t>(magnitude);
            const auto d64 = static_cast<std::uint64_t>(denominator);
            quotient = m64 / d64 + (2 * (m64 % d64) >= d64 ? 1 : 0);
        } else {
            quotient =
                magnitude / denominator + (2 * (magnitude % denominator) >= denominator ? 1 : 0);
        }
        if (quotient > i128{1'000'000'000'000'000})
            throw TimingOutOfRange("the clock and the baud rate are too far apart");
        const auto hundredths = static_cast<Hundredths>(quotient);
        return negative ? -hundredths : hundredths;
    }

private:
    std::int64_t f_ = 0;
    std::int64_t b_ = 0;
    int shift_ = 0;
};

}  // namespace

ChipTiming UsartBitTiming(float F, float B, UsartRegisters registers, const Frame& frame)
{
    const Ratio ratio(F, B);
    const std::int64_t ubr = registers.ubr;
    const auto m = [&](std::int64_t j) { return (registers.umctl >> (j % 8)) & 1; };

    ChipTiming timing;
    std::int64_t transmitCycles = 0;                    // BRCLK cycles to the end of bit j
    std::int64_t receiveCycles = 2 * (m(0) + ubr / 2);  // to the sample of bit j
    const std::vector<std::string> names = frame.bitNames();
    for (std::size_t index = 0; index < names.size(); ++index) {
        const auto j = static_cast<std::int64_t>(index);
        transmitCycles += ubr + m(j);
        if (j > 0)
            receiveCycles += ubr + m(j);
        BitTiming bit;
        bit.name = names[index];
        bit.modulationIndex = static_cast<int>(j % 8);
        bit.modulationBit = m(j);
        bit.transmit = ratio.errorOf(2 * transmitCycles, j + 1);
        bit.receiveMin = ratio.errorOf(2 * receiveCycles - 1, j + 1);
        bit.receiveMax = ratio.errorOf(2 * receiveCycles + 1, j + 1);
        timing.bits.push_back(std::move(bit));
    }

    const auto& bits = timing.bits;
    const auto by = [](auto member) {
        return [member](const BitTiming& a, const BitTiming& b) { return a.*member < b.*member; };
    };
    timing.transmitMax =
        std::max_element(bits.begin(), bits.end(), by(&BitTiming::transmit))->transmit;
    timing.transmitMin =
        std::min_element(bits.begin(), bits.end(), by(&BitTiming::transmit))->transmit;
    timing.receiveMax =
        std::max_element(bits.begin(), bits.end(), by(&BitTiming::receiveMax))->receiveMax;
    timing.receiveMin =
        std::min_element(bits.begin(), bits.end(), by(&BitTiming::receiveMin))->receiveMin;
    return timing;
}

}  // namespace baud430
