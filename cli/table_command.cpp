#include <nlohmann/json.hpp>

#include "calc/rate_table.h"
#include "calc/usci.h"

#include "cli/commands.h"
#include "cli/messages.h"
#include "cli/number_format.h"
#include "cli/table_output.h"

namespace baud430::cli {
namespace {

std::string_view StatusName(RateRow::Kind kind)
{
    switch (kind) {
    case RateRow::Kind::Ok: return "ok";
    case RateRow::Kind::TooFast: return "too_fast";
    case RateRow::Kind::DivisorTooLong: return "divisor_too_long";
    case RateRow::Kind::Failed: return "failed";
    }
    return "";
}

std::string_view StatusText(RateRow::Kind kind)
{
    switch (kind) {
    case RateRow::Kind::Ok: return "";
    case RateRow::Kind::TooFast: return "too fast for the clock";
    case RateRow::Kind::DivisorTooLong: return "divisor beyond 16 bits";
    case RateRow::Kind::Failed: return "no result";
    }
    return "";
}

/// The window's five texts, then the chip's four extremes; blanks where a row has none.
Row Figures(const RateRow& row, const std::string& separator)
{
    Row cells;
    for (Field f : kResultFields)
        cells.push_back(row.window.message ? "" : row.window.texts.text(f));
    for (auto member : {&ChipTiming::transmitMax, &ChipTiming::transmitMin, &ChipTiming::receiveMax,
                        &ChipTiming::receiveMin})
        cells.push_back(row.chip ? HundredthsText((*row.chip).*member, separator) : "");
    return cells;
}

std::vector<Row> Rows(const std::vector<RateRow>& table, const std::string& separator, bool csv)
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
            row.emplace_back(StatusName(r.kind));
        for (std::string& cell : Figures(r, separator))
            row.push_back(std::move(cell));
        if (!csv)
            row.emplace_back(StatusText(r.kind));
        rows.push_back(std::move(row));
    }
    return rows;
}

nlohmann::json TableJson(const std::vector<RateRow>& table, const Frame& frame)
{
    nlohmann::json rates = nlohmann::json::array();
    for (const RateRow& r : table) {
        nlohmann::json j = {{"baud", r.baud}, {"status", StatusName(r.kind)}};
        if (!r.window.message)
            for (Field f : kResultFields)
                j[std::string(FieldName(f))] = r.window.texts.text(f);
        if (r.chip) {
            j["transmit_error_max"] = PercentNumber(r.chip->transmitMax);
            j["transmit_error_min"] = PercentNumber(r.chip->transmitMin);
            j["receive_error_max"] = PercentNumber(r.chip->receiveMax);
            j["receive_error_min"] = PercentNumber(r.chip->receiveMin);
        }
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

int ModuleTable(const Request& request, float F, const Streams& io)
{
    const UsciModule module = *request.module;
    std::vector<ModuleRow> table;
    for (int baud : kStandardBaudRates) {
        ModuleRow row;
        row.baud = baud;
        const auto B = static_cast<float>(baud);
        try {
            row.setting = SearchSetting(module, F, B, request.frame, request.oversampling);
            row.timing = UsciBitTiming(F, B, *row.setting, request.frame);
        } catch (const std::domain_error& e) {
            row.refusal = e.what();
        }
        table.push_back(std::move(row));
    }

    const std::string mctl = module == UsciModule::Usci ? "UCAxMCTL" : "UCAxMCTLW";
    if (request.format == Format::Json) {
        nlohmann::json rates = nlohmann::json::array();
        for (const ModuleRow& r : table) {
            nlohmann::json j = {{"baud", r.baud}, {"status", r.setting ? "ok" : "refused"}};
            if (!r.setting) {
                j["reason"] = r.refusal;
            } else {
                j["UCOS16"] = r.setting->oversampling ? 1 : 0;
                j["UCBRx"] = r.setting->ucbr;
                j["UCBRFx"] = r.setting->ucbrf;
                j["UCBRSx"] = r.setting->ucbrs;
                j[mctl] = r.setting->modulationRegister();
                j["tx_error_max"] = PercentNumber(r.timing->transmitMax);
                j["tx_error_min"] = PercentNumber(r.timing->transmitMin);
                j["rx_error_max"] = PercentNumber(r.timing->receiveMax);
                j["rx_error_min"] = PercentNumber(r.timing->receiveMin);
            }
            rates.push_back(std::move(j));
        }
        io.out << nlohmann::json{{"module", ModuleName(module)},
                                 {"frame", request.frame.notation()},
                                 {"rates", rates}}
                      .dump()
               << '\n';
        return kSuccess;
    }

    const bool csv = request.format == Format::Csv;
    const std::string separator = csv ? "." : request.separator;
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
                  HexText(s.modulationRegister(), module == UsciModule::Usci ? 2 : 4)})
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
        io.out << CsvTable(rows);
    } else {
        io.out << "Clock " << request.brclk << " Hz, " << ModuleName(module) << ", frame "
               << request.frame.notation()
               << ": the least worst error setting of each rate, and the chip's largest and\n"
                  "smallest transmit (TX) and receive (RX) errors over the frame. Percent of a "
                  "bit.\n\n"
               << AlignedTable(rows);
    }
    return kSuccess;
}

}  // namespace

int TableCommand(const Request& request, const Streams& io)
{
    const std::optional<float> F = ReadSingle(request.brclk, request.separator);
    if (!F) {
        PrintMessage(kBadFrequency, request.format, io);
        return kMessage;
    }
    if (request.module)
        return ModuleTable(request, *F, io);
    std::vector<RateRow> table;
    try {
        table = RateTable(*F, request.frame, request.separator);
    } catch (const TimingOutOfRange& e) {
        PrintMessage({"timing_out_of_range", e.what()}, request.format, io, true);
        return kMessage;
    }
    for (const RateRow& row : table)
        if (row.registers)
            NoteErrata(*row.registers, io);

    if (request.format == Format::Json) {
        io.out << TableJson(table, request.frame).dump() << '\n';
    } else if (request.format == Format::Csv) {
        io.out << CsvTable(Rows(table, ".", true));
    } else {
        io.out << "Clock " << request.brclk << " Hz, frame " << request.frame.notation()
               << ". P_Error and N_Error: the window's errors over 13 periods; TX and RX: the "
                  "chip's\nlargest and smallest transmit and receive errors over the frame. "
                  "Percent of a bit.\n\n"
               << AlignedTable(Rows(table, request.separator, false));
        std::string tooFast;
        for (const RateRow& r : table)
            if (r.kind == RateRow::Kind::TooFast)
                tooFast += (tooFast.empty() ? "" : ", ") + std::to_string(r.baud);
        if (!tooFast.empty())
            io.out << "Too fast for the clock (a divisor below 3): " << tooFast << '\n';
    }
    return kSuccess;
}

}  // namespace baud430::cli
