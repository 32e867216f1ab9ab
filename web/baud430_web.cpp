// The page's one entry into the calculation: the command line itself, run on the arguments the
// page gives, its output handed back as text. So the page shows what baud430-cli prints, digit for
// digit, and every subcommand is there without a second front end to keep in step.

#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_app.h"

namespace {

std::string Answer(int status, const std::string& out, const std::string& err)
{
    return nlohmann::json{{"status", status}, {"out", out}, {"err", err}}.dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

/// Runs baud430-cli with `request`, a JSON object {"args": [...], "separator": ".",
/// "language": "en" or "zh"}, and returns {"status": exit status, "out": ..., "err": ...}. The
/// text stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* baud430_run(const char* request)
{
    static std::string answer;
    std::vector<std::string> args{"baud430-cli"};
    std::string separator = ".";
    auto language = baud430::cli::Language::English;
    try {
        const nlohmann::json parsed = nlohmann::json::parse(request);
        for (const auto& arg : parsed.at("args"))
            args.push_back(arg.get<std::string>());
        separator = parsed.value("separator", separator);
        if (parsed.value("language", std::string("en")) == "zh")
            language = baud430::cli::Language::Chinese;
    } catch (const nlohmann::json::exception& e) {
        answer = Answer(baud430::cli::kUsage, "", std::string("the page's request: ") + e.what());
        return answer.c_str();
    }
    std::ostringstream out, err;
    const int status = baud430::cli::Run(args, out, err, separator, language);
    answer = Answer(status, out.str(), err.str());
    return answer.c_str();
}
