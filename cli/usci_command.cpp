// usci and eusci: TI's recipe and the least worst error setting, with every bit's error.

#include <nlohmann/json.hpp>

#include <cstdio>

#include "calc/window/calculation.h"
#include "calc/uart/usci.h"
#include "cli/bit_records.h"
#include "cli/c_code.h"
#include "cli/command_runs.h"
#include "cli/command_steps.h"
#include "cli/device_steps.h"
#include "cli/number_format.h"
#include "cli/record.h"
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
    std::string_view name;  ///< "recipe", "search" or "given"
    UsciSetting setting;
    ChipTiming timing;
    std::vector<UsciSetting> ties;  ///< the search's: as good as its choice
};

/// The modulation registers of `settings`: "0x1181, 0x2081".
std::string MctlList(const std::vector<UsciSetting>& settings)
{
    std::string text;
    for (const UsciSetting& s : settings)
        text += (text.empty() ? "" : ", ") + MctlText(s);
    return text;
}

nlohmann::json TiesJson(const Named& n)
{
    if (n.name != "search")
        return nullptr;
    nlohmann::json ties = nlohmann::json::array();
    for (const UsciSetting& t : n.ties)
        ties.push_back({{kUcbrfName, t.ucbrf},
                        {kUcbrsName, t.ucbrs},
                        {ModulationRegisterName(t.module), t.modulationRegister()}});
    return ties;
}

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
                 {"", "", "bits", kInJson},
                 {"", "", "ties", kInJson},
                 {"", "", "usable", kInJson}};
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
            cells.push_back(PercentCell<nlohmann::json>(h, separator));
        cells.push_back({"", BitRecords(n.timing, ".", BitModulation::PatternBit).json()});
        cells.push_back({"", TiesJson(n)});
        cells.push_back({"", n.name == "given" ? nlohmann::json(Usable(n.timing)) : nullptr});
    }
    return r;
}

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

}  // namespace

UsciSetting UsciOptions::given(UsciModule module) const
{
    UsciSetting s;
    s.module = module;
    s.oversampling = os16;
    s.ucbr = static_cast<std::uint16_t>(*ParseRegister(ucbr, 0xFFFF));
    s.ucbrf = static_cast<std::uint8_t>(ucbrf.empty() ? 0 : *ParseRegister(ucbrf, 15));
    s.ucbrs = static_cast<std::uint8_t>(ucbrs.empty() ? 0 : *ParseRegister(ucbrs, 0xFF));
    return s;
}

int RunUsci(UsciModule module, const UsciOptions& options, Output& output)
{
    output.format = options.format.format();
    const auto values = ReadClockAndBaud(options.operands, output);
    if (!values)
        return kMessage;
    const auto [F, B] = *values;
    const Frame frame = options.frame.frame();
    if (!options.device.empty()) {
        const std::optional<Device> device = ReadDevice(options.device, output);
        const UartModule uart = module == UsciModule::Usci ? UartModule::Usci : UartModule::Eusci;
        if (!device || !DeviceInstance(*device, uart, options.instance, output))
            return kMessage;
    }

    std::vector<Named> settings;
    try {
        const UsciSetting recipe = RecipeSetting(module, F, B, options.oversampling);
        const UsciSearch search = SearchSettings(module, F, B, frame, options.oversampling);
        for (const UsciSetting& s : {recipe, search.chosen}) {
            const ChipTiming timing = UsciBitTiming(F, B, s, frame);
            RefuseSampledOutside(s, timing);
            settings.push_back({settings.empty() ? "recipe" : "search", s, timing, {}});
        }
        settings.back().ties = search.ties;
        if (!options.ucbr.empty()) {
            const UsciSetting given = options.given(module);
            settings.push_back({"given", given, UsciBitTiming(F, B, given, frame), {}});
        }
    } catch (const std::domain_error& e) {
        return Say(output, FromException(e));
    }
    // A given setting that samples a bit outside it is shown, and said to be unusable.
    const bool usable = Usable(settings.back().timing);
    if (!usable)
        PrintNotes(output, {*SampledOutsideNote(settings.back().timing, output.language)});

    if (options.code) {
        output.out << Code(options, F, B, settings[1]);
    } else if (output.format == Format::Json) {
        output.out << SettingRecords(settings, ".").json().dump() << '\n';
    } else {
        const std::string_view sep = output.separator;
        TextSink& out = output.out;
        out << ModuleTitle(module) << ": N = BRCLK / baud = " << DivisorText(F, B, sep) << ", frame "
               << frame.notation() << " (" << settings[0].timing.bits.size()
               << " bits); errors in percent of a bit, positive when late\n\n"
               << AlignedTable(SettingRecords(settings, sep).tableRows()) << "\nrecipe: TI's set-up steps from N. search: every UCBRSx"
               << (settings[0].setting.oversampling ? " and UCBRFx" : "")
               << " tried, the least largest |transmit error| chosen, a tie to the smaller "
                  "register.\n";
        if (const auto& ties = settings[1].ties; !ties.empty())
            out << "also: " << ModulationRegisterName(module) << ' ' << MctlList(ties)
                << (ties.size() == 1 ? " ties" : " tie") << " with the search's setting.\n";
        if (settings.size() > 2)
            out << "given: the setting of --ucbr, --ucbrf, --ucbrs and --os16.\n";
        const bool same =
            settings[0].setting.modulationRegister() == settings[1].setting.modulationRegister();
        for (const Named& n : settings) {
            if (same && n.name == "search")
                continue;
            out << '\n'
                   << (same && n.name == "recipe" ? "recipe and search" : std::string(n.name))
                   << ", bit by bit:\n"
                   << AlignedTable(BitRecords(n.timing, sep, BitModulation::PatternBit).tableRows());
        }
    }
    return usable ? kSuccess : kMessage;
}

}  // namespace baud430::cli
