/*
 * Turns a finished search into the strings the window shows. The divisor is split by 256 into two
 * register texts, the modulation becomes a third, and the error extremes are widened by half a
 * hundredth before FixedText writes them.
 */
#include "calc/window_calculation/result_text.h"

#include <cctype>
#include <charconv>
#include <iterator>
#include <stdexcept>

#include "calc/window_calculation/number_writing.h"

namespace baud430 {

std::string RegisterText(std::int32_t value)
{
    if (value < 0)
        throw std::invalid_argument("a register value cannot be negative");
    // Eight digits hold the largest value, 0x7FFFFFFF; to_chars adds no terminator, so end marks
    // the length.
    char hex[8];
    const auto end = std::to_chars(std::begin(hex), std::end(hex), value, 16).ptr;
    std::string text = "0x";
    if (end - hex < 2)
        text += '0';
    for (const char* p = hex; p != end; ++p)
        text += static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
    return text + 'H';
}

std::string ErrorText(Extended percent, std::string_view separator)
{
    return FixedText(percent, separator);
}

const std::string& ResultTexts::text(Field field) const
{
    switch (field) {
    case Field::UBR1: return UBR1;
    case Field::UBR0: return UBR0;
    case Field::UMCTL: return UMCTL;
    case Field::P_Error: return P_Error;
    case Field::N_Error: return N_Error;
    default: throw std::invalid_argument("not a result field");
    }
}

ResultTexts FormatResult(const TCalcResult& result, std::string_view separator)
{
    const Extended half = Extended::of(0.005);
    ResultTexts t;
    // The high part is not cut to a byte: divisor 106666 gives 416 and 170, shown as 0x1A0H and
    // 0xAAH.
    t.UBR1 = RegisterText(result.Divisor / 256);
    t.UBR0 = RegisterText(result.Divisor % 256);
    t.UMCTL = RegisterText(result.Modulation);
    t.P_Error = ErrorText(ext(result.MaxPositiveError) + half, separator);
    // Zero is caught first, since subtracting half would show it as -0.01.
    t.N_Error = result.MaxNegativeError >= 0.0f
                    ? "0"
                    : ErrorText(ext(result.MaxNegativeError) - half, separator);
    return t;
}

}  // namespace baud430
