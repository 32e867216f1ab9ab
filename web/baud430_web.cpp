// The page's one entry into the calculation: the command line's own commands, run on options the
// page fills, their output handed back as text. So the page shows what baud430-cli prints, digit
// for digit, without the command line's parser or any stream in the page.

#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>

#include <exception>
#include <string>
#include <string_view>

#include "cli/commands/commands.h"

namespace {

using namespace baud430;
using namespace baud430::cli;

/// What `baud430_run` is asked, besides the command.
struct Request {
    std::string clock, baud, frame, part;
    std::string instance;  ///< of the C lines: "0" or "1" for the USART, "A0" to "A3" else
    bool address = false;
    bool oversampling = false;
    bool code = false;  ///< the C lines instead of JSON
    Language language = Language::English;
};

int Run(std::string_view command, const Request& r, Output& output)
{
    const Operands operands{r.clock, r.baud};
    const FrameOptions frame{r.frame, r.address};
    FormatOptions json;
    json.json = !r.code;
    if (command == "plain")
        return RunPlain({operands, frame, json, {}}, output);
    if (command == "bits") {
        BitsOptions o;
        o.operands = operands;
        o.frame = frame;
        o.format = json;
        if (r.code)
            o.code.target = "usart" + (r.instance == "1" ? r.instance : "0");
        return RunBits(o, output);
    }
    if (command == "usci" || command == "eusci") {
        UsciOptions o;
        o.operands = operands;
        o.frame = frame;
        o.format = json;
        o.code = r.code;
        if (!r.instance.empty())
            o.instance = r.instance;
        o.oversampling = command == "usci" && r.oversampling;
        return RunUsci(command == "usci" ? UartModule::Usci : UartModule::Eusci, o, output);
    }
    if (command == "table-usart" || command == "table-usci" || command == "table-eusci") {
        TableOptions o;
        o.operands = operands;
        o.frame = frame;
        o.format = json;
        o.module = std::string(command.substr(6));
        o.moduleGiven = true;
        o.oversampling = o.module == "usci" && r.oversampling;
        return RunTable(o, output);
    }
    if (command == "device")
        return RunDevice({r.part, json}, output);
    output.err << "the page asked for no such command: " << command << '\n';
    return kUsage;
}

}  // namespace

/// Runs `command` (plain, bits, usci, eusci, table-usart, table-usci, table-eusci, device) as the
/// command line would with --json, or with its C lines where `flags` has 4 (bits as --code
/// usart0, or usart1 where `instance` is "1"; usci and eusci for `instance`, A0 where it is
/// empty); 1 in `flags` adds the address bit to `frame` ("8N1"), 2 asks for UCOS16 = 1 on the
/// USCI. `chinese` chooses the language of messages. Numbers are read with ".".
/// Returns {"status": exit status, "out": ..., "err": ...}, valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* baud430_run(const char* command, const char* clock,
                                                        const char* baud, const char* frame,
                                                        int flags, const char* part,
                                                        const char* instance, int chinese)
{
    static std::string answer;
    Request r{clock,
              baud,
              frame,
              part,
              instance,
              (flags & 1) != 0,
              (flags & 2) != 0,
              (flags & 4) != 0,
              chinese != 0 ? Language::Chinese : Language::English};
    StringSink out, err;
    Output output{out, err, ".", r.language};
    int status = kUsage;
    try {
        status = Run(command, r, output);
    } catch (const std::exception& e) {
        // The command line's parser would have refused these options: a usage error.
        err << "baud430-cli: " << e.what() << '\n';
    }
    answer = nlohmann::json{{"status", status}, {"out", out.text}, {"err", err.text}}.dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace);
    return answer.c_str();
}
