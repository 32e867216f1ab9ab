// table: every standard baud rate for one clock, for the USART, the USCI or the eUSCI.

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "calc/rates/rate_table.h"
#include "calc/uart/usci.h"
#include "cli/command_steps.h"
#include "cli/number_format.h"
#include "cli/subcommands.h"
#include "cli/table_output.h"

namespace baud430::cli {
namespace {

struct TableOptions {
    Operands operands;
    FrameOptions frame;
    FormatOptions format;
    std::string module = "usart";
    bool oversampling = false;
};

/// A row whose registers the chip would sample a bit outside its period with.
bool SampledOutside(const RateRow& row)
{
    return row.chip && FirstBitSampledOutside(*row.chip);
}

std::string_view StatusName(const RateRow& row)
{
    if (SampledOutside(row))
        return "sampled_outside_bit";
    switch (row.kind) {
    case RateRow::Kind::Ok: return "ok";
    case RateRow::Kind::TooFast: return "too_fast";
    case RateRow::Kind::DivisorTooLong: return "divisor_too_long";
    case RateRow::Kind::Failed: return "failed";
    }
    return "";
}

std::string_view StatusText(const RateRow& row)
{
    if (SampledOutside(row))
        return "not usable: a bit sampled outside its period";
    switch (row.kind) {
    case RateRow::Kind::Ok: return "";
    case RateRow::Kind::TooFast: return "too fast for the clock";
    case RateRow::Kind::DivisorTooLong: return "divisor beyond 16 bits";
    case RateRow::Kind::Failed: return "no result";
    }
    return "";
}

/// The window's five texts, then the chip's four extremes; blanks where a row has none.
Row Figures(const RateRow& row, std::string_view separator)
{
    Row cells;
    for (Field f : kResultFields)
        cells.push_back(row.window.message ? "" : row.window.texts.text(f));
    for (auto member : {&ChipTiming::transmitMax, &ChipTiming::transmitMin, &ChipTiming::receiveMax,
                        &ChipTiming::receiveMin})
        cells.push_back(row.chip ? HundredthsText((*row.chip).*member, separator) : "");
    return cells;
}

std::vector<Row> Rows(const std::vector<RateRow>& table, std::string_view separator, bool csv)
{
    std::vector<Row> rows{csv ? Row{"baud", "status", "UBR1", "UBR0", "UMCTL", "P_Error", "N_Error",
                                    "transmit_error_max", "transmit_error_min", "receive_error_max",
                                    "receive_error_min"}
                              : Row{"baud", "UBR1", "UBR0", "UMCTL", "P_Error", "N_Error", "TX max",
                                    "TX min", "RX max", "RX min", ""}};
    for (const RateRow& r : table) {
        // The terminal lists the rates the clock cannot make on one line below the table.
        if (!csv && r.kind == RateRow::Kind::TooFast)
            continue;
        Row row{std::to_string(r.baud)};
        if (csv)
            row.emplace_back(StatusName(r));
        for (std::string& cell : Figures(r, separator))
            row.push_back(std::move(cell));
        if (!csv)
            row.emplace_back(StatusText(r));
        rows.push_back(std::move(row));
    }
    return rows;
}

Notes RowNotes(const RateRow& row, Language language)
{
    Notes notes;
    if (row.kind == RateRow::Kind::DivisorTooLong && row.window.result)
        notes.push_back(NoteDivisorBeyond16Bits(row.window.result->Divisor, language));
    if (row.registers && row.kind == RateRow::Kind::Ok)
        notes = UsartNotes(*row.registers, row.chip ? &*row.chip : nullptr, language);
    return notes;
}

nlohmann::json TableJson(const std::vector<RateRow>& table, const Frame& frame, Language language)
{
    nlohmann::json rates = nlohmann::json::array();
    for (const RateRow& r : table) {
        nlohmann::json j = {{"baud", r.baud}, {"status", StatusName(r)}};
        if (!r.window.message)
            for (Field f : kResultFields)
                j[std::string(FieldName(f))] = r.window.texts.text(f);
        if (r.chip) {
            j["transmit_error_max"] = PercentNumber(r.chip->transmitMax);
            j["transmit_error_min"] = PercentNumber(r.chip->transmitMin);
            j["receive_error_max"] = PercentNumber(r.chip->receiveMax);
            j["receive_error_min"] = PercentNumber(r.chip->receiveMin);
        }
        j["notes"] = NotesJson(RowNotes(r, language));
        rates.push_back(std::move(j));
    }
    return {{"frame", frame.notation()}, {"rates", rates}};
}

/// The least worst error setting of a USCI or eUSCI for every standard rate, or why there is none.
struct ModuleRow {
    int baud = 0;
    std::optional<UsciSetting> setting;
    std::optional<ChipTiming> timing;
    std::string refusal;
};

int ModuleTable(const TableOptions& o, const Output& output, float F)
{
    const UsciModule module = o.module == "usci" ? UsciModule::Usci : UsciModule::Eusci;
    const Frame frame = o.frame.frame();
    std::vector<ModuleRow> table;
    for (int baud : kStandardBaudRates) {
        ModuleRow row;
        row.baud = baud;
        const auto B = static_cast<float>(baud);
        try {
            const UsciSetting setting = SearchSetting(module, F, B, frame, o.oversampling);
            const ChipTiming timing = UsciBitTiming(F, B, setting, frame);
            RefuseSampledOutside(setting, timing);
            row.setting = setting;
            row.timing = timing;
        } catch (const std::domain_error& e) {
            row.refusal = e.what();
        }
        table.push_back(std::move(row));
    }

    const std::string mctl(ModulationRegisterName(module));
    if (output.format == Format::Json) {
        nlohmann::json rates = nlohmann::json::array();
        for (const ModuleRow& r : table) {
            nlohmann::json j = {{"baud", r.baud}, {"status", r.setting ? "ok" : "refused"}};
            if (!r.setting) {
                j["reason"] = r.refusal;
            } else {
                j[kUcos16Name] = r.setting->oversampling ? 1 : 0;
                j[kUcbrName] = r.setting->ucbr;
                j[kUcbrfName] = r.setting->ucbrf;
                j[kUcbrsName] = r.setting->ucbrs;
                j[mctl] = r.setting->modulationRegister();
                j["tx_error_max"] = PercentNumber(r.timing->transmitMax);
                j["tx_error_min"] = PercentNumber(r.timing->transmitMin);
                j["rx_error_max"] = PercentNumber(r.timing->receiveMax);
                j["rx_error_min"] = PercentNumber(r.timing->receiveMin);
            }
            rates.push_back(std::move(j));
        }
        output.out << nlohmann::json{{"module", ModuleName(module)},
                                     {"frame", frame.notation()},
                                     {"rates", rates}}
                          .dump()
                   << '\n';
        return kSuccess;
    }

    const bool csv = output.format == Format::Csv;
    const std::string_view separator = output.numberSeparator();
    std::vector<Row> rows{csv ? Row{"baud", "status", "UCOS16", "UCBRx", "UCBRFx", "UCBRSx", mctl,
                                    "tx_error_max", "tx_error_min", "rx_error_max", "rx_error_min"}
                              : Row{"baud", "UCOS16", "UCBRx", "UCBRFx", "UCBRSx", mctl, "TX max",
                                    "TX min", "RX max", "RX min", ""}};
    for (const ModuleRow& r : table) {
        Row row{std::to_string(r.baud)};
        if (csv)
            row.emplace_back(r.setting ? "ok" : "refused");
        if (r.setting) {
            const UsciSetting& s = *r.setting;
            for (std::string cell :
                 {std::string(s.oversampling ? "1" : "0"), std::to_string(s.ucbr),
                  std::to_string(s.ucbrf), HexText(s.ucbrs),
                  HexText(s.modulationRegister(), ModulationRegisterDigits(module))})
                row.push_back(std::move(cell));
            for (Hundredths h : {r.timing->transmitMax, r.timing->transmitMin, r.timing->receiveMax,
                                 r.timing->receiveMin})
                row.push_back(HundredthsText(h, separator));
        } else {
            row.insert(row.end(), 9, "");
        }
        row.push_back(csv ? "" : r.refusal);
        if (csv)
            row.pop_back();
        rows.push_back(std::move(row));
    }
    if (csv) {
        output.out << CsvTable(rows);
    } else {
        output.out << "Clock " << Unshielded(o.operands.brclk) << " Hz, " << ModuleName(module)
                   << ", frame " << frame.notation()
                   << ": the least worst error setting of each rate, and the chip's largest and\n"
                      "smallest transmit (TX) and receive (RX) errors over the frame. Percent of "
                      "a bit.\n\n"
                   << AlignedTable(rows);
    }
    return kSuccess;
}

class TableRunner : public Runner {
public:
    explicit TableRunner(CLI::App& app)
    {
        AddOperands(app, o_.operands, false);
        AddFrame(app, o_.frame);
        AddCsv(app, o_.format, AddJson(app, o_.format));
        app.add_option("--module", o_.module, "usart (default), usci or eusci")
            ->check(CLI::IsMember({"usart", "usci", "eusci"}));
        app.add_flag("--oversampling", o_.oversampling,
                     "with --module usci: the settings with UCOS16 = 1");
        app.footer("Examples:\n  baud430-cli table --frame 8E1 1048576\n  baud430-cli table "
                   "--module eusci 8000000");
    }

    int run(Output& output) override;

private:
    TableOptions o_;
};

int TableRunner::run(Output& output)
{
    output.format = o_.format.format();
    if (o_.oversampling && o_.module != "usci")
        throw CLI::ValidationError("--oversampling", "applies to --module usci only");
    const std::optional<float> F = ReadSingle(o_.operands.brclk, output.separator);
    if (!F)
        return Say(output, WindowMessage(kBadFrequency, output.language));
    if (!(*F > 0.0f))
        return Say(output, ClockNotPositive(output.language));
    if (o_.module != "usart")
        return ModuleTable(o_, output, *F);
    const Frame frame = o_.frame.frame();
    std::vector<RateRow> table;
    try {
        table = RateTable(*F, frame, output.numberSeparator());
    } catch (const TimingOutOfRange& e) {
        return Say(output, FromException(e));
    }

    if (output.format == Format::Json) {
        output.out << TableJson(table, frame, output.language).dump() << '\n';
        return kSuccess;
    }
    for (const RateRow& row : table)
        PrintNotes(output, RowNotes(row, output.language));
    if (output.format == Format::Csv) {
        output.out << CsvTable(Rows(table, ".", true));
    } else {
        output.out << "Clock " << Unshielded(o_.operands.brclk) << " Hz, frame " << frame.notation()
               << ". P_Error and N_Error: the window's errors over 13 periods; TX and RX: the "
                  "chip's\nlargest and smallest transmit and receive errors over the frame. "
                  "Percent of a bit.\n\n"
               << AlignedTable(Rows(table, output.separator, false));
        std::string tooFast;
        for (const RateRow& r : table)
            if (r.kind == RateRow::Kind::TooFast)
                tooFast += (tooFast.empty() ? "" : ", ") + std::to_string(r.baud);
        if (!tooFast.empty())
            output.out << "Too fast for the clock (a divisor below 3): " << tooFast << '\n';
    }
    return kSuccess;
}

}  // namespace

Added SetupTable(CLI::App& parent)
{
    return AddSubcommand<TableRunner>(parent, "table",
                                      "Every standard baud rate from 75 to 921600 for one clock");
}

}  // namespace baud430::cli
