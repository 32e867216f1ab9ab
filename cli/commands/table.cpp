// table: every standard baud rate for one clock, for the USART, the USCI or the eUSCI.

#include <nlohmann/json.hpp>

#include <algorithm>

#include "calc/rates/module_rate_table.h"
#include "calc/rates/rate_table.h"
#include "calc/uart/usci.h"
#include "cli/commands/commands.h"
#include "cli/commands/device_steps.h"
#include "cli/commands/steps.h"
#include "cli/number_format.h"
#include "cli/rate_text.h"
#include "cli/record.h"
#include "cli/table_output.h"

namespace baud430::cli {
namespace {

// The row's kind keeps the two cases apart: a divisor too long for the register that the window
// could still calculate, and a row of kind Ok with registers. Other rows give an empty list.
// UsartRecords takes these notes for JSON, and RunTable calls this again to print them with the
// table and CSV.
Notes RowNotes(const RateRow& row, Language language)
{
    Notes notes;
    // Where the window shows a UBR1 that no register holds; a quotient beyond its arithmetic
    // shows none.
    if (row.kind == RateRow::Kind::DivisorTooLong && !row.window.message)
        notes.push_back(NoteDivisorBeyond16Bits(row.window.result->Divisor, language));
    // A row with a failure must have its chip timing too, because the failure note is made from
    // both. The assignment drops nothing, since the branch above applies to another kind.
    if (row.registers && row.kind == RateRow::Kind::Ok)
        notes =
            UsartNotes(*row.registers,
                       row.failure ? std::optional(FailureNote(*row.chip, *row.failure, language))
                                   : std::nullopt,
                       language);
    return notes;
}

using Json = nlohmann::json;
using TableRecords = Records<Json>;

/// A chip extreme's cell: blank where the row has no timing.
TableRecords::Cell ExtremeCell(const ChipTiming* timing, Hundredths ChipTiming::*member,
                               std::string_view separator)
{
    // A blank cell still takes its place. Cells meet their columns by position, so leaving one out
    // would put the later ones under the wrong headings.
    if (!timing)
        return {};
    return PercentCell<Json>((*timing).*member, separator);
}

/// The window's five texts, then the chip's four extremes, with the row's status and notes. The
/// terminal leaves out the rates the clock cannot make, and lists them below the table.
TableRecords UsartRecords(const std::vector<RateRow>& table, float F,
                          const MismatchOptions& mismatch, std::string_view separator,
                          Language language)
{
    TableRecords r;
    // A column gives its table heading, its CSV heading and its JSON key, then the forms it
    // appears in: status has no table heading and is masked out of the table. The cells below must
    // be pushed in exactly this order.
    r.columns = {{"baud", "baud", "baud"},
                 {"", "status", "status", kInCsv | kInJson},
                 {"", "usable", "usable", kInCsv | kInJson}};
    for (Field f : kResultFields)
        r.columns.push_back({FieldName(f), FieldName(f), FieldName(f)});
    r.columns.insert(r.columns.end(), {{"TX max", "transmit_error_max", "transmit_error_max"},
                                       {"TX min", "transmit_error_min", "transmit_error_min"},
                                       {"RX max", "receive_error_max", "receive_error_max"},
                                       {"RX min", "receive_error_min", "receive_error_min"}});
    AddMismatchColumns(r.columns);
    // The search has two text columns in the table and CSV but one object in JSON, so a row pushes
    // three cells for it. The last column has no heading and holds the sentence that ends a row of
    // the table.
    r.columns.insert(r.columns.end(), {{"search UBR", "search_ubr", "", kInTable | kInCsv},
                                       {"search UMCTL", "search_umctl", "", kInTable | kInCsv},
                                       {"", "", "search", kInJson},
                                       {"", "", "notes", kInJson},
                                       {"", "", "", kInTable}});
    for (const RateRow& row : table) {
        TableRecords::Record& record = r.records.emplace_back();
        // A rate that is too fast stays in the records, so CSV and JSON still report it. RunTable
        // picks out the same kind again for its line below the table.
        record.inTable = row.kind != RateRow::Kind::TooFast;
        auto& cells = record.cells;
        cells.push_back({std::to_string(row.baud), row.baud});
        const std::string_view status = RateStatusName(row.kind);
        // Status and usable can differ: a row of kind Ok that carries a failure keeps the name of
        // its kind as status but is marked unusable.
        const bool usable = row.kind == RateRow::Kind::Ok && !row.failure;
        cells.push_back({std::string(status), status});
        cells.push_back({usable ? "true" : "false", usable});
        for (Field f : kResultFields)
            cells.push_back(row.window.message ? TableRecords::Cell{}
                                               : TableRecords::Cell{row.window.texts.text(f),
                                                                    row.window.texts.text(f)});
        for (auto member : {&ChipTiming::transmitMax, &ChipTiming::transmitMin,
                            &ChipTiming::receiveMax, &ChipTiming::receiveMin})
            cells.push_back(ExtremeCell(row.chip ? &*row.chip : nullptr, member, separator));
        std::optional<ClockMismatch> window;
        if (row.chip)
            window = MismatchOf(F, static_cast<float>(row.baud), *row.chip, mismatch);
        AddMismatchCells(cells, window, separator);
        // searchChip must be set whenever search is, as it is read here without a test. The
        // mismatch in the JSON object belongs to the search's registers, while the mismatch cells
        // above belong to row.chip.
        if (row.search) {
            const UsartRegisters chosen = row.search->chosen;
            cells.push_back({HexText(chosen.ubr, 4), HexText(chosen.ubr, 4)});
            cells.push_back({HexText(chosen.umctl, 2), HexText(chosen.umctl, 2)});
            cells.push_back({"", UsartSearchJson(*row.search, *row.searchChip,
                                                 MismatchOf(F, static_cast<float>(row.baud),
                                                            *row.searchChip, mismatch))});
        } else {
            cells.insert(cells.end(), {{}, {}, {"", nullptr}});
        }
        // A rate that has no working registers says why first: its failure (the last of its
        // notes), or its status where no note says it.
        Notes notes = RowNotes(row, language);
        // The rotation brings the last note to the front and keeps the others in order: a, b,
        // failure becomes failure, a, b. It needs at least one note in the list.
        if (row.failure)
            std::rotate(notes.begin(), notes.end() - 1, notes.end());
        else if (row.kind != RateRow::Kind::Ok && notes.empty())
            notes.push_back(RateRowSaid(row, language));
        cells.push_back({"", NotesJson(notes)});
        cells.push_back({RateRowSaid(row, language).text, nullptr});
    }
    return r;
}

/// Why a module's rate has no setting, as the notes of its row.
Notes RowReasons(const ModuleRateRow& row, Language language)
{
    // At most one reason is given, in this order of precedence. It is a list so that it can go
    // through NotesJson as the USART's notes do; an empty list means that none of the three is
    // set.
    Notes reasons;
    if (row.refused)
        reasons.push_back(RefusalSaid(*row.refused, language));
    else if (row.timerRefused)
        reasons.push_back(TimerRefusalSaid(*row.timerRefused, language));
    else if (row.outOfRange)
        reasons.push_back(OutOfRangeSaid(*row.outOfRange, language));
    return reasons;
}

/// The errors, the clock mismatch and the reasons of a module's row: the cells after its setting.
void AddTimingCells(TableRecords::Record& record, const ModuleRateRow& row, float F,
                    const TableOptions& o, std::string_view separator, Language language)
{
    // ModuleTable and TimerATable both finish their records here, whatever setting cells came
    // before. The order must match AddTimingColumns: four errors, the mismatch, the reason's text
    // for the table, the notes for JSON.
    auto& cells = record.cells;
    const ChipTiming* timing = row.timing();
    for (auto member : {&ChipTiming::transmitMax, &ChipTiming::transmitMin, &ChipTiming::receiveMax,
                        &ChipTiming::receiveMin})
        cells.push_back(ExtremeCell(timing, member, separator));
    std::optional<ClockMismatch> window;
    if (timing)
        window = MismatchOf(F, static_cast<float>(row.baud), *timing, o.mismatch);
    AddMismatchCells(cells, window, separator);
    const Notes reasons = RowReasons(row, language);
    cells.push_back({reasons.empty() ? "" : reasons.front().text, nullptr});
    cells.push_back({"", NotesJson(reasons)});
}

/// The columns before a module's setting: the rate, whether the module makes it, and whether it
/// works.
void AddLeadingColumns(TableRecords& r)
{
    r.columns.insert(r.columns.end(), {{"baud", "baud", "baud"},
                                       {"", "status", "status", kInCsv | kInJson},
                                       {"", "usable", "usable", kInCsv | kInJson}});
}

// Status and usable come from one flag, so they agree in a module's table: 9600 with made true
// gives "9600", "ok" and "true". The cells fill the columns of AddLeadingColumns, and the two must
// change together.
void AddLeadingCells(TableRecords::Record& record, int baud, bool made)
{
    record.cells.insert(record.cells.end(), {{std::to_string(baud), baud},
                                             {made ? "ok" : "refused", made ? "ok" : "refused"},
                                             {made ? "true" : "false", made}});
}

/// The columns after a module's setting: the errors, the mismatch and why a rate has none.
void AddTimingColumns(TableRecords& r)
{
    r.columns.insert(r.columns.end(), {{"TX max", "transmit_error_max", "transmit_error_max"},
                                       {"TX min", "transmit_error_min", "transmit_error_min"},
                                       {"RX max", "receive_error_max", "receive_error_max"},
                                       {"RX min", "receive_error_min", "receive_error_min"}});
    AddMismatchColumns(r.columns);
    // Why a rate has no setting: a text in the table, a note in JSON, as the USART's rows say it.
    r.columns.insert(r.columns.end(), {{"", "", "", kInTable}, {"", "", "notes", kInJson}});
}

/// A module's table in the form asked for.
int PrintModuleTable(const TableOptions& o, const Output& output, const TableRecords& r,
                     UartModule module, const Notes& notes)
{
    const Frame frame = o.frame.frame();
    if (output.format == Format::Json) {
        // The json library makes an object of a braced list whose elements are pairs starting with
        // a string. The notes are added afterwards, so the key is absent when there are none.
        Json j{{"module", ModuleName(module)}, {"frame", frame.notation()}, {"rates", r.json()}};
        if (!notes.empty())
            j["notes"] = NotesJson(notes);
        output.out << JsonText(j) << '\n';
        return kSuccess;
    }
    PrintNotes(output, notes);
    if (output.format == Format::Csv) {
        output.out << r.csv();
    } else {
        // The clock is shown from the operand's own text, because the parsed float may not hold
        // the typed number exactly.
        output.out << "Clock " << Unshielded(o.operands.brclk) << " Hz, " << ModuleName(module)
                   << ", frame " << frame.notation()
                   << ": the least worst error setting of each rate, and the chip's largest and\n"
                      "smallest transmit (TX) and receive (RX) errors over the frame. Percent of "
                      "a bit.\n\n"
                   << AlignedTable(r.tableRows());
    }
    return kSuccess;
}

int ModuleTable(const TableOptions& o, const Output& output, float F, const Notes& notes)
{
    const UartModule module = o.module;
    // The search gets only mismatch.inside(), while AddTimingCells later takes the whole mismatch
    // option for the window it reports.
    const std::vector<ModuleRateRow> table =
        ModuleRateTable(module, F, o.frame.frame(), o.oversampling, o.mismatch.inside());

    TableRecords r;
    AddLeadingColumns(r);
    r.columns.insert(r.columns.end(),
                     {{kUcos16Name, kUcos16Name, kUcos16Name},
                      {kUcbrName, kUcbrName, kUcbrName},
                      {kUcbrfName, kUcbrfName, kUcbrfName},
                      {kUcbrsName, kUcbrsName, kUcbrsName},
                      {ModulationRegisterName(module), ModulationRegisterName(module),
                       ModulationRegisterName(module)}});
    AddTimingColumns(r);
    const std::string_view separator = output.numberSeparator();
    for (const ModuleRateRow& row : table) {
        const UsciSetting* s = row.chosen ? &row.chosen->setting : nullptr;
        auto& record = r.records.emplace_back();
        auto& cells = record.cells;
        AddLeadingCells(record, row.baud, s != nullptr);
        if (s) {
            cells.insert(cells.end(),
                         {{s->oversampling ? "1" : "0", s->oversampling ? 1 : 0},
                          {std::to_string(s->ucbr), s->ucbr},
                          {std::to_string(s->ucbrf), s->ucbrf},
                          {HexText(s->ucbrs), s->ucbrs},
                          {HexText(s->modulationRegister(), ModulationRegisterDigits(module)),
                           s->modulationRegister()}});
        } else {
            // A refused rate gets five blank cells for the five setting columns. After the three
            // leading cells the record grows from 3 to 8, so TX max lands at index 8 as it does
            // for a rate with a setting.
            cells.resize(cells.size() + 5);
        }
        AddTimingCells(record, row, F, o, separator, output.language);
    }
    return PrintModuleTable(o, output, r, module, notes);
}

/// The Timer_A UART's table: the search's counts and half bit for each rate.
int TimerATable(const TableOptions& o, const Output& output, float F, const Notes& notes)
{
    // The false stands for oversampling. RunTable has already refused --oversampling for modules
    // other than the USCI, so no request is dropped here.
    const std::vector<ModuleRateRow> table =
        ModuleRateTable(UartModule::TimerA, F, o.frame.frame(), false, o.mismatch.inside());
    TableRecords r;
    AddLeadingColumns(r);
    r.columns.insert(r.columns.end(),
                     {{"bit counts", "counts", "counts"}, {"half", "half", "half"}});
    AddTimingColumns(r);
    const std::string_view separator = output.numberSeparator();
    for (const ModuleRateRow& row : table) {
        const TimerASetting* s = row.counts ? &row.counts->setting : nullptr;
        auto& record = r.records.emplace_back();
        auto& cells = record.cells;
        AddLeadingCells(record, row.baud, s != nullptr);
        if (s) {
            cells.insert(cells.end(), {{TimerCountsText(*s), Json(s->counts)},
                                       {std::to_string(s->half), s->half}});
        } else {
            cells.resize(cells.size() + 2);
        }
        AddTimingCells(record, row, F, o, separator, output.language);
    }
    return PrintModuleTable(o, output, r, UartModule::TimerA, notes);
}

/// --device: the module the part has, or the one --module names if the part has it.
bool PickModule(TableOptions& o, const Output& output, Notes& notes)
{
    const std::optional<Device> device = ReadDevice(o.device, output, notes);
    if (!device)
        return false;
    // Timer_A is looked up among the part's timers and not in its list of modules, so a part whose
    // list is empty can still pass.
    if (o.module == UartModule::TimerA) {
        if (device->firstTimer())
            return true;
        Say(output, NoTimerA(device->name, device->timersKnown, output.language));
        return false;
    }
    // Without --module, a part with several modules leaves the choice to the user, and a single
    // module is taken. With none, o.module stays as it was and the lookup below decides.
    if (!o.moduleGiven) {
        if (device->modules.size() > 1) {
            Say(output, ChooseModule(device->name, ModulesText(*device), output.language));
            return false;
        }
        if (device->modules.size() == 1)
            o.module = device->modules.front().module;
    }
    return DeviceInstance(*device, o.module, "", output).has_value();
}

}  // namespace

// Settles the form, the part, the module and the clock in that order, then splits: other modules
// go to ModuleTable or TimerATable, and the USART is tabulated here. A misused option is thrown as
// UsageError, while a bad clock or a timing out of range is said and its status returned.
int RunTable(const TableOptions& options, Output& output)
{
    TableOptions o = options;
    UseForm(output, o.format.format());
    Notes notes;
    if (!o.device.empty() && !PickModule(o, output, notes))
        return kMessage;
    // This check comes after PickModule because the part can supply the module: where its single
    // module is a USCI, --oversampling is accepted without --module.
    if (o.oversampling && o.module != UartModule::Usci)
        throw UsageError("--oversampling: applies to --module usci only");
    const std::optional<float> F = ReadRateText(o.operands.brclk, output.separator);
    if (!F)
        return Say(output, WindowMessage(kBadFrequency, output.language));
    // Written as "not greater" so that a NaN is refused too, since a comparison with NaN is false.
    if (!(*F > 0.0f))
        return Say(output, ClockNotPositive(output.language));
    if (o.module != UartModule::Usart)
        try {
            return o.module == UartModule::TimerA ? TimerATable(o, output, *F, notes)
                                                  : ModuleTable(o, output, *F, notes);
        } catch (const TimingOutOfRange& e) {
            return Say(output, FromException(e, output.language));
        }
    const Frame frame = o.frame.frame();
    std::vector<RateRow> table;
    try {
        table = RateTable(*F, frame, output.numberSeparator(), o.mismatch.inside());
    } catch (const TimingOutOfRange& e) {
        return Say(output, FromException(e, output.language));
    }

    TableRecords r;
    try {
        // The mismatch windows are calculated while the records are built, so this step has its
        // own catch even though RateTable has succeeded. Nothing has been printed yet, so an error
        // leaves no partial table.
        r = UsartRecords(table, *F, o.mismatch, output.numberSeparator(), output.language);
    } catch (const TimingOutOfRange& e) {
        return Say(output, FromException(e, output.language));
    }
    if (output.format == Format::Json) {
        Json j{{"module", ModuleName(UartModule::Usart)},
               {"frame", frame.notation()},
               {"rates", r.json()}};
        if (!notes.empty())
            j["notes"] = NotesJson(notes);
        output.out << JsonText(j) << '\n';
        return kSuccess;
    }
    PrintNotes(output, notes);
    // CSV has no notes column and the table shows one sentence a row, so the rows' notes are
    // printed here. JSON has already returned with them in its records.
    for (const RateRow& row : table)
        PrintNotes(output, RowNotes(row, output.language));
    if (output.format == Format::Csv) {
        output.out << r.csv();
    } else {
        output.out << "Clock " << Unshielded(o.operands.brclk) << " Hz, frame " << frame.notation()
                   << ". P_Error and N_Error: the window's errors over 13 periods; TX and RX: the "
                      "chip's\nlargest and smallest transmit and receive errors over the frame. "
                      "Percent of a bit. search: the chip's\nleast worst error setting (bits "
                      "shows it bit by bit).\n\n"
                   << AlignedTable(r.tableRows());
        // These are the rows held back from the table. At 32768 Hz, 9600 baud has a divisor of
        // 3.41 and 19200 baud has 1.71, which is below the 3 named in the text.
        std::string tooFast;
        for (const RateRow& r : table)
            if (r.kind == RateRow::Kind::TooFast)
                tooFast += (tooFast.empty() ? "" : ", ") + std::to_string(r.baud);
        if (!tooFast.empty())
            output.out << "Too fast for the clock (a divisor below 3): " << tooFast << '\n';
    }
    return kSuccess;
}

}  // namespace baud430::cli
