#include "calc/calculate_command.h"

#include <array>
#include <stdexcept>

#include "calc/number_text.h"
#include "calc/result_text.h"

namespace baud430 {
namespace {

/// The field's number, stored as a single. Throws std::invalid_argument for a text that is not
/// a number and FloatingPointFault for a value too large for single precision.
float ReadSingle(CalcView& view, Field field, const RegionalSettings& settings)
{
    const auto value = TextToExtended(view.readText(field), settings.decimalSeparator());
    if (!value)
        throw std::invalid_argument("not a number");
    return value->toSingle();
}

}  // namespace

std::string_view FieldName(Field field)
{
    switch (field) {
    case Field::BRCLK: return "BRCLK";
    case Field::Baud_Rate: return "Baud_Rate";
    case Field::UBR1: return "UBR1";
    case Field::UBR0: return "UBR0";
    case Field::UMCTL: return "UMCTL";
    case Field::P_Error: return "P_Error";
    case Field::N_Error: return "N_Error";
    }
    return "";
}

std::optional<TCalcResult> CalculateCommand(CalcView& view, const RegionalSettings& settings)
{
    float F = 0.0f;
    try {
        F = ReadSingle(view, Field::BRCLK, settings);
    } catch (...) {
        view.showMessage(kBadFrequency);
        return std::nullopt;
    }

    try {
        const float B = ReadSingle(view, Field::Baud_Rate, settings);
        const TCalcResult result = SearchDivisorAndModulation(F, B);
        if (result.Status == csClockTooLow) {
            view.showMessage(kClockTooLow);
            for (Field field : kResultFields)
                view.writeText(field, "");
            return result;
        }
        const ResultTexts texts = FormatResult(result, settings);
        const std::array<const std::string*, 5> inOrder{&texts.UBR1, &texts.UBR0, &texts.UMCTL,
                                                        &texts.P_Error, &texts.N_Error};
        for (std::size_t i = 0; i < kResultFields.size(); ++i)
            view.writeText(kResultFields[i], *inOrder[i]);
        return result;
    } catch (...) {
        view.showMessage(kBadBaudRate);
        return std::nullopt;
    }
}

}  // namespace baud430
