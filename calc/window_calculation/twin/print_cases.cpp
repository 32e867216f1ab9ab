// Prints cases of the differential test as two texts a line, BRCLK and Baud_Rate separated by a
// tab, for comparing builds of the command line: scripts/cross-check.
// Usage: print_cases [COUNT] [SEED]

#include <cstdio>
#include <cstdlib>
#include <string>

#include "calc/window_calculation/twin/case_generator.h"

int main(int argc, char** argv)
{
    const unsigned long count = argc > 1 ? std::strtoul(argv[1], nullptr, 0) : 3000;
    const unsigned long long seed = argc > 2 ? std::strtoull(argv[2], nullptr, 0) : 20261215;
    probe::CaseGenerator generator(seed);
    for (unsigned long printed = 0; printed < count;) {
        const probe::Case c = generator.next();
        std::string brclk = c.brclk, baud = c.baudRate;
        if (c.kind == probe::Case::Kind::Values) {
            char f[32], b[32];
            std::snprintf(f, sizeof f, "%.9g", double(c.F));
            std::snprintf(b, sizeof b, "%.9g", double(c.B));
            brclk = f;
            baud = b;
        } else if (c.separator != ".") {
            continue;  // the command line reads the locale's separator: "." here
        }
        if ((brclk + baud).find_first_of("\t\n") != std::string::npos)
            continue;
        std::printf("%s\t%s\n", brclk.c_str(), baud.c_str());
        ++printed;
    }
    return 0;
}
