#include <nlohmann/json.hpp>

#include <cstdio>

#include "calc/calculation.h"
#include "cli/c_code.h"
#include "cli/commands.h"
#include "cli/messages.h"
#include "cli/number_format.h"
#include "cli/table_output.h"

namespace baud430::cli {
namespace {

std::string_view ModuleTitle(UsciModule m)
{
    return m == UsciModule::Usci ? "USCI_A" : "eUSCI_A";
}

std::string MctlName(UsciModule m)
{
    return m == UsciModule::Usci ? "UCAxMCTL" : "UCAxMCTLW";
}

std::string MctlText(const UsciSetting& s)
{
    return HexText(s.modulationRegister(), s.module == UsciModule::Usci ? 2 : 4);
}

struct Named {
    std::string_view name;  ///< "recipe" or "search"
    UsciSetting setting;
    ChipTiming timing;
};

nlohmann::json SettingJson(const Named& n)
{
    const UsciSetting& s = n.setting;
    nlohmann::json bits = nlohmann::json::array();
    for (const BitTiming& b : n.timing.bits)
        bits.push_back({{"name", b.name},
                        {"modulation", b.modulationBit},
                        {"transmit_error", PercentNumber(b.transmit)},
                        {"receive_error_min", PercentNumber(b.receiveMin)},
                        {"receive_error_max", PercentNumber(b.receiveMax)}});
    return {{"module", ModuleName(s.module)},
            {"setting", n.name},
            {"UCOS16", s.oversampling ? 1 : 0},
            {"UCBRx", s.ucbr},
            {"UCBRFx", s.ucbrf},
            {"UCBRSx", s.ucbrs},
            {"UCAxBR0", s.br0()},
            {"UCAxBR1", s.br1()},
            {MctlName(s.module), s.modulationRegister()},
            {"tx_error_max", PercentNumber(n.timing.transmitMax)},
            {"tx_error_min", PercentNumber(n.timing.transmitMin)},
            {"rx_error_max", PercentNumber(n.timing.receiveMax)},
            {"rx_error_min", PercentNumber(n.timing.receiveMin)},
            {"bits", bits}};
}

Row SettingRow(const Named& n, const std::string& separator)
{
    const UsciSetting& s = n.setting;
    return {std::string(n.name),
            s.oversampling ? "1" : "0",
            std::to_string(s.ucbr),
            std::to_string(s.ucbrf),
            HexText(s.ucbrs, 2),
            HexText(s.br0(), 2),
            HexText(s.br1(), 2),
            MctlText(s),
            HundredthsText(n.timing.transmitMin, separator),
            HundredthsText(n.timing.transmitMax, separator),
            HundredthsText(n.timing.receiveMin, separator),
            HundredthsText(n.timing.receiveMax, separator)};
}

std::vector<Row> BitRows(const ChipTiming& timing, const std::string& separator)
{
    std::vector<Row> rows{{"bit", "UCBRSx bit", "transmit", "receive min", "receive max"}};
    for (const BitTiming& b : timing.bits)
        rows.push_back(
            {b.name, std::to_string(b.modulationBit), HundredthsText(b.transmit, separator),
             HundredthsText(b.receiveMin, separator), HundredthsText(b.receiveMax, separator)});
    return rows;
}

std::string Code(const Request& r, float F, float B, const Named& n)
{
    const std::string x = "UC" + r.instance;
    char clock[64];
    std::snprintf(clock, sizeof clock, "%.9g Hz, %.9g baud", static_cast<double>(F),
                  static_cast<double>(B));
    const UsciSetting& s = n.setting;
    return "/* " + std::string(s.module == UsciModule::Usci ? "USCI_" : "eUSCI_") + r.instance +
           ": " + clock + ", " + r.frame.notation() + ", least worst error setting; " +
           ErrorRangesComment(n.timing) + x + "BR0 = " + HexText(s.br0(), 2) + "; " + x +
           "BR1 = " + HexText(s.br1(), 2) + "; " + x +
           (s.module == UsciModule::Usci ? "MCTL = " : "MCTLW = ") + MctlText(s) + ";\n";
}

}  // namespace

int UsciCommand(const Request& request, const Streams& io)
{
    const auto values = ReadClockAndBaud(request, io);
    if (!values)
        return kMessage;
    const auto [F, B] = *values;
    const UsciModule module = *request.module;

    std::vector<Named> settings;
    try {
        for (const bool search : {false, true}) {
            const UsciSetting s =
                search ? SearchSetting(module, F, B, request.frame, request.oversampling)
                       : RecipeSetting(module, F, B, request.oversampling);
            settings.push_back(
                {search ? "search" : "recipe", s, UsciBitTiming(F, B, s, request.frame)});
        }
    } catch (const UsciRefusal& e) {
        PrintMessage({"refused", e.what()}, request.format, io, true);
        return kMessage;
    } catch (const TimingOutOfRange& e) {
        PrintMessage({"timing_out_of_range", e.what()}, request.format, io, true);
        return kMessage;
    }

    if (request.usciCode) {
        io.out << Code(request, F, B, settings[1]);
    } else if (request.format == Format::Json) {
        nlohmann::json all = nlohmann::json::array();
        for (const Named& n : settings)
            all.push_back(SettingJson(n));
        io.out << all.dump() << '\n';
    } else {
        const std::string& sep = request.separator;
        char divisor[32];
        std::snprintf(divisor, sizeof divisor, "%.6g",
                      static_cast<double>(F) / static_cast<double>(B));
        std::vector<Row> rows{{"setting", "UCOS16", "UCBRx", "UCBRFx", "UCBRSx", "UCAxBR0",
                               "UCAxBR1", MctlName(module), "TX min", "TX max", "RX min",
                               "RX max"}};
        for (const Named& n : settings)
            rows.push_back(SettingRow(n, sep));
        io.out << ModuleTitle(module) << ": N = BRCLK / baud = " << divisor << ", frame "
               << request.frame.notation() << " (" << settings[0].timing.bits.size()
               << " bits); errors in percent of a bit, positive when late\n\n"
               << AlignedTable(rows) << "\nrecipe: TI's set-up steps from N. search: every UCBRSx"
               << (settings[0].setting.oversampling ? " and UCBRFx" : "")
               << " tried, the least largest |transmit error| chosen, a tie to the smaller "
                  "register.\n";
        const bool same =
            settings[0].setting.modulationRegister() == settings[1].setting.modulationRegister();
        for (const Named& n : settings) {
            if (same && n.name == "search")
                break;
            io.out << '\n'
                   << (same ? "recipe and search" : std::string(n.name)) << ", bit by bit:\n"
                   << AlignedTable(BitRows(n.timing, sep));
        }
    }
    return kSuccess;
}

}  // namespace baud430::cli
