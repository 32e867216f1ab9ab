#pragma once
// One calculation, run on one backing of the numeric model, with everything it produced written
// down in plain data, so that runs on the two backings can be compared field by field.
//
// backing_probe.cpp is compiled once per backing, inside the namespace that backing's twin
// library renames the project's namespace to (baud430_x87, baud430_mpfr).

#include <array>
#include <cstdint>
#include <ostream>
#include <string>

namespace probe {

/// What a search, or a whole command, produced. Singles are kept as their bit patterns.
struct Outcome {
    bool fault = false;  ///< the search raised FloatingPointFault
    int status = -1;     ///< TCalcStatus, -1 when there was no result
    std::int32_t divisor = 0;
    std::array<int, 13> choices{};
    int modulation = 0;
    std::uint32_t maxPositiveBits = 0;
    std::uint32_t maxNegativeBits = 0;
    std::string message;  ///< name of the command's message, empty for none
    std::array<std::string, 5>
        fields;            ///< UBR1, UBR0, UMCTL, P_Error, N_Error; empty with a message
    bool escaped = false;  ///< an exception left the calculation

    friend bool operator==(const Outcome&, const Outcome&) = default;
};

/// A number text as read: accepted or not, the extended value's exact parts, and its store.
struct NumberOutcome {
    bool accepted = false;
    bool negative = false;
    std::uint64_t significand = 0;
    int exponent = 0;
    bool storeOverflows = false;
    std::uint32_t singleBits = 0;

    friend bool operator==(const NumberOutcome&, const NumberOutcome&) = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o);
std::ostream& operator<<(std::ostream& out, const NumberOutcome& o);

}  // namespace probe

#define BAUD430_DECLARE_PROBE(backing)                                                             \
    namespace backing {                                                                            \
    /** SearchDivisorAndModulation, then FormatResult with "." for a csOk result. */               \
    probe::Outcome Search(float F, float B);                                                       \
    /** Calculate on two texts, with `separator` as the decimal separator. */                      \
    probe::Outcome Command(const std::string& brclk, const std::string& baudRate,                  \
                           const std::string& separator);                                          \
    /** TextToExtended, and the store of what it read. */                                          \
    probe::NumberOutcome ReadNumber(const std::string& text, const std::string& separator);        \
    }

BAUD430_DECLARE_PROBE(baud430_x87)
BAUD430_DECLARE_PROBE(baud430_mpfr)
