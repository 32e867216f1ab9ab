#pragma once
// The window's fields that the calculation reads and writes, named as their controls are.

#include <array>
#include <string_view>

namespace baud430 {

/// The two inputs (BRCLK, Baud_Rate) and the five results.
enum class Field { BRCLK, Baud_Rate, UBR1, UBR0, UMCTL, P_Error, N_Error };

/// The five result fields, in the order they are written.
inline constexpr std::array<Field, 5> kResultFields{Field::UBR1, Field::UBR0, Field::UMCTL,
                                                    Field::P_Error, Field::N_Error};

/// The name of a field, as its control is named: "BRCLK", "UBR1", ...
constexpr std::string_view FieldName(Field field)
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

}  // namespace baud430
