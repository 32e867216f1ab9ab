// Fuzz target: the whole calculation on two texts. Nothing escapes it, both backings agree, a
// message comes without texts (and with the search's result only for a clock too low), and every
// result text has its documented form.

#include <regex>

#include "calc/window_calculation/twin/backing_probe.h"
#include "fuzz/fuzz_input.h"

namespace {

bool AllAre(const std::array<std::string, 5>& fields, const std::string& text)
{
    for (const auto& f : fields)
        if (f != text)
            return false;
    return true;
}

void CheckResultTexts(const probe::Outcome& o, const std::string& separator)
{
    static const std::regex registerText("^0x[0-9A-F]{2,}H$");
    // The error texts are checked with "." in place of the separator, so one pattern serves.
    static const std::regex positive("^[0-9]+\\.[0-9]{2}$");
    static const std::regex negative("^-[0-9]+\\.[0-9]{2}$");
    const auto withPoint = [&](std::string text) {
        if (const auto at = text.find(separator); at != std::string::npos)
            text.replace(at, separator.size(), ".");
        return text;
    };
    for (int i = 0; i < 3; ++i)
        if (!std::regex_match(o.fields[static_cast<std::size_t>(i)], registerText))
            fuzz::Fail("a register text out of form");
    if (!std::regex_match(withPoint(o.fields[3]), positive))
        fuzz::Fail("P_Error out of form");
    if (o.fields[4] != "0" && !std::regex_match(withPoint(o.fields[4]), negative))
        fuzz::Fail("N_Error out of form");
    if (o.divisor < 3)
        fuzz::Fail("a result with a divisor below 3");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::Input in = fuzz::Split(data, size);
    if (in.first.size() + in.second.size() > 4096)
        return 0;
    const probe::Outcome x87 = baud430_x87::Command(in.first, in.second, in.separator);
    const probe::Outcome mpfr = baud430_mpfr::Command(in.first, in.second, in.separator);
    if (x87.escaped || mpfr.escaped)
        fuzz::Fail("an exception escaped the command");
    if (!(x87 == mpfr))
        fuzz::Fail("the backings disagree");

    if (!x87.message.empty() && !AllAre(x87.fields, ""))
        fuzz::Fail("a message came with result texts");
    if (x87.message == "bad_frequency" || x87.message == "bad_baud_rate") {
        if (x87.status != -1)
            fuzz::Fail("a bad input came with a search result");
    } else if (x87.message == "clock_too_low") {
        if (x87.status != 1)
            fuzz::Fail("clock too low without the search's result");
    } else if (x87.message.empty()) {
        CheckResultTexts(x87, in.separator);
    } else {
        fuzz::Fail("an unknown message");
    }
    return 0;
}
