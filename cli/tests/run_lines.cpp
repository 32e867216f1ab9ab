// Runs many command lines of baud430-cli in one process: each line of standard input is a label
// and the words of one command line, separated by tabs; each line of output is the label, the
// exit status and what the command wrote (its results, then its messages), with its line breaks
// as spaces and the last ones dropped. With --json, each line of output is instead a JSON object
// {"label", "status", "out", "err"} holding the results and the messages exactly.
//
// scripts/cross-check compares another CPU's answers with this machine's through it, and the
// page's test the WebAssembly's with the native ones: starting a process costs more than the
// calculation (under qemu-user most of all), and this starts one.
#include <nlohmann/json.hpp>

#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_app.h"

namespace {

std::vector<std::string> SplitAtTabs(const std::string& line)
{
    std::vector<std::string> words;
    std::string::size_type from = 0;
    for (;;) {
        const auto tab = line.find('\t', from);
        words.push_back(line.substr(from, tab == std::string::npos ? tab : tab - from));
        if (tab == std::string::npos)
            return words;
        from = tab + 1;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const bool json = argc == 2 && std::string_view(argv[1]) == "--json";
    if (argc > 1 && !json) {
        std::cerr << "usage: run_lines [--json] < LINES\n";
        return 2;
    }
    std::string line;
    while (std::getline(std::cin, line)) {
        std::vector<std::string> words = SplitAtTabs(line);
        const std::string label = words.front();
        words.front() = "baud430-cli";
        std::ostringstream out, err;
        const int status = baud430::cli::Run(words, out, err);
        if (json) {
            const nlohmann::json answer = {
                {"label", label}, {"status", status}, {"out", out.str()}, {"err", err.str()}};
            std::cout << answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                      << '\n';
            continue;
        }
        std::string written = out.str() + err.str();
        while (!written.empty() && written.back() == '\n')
            written.pop_back();
        for (char& c : written)
            if (c == '\n')
                c = ' ';
        std::cout << label << ' ' << status << ' ' << written << '\n';
    }
    return std::cout.good() ? 0 : 1;
}
