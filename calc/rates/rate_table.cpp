#include "calc/rates/rate_table.h"

#include <cstdint>

namespace baud430 {

std::optional<UsartRegisters> RegistersOf(const TCalcResult& result)
{
    if (result.Status != csOk || result.Divisor < 3 || result.Divisor > 0xFFFF)
        return std::nullopt;
    return UsartRegisters{static_cast<std::uint16_t>(result.Divisor),
                          static_cast<std::uint8_t>(result.Modulation)};
}

WindowRegistersOutcome WindowRegistersOf(float F, float B, const CalcOutcome& window)
{
    if (window.message == kClockTooLow) {
        // A quotient of 2^31 or more truncates to INT32_MIN: its divisor is too long, not short.
        if (F > 0.0f && B > 0.0f && window.result->Divisor == INT32_MIN)
            return {RateRow::Kind::DivisorTooLong, std::nullopt,
                    static_cast<double>(F) / static_cast<double>(B)};
        return {RateRow::Kind::TooFast, std::nullopt, 0};
    }
    if (window.message)
        return {RateRow::Kind::Failed, std::nullopt, 0};
    if (const auto registers = RegistersOf(*window.result))
        return {RateRow::Kind::Ok, registers, 0};
    return {RateRow::Kind::DivisorTooLong, std::nullopt,
            static_cast<double>(window.result->Divisor)};
}

RateRow RateRowFor(float F, float B, const Frame& frame, std::string_view separator,
                   ExactFraction margin)
{
    RateRow row;
    row.window = CalculateFromSingles(F, B, separator);
    const WindowRegistersOutcome outcome = WindowRegistersOf(F, B, row.window);
    row.kind = outcome.kind;
    row.divisor = outcome.divisor;
    if ((row.registers = outcome.registers)) {
        row.chip = UsartBitTiming(F, B, *row.registers, frame);
        row.failure = FailureAtEqualClocks(F, B, *row.chip, margin);
    }
    return row;
}

std::vector<RateRow> RateTable(float F, const Frame& frame, std::string_view separator,
                               ExactFraction margin)
{
    std::vector<RateRow> rows;
    rows.reserve(kStandardBaudRates.size());
    for (int baud : kStandardBaudRates) {
        const float B = static_cast<float>(baud);
        RateRow row = RateRowFor(F, B, frame, separator, margin);
        row.baud = baud;
        try {
            if ((row.search = SearchUsartRegisters(F, B, frame, margin))) {
                const UsartRegisters chosen = row.search->chosen;
                row.searchChip = row.chip && row.registers == chosen
                                     ? *row.chip
                                     : UsartBitTiming(F, B, chosen, frame);
            }
        } catch (const TimingOutOfRange&) {
            // A rate the chip's timing has no meaning for has no search either.
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace baud430
