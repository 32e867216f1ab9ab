#include "calc/twin/backing_probe.h"

#include <cstring>
#include <map>

#include "calc/calculate_command.h"
#include "calc/number_text.h"
#include "calc/result_text.h"
#include "calc/search.h"
#include "calc/tests/fixed_separator.h"

namespace baud430 {
namespace {

std::uint32_t Bits(float f)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

class RecordingView : public CalcView {
public:
    RecordingView(std::string brclk, std::string baudRate)
    {
        texts_[Field::BRCLK] = std::move(brclk);
        texts_[Field::Baud_Rate] = std::move(baudRate);
    }
    std::string readText(Field field) override
    {
        const auto it = texts_.find(field);
        return it == texts_.end() ? probe::kUntouched : it->second;
    }
    void writeText(Field field, const std::string& text) override { texts_[field] = text; }
    void showMessage(const Message& message) override { message_ = std::string(message.name); }

    void fill(probe::Outcome& o)
    {
        o.message = message_;
        for (std::size_t i = 0; i < kResultFields.size(); ++i)
            o.fields[i] = readText(kResultFields[i]);
    }

private:
    std::map<Field, std::string> texts_;
    std::string message_;
};

void Record(const TCalcResult& r, probe::Outcome& o)
{
    o.status = r.Status;
    o.divisor = r.Divisor;
    if (r.Status != csOk)
        return;
    for (std::size_t i = 0; i < r.Choices.size(); ++i)
        o.choices[i] = r.Choices[i];
    o.modulation = r.Modulation;
    o.maxPositiveBits = Bits(r.MaxPositiveError);
    o.maxNegativeBits = Bits(r.MaxNegativeError);
}

}  // namespace

probe::Outcome Search(float F, float B)
{
    probe::Outcome o;
    try {
        const TCalcResult r = SearchDivisorAndModulation(F, B);
        Record(r, o);
        if (r.Status == csOk) {
            const ResultTexts t = FormatResult(r, FixedSeparator("."));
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
    RecordingView view(brclk, baudRate);
    try {
        if (const auto r = CalculateCommand(view, FixedSeparator(separator)))
            Record(*r, o);
    } catch (...) {
        o.escaped = true;
    }
    view.fill(o);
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
    try {
        o.singleBits = Bits(value->toSingle());
    } catch (const FloatingPointFault&) {
        o.storeOverflows = true;
    }
    return o;
}

}  // namespace baud430
