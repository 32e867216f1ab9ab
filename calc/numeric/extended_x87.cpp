#include "calc/numeric/extended_x87.h"

#include <cstdio>
#include <cstdlib>

namespace baud430 {

std::optional<Extended> Extended::fromDecimalText(const std::string& normalized)
{
    // glibc's strtold rounds the exact decimal value correctly in the current rounding mode
    // (nearest). The text has no decimal point, so the locale cannot change how it is read.
    const long double v = std::strtold(normalized.c_str(), nullptr);
    if (std::isinf(v))
        return std::nullopt;
    return Extended(v);
}

DecimalDigits Extended::toDecimalDigits(int count) const
{
    // glibc prints the exact binary value and rounds it to nearest, ties to even. Only the
    // digits are taken: the radix character between them follows the process's locale.
    char buf[64];
    const int precision = count < 1 ? 0 : (count > 30 ? 29 : count - 1);
    std::snprintf(buf, sizeof buf, "%.*Le", precision, std::fabs(v_));
    DecimalDigits out;
    const char* p = buf;
    for (; *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            out.digits.push_back(*p);
    out.exponent = std::atoi(p + 1);
    return out;
}

}  // namespace baud430
