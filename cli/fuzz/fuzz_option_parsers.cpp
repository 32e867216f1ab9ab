// Fuzz target: the readers of --frame and of the register options. What they accept has the
// documented form and reads back the same from its own printing; nothing else is accepted.

#include <regex>
#include <string>

#include "calc/uart/frame.h"
#include "cli/number_format.h"
#include "cli/options.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::Input in = fuzz::Split(data, size);
    const std::string& text = in.first;
    if (text.size() > 256)
        return 0;

    static const std::regex frameForm("^[78][NEOneo][12]$");
    const auto frame = baud430::ParseFrame(text, in.second == "address");
    if (frame.has_value() != std::regex_match(text, frameForm))
        fuzz::Fail("a frame accepted or refused against its form");
    if (frame) {
        std::string notation = frame->notation();
        if (frame->addressBit)
            notation.resize(3);  // "+address" is the flag's, not the notation's
        const auto again = baud430::ParseFrame(notation, frame->addressBit);
        if (!again || again->notation() != frame->notation() ||
            again->bitNames() != frame->bitNames())
            fuzz::Fail("a frame's notation does not read back to it");
    }

    static const std::regex registerForm("^([0-9]+|0[xX][0-9A-Fa-f]+)$");
    for (const unsigned max : {0xFFu, 0xFFFFu}) {
        const auto value = baud430::cli::ParseRegister(text, max);
        if (value && (!std::regex_match(text, registerForm) || *value > max))
            fuzz::Fail("a register value outside its form or range was accepted");
        if (value && (baud430::cli::ParseRegister(std::to_string(*value), max) != value ||
                      baud430::cli::ParseRegister(baud430::cli::HexText(*value), max) != value))
            fuzz::Fail("a register value does not read back from its printing");
    }
    return 0;
}
