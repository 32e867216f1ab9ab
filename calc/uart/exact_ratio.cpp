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
    // cycles - bits F / B has the sign and order of cycles b 2^shift - bits f.
    cycleUnit_ = i128{b_} << std::max(shift_, 0);
    bitUnit_ = i128{f_} << std::max(-shift_, 0);
}

void ExactRatio::checkHalfCycles(std::int64_t halfCycles) const
{
    // 5000 b h 2^shift must stay below 2^126 for the error's numerator.
    if (shift_ <= 0)
        return;
    const i128 elapsed = i128{5000} * b_ * halfCycles;
    if (shift_ > 125 - BitLength(static_cast<u128>(elapsed < 0 ? -elapsed : elapsed)))
        throw TimingOutOfRange(TimingOutOfRange::Why::TooFarApart);
}

Hundredths ExactRatio::hundredthsOf(const Int128& scaled) const
{
    // 5000 r h - 5000 k = 5000 (b h 2^shift - k f) / f: the scaled error over one bit, bitUnit_.
    const i128 numerator = i128{5000} * scaled;
    const bool negative = numerator < 0;
    const i128 magnitude = negative ? -numerator : numerator;
    i128 quotient = 0;
    // The usual clocks and rates fit 64 bits, where division is several times faster.
    if (magnitude <= INT64_MAX && bitUnit_ <= INT64_MAX) {
        const auto m64 = static_cast<std::uint64_t>(magnitude);
        const auto d64 = static_cast<std::uint64_t>(bitUnit_);
        quotient = m64 / d64 + (2 * (m64 % d64) >= d64 ? 1 : 0);
    } else {
        quotient = magnitude / bitUnit_ + (2 * (magnitude % bitUnit_) >= bitUnit_ ? 1 : 0);
    }
    if (quotient > kMostHundredths)
        throw TimingOutOfRange(TimingOutOfRange::Why::TooFarApart);
    const auto hundredths = static_cast<Hundredths>(quotient);
    return negative ? -hundredths : hundredths;
}

std::optional<ExactRatio::Divided> ExactRatio::divided(const Int128& scaled) const
{
    if (shift_ > 0 || bitUnit_ >= (i128{1} << 61))
        return std::nullopt;
    const i128 numerator = i128{5000} * scaled;
    i128 quotient = 0, remainder = 0;
    // The usual clocks and rates fit 64 bits, where division is several times faster.
    if (numerator >= INT64_MIN && numerator <= INT64_MAX) {
        const auto n = static_cast<std::int64_t>(numerator);
        const auto d = static_cast<std::int64_t>(bitUnit_);
        quotient = n / d;
        remainder = n % d;
    } else {
        quotient = numerator / bitUnit_;
        remainder = numerator % bitUnit_;
    }
    if (remainder < 0) {  // floor, not toward zero
        remainder += bitUnit_;
        --quotient;
    }
    const i128 limit = i128{1} << 55;
    if (quotient >= limit || quotient <= -limit)
        return std::nullopt;
    return Divided{static_cast<std::int64_t>(quotient), static_cast<std::int64_t>(remainder)};
}

Hundredths ExactRatio::errorOf(std::int64_t halfCycles, std::int64_t halfBits) const
{
    checkHalfCycles(halfCycles);
    return hundredthsOf(scaledError(halfCycles, halfBits));
}

Int128 ExactRatio::timeBit(BitTiming& bit, std::int64_t j, std::int64_t endCycles,
                           std::int64_t sampleHalfCycles) const
{
    checkHalfCycles(std::max(2 * endCycles, sampleHalfCycles + 1));
    checkHalfCycles(sampleHalfCycles - 1);
    // The start edge seen half a cycle early or late moves the sample by a half cycle's unit.
    const i128 transmit = scaledError(2 * endCycles, 2 * (j + 1));
    const i128 sample = scaledError(sampleHalfCycles, 2 * j + 1);
    bit.transmit = hundredthsOf(transmit);
    bit.receiveMin = hundredthsOf(sample - cycleUnit_);
    bit.receiveMax = hundredthsOf(sample + cycleUnit_);
    bit.endCycles = endCycles;
    bit.sampleHalfCycles = sampleHalfCycles;
    return largestOfBit(transmit, sample);
}

void ExactRatio::appendBit(ChipTiming& timing, std::string_view name, std::int64_t j,
                           int modulationBit, std::int64_t endCycles,
                           std::int64_t sampleHalfCycles) const
{
    BitTiming& bit = timing.bits.emplace_back();
    bit.name = name;
    bit.modulationIndex = static_cast<int>(j % 8);
    bit.modulationBit = modulationBit;
    keepWorst(timing, timeBit(bit, j, endCycles, sampleHalfCycles));
}

}  // namespace baud430
