// usci and eusci: TI's recipe and the least worst error setting, with every bit's error.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>

#include "calc/uart/usci.h"
#include "calc/window_calculation/calculation.h"
#include "cli/bit_records.h"
#include "cli/c_code.h"
#include "cli/commands/commands.h"
#include "cli/commands/device_steps.h"
#include "cli/commands/steps.h"
#include "cli/number_format.h"
#include "cli/record.h"
#include "cli/table_output.h"

namespace baud430::cli {
namespace {

// One row of the result: a setting with its timing, to which judge later adds the verdict of the
// base. Timed creates it, and RunUsci keeps the rows in an order that the other functions rely on.
struct Named : SettingVerdict {
    std::string_view name;  ///< "recipe", "search", "error_search", "ti_search" or "given"
    UsciSetting setting;
    ChipTiming timing;
    std::vector<UsciSetting> ties;  ///< the search's: as good as its choice
};

/// The modulation registers of `settings`: "0x1181, 0x2081".
std::string MctlList(const std::vector<UsciSetting>& settings)
{
    std::string text;
    for (const UsciSetting& s : settings)
        text += (text.empty() ? "" : ", ") + ModulationText(s);
    return text;
}

// Null and an empty array differ: null is for a setting that did not come from the search, and an
// empty array says that the search found no equal.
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
Records<nlohmann::json> SettingRecords(const std::vector<Named>& settings,
                                       std::string_view separator, const Notes& notes,
                                       const nlohmann::json& sampleLimit, Language language)
{
    Records<nlohmann::json> r;
    // The list must not be empty. Its settings are for one module, so the first can name the
    // modulation register's column for the whole table.
    const UartModule module = settings.front().setting.module;
    const std::string_view mctl = ModulationRegisterName(module);
    // There is no CSV form here, so the CSV headings are left blank and a column is masked for the
    // table, for JSON or for both.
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
                 {"TX min", "", "transmit_error_min", kShown},
                 {"TX max", "", "transmit_error_max", kShown},
                 {"RX min", "", "receive_error_min", kShown},
                 {"RX max", "", "receive_error_max", kShown},
                 {"", "", "bits", kInJson},
                 {"", "", "ties", kInJson},
                 {"", "", "usable", kInJson},
                 {"", "", "clock_mismatch", kInJson},
                 {"", "", "sample_limit", kInJson},
                 {"", "", "notes", kInJson}};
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
                 {ModulationText(s), s.modulationRegister()}};
        for (Hundredths h :
             {n.timing.transmitMin, n.timing.transmitMax, n.timing.receiveMin, n.timing.receiveMax})
            cells.push_back(PercentCell<nlohmann::json>(h, separator));
        cells.push_back(
            {"", BitRecords(n.timing, ".", BitModulation::PatternBit, n.inside).json()});
        cells.push_back({"", TiesJson(n)});
        cells.push_back({"", !n.failure});
        cells.push_back({"", MismatchJson(n.window)});
        cells.push_back({"", sampleLimit});
        // Each row starts from its own copy of the run's notes, and the setting's own follow. A
        // JSON record is then complete by itself, at the price of repeating the shared notes.
        Notes rowNotes = notes;
        for (Said& note : n.notes(n.timing, language))
            rowNotes.push_back(std::move(note));
        // A row without notes gets a JSON null and not an empty array.
        cells.push_back({"", rowNotes.empty() ? nlohmann::json() : NotesJson(rowNotes)});
    }
    return r;
}

/// A setting named `name`, with its timing for the frame.
Named Timed(std::string_view name, const UsciSetting& setting, float F, float B, const Frame& frame,
            std::vector<UsciSetting> ties = {})
{
    Named n;
    n.name = name;
    n.setting = setting;
    n.timing = UsciBitTiming(F, B, setting, frame);
    n.ties = std::move(ties);
    return n;
}

/// The recipe and the search (in the mode --oversampling asks), and beside them the least
/// error's choice where the search is ranked by the mismatch and chose another, and TI's pick
/// where it fails. Throws as RecipeSetting and SearchSettings do, the recipe added already.
std::optional<UsciSearch> AddFoundSettings(std::vector<Named>& settings, UartModule module, float F,
                                           float B, const Frame& frame, const UsciOptions& options)
{
    const SearchRank rank = RankOf(options.rank);
    // The recipe must come first and the search second: PrintSettings and RunUsci read them as
    // settings[0] and settings[1]. Adding the recipe before the search runs also lets RunUsci
    // explain a failed search by the recipe's own fault.
    settings.push_back(
        Timed("recipe", RecipeSetting(module, F, B, options.oversampling), F, B, frame));
    UsciSearch search =
        SearchSettings(module, F, B, frame, options.oversampling, options.mismatch.inside(), rank);
    settings.push_back(Timed("search", search.chosen, F, B, frame, search.ties));
    // The search runs a second time without a rank to find the least error's choice. It gets a row
    // only if UCBRx or the modulation register differs, since the same setting would otherwise be
    // listed twice.
    if (rank == SearchRank::Mismatch) {
        const UsciSetting leastError =
            SearchSettings(module, F, B, frame, options.oversampling, options.mismatch.inside())
                .chosen;
        if (leastError.ucbr != search.chosen.ucbr ||
            leastError.modulationRegister() != search.chosen.modulationRegister())
            settings.push_back(Timed("error_search", leastError, F, B, frame));
    }
    if (search.tiChoice)
        settings.push_back(Timed("ti_search", *search.tiChoice, F, B, frame));
    return search;
}

/// The text form: the settings' table, what the search did, and each setting bit by bit.
void PrintSettings(UartModule module, float F, float B, const Frame& frame,
                   const std::vector<Named>& settings, const std::optional<UsciSearch>& search,
                   const UsciOptions& options, const Notes& notes, Output& output)
{
    const bool checking = !options.ucbr.empty();
    const SearchRank rank = RankOf(options.rank);
    // The search is the second row whenever there is one. RunUsci resets the search and clears the
    // list together, so a null pointer here means that the given setting stands alone.
    const Named* searchRow = search ? &settings[1] : nullptr;
    const std::string_view sep = output.separator;
    TextSink& out = output.out;
    out << ModuleTitle(module) << ": N = BRCLK / baud = " << DivisorText(F, B, sep) << ", frame "
        << frame.notation() << " (" << frame.bitCount()
        << " bits); errors in percent of a bit, positive when late\n\n"
        << AlignedTable(SettingRecords(settings, sep, notes, nullptr, output.language).tableRows());
    if (searchRow) {
        const UsciSetting& chosen = searchRow->setting;
        const bool bypassed = chosen.prescalerBypassed();
        out << "\nrecipe: TI's set-up steps from N. search: every UCBRSx"
            << (chosen.oversampling && !bypassed ? " and UCBRFx" : "")
            << " tried; of the settings\nthat sample every bit inside it, the least largest "
               "|transmit error|, then the least largest\n|receive error|, then the smaller "
               "register.\n";
        if (rank == SearchRank::Mismatch)
            out << "--rank mismatch: the search keeps the widest clock mismatch window on its "
                   "narrower side first;\nerror_search, where shown, is the least largest "
                   "|transmit error|'s setting.\n";
        // The recipe's UCBRx is one above the other value tried: where the recipe has 9, the text
        // names 8.
        if (module == UartModule::Usci && search->carried)
            out << "The recipe carried its rounding into UCBRx: the search tried UCBRx "
                << settings[0].setting.ucbr - 1 << " too.\n";
        if (bypassed)
            out << "UCBRFx is left 0: with UCBRx " << chosen.ucbr
                << " the USCI bypasses the first prescaler and ignores UCBRFx, so every UCBRFx "
                   "times the same.\n";
        if (search->tiChoice)
            out << "ti_search: the guide's search (the least largest |transmit error|, a tie "
                   "to the smaller register), which samples a bit outside it.\n";
        if (const auto& ties = searchRow->ties; !ties.empty())
            out << "also: " << ModulationRegisterName(module) << ' ' << MctlList(ties)
                << (ties.size() == 1 ? " ties" : " tie") << " with the search's setting.\n";
    }
    // The legend above has already opened this paragraph with an empty line; without it, that line
    // is added here.
    if (checking)
        out << (searchRow ? "" : "\n")
            << "given: the setting of --ucbr, --ucbrf, --ucbrs and --os16.\n";
    const bool same = searchRow && settings[0].setting.modulationRegister() ==
                                       searchRow->setting.modulationRegister();
    for (const Named& n : settings) {
        if (same && n.name == "search")
            continue;
        out << '\n'
            << (same && n.name == "recipe" ? "recipe and search" : std::string(n.name))
            << ", bit by bit:\n"
            << AlignedTable(BitRecords(n.timing, sep, BitModulation::PatternBit).tableRows())
            << MismatchLine(n.window, sep) << '\n';
    }
}

}  // namespace

// UCBRFx and UCBRSx may be left empty and then count as 0, while UCBRx has to be given. The result
// is not checked against a clock or a baud rate; that is left to the timing and to judge.
UsciSetting GivenUsciSetting(UartModule module, const std::string& ucbr, const std::string& ucbrf,
                             const std::string& ucbrs, bool os16)
{
    UsciSetting s;
    s.module = module;
    s.oversampling = os16;
    // The limits passed to ParseRegister are what makes the casts lose nothing: 0xFFFF fills the
    // 16 bits, and 15 and 0xFF fit in 8.
    s.ucbr = static_cast<std::uint16_t>(*ParseRegister(ucbr, 0xFFFF));
    s.ucbrf = static_cast<std::uint8_t>(ucbrf.empty() ? 0 : *ParseRegister(ucbrf, 15));
    s.ucbrs = static_cast<std::uint8_t>(ucbrs.empty() ? 0 : *ParseRegister(ucbrs, 0xFF));
    return s;
}

UsciSetting UsciOptions::given(UartModule module) const
{
    return GivenUsciSetting(module, ucbr, ucbrf, ucbrs, os16);
}

// Reads the clock, the baud rate and the part, finds the recipe and the search, adds the given
// setting, judges them all and prints one form. A failed search ends the run only where no setting
// was given to check.
int RunUsci(UartModule module, const UsciOptions& options, Output& output)
{
    UseForm(output, options.format.format(), options.code);
    const auto values = ReadTimingClockAndBaud(options.operands, output);
    if (!values)
        return kMessage;
    const auto [F, B] = *values;
    const Frame frame = options.frame.frame();
    Notes notes;
    // The part only confirms that it has the module and the instance asked for. The device is
    // dropped after this block, but its notes stay and go with the results.
    if (!options.device.empty()) {
        const std::optional<Device> device = ReadDevice(options.device, output, notes);
        if (!device || !DeviceInstance(*device, module, options.instance, output))
            return kMessage;
    }

    // The recipe and the search answer for the mode --oversampling asks; a given setting is
    // judged as it is, whatever they find.
    const bool checking = !options.ucbr.empty();
    std::vector<Named> settings;
    std::optional<UsciSearch> search;
    try {
        // When this throws, search is still empty, but settings may already hold the recipe. The
        // catch below depends on that to tell a recipe that could not be made from a search that
        // failed after it.
        search = AddFoundSettings(settings, module, F, B, frame, options);
    } catch (const std::domain_error& e) {
        Said refused = FromException(e, output.language);
        // Where the recipe was made and cannot receive, its own reason: the guide's steps end
        // there.
        try {
            // This throws only if the recipe's own timing fails. If it returns, the first reason
            // stands, as it does when there is no recipe in the list.
            if (!settings.empty())
                RefuseFailing(F, B, settings[0].setting, settings[0].timing,
                              options.mismatch.inside());
        } catch (const UsciRefusal& recipe) {
            refused = FromException(recipe, output.language);
        }
        if (!checking)
            return Say(output, refused);
        // The refusal becomes a note under the same name, with a sentence put before its text, so
        // the user still learns why the given setting has nothing beside it. The recipe is removed
        // as well, leaving the given setting as the single row.
        notes.push_back({refused.name, NoRecipeOrSearch(output.language) + refused.text});
        search.reset();
        settings.clear();
    }
    if (checking) {
        const UsciSetting given = options.given(module);
        try {
            settings.push_back(Timed("given", given, F, B, frame));
        } catch (const std::domain_error& e) {
            return Say(output, FromException(e, output.language));
        }
    }
    // The status is the given setting's where one is given, else the search's, which is always
    // usable: it works at equal clocks, and within the tolerances where they are given.
    Named& judged = checking ? settings.back() : settings[1];
    bool toleranceFails = false;
    try {
        // The verdicts must be complete before any output, because the records and the notes read
        // them. The loop changes the elements in place, so the reference to the judged setting
        // stays valid.
        for (Named& n : settings) {
            n.judge(F, B, n.timing, options.mismatch);
        }
        // The tolerances count for the judged setting alone. Another row, such as ti_search, can
        // fail without changing the status.
        judged.tolerance = ToleranceNote(F, B, judged.timing, options.mismatch, output.language);
        toleranceFails = judged.tolerance.has_value();
    } catch (const TimingOutOfRange& e) {
        return Say(output, FromException(e, output.language));
    }
    // Settings with which the frame fails are shown, and said to be unusable.
    Notes shownNotes = notes;
    // The longer list is for printing. SettingRecords and the C code still get the run's notes by
    // themselves: SettingRecords adds each setting's own, which would otherwise appear twice.
    for (Said& note : ShownNotes(settings, judged, output.language))
        shownNotes.push_back(std::move(note));
    if (output.format != Format::Json)
        PrintNotes(output, shownNotes);

    if (options.code) {
        // Without --setting, the code is for the setting that also decides the status: the given
        // one, or else the search's.
        const std::string wanted = !options.setting.empty() ? options.setting
                                   : checking               ? "given"
                                                            : "search";
        const auto n = std::find_if(settings.begin(), settings.end(),
                                    [&](const Named& s) { return s.name == wanted; });
        // A known name can still be missing from the list: ti_search is there only where the
        // search reports such a choice, and recipe and search are gone after a refusal. Nothing is
        // put in its place.
        if (n == settings.end())
            throw UsageError("--setting " + std::string(wanted) +
                             (wanted == "given" ? " requires --ucbr" : ": there is none to print"));
        // Both generators take the same arguments, so the option merely picks which one is called.
        // The timing is handed over as already calculated.
        output.out << (options.driverlib ? UsciDriverLibCode : UsciCode)(
            options.instance, F, B, frame, n->setting, n->timing, n->name, notes);
    } else if (output.format == Format::Json) {
        output.out << JsonText(SettingRecords(settings, ".", notes,
                                              SampleLimitJson(options.mismatch), output.language)
                                   .json())
                   << '\n';
    } else {
        PrintSettings(module, F, B, frame, settings, search, options, notes, output);
    }
    // Success needs the frame to work with the judged setting and the tolerances to be met. The
    // results have been printed in either case, so kMessage here does not mean that output is
    // lacking.
    return !judged.failure && !toleranceFails ? kSuccess : kMessage;
}

}  // namespace baud430::cli
