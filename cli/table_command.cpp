#include <nlohmann/json.hpp>

#include "calc/rate_table.h"
#include "cli/commands.h"
#include "cli/messages.h"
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
            const auto percent = [](Hundredths h) { return static_cast<double>(h) / 100.0; };
            j["transmit_error_max"] = percent(r.chip->transmitMax);
            j["transmit_error_min"] = percent(r.chip->transmitMin);
            j["receive_error_max"] = percent(r.chip->receiveMax);
            j["receive_error_min"] = percent(r.chip->receiveMin);
        }
        rates.push_back(std::move(j));
    }
    return {{"frame", frame.notation()}, {"rates", rates}};
}

}  // namespace

int TableCommand(const Request& request, const Streams& io)
{
    const std::optional<float> F = ReadSingle(request.brclk, request.separator);
    if (!F) {
        PrintMessage(kBadFrequency, request.format, io);
        return kMessage;
    }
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
