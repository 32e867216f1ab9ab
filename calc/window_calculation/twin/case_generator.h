#pragma once
// Inputs for comparing the two backings: clocks and baud rates as singles, and texts as typed.

#include <cstdint>
#include <ostream>
#include <random>
#include <string>

namespace probe {

struct Case {
    enum class Kind { Values, Texts };
    Kind kind = Kind::Values;
    float F = 0.0f;
    float B = 0.0f;
    std::string brclk;
    std::string baudRate;
    std::string separator = ".";
};

/// Singles in hexadecimal (exact), texts with every byte outside printable ASCII escaped.
std::ostream& operator<<(std::ostream& out, const Case& c);

/// A fixed-seed stream of cases, cycling through: common clocks and rates, random singles over
/// the whole range, subnormals, quotients near 3 and near 2^31, values near the single overflow
/// bound, negatives, texts of every accepted form, and texts a keystroke away from one.
class CaseGenerator {
public:
    explicit CaseGenerator(std::uint64_t seed) : random_(seed) {}
    Case next();

private:
    float anyFinite();
    float between(double low, double high);
    float stepUlps(float x, int steps);
    std::string numberText(const std::string& separator);
    std::string specialText(const std::string& separator);
    std::string mutated(std::string text);
    std::string anyText(const std::string& separator);

    std::mt19937_64 random_;
    std::uint64_t count_ = 0;
};

}  // namespace probe
