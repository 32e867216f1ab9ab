#pragma once
// The divisor and modulation search: from the clock and the baud rate to the USART registers and
// the bit-timing errors of one 13-bit character.

#include <array>
#include <cstdint>
#include <functional>

namespace baud430 {

enum TCalcStatus { csOk, csClockTooLow };

inline constexpr int kCharacterPeriods = 13;

struct TCalcResult {
    /// csClockTooLow when the divisor is below 3; then no other field is meaningful.
    TCalcStatus Status = csClockTooLow;
    /// Whole clock cycles per bit period; at least 3 when Status is csOk.
    std::int32_t Divisor = 0;
    /// 1 where bit period i (0 is the start bit) lasts one clock cycle longer.
    std::array<int, kCharacterPeriods> Choices{};
    /// UMCTL: bit i is Choices[i], for i = 0 to 7.
    int Modulation = 0;
    /// Largest error of a chosen period, percent of a bit period; never below 0.
    float MaxPositiveError = 0.0f;
    /// Most negative error of a chosen period, percent of a bit period; never above 0.
    float MaxNegativeError = 0.0f;
};

/// What the search decided in one bit period, for whoever wants to show its working.
struct PeriodReport {
    int period = 0;               ///< 0 to 12
    float idealEnd = 0.0f;        ///< I: ideal end time of the period, seconds
    float shortError = 0.0f;      ///< e0: error if the period is short, percent
    float longError = 0.0f;       ///< e1: error if the period is long, percent
    std::int32_t shortWhole = 0;  ///< k0: e0 truncated
    std::int32_t longWhole = 0;   ///< k1: e1 truncated
    int choice = 0;               ///< 1 for the long period
    float actualEnd = 0.0f;       ///< A after the choice, seconds
};

using PeriodObserver = std::function<void(const PeriodReport&)>;

/// Computes the divisor D = trunc(F / B) and, for D of at least 3, chooses each of the 13 bit
/// periods short (D cycles) or long (D + 1 cycles), greedily, by the whole percent of its error.
/// Follows the numeric model: singles stored, 64-bit-significand expressions. A quotient F / B of
/// magnitude 2^31 or more counts as a divisor below 3.
/// Throws FloatingPointFault when B is 0, or when B is so small that a period or an elapsed time
/// overflows the single range. `observer`, when given, hears every period in order.
TCalcResult SearchDivisorAndModulation(float F, float B, const PeriodObserver& observer = {});

}  // namespace baud430
