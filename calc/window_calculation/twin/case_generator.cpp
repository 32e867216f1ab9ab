/*
 * Produces the stream of inputs on which the two backings are compared. next() picks a family from
 * the running count, seven of value pairs and three turns of texts in each ten cases, and fills it
 * from the shared random engine. Every helper draws from that engine, so adding, removing or
 * reordering a draw changes the cases that follow for the same seed. The stream operator prints a
 * case exactly enough to reproduce it.
 */
#include "calc/window_calculation/twin/case_generator.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iomanip>
#include <limits>

namespace probe {
namespace {

// These must stay whole numbers within int, because next() also writes them as text through a cast
// to int.
const float kClocks[] = {32768,   1048576,  1000000,  2000000,  4000000, 4194304, 7372800,
                         8000000, 12000000, 16000000, 25000000, 3686400, 96000,   1843200};
const float kRates[] = {75,   110,   150,   300,   600,   1200,  2400,   4800,
                        9600, 14400, 19200, 38400, 57600, 76800, 115200, 230400};

float FromBits(std::uint32_t bits)
{
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// Quotes and backslashes are escaped as well, so that the printed text can be read in one way
// only. The detour through unsigned char keeps bytes above 0x7F from turning into negative
// numbers.
void PrintText(std::ostream& out, const std::string& text)
{
    out << '"';
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\')
            out << c;
        else
            out << "\\x" << std::hex << std::setw(2) << std::setfill('0') << int(c) << std::dec;
    }
    out << '"';
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Case& c)
{
    if (c.kind == Case::Kind::Values) {
        char buf[96];
        // %a prints the value in hexadecimal without rounding, and widening a float to double is
        // exact.
        std::snprintf(buf, sizeof buf, "F = %a, B = %a", double(c.F), double(c.B));
        return out << buf;
    }
    out << "BRCLK ";
    PrintText(out, c.brclk);
    out << ", Baud_Rate ";
    PrintText(out, c.baudRate);
    out << ", separator ";
    PrintText(out, c.separator);
    return out;
}

// Draws bit patterns until one is neither infinite nor NaN, so zeros, subnormals and both signs
// can occur. About one pattern in 256 is thrown away, and the number of draws therefore varies.
float CaseGenerator::anyFinite()
{
    for (;;) {
        const float f = FromBits(static_cast<std::uint32_t>(random_()));
        if (std::isfinite(f))
            return f;
    }
}

// Both bounds must be above zero, since their logarithms are taken. The result is rounded to a
// single at the end, so a low bound such as 1e-39 can give a subnormal.
float CaseGenerator::between(double low, double high)
{
    // Uniform in the logarithm, so every binade in between is met.
    std::uniform_real_distribution<double> exponent(std::log(low), std::log(high));
    return static_cast<float>(std::exp(exponent(random_)));
}

// Moves x by neighbouring singles, up for positive steps and down for negative ones; 0 returns x
// unchanged.
float CaseGenerator::stepUlps(float x, int steps)
{
    for (; steps > 0; --steps)
        x = std::nextafter(x, std::numeric_limits<float>::infinity());
    for (; steps < 0; ++steps)
        x = std::nextafter(x, -std::numeric_limits<float>::infinity());
    return x;
}

std::string CaseGenerator::numberText(const std::string& separator)
{
    const float value = random_() % 4 == 0 ? anyFinite() : between(1e-3, 1e9);
    // The longest text comes from %f: a sign, 39 digits for a value near 3.4e38, a point and 3
    // decimals make 44 characters, which fits.
    char buf[64];
    const int precision = static_cast<int>(random_() % 12) + 1;
    switch (random_() % 3) {
    case 0: std::snprintf(buf, sizeof buf, "%.*g", precision, double(value)); break;
    case 1: std::snprintf(buf, sizeof buf, "%.*e", precision, double(value)); break;
    // The remainder limits this form to 0 to 3 decimals.
    default: std::snprintf(buf, sizeof buf, "%.*f", precision % 4, double(value)); break;
    }
    std::string text = buf;
    // The separator may be longer than one byte, so the point is replaced as a string.
    if (const auto dot = text.find('.'); dot != std::string::npos)
        text.replace(dot, 1, separator);
    if (random_() % 3 == 0)
        for (char& c : text)
            if (c == 'e')
                c = 'E';
    // The sign goes in before the leading spaces: text[0] must still be the first character of the
    // number, and the plus must stand next to the digits.
    if (random_() % 4 == 0 && text[0] != '-')
        text.insert(0, "+");
    if (random_() % 4 == 0)
        text.insert(0, std::string(random_() % 3 + 1, ' '));
    if (random_() % 4 == 0)
        text.append(std::string(random_() % 3 + 1, ' '));
    return text;
}

// Picks one text at a limit or with an unusual form, using s as its decimal separator.
std::string CaseGenerator::specialText(const std::string& s)
{
    // Several entries sit on both sides of a bound. 3.4028235e38 rounds to the largest single and
    // 3.4028236e38 overflows; the 39-digit integer is exactly halfway between the largest single
    // and 2^128. 1e4932 fits the x87 extended format and 1.2e4932 does not. 1e-46 rounds to zero
    // as a single, while 1.4e-45 rounds to the smallest subnormal. Others have an exponent without
    // digits, long runs of zeros, or zeros that the exponent cancels.
    const std::string texts[] = {
        s,
        "-" + s,
        s + "e5",
        "5e",
        "5e+",
        "5E-",
        "1e499",
        "1e500",
        "1e0500",
        "0e5000",
        "1e-4999",
        "1e-5000",
        "1e4932",
        "1.2e4932",
        "3" + s + "4028235e38",
        "3" + s + "4028236e38",
        "340282356779733661637539395458142568448",
        "1e-46",
        "1" + s + "4e-45",
        "0" + s + "000000000000000000000000000000000000000000001e46",
        "000000000000000000032768",
        "32768" + s + "00000000000000000000000000001",
        "1" + std::string(60, '0'),
        "0" + s + std::string(60, '0') + "1e60",
        "2147483648",
        "2147483520",
        "2147483647" + s + "99",
        "1e-37",
        "3e-38",
        "3" + s + "9e-38",
        "0",
        "-0",
        "+" + s + "5",
    };
    return texts[random_() % std::size(texts)];
}

std::string CaseGenerator::mutated(std::string text)
{
    // Some pieces are multi-byte UTF-8 characters. The empty one makes an insertion do nothing and
    // a replacement act as a deletion.
    static const char* const pieces[] = {"0",        "1",
                                         "9",        ".",
                                         ",",        "e",
                                         "E",        "+",
                                         "-",        " ",
                                         "\t",       "x",
                                         "_",        "\xEF\xBC\x91",
                                         "\xD9\xAB", "\xE3\x80\x80",
                                         ""};
    // The position counts bytes and may be the end of the text, where an insertion appends but the
    // other two edits change nothing. A deletion can therefore cut a multi-byte separator in half.
    const std::size_t at = text.empty() ? 0 : random_() % (text.size() + 1);
    const std::string piece = pieces[random_() % std::size(pieces)];
    switch (random_() % 3) {
    case 0: text.insert(at, piece); break;
    case 1:
        if (at < text.size())
            text.erase(at, 1);
        break;
    default:
        if (at < text.size())
            text.replace(at, 1, piece);
        break;
    }
    return text;
}

std::string CaseGenerator::anyText(const std::string& separator)
{
    // A quarter of the texts are special, a quarter are mutated numbers and half are numbers left
    // as generated.
    switch (random_() % 4) {
    case 0: return specialText(separator);
    case 1: return mutated(numberText(separator));
    default: return numberText(separator);
    }
}

Case CaseGenerator::next()
{
    Case c;
    // The count, not a random draw, selects the family, so ten calls in a row meet each branch in
    // a fixed proportion.
    const std::uint64_t n = count_++;
    switch (n % 10) {
    case 0:  // common clocks and rates
        c.F = kClocks[random_() % std::size(kClocks)];
        c.B = kRates[random_() % std::size(kRates)];
        break;
    case 1:  // anything a single can hold
        c.F = anyFinite();
        c.B = anyFinite();
        break;
    case 2:  // subnormals, on either side
        // Patterns below 0x800000 have a zero sign and exponent, which makes them positive
        // subnormals or zero. The swap below lets them land on the clock side too.
        c.F = random_() % 2 ? FromBits(static_cast<std::uint32_t>(random_() % 0x800000u))
                            : anyFinite();
        c.B = FromBits(static_cast<std::uint32_t>(random_() % 0x800000u));
        if (random_() % 2)
            std::swap(c.F, c.B);
        break;
    case 3:  // quotients a few units in the last place around 3
        c.B = between(1e-30, 1e30);
        // The product is formed in double and rounded once, then moved by -4 to 4 neighbours. This
        // falls on both sides of 3, the smallest divisor the search accepts.
        c.F = stepUlps(static_cast<float>(3.0 * double(c.B)), static_cast<int>(random_() % 9) - 4);
        break;
    case 4:  // quotients around 2^31
        c.B = between(1e-6, 1e6);
        c.F = stepUlps(static_cast<float>(2147483648.0 * double(c.B)),
                       static_cast<int>(random_() % 9) - 4);
        break;
    case 5:  // periods that approach the single overflow bound, and the largest singles
        if (random_() % 2) {
            c.B = between(1e-39, 1e-36);
            // The ratio is about 3 to 42, so the divisor is mostly usable and the tiny rate makes
            // the ideal period huge: a rate of 1e-38 gives 1e38.
            c.F = c.B * static_cast<float>(3 + random_() % 40);
        } else {
            // The steps go down only, 0 to 63 from the largest single, so the clock stays finite.
            c.F = stepUlps(std::numeric_limits<float>::max(), -static_cast<int>(random_() % 64));
            c.B = c.F / static_cast<float>(3 + random_() % 100);
        }
        break;
    case 6:  // negatives
        // The two signs are drawn apart, so pairs with equal and with opposite signs both occur.
        c.F = kClocks[random_() % std::size(kClocks)] * (random_() % 2 ? -1.0f : 1.0f);
        c.B = kRates[random_() % std::size(kRates)] * (random_() % 2 ? -1.0f : 1.0f);
        break;
    default: {  // texts
        c.kind = Case::Kind::Texts;
        // "." is listed twice and so is picked half the time.
        static const char* const separators[] = {".", ".", ",", "\xD9\xAB"};
        c.separator = separators[random_() % std::size(separators)];
        // One text in three is a plain table value. When both fields get one, the command goes
        // past number reading into the calculation.
        c.brclk = random_() % 3 == 0 ? std::to_string(int(kClocks[random_() % std::size(kClocks)]))
                                     : anyText(c.separator);
        c.baudRate = random_() % 3 == 0 ? std::to_string(int(kRates[random_() % std::size(kRates)]))
                                        : anyText(c.separator);
        break;
    }
    }
    return c;
}

}  // namespace probe
