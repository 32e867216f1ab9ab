// The two backings of the numeric model, compared on a fixed-seed stream of cases: whatever one
// computes, the other must compute to the last bit and the last character.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "calc/window_calculation/twin/backing_probe.h"
#include "calc/window_calculation/twin/case_generator.h"

namespace {

// An unset or empty variable gives the fallback. Base 0 lets the value be written in decimal, in
// hexadecimal with 0x, or in octal with a leading 0.
std::uint64_t FromEnvironment(const char* name, std::uint64_t fallback)
{
    const char* v = std::getenv(name);
    return v && *v ? std::strtoull(v, nullptr, 0) : fallback;
}

TEST(Differential, BackingsAgreeOnEveryCase)
{
    const std::uint64_t seed = FromEnvironment("BAUD430_DIFFERENTIAL_SEED", 0x6261756434333021);
    const std::uint64_t cases = FromEnvironment("BAUD430_DIFFERENTIAL_CASES", 100000);
    probe::CaseGenerator generator(seed);
    std::map<std::string, std::uint64_t> seen;

    for (std::uint64_t i = 0; i < cases; ++i) {
        const probe::Case c = generator.next();
        probe::Outcome x87, mpfr;
        if (c.kind == probe::Case::Kind::Values) {
            x87 = baud430_x87::Search(c.F, c.B);
            mpfr = baud430_mpfr::Search(c.F, c.B);
        } else {
            // Each text is first read on its own, so a difference in number reading is reported
            // with the exact parts of the value before the whole command could hide or blur it.
            for (const std::string* text : {&c.brclk, &c.baudRate}) {
                const auto a = baud430_x87::ReadNumber(*text, c.separator);
                const auto b = baud430_mpfr::ReadNumber(*text, c.separator);
                ASSERT_EQ(a, b) << "seed " << seed << ", case " << i << ": " << c
                                << "\n  reading the text ";
            }
            x87 = baud430_x87::Command(c.brclk, c.baudRate, c.separator);
            mpfr = baud430_mpfr::Command(c.brclk, c.baudRate, c.separator);
        }
        // The first difference ends the test. The message names the seed and the case index; to
        // reach that case again, run the same seed with a case count above the index, since each
        // case depends on the draws before it.
        ASSERT_EQ(x87, mpfr) << "seed " << seed << ", case " << i << ": " << c << "\n  x87  " << x87
                             << "\n  mpfr " << mpfr;
        // The outcomes are equal at this point, so one backing is enough for the tally. The fault
        // is tested first because a faulted search has neither a message nor a status.
        ++seen[x87.fault              ? "fault"
               : !x87.message.empty() ? x87.message
               : x87.status == 0      ? "ok"
                                      : "clock_too_low"];
    }

    // The tally shows how many cases reached each kind of outcome, which tells whether a change to
    // the generator still covers them.
    std::cout << cases << " cases, seed " << seed << ", agreed:";
    for (const auto& [outcome, count] : seen)
        std::cout << ' ' << outcome << ' ' << count;
    std::cout << '\n';
}

}  // namespace
