// Fuzz target: the whole command line, argv in. Every run ends in a result, a message or a usage
// error with its documented exit status and streams, never a crash or a sanitizer's report, and
// whatever looks like JSON is JSON.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_app.h"
#include "fuzz/fuzz_input.h"

namespace {

/// The arguments: the input after its first byte, split at newlines, at most twelve.
std::vector<std::string> Arguments(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> args{"baud430-cli"};
    std::string rest(reinterpret_cast<const char*>(data) + (size ? 1 : 0), size ? size - 1 : 0);
    std::istringstream lines(rest);
    for (std::string line; args.size() < 13 && std::getline(lines, line);)
        args.push_back(line);
    return args;
}

bool LooksLikeJson(const std::string& out)
{
    return !out.empty() && (out.front() == '{' || out.front() == '[');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 512)
        return 0;
    std::ostringstream out, err;
    const int status = baud430::cli::Run(Arguments(data, size), out, err);
    const std::string o = out.str(), e = err.str();
    switch (status) {
    case 0:
        if (o.empty())
            fuzz::Fail("success without results");
        break;
    case 1:
        if (o.empty() && e.rfind("baud430-cli: ", 0) != 0)
            fuzz::Fail("a message neither on stdout as JSON nor on stderr after the name");
        break;
    case 2:
        if (!o.empty())
            fuzz::Fail("a usage error wrote results");
        if (e.rfind("baud430-cli: ", 0) != 0 || e.find("\nRun 'baud430-cli") == std::string::npos ||
            std::count(e.begin(), e.end(), '\n') != 2)
            fuzz::Fail("a usage error that is not one line and a hint");
        break;
    default: fuzz::Fail("an undocumented exit status");
    }
    if (LooksLikeJson(o)) {
        // JSON is one value on one line.
        if (o.back() != '\n' || o.find('\n') != o.size() - 1 ||
            !nlohmann::json::accept(o.substr(0, o.size() - 1)))
            fuzz::Fail("output that starts like JSON is not one line of JSON");
    }
    return 0;
}
