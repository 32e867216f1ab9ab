/*
 * Runs the search, the whole command or the number reader and copies what came out into plain
 * probe structs. Results pass through Record, which turns singles into bit patterns, and
 * exceptions become flags. A step that yields nothing leaves its fields at their defaults, so two
 * runs can be compared with ==.
 */
#include "calc/window_calculation/twin/backing_probe.h"

#include <cstring>

#include "calc/window_calculation/calculation.h"
#include "calc/window_calculation/number_reading.h"
#include "calc/window_calculation/result_text.h"
#include "calc/window_calculation/search.h"

namespace baud430 {
namespace {

// Comparing bits tells 0.0 from -0.0, which == on floats would treat as equal.
std::uint32_t Bits(float f)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

void Record(const TCalcResult& r, probe::Outcome& o)
{
    o.status = r.Status;
    o.divisor = r.Divisor;
    // Without csOk the remaining fields keep their defaults, so they take no part in the
    // comparison.
    if (r.Status != csOk)
        return;
    for (std::size_t i = 0; i < r.Choices.size(); ++i)
        o.choices[i] = r.Choices[i];
    o.modulation = r.Modulation;
    o.maxPositiveBits = Bits(r.MaxPositiveError);
    o.maxNegativeBits = Bits(r.MaxNegativeError);
}

}  // namespace

// Just FloatingPointFault is turned into a flag; another exception type passes on to the caller.
probe::Outcome Search(float F, float B)
{
    probe::Outcome o;
    try {
        const TCalcResult r = SearchDivisorAndModulation(F, B);
        Record(r, o);
        if (r.Status == csOk) {
            const ResultTexts t = FormatResult(r, ".");
            o.fields = {t.UBR1, t.UBR0, t.UMCTL, t.P_Error, t.N_Error};
        }
    } catch (const FloatingPointFault&) {
        o.fault = true;
    }
    return o;
}

probe::Outcome Command(const std::string& brclk, const std::string& baudRate,
                       const std::string& separator)
{
    probe::Outcome o;
    try {
        const CalcOutcome outcome = Calculate(brclk, baudRate, separator);
        if (outcome.result)
            Record(*outcome.result, o);
        if (outcome.message)
            o.message = std::string(outcome.message->name);
        for (std::size_t i = 0; i < kResultFields.size(); ++i)
            o.fields[i] = outcome.texts.text(kResultFields[i]);
    } catch (...) {
        // Whatever was recorded before the exception stays in the outcome and is compared too.
        o.escaped = true;
    }
    return o;
}

probe::NumberOutcome ReadNumber(const std::string& text, const std::string& separator)
{
    probe::NumberOutcome o;
    const auto value = TextToExtended(text, separator);
    if (!value)
        return o;
    o.accepted = true;
    o.negative = value->isNegative();
    const BinaryParts parts = value->magnitudeParts();
    o.significand = parts.significand;
    o.exponent = parts.exponent;
    // A number can fit the extended type and still overflow a single. Its exact parts are then
    // kept, and singleBits stays 0.
    try {
        o.singleBits = Bits(value->toSingle());
    } catch (const FloatingPointFault&) {
        o.storeOverflows = true;
    }
    return o;
}

}  // namespace baud430
