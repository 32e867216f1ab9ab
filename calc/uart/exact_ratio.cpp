#include "calc/uart/exact_ratio.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace baud430 {
namespace {

using i128 = Int128;
using u128 = UInt128;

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

}  // namespace

ExactRatio::ExactRatio(float F, float B)
{
    if (!(F > 0.0f) || !(B > 0.0f) || std::isinf(F) || std::isinf(B))
        throw TimingOutOfRange(TimingOutOfRange::Why::NotPositive);
    const BinaryFloat f = Decompose(F);
    const BinaryFloat b = Decompose(B);
    f_ = f.integer;
    b_ = b.integer;
    shift_ = b.exponent - f.exponent;
    if (shift_ > 68 || shift_ < -84)
        throw TimingOutOfRange(TimingOutOfRange::Why::TooFarApart);
}

Hundredths ExactRatio::errorOf(std::int64_t halfCycles, std::int64_t halfBits) const
{
    // 5000 r h - 5000 k = 5000 (b h 2^shift - k f) / f, kept in integers below 2^126.
    const i128 elapsed = i128{5000} * b_ * halfCycles;
    const i128 ideal = i128{5000} * halfBits * f_;
    const int headroom = 125 - BitLength(static_cast<u128>(elapsed < 0 ? -elapsed : elapsed));
    if (shift_ > headroom)
        throw TimingOutOfRange(TimingOutOfRange::Why::TooFarApart);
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
        quotient = magnitude / denominator + (2 * (magnitude % denominator) >= denominator ? 1 : 0);
    }
    if (quotient > i128{1'000'000'000'000'000})
        throw TimingOutOfRange(TimingOutOfRange::Why::TooFarApart);
    const auto hundredths = static_cast<Hundredths>(quotient);
    return negative ? -hundredths : hundredths;
}

Int128 ExactRatio::scaledError(std::int64_t cycles, std::int64_t bits) const
{
    // cycles - bits F / B has the sign and order of cycles b 2^shift - bits f.
    const i128 c = i128{cycles} * b_;
    const i128 i = i128{bits} * f_;
    return shift_ >= 0 ? (c << shift_) - i : c - (i << -shift_);
}

ExactFraction ExactRatio::largestError(std::int64_t j, std::int64_t endCycles,
                                       std::int64_t sampleHalfCycles) const
{
    // scaledError(h, k) / (2 f 2^-shift) is the error in bits of h half cycles against k half bits.
    const auto magnitude = [this](std::int64_t h, std::int64_t k) {
        const i128 e = scaledError(h, k);
        return e < 0 ? -e : e;
    };
    const i128 largest =
        std::max({magnitude(2 * endCycles, 2 * (j + 1)), magnitude(sampleHalfCycles - 1, 2 * j + 1),
                  magnitude(sampleHalfCycles + 1, 2 * j + 1)});
    return {largest, i128{2} * f_ << (shift_ < 0 ? -shift_ : 0)};
}

void ExactRatio::appendBit(ChipTiming& timing, std::string name, std::int64_t j, int modulationBit,
                           std::int64_t endCycles, std::int64_t sampleHalfCycles) const
{
    BitTiming bit;
    bit.name = std::move(name);
    bit.modulationIndex = static_cast<int>(j % 8);
    bit.modulationBit = modulationBit;
    timeBit(bit, j, endCycles, sampleHalfCycles);
    const ExactFraction e = largestError(j, endCycles, sampleHalfCycles);
    if (e.numerator > timing.worst.numerator)
        timing.worst = e;
    timing.bits.push_back(std::move(bit));
}

}  // namespace baud430
