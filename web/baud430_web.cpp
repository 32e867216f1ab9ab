// The page's one entry into the calculation: the command line's own commands, run on options the
// page names as the command line does, their output handed back as text. So the page shows what
// baud430-cli prints, digit for digit, without the command line's parser or any stream.

#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>

#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "cli/commands/commands.h"
#include "cli/commands/registry.h"

namespace {

using namespace baud430;
using namespace baud430::cli;
using Json = nlohmann::json;

/// A request's options, named as on the command line without their dashes ("frame", "address",
/// "ucbr"), the operands as "BRCLK", "BAUD" and "PART", as the page writes them: "name=value"
/// for a text, the bare name for a flag that is set, joined by '&', each part percent-encoded
/// (encodeURIComponent). Each is checked as the parser checks it; an option the command does not
/// take, or of the wrong kind, is a usage error.
class RequestOptions {
public:
    explicit RequestOptions(std::string_view request)
    {
        for (std::size_t start = 0; !request.empty() && start != std::string_view::npos;) {
            const std::size_t end = request.find('&', start);
            const std::string_view part = request.substr(start, end - start);
            start = end == std::string_view::npos ? end : end + 1;
            const std::size_t equals = part.find('=');
            std::string name = Decoded(part.substr(0, equals));
            if (name.empty())
                throw UsageError("an option without a name");
            std::optional<std::string> value;
            if (equals != std::string_view::npos)
                value = Decoded(part.substr(equals + 1));
            if (!options_.emplace(name, std::move(value)).second)
                throw UsageError(Dashed(name) + " is given twice");
        }
    }

    bool has(const std::string& name) const { return options_.contains(name); }

    /// The text of option `name`, or `fallback` where it is not given.
    std::string text(const std::string& name, std::string fallback = "")
    {
        used_.insert(name);
        if (!has(name))
            return fallback;
        const std::optional<std::string>& value = options_.at(name);
        if (!value)
            throw UsageError(Dashed(name) + " takes a text");
        // A command line's argument ends at its first NUL, so none can hold one; read here, the
        // number before it would be taken for the whole text.
        if (value->find('\0') != std::string::npos)
            throw UsageError(Dashed(name) + " holds a NUL character");
        return *value;
    }

    /// The text of option `name`, which `problem` checks (and may put in its form).
    std::string checked(const std::string& name, std::string fallback,
                        const std::function<std::string(std::string&)>& problem)
    {
        std::string value = text(name, std::move(fallback));
        if (has(name))
            if (const std::string why = problem(value); !why.empty())
                throw UsageError(Dashed(name) + ": " + why);
        return value;
    }

    /// One of `allowed`, or `fallback` where the option is not given.
    std::string oneOf(const std::string& name, std::string fallback,
                      std::initializer_list<std::string_view> allowed)
    {
        return checked(name, std::move(fallback), [&](std::string& value) -> std::string {
            for (std::string_view a : allowed)
                if (value == a)
                    return "";
            return "'" + value + "' is not one of the values it takes";
        });
    }

    /// An operand the command needs.
    std::string required(const std::string& name)
    {
        if (!has(name))
            throw UsageError(name + " is required");
        return text(name);
    }

    bool flag(const std::string& name)
    {
        used_.insert(name);
        if (!has(name))
            return false;
        if (options_.at(name))
            throw UsageError(Dashed(name) + " is a flag: it takes no value");
        return true;
    }

    /// A flag that may take one of `allowed` as its form ("--code driverlib"): the form, the
    /// first of `allowed` for the bare flag, empty where the option is not given.
    std::string flagOrOneOf(const std::string& name,
                            std::initializer_list<std::string_view> allowed)
    {
        if (has(name) && !options_.at(name))
            return flag(name) ? std::string(*allowed.begin()) : "";
        return oneOf(name, "", allowed);
    }

    /// Options given together that the parser would refuse together.
    void needs(const std::string& option, const std::string& needed) const
    {
        if (has(option) && !has(needed))
            throw UsageError(Dashed(option) + " requires " + Dashed(needed));
    }
    void excludes(bool a, const std::string& aName, bool b, const std::string& bName) const
    {
        if (a && b)
            throw UsageError(Dashed(aName) + " excludes " + Dashed(bName));
    }

    /// Refuses every option the command did not read.
    void finish() const
    {
        for (const auto& [name, value] : options_)
            if (!used_.contains(name))
                throw UsageError("the command takes no option " + Dashed(name));
    }

private:
    static std::string Dashed(const std::string& name)
    {
        return name == "BRCLK" || name == "BAUD" || name == "PART" ? name : "--" + name;
    }

    /// "%41" is 'A'; anything else after a '%' is not percent-encoding.
    static std::string Decoded(std::string_view part)
    {
        const auto hex = [](char c) {
            return c >= '0' && c <= '9'   ? c - '0'
                   : c >= 'A' && c <= 'F' ? c - 'A' + 10
                   : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                          : -1;
        };
        std::string text;
        for (std::size_t i = 0; i < part.size(); ++i) {
            if (part[i] != '%') {
                text += part[i];
                continue;
            }
            const int high = i + 2 < part.size() ? hex(part[i + 1]) : -1;
            const int low = high < 0 ? -1 : hex(part[i + 2]);
            if (low < 0)
                throw UsageError("'" + std::string(part) + "' is not percent-encoded");
            text += static_cast<char>(high * 16 + low);
            i += 2;
        }
        return text;
    }

    std::map<std::string, std::optional<std::string>> options_;
    std::set<std::string> used_;
};

Operands ReadOperands(RequestOptions& r, bool baud)
{
    Operands operands;
    operands.brclk = r.required("BRCLK");
    if (baud)
        operands.baud = r.required("BAUD");
    return operands;
}

FrameOptions ReadFrame(RequestOptions& r)
{
    FrameOptions frame;
    frame.notation = r.checked("frame", frame.notation, FrameProblem);
    frame.address = r.flag("address");
    return frame;
}

FormatOptions ReadFormat(RequestOptions& r, bool csv)
{
    FormatOptions format;
    format.json = r.flag("json");
    if (csv)
        format.csv = r.flag("csv");
    r.excludes(format.json, "json", format.csv, "csv");
    return format;
}

MismatchOptions ReadMismatch(RequestOptions& r, bool verdict)
{
    const auto percent = [](int decimals, int most) {
        return [=](std::string& text) { return PercentProblem(text, decimals, most); };
    };
    MismatchOptions mismatch;
    if (verdict) {
        mismatch.tolerance = r.checked("tolerance", "", percent(6, 99));
        mismatch.partnerTolerance = r.checked("partner-tolerance", "", percent(6, 99));
    }
    mismatch.margin = r.checked("margin", "", percent(2, 50));
    return mismatch;
}

UsartCodeOptions ReadUsartCode(RequestOptions& r, const FormatOptions& format)
{
    UsartCodeOptions code;
    code.target = r.oneOf("code", "", {"usart0", "usart1"});
    code.legacyNames = r.flag("legacy-names");
    r.needs("legacy-names", "code");
    r.excludes(!code.target.empty(), "code", format.json || format.csv, "json");
    return code;
}

std::function<std::string(std::string&)> Register(const char* name, unsigned min, unsigned max)
{
    return [=](std::string& text) { return RegisterProblem(text, name, min, max); };
}

int RunPlainRequest(RequestOptions& r, Output& output)
{
    PlainOptions o;
    o.operands = ReadOperands(r, true);
    o.format = ReadFormat(r, false);
    o.code = ReadUsartCode(r, o.format);
    o.frame = ReadFrame(r);
    r.finish();
    return RunPlain(o, output);
}

int RunBitsRequest(RequestOptions& r, Output& output)
{
    BitsOptions o;
    o.operands = ReadOperands(r, true);
    o.frame = ReadFrame(r);
    o.format = ReadFormat(r, true);
    o.code = ReadUsartCode(r, o.format);
    o.ubr = r.checked("ubr", "", Register("--ubr", 3, 0xFFFF));
    o.umctl = r.checked("umctl", "", Register("--umctl", 0, 0xFF));
    r.needs("ubr", "umctl");
    r.needs("umctl", "ubr");
    o.device = r.text("device");
    o.mismatch = ReadMismatch(r, true);
    o.rank = r.oneOf("rank", o.rank, {"error", "mismatch"});
    r.finish();
    return RunBits(o, output);
}

int RunUsciRequest(UartModule module, RequestOptions& r, Output& output)
{
    const bool usci = module == UartModule::Usci;
    UsciOptions o;
    o.operands = ReadOperands(r, true);
    o.frame = ReadFrame(r);
    o.format = ReadFormat(r, false);
    // "code": true writes the registers, "code": "driverlib" DriverLib's parameters.
    const std::string form = r.flagOrOneOf("code", {"registers", "driverlib"});
    o.code = !form.empty();
    o.driverlib = form == "driverlib";
    r.excludes(o.code, "code", o.format.json, "json");
    o.ucbr = r.checked("ucbr", "", Register("--ucbr", 1, 0xFFFF));
    o.setting = r.oneOf("setting", "", {"recipe", "search", "given"});
    r.needs("setting", "code");
    o.ucbrf = r.checked("ucbrf", "", Register("--ucbrf", 0, 15));
    o.ucbrs = r.checked("ucbrs", "", Register("--ucbrs", 0, usci ? 7 : 0xFF));
    o.os16 = r.flag("os16");
    for (const char* option : {"ucbrf", "ucbrs", "os16"})
        r.needs(option, "ucbr");
    o.instance = r.checked("instance", o.instance, InstanceProblem);
    o.device = r.text("device");
    o.mismatch = ReadMismatch(r, true);
    o.rank = r.oneOf("rank", o.rank, {"error", "mismatch"});
    if (usci)
        o.oversampling = r.flag("oversampling");
    r.finish();
    return RunUsci(module, o, output);
}

int RunTableRequest(RequestOptions& r, Output& output)
{
    TableOptions o;
    o.operands = ReadOperands(r, false);
    o.frame = ReadFrame(r);
    o.format = ReadFormat(r, true);
    o.moduleGiven = r.has("module");
    o.module = r.oneOf("module", o.module, {"usart", "usci", "eusci"});
    o.device = r.text("device");
    o.mismatch = ReadMismatch(r, false);
    o.oversampling = r.flag("oversampling");
    r.finish();
    return RunTable(o, output);
}

int RunDeviceRequest(RequestOptions& r, Output& output)
{
    DeviceOptions o;
    o.part = r.required("PART");
    o.format = ReadFormat(r, false);
    r.finish();
    return RunDevice(o, output);
}

int RunExplainRequest(RequestOptions& r, Output& output)
{
    ExplainOptions o;
    o.operands = ReadOperands(r, true);
    o.format = ReadFormat(r, true);
    o.mismatch = ReadMismatch(r, false);
    r.finish();
    return RunExplain(o, output);
}

int RunInitRequest(RequestOptions& r, Output& output)
{
    InitOptions o;
    o.operands = ReadOperands(r, true);
    o.device = r.required("device");
    o.instance = r.text("instance");
    o.clock = r.oneOf("clock-source", o.clock, {"aclk", "smclk", "uclk"});
    o.frame = ReadFrame(r);
    o.legacyNames = r.flag("legacy-names");
    o.oversampling = r.flag("oversampling");
    o.mismatch = ReadMismatch(r, true);
    o.setting = r.oneOf("setting", "", {"window", "search", "recipe", "given"});
    o.ubr = r.checked("ubr", "", Register("--ubr", 3, 0xFFFF));
    o.umctl = r.checked("umctl", "", Register("--umctl", 0, 0xFF));
    r.needs("ubr", "umctl");
    r.needs("umctl", "ubr");
    o.ucbr = r.checked("ucbr", "", Register("--ucbr", 1, 0xFFFF));
    o.ucbrf = r.checked("ucbrf", "", Register("--ucbrf", 0, 15));
    o.ucbrs = r.checked("ucbrs", "", Register("--ucbrs", 0, 0xFF));
    o.os16 = r.flag("os16");
    for (const char* option : {"ucbrf", "ucbrs", "os16"})
        r.needs(option, "ucbr");
    o.rank = r.oneOf("rank", o.rank, {"error", "mismatch"});
    r.finish();
    return RunInit(o, output);
}

int RunClocksRequest(RequestOptions& r, Output& output)
{
    ClocksOptions o;
    o.baud = r.required("BAUD");
    o.frame = ReadFrame(r);
    o.format = ReadFormat(r, true);
    o.module = r.oneOf("module", "", {"usart", "usci", "eusci"});
    o.maxError =
        r.checked("max-error", "", [](std::string& text) { return MaxErrorProblem(text); });
    o.mismatch = ReadMismatch(r, true);
    r.finish();
    return RunClocks(o, output);
}

/// The command `name`, "plain" or a subcommand of the registry, on the request's options.
int RunNamed(std::string_view name, RequestOptions& r, Output& output)
{
    if (name == "plain")
        return RunPlainRequest(r, output);
    if (!FindCommand(name))
        throw UsageError("no such command: " + std::string(name));
    if (name == "bits")
        return RunBitsRequest(r, output);
    if (name == "explain")
        return RunExplainRequest(r, output);
    if (name == "table")
        return RunTableRequest(r, output);
    if (name == "usci")
        return RunUsciRequest(UartModule::Usci, r, output);
    if (name == "eusci")
        return RunUsciRequest(UartModule::Eusci, r, output);
    if (name == "device")
        return RunDeviceRequest(r, output);
    if (name == "init")
        return RunInitRequest(r, output);
    if (name == "clocks")
        return RunClocksRequest(r, output);
    throw UsageError("the page cannot run " + std::string(name) + " yet");
}

}  // namespace

/// Runs a command as baud430-cli would: `command` is "plain" or a subcommand, `options` as
/// RequestOptions reads them, `language` "en" or "zh" for the messages. Numbers are read with
/// ".". Returns {"status": exit status, "out": ..., "err": ...} as JSON, valid until the next
/// call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* baud430_run(const char* command, const char* options,
                                                        const char* language)
{
    static std::string answer;
    StringSink out, err;
    Output output{out, err, ".", Language::English};
    // The page shows the JSON's texts to people, in its language.
    output.jsonInLanguage = true;
    int status = kUsage;
    try {
        if (std::string_view(language) == "zh")
            output.language = Language::Chinese;
        if (*command == '\0')
            throw UsageError("the request names no command");
        RequestOptions asked(options);
        status = RunNamed(command, asked, output);
    } catch (const std::exception& e) {
        // What the command line's parser would have refused: a usage error.
        err << "baud430-cli: " << e.what() << '\n';
        status = kUsage;
    }
    answer = Json{{"status", status}, {"out", out.text}, {"err", err.text}}.dump(
        -1, ' ', false, Json::error_handler_t::replace);
    return answer.c_str();
}
