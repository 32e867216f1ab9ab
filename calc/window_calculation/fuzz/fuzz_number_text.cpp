// Fuzz target: reading a number text. Both backings read every text alike, and whatever is
// accepted has the documented form.

#include <map>
#include <regex>

#include "calc/window_calculation/twin/backing_probe.h"
#include "fuzz/fuzz_input.h"

namespace {

std::string Escaped(const std::string& s)
{
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    return std::regex_replace(s, special, R"(\$&)");
}

bool HasNumberForm(const std::string& text, const std::string& separator)
{
    // Compiling a pattern costs more than the conversion itself: one per separator.
    static std::map<std::string, std::regex> forms;
    auto form = forms.find(separator);
    if (form == forms.end()) {
        const std::string sep = Escaped(separator);
        form = forms
                   .emplace(separator, std::regex("^ *[+-]?([0-9]+(" + sep + "[0-9]*)?|" + sep +
                                                  "[0-9]*)([eE][+-]?[0-9]*)? *$"))
                   .first;
    }
    return std::regex_match(text, form->second);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::Input in = fuzz::Split(data, size);
    if (in.first.size() > 4096)
        return 0;
    const probe::NumberOutcome x87 = baud430_x87::ReadNumber(in.first, in.separator);
    const probe::NumberOutcome mpfr = baud430_mpfr::ReadNumber(in.first, in.separator);
    if (!(x87 == mpfr))
        fuzz::Fail("the backings read the text differently");
    if (x87.accepted && !HasNumberForm(in.first, in.separator))
        fuzz::Fail("a text outside the number form was accepted");
    return 0;
}
