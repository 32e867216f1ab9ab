#pragma once
// The texts in which the window shows a result.

#include <cstdint>
#include <string>
#include <string_view>

#include "calc/numeric/numeric_model.h"
#include "calc/window_calculation/field.h"
#include "calc/window_calculation/search.h"

namespace baud430 {

/// "0x", the value in upper-case hexadecimal with at least two digits, "H": 3 gives "0x03H",
/// 416 gives "0x1A0H". Throws std::invalid_argument for a negative value.
std::string RegisterText(std::int32_t value);

/// A percent value in fixed notation with two decimals (see FixedText).
std::string ErrorText(Extended percent, std::string_view separator);

/// The five texts of a result, in the order they are written.
struct ResultTexts {
    std::string UBR1;
    std::string UBR0;
    std::string UMCTL;
    std::string P_Error;
    std::string N_Error;

    /// The text of one of the five result fields; throws std::invalid_argument for an input.
    const std::string& text(Field field) const;
};

/// The texts of a csOk result. The error extremes are shown cut to whole hundredths plus one
/// hundredth: MaxPositiveError + 0.005 and MaxNegativeError - 0.005 (the constant a double, the
/// sum not rounded to single) in fixed notation; a MaxNegativeError of 0 or more is shown as "0".
/// `separator` is the decimal separator of the error texts.
ResultTexts FormatResult(const TCalcResult& result, std::string_view separator);

}  // namespace baud430
