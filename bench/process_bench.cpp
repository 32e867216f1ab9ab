// Whole-process benchmark of the command line: baud430-cli 32768 9600 (or the arguments given)
// against five_lines, a program that only prints the same five lines with iostream, built with
// the same flags. Both are spawned alternately, many times each, with their output and notes
// thrown away; prints the medians of the wall time from spawn to exit and their ratio, with the
// environment as it is and with LC_ALL=C.UTF-8.
// Usage: process_bench CLI FIVE_LINES [RUNS [ARGUMENT...]]

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

double RunOnce(const std::vector<std::string>& command, char** env)
{
    std::vector<char*> argv;
    for (const auto& a : command)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto started = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env) != 0) {
        std::perror(argv[0]);
        std::exit(1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const auto ended = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed\n", argv[0]);
        std::exit(1);
    }
    return std::chrono::duration<double, std::micro>(ended - started).count();
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: process_bench CLI FIVE_LINES [RUNS [ARGUMENT...]]\n");
        return 2;
    }
    const int runs = argc > 3 ? std::atoi(argv[3]) : 2000;
    std::vector<std::string> cli{argv[1]};
    for (int i = 4; i < argc; ++i)
        cli.emplace_back(argv[i]);
    if (cli.size() == 1)
        cli.insert(cli.end(), {"32768", "9600"});
    std::string command = "baud430-cli";
    for (std::size_t i = 1; i < cli.size(); ++i)
        command += " " + cli[i];
    const std::vector<std::string> fiveLines{argv[2]};

    std::vector<std::string> cLocale;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("LC_ALL=", 0) != 0)
            cLocale.emplace_back(*e);
    cLocale.emplace_back("LC_ALL=C.UTF-8");
    std::vector<char*> cLocaleEnv;
    for (auto& e : cLocale)
        cLocaleEnv.push_back(e.data());
    cLocaleEnv.push_back(nullptr);

    for (const auto& [label, env] : {std::pair{"environment as it is", environ},
                                     std::pair{"LC_ALL=C.UTF-8", cLocaleEnv.data()}}) {
        std::vector<double> a, b;
        for (int i = 0; i < runs; ++i) {
            a.push_back(RunOnce(cli, env));
            b.push_back(RunOnce(fiveLines, env));
        }
        const double ma = Median(a), mb = Median(b);
        std::printf("%s, %d alternating runs each, median wall time from spawn to exit:\n"
                    "  %s  %.0f us\n  five_lines  %.0f us\n  ratio  %.3f (goal at most 1.05)\n",
                    label, runs, command.c_str(), ma, mb, ma / mb);
    }
    return 0;
}
