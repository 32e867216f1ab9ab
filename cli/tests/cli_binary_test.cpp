// The built baud430-cli, run as a script would run it.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

struct Process {
    int status;
    std::string out, err;
};

std::string ReadAll(int fd)
{
    std::string s;
    char buf[4096];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;)
        s.append(buf, static_cast<std::size_t>(n));
    close(fd);
    return s;
}

/// Where the program's standard output goes.
enum class Stdout { Pipe, DevFull, Closed };

Process RunCli(std::vector<std::string> args, Stdout stdoutTo = Stdout::Pipe)
{
    args.insert(args.begin(), BAUD430_CLI_PATH);
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0)
        return {-1, "", "pipe failed"};
    const pid_t pid = fork();
    if (pid == 0) {
        if (stdoutTo == Stdout::Pipe)
            dup2(out[1], 1);
        else if (stdoutTo == Stdout::DevFull)
            dup2(open("/dev/full", O_WRONLY), 1);
        else
            close(1);
        dup2(err[1], 2);
        close(out[0]), close(out[1]), close(err[0]), close(err[1]);
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]), close(err[1]);
    // The outputs are far smaller than a pipe's buffer, so reading one after the other is safe.
    Process p{-1, ReadAll(out[0]), ReadAll(err[0])};
    int status = 0;
    waitpid(pid, &status, 0);
    p.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return p;
}

TEST(CliBinary, InitialValues)
{
    const Process p = RunCli({"32768", "9600"});
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(p.out, "UBR1: 0x00H\nUBR0: 0x03H\nUMCTL: 0x4AH\nP_Error: 13.29\nN_Error: -14.07\n");
}

TEST(CliBinary, ExitStatusForEachOutcome)
{
    const struct {
        std::vector<std::string> args;
        int status;
        const char* messageName;  // with --json
    } cases[] = {
        {{"32768", "19200"}, 1, "clock_too_low"},
        {{"32768", ""}, 1, "bad_baud_rate"},
        {{"32,768", "9600"}, 1, "bad_frequency"},
        {{"--", "\t32768", "9600"}, 1, "bad_frequency"},
    };
    for (const auto& c : cases) {
        const Process plain = RunCli(c.args);
        EXPECT_EQ(plain.status, c.status);
        EXPECT_EQ(plain.out, "");
        EXPECT_FALSE(plain.err.empty());

        auto args = c.args;
        args.insert(args.begin(), "--json");
        const Process json = RunCli(args);
        EXPECT_EQ(json.status, c.status);
        EXPECT_EQ(nlohmann::json::parse(json.out)["message"], c.messageName);
    }
}

TEST(CliBinary, UsageErrorAndHelp)
{
    const Process usage = RunCli({"32768"});
    EXPECT_EQ(usage.status, 2);
    EXPECT_EQ(usage.out, "");
    EXPECT_EQ(usage.err, "baud430-cli: BAUD is required\nRun 'baud430-cli --help' for the options "
                         "and operands.\n");

    const Process help = RunCli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage:"), std::string::npos);
}

TEST(CliBinary, JsonKeysOfAResult)
{
    const Process p = RunCli({"--json", "32768", "9600"});
    ASSERT_EQ(p.status, 0);
    const auto j = nlohmann::json::parse(p.out);
    std::vector<std::string> keys;
    for (const auto& [key, value] : j.items())
        keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"N_Error", "P_Error", "UBR0", "UBR1", "UMCTL",
                                              "choices", "divisor", "max_negative_error",
                                              "max_positive_error", "modulation", "notes"}));
    EXPECT_EQ(static_cast<float>(j["max_positive_error"].get<double>()), 13.281181f);
}

TEST(CliBinary, AFailedWriteIsReportedWithStatusThree)
{
    for (const Stdout to : {Stdout::DevFull, Stdout::Closed})
        for (const auto& args : std::vector<std::vector<std::string>>{
                 {"32768", "9600"}, {"--json", "32768", "9600"}, {"table", "32768"}}) {
            const Process p = RunCli(args, to);
            EXPECT_EQ(p.status, 3) << args[0];
            EXPECT_NE(p.err.find("baud430-cli: the results could not be written"),
                      std::string::npos)
                << p.err;
        }
}

}  // namespace
