// usci and eusci: TI's recipe and the least worst error setting, with every bit's error.

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cstdio>

#include "calc/window/calculation.h"
#include "calc/uart/usci.h"
#include "cli/bit_records.h"
#include "cli/c_code.h"
#include "cli/command_steps.h"
#include "cli/device_steps.h"
#include "cli/number_format.h"
#include "cli/record.h"
#include "cli/subcommands.h"
#include "cli/table_output.h"

namespace baud430::cli {
namespace {

std::string_view ModuleTitle(UsciModule m)
{
    return m == UsciModule::Usci ? "USCI_A" : "eUSCI_A";
}

std::string MctlText(const UsciSetting& s)
{
    return HexText(s.modulationRegister(), ModulationRegisterDigits(s.module));
}

struct Named {
    std::string_view name;  ///< "recipe" or "search"
    UsciSetting setting;
    ChipTiming timing;
};

/// The recipe's and the search's settings, each with its bits in JSON.
Records<nlohmann::json> SettingRecords(const std::vector<Named>& settings, std::string_view separator)
{
    Records<nlohmann::json> r;
    const UsciModule module = settings.front().setting.module;
    const std::string_view mctl = ModulationRegisterName(module);
    constexpr unsigned kShown = kInTable | kInJson;
    r.columns = {{"setting", "", "setting", kShown},
                 {"", "", "module", kInJson},
                 {kUcos16Name, "", kUcos16Name, kShown},
                 {kUcbrName, "", kUcbrName, kShown},
                 {kUcbrfName, "", kUcbrfName, kShown},
                 {kUcbrsName, "", kUcbrsName, kShown},
                 {kBr0Name, "", kBr0Name, kShown},
                 {kBr1Name, "", kBr1Name, kShown},
                 {mctl, "", mctl, kShown},
                 {"TX min", "", "tx_error_min", kShown},
                 {"TX max", "", "tx_error_max", kShown},
                 {"RX min", "", "rx_error_min", kShown},
                 {"RX max", "", "rx_error_max", kShown},
                 {"", "", "bits", kInJson}};
    for (const Named& n : settings) {
        const UsciSetting& s = n.setting;
        auto& cells = r.records.emplace_back().cells;
        cells = {{std::string(n.name), n.name},
                 {"", ModuleName(s.module)},
                 {s.oversampling ? "1" : "0", s.oversampling ? 1 : 0},
                 {std::to_string(s.ucbr), s.ucbr},
                 {std::to_string(s.ucbrf), s.ucbrf},
                 {HexText(s.ucbrs, 2), s.ucbrs},
                 {HexText(s.br0(), 2), s.br0()},
                 {HexText(s.br1(), 2), s.br1()},
                 {MctlText(s), s.modulationRegister()}};
        for (Hundredths h : {n.timing.transmitMin, n.timing.transmitMax, n.timing.receiveMin,
                             n.timing.receiveMax})
            cells.push_back({HundredthsText(h, separator), PercentNumber(h)});
        cells.push_back({"", BitRecords(n.timing, ".", BitModulation::PatternBit).json()});
    }
    return r;
}

struct UsciOptions {
    Operands operands;
    FrameOptions frame;
    FormatOptions format;
    bool code = false;
    std::string instance = "A0";
    bool oversampling = false;
    std::string device;
};

std::string Code(const UsciOptions& o, float F, float B, const Named& n)
{
    const auto assign = [&o](std::string_view name, const std::string& value) {
        return InstanceRegisterName(name, o.instance) + " = " + value + ";";
    };
    char clock[64];
    std::snprintf(clock, sizeof clock, "%.9g Hz, %.9g baud", static_cast<double>(F),
                  static_cast<double>(B));
    const UsciSetting& s = n.setting;
    return "/* " + std::string(s.module == UsciModule::Usci ? "USCI_" : "eUSCI_") + o.instance +
           ": " + clock + ", " + o.frame.frame().notation() + ", least worst error setting; " +
           ErrorRangesComment(n.timing) + assign(kBr0Name, HexText(s.br0(), 2)) + " " +
           assign(kBr1Name, HexText(s.br1(), 2)) + " " +
           assign(ModulationRegisterName(s.module), MctlText(s)) + "\n";
}

/// N = F / B to six significant digits, with the locale's separator.
std::string DivisorText(float F, float B, std::string_view separator)
{
    char divisor[32];
    std::snprintf(divisor, sizeof divisor, "%.6g", static_cast<double>(F) / static_cast<double>(B));
    return WithSeparator(divisor, separator);
}

const CLI::Validator kInstanceValidator(
    [](std::string& text) -> std::string {
        if (const auto instance = InstanceOf(UartModule::Usci, text)) {
            text = *instance;
            return "";
        }
        return "'" + Unshielded(text) + "' is not a UART instance: A0, A1, A2 or A3 (the A may be "
                                        "left out)";
    },
    "INSTANCE");

class UsciRunner : public Runner {
public:
    UsciRunner(CLI::App& app, UsciModule module) : module_(module)
    {
        const bool usci = module == UsciModule::Usci;
        AddOperands(app, o_.operands, true);
        AddFrame(app, o_.frame);
        CLI::Option* json = AddJson(app, o_.format);
        app.add_flag("--code", o_.code, "print the C lines of the least worst error setting")
            ->excludes(json);
        app.add_option("--instance", o_.instance, "the UART instance --code names (default A0)")
            ->transform(kInstanceValidator);
        AddDevice(app, o_.device, "checks that it has this module and instance");
        if (usci)
            app.add_flag("--oversampling", o_.oversampling,
                         "the settings with UCOS16 = 1 (needs BRCLK / baud of 16 or more)");
        app.footer(usci ? "Examples:\n  baud430-cli usci 1000000 9600\n  baud430-cli usci "
                          "--oversampling --code --instance A1 8000000 115200"
                        : "Examples:\n  baud430-cli eusci 32768 9600\n  baud430-cli eusci --frame "
                          "8E1 --json 1000000 115200");
    }

    int run(Output& output) override;

private:
    UsciModule module_;
    UsciOptions o_;
};

int UsciRunner::run(Output& output)
{
    output.format = o_.format.format();
    const auto values = ReadClockAndBaud(o_.operands, output);
    if (!values)
        return kMessage;
    const auto [F, B] = *values;
    const UsciModule module = module_;
    const Frame frame = o_.frame.frame();
    if (!o_.device.empty()) {
        const std::optional<Device> device = ReadDevice(o_.device, output);
        const UartModule uart = module == UsciModule::Usci ? UartModule::Usci : UartModule::Eusci;
        if (!device || !DeviceInstance(*device, uart, o_.instance, output))
            return kMessage;
    }

    std::vector<Named> settings;
    try {
        for (const bool search : {false, true}) {
            const UsciSetting s = search ? SearchSetting(module, F, B, frame, o_.oversampling)
                                         : RecipeSetting(module, F, B, o_.oversampling);
            const ChipTiming timing = UsciBitTiming(F, B, s, frame);
            RefuseSampledOutside(s, timing);
            settings.push_back({search ? "search" : "recipe", s, timing});
        }
    } catch (const std::domain_error& e) {
        return Say(output, FromException(e));
    }

    if (o_.code) {
        output.out << Code(o_, F, B, settings[1]);
    } else if (output.format == Format::Json) {
        output.out << SettingRecords(settings, ".").json().dump() << '\n';
    } else {
        const std::string_view sep = output.separator;
        std::ostream& out = output.out;
        out << ModuleTitle(module) << ": N = BRCLK / baud = " << DivisorText(F, B, sep) << ", frame "
               << frame.notation() << " (" << settings[0].timing.bits.size()
               << " bits); errors in percent of a bit, positive when late\n\n"
               << AlignedTable(SettingRecords(settings, sep).tableRows()) << "\nrecipe: TI's set-up steps from N. search: every UCBRSx"
               << (settings[0].setting.oversampling ? " and UCBRFx" : "")
               << " tried, the least largest |transmit error| chosen, a tie to the smaller "
                  "register.\n";
        const bool same =
            settings[0].setting.modulationRegister() == settings[1].setting.modulationRegister();
        for (const Named& n : settings) {
            if (same && n.name == "search")
                break;
            out << '\n'
                   << (same ? "recipe and search" : std::string(n.name)) << ", bit by bit:\n"
                   << AlignedTable(BitRecords(n.timing, sep, BitModulation::PatternBit).tableRows());
        }
    }
    return kSuccess;
}

}  // namespace

Added SetupUsci(CLI::App& parent)
{
    return AddSubcommand<UsciRunner>(
        parent, "usci", "USCI_A (x2xx, x5xx, x6xx): TI's recipe and the least worst error",
        UsciModule::Usci);
}

Added SetupEusci(CLI::App& parent)
{
    return AddSubcommand<UsciRunner>(
        parent, "eusci", "eUSCI_A (FRxx, some x5xx/x6xx): TI's recipe and the least worst error",
        UsciModule::Eusci);
}

}  // namespace baud430::cli
