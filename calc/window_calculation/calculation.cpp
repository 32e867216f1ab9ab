/*
 * Turns input texts into a CalcOutcome in stages that callers can also enter midway: Calculate
 * reads the clock, CalculateWithClock the baud rate, and CalculateFromSingles searches and
 * formats.
 */
#include "calc/window_calculation/calculation.h"

#include "calc/window_calculation/number_reading.h"

namespace baud430 {

std::optional<float> ReadSingle(std::string_view text, std::string_view separator)
{
    const auto value = TextToExtended(text, separator);
    if (!value)
        return std::nullopt;
    // A text such as 1e39 fits an Extended but exceeds the largest single, about 3.4e38, so the
    // conversion faults and the text is refused.
    try {
        return value->toSingle();
    } catch (const FloatingPointFault&) {
        return std::nullopt;
    }
}

CalcOutcome CalculateFromSingles(float F, float B, std::string_view separator)
{
    try {
        const TCalcResult result = SearchDivisorAndModulation(F, B);
        // Tested before formatting, so this outcome carries the result but empty texts.
        if (result.Status == csClockTooLow)
            return {kClockTooLow, {}, result};
        return {std::nullopt, FormatResult(result, separator), result};
    } catch (...) {
        // Formatting shares the try, so its failure discards even a finished search's result.
        return {kBadBaudRate, {}, std::nullopt};
    }
}

CalcOutcome CalculateWithClock(float F, std::string_view baudRate, std::string_view separator)
{
    try {
        const std::optional<float> B = ReadSingle(baudRate, separator);
        if (!B)
            return {kBadBaudRate, {}, std::nullopt};
        return CalculateFromSingles(F, *B, separator);
    } catch (...) {
        return {kBadBaudRate, {}, std::nullopt};
    }
}

CalcOutcome Calculate(std::string_view brclk, std::string_view baudRate, std::string_view separator)
{
    const std::optional<float> F = ReadSingle(brclk, separator);
    if (!F)
        return {kBadFrequency, {}, std::nullopt};
    return CalculateWithClock(*F, baudRate, separator);
}

}  // namespace baud430
