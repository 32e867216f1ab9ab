// Runs many command lines of baud430-cli in one process: each line of standard input is a label
// and the words of one command line, separated by tabs; each line of output is the label, the
// exit status and what the command wrote (its results, then its messages), with its line breaks
// as spaces and the last ones dropped.
//
// scripts/cross-check compares another CPU's answers with this machine's through it: under
// qemu-user, starting a process costs more than the calculation, and this starts one.
#include <iostream>
#include <sstream>
#include <string>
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

int main()
{
    std::string line;
    while (std::getline(std::cin, line)) {
        std::vector<std::string> words = SplitAtTabs(line);
        const std::string label = words.front();
        words.front() = "baud430-cli";
        std::ostringstream out, err;
        const int status = baud430::cli::Run(words, out, err);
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
