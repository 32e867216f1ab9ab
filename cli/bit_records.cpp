#include "cli/bit_records.h"

#include <string>

#include "cli/number_format.h"

namespace baud430::cli {

Records<nlohmann::json> BitRecords(const ChipTiming& timing, std::string_view separator,
                                   BitModulation modulation, const std::vector<bool>& inside)
{
    Records<nlohmann::json> r;
    if (modulation == BitModulation::UmctlBit)
        r.columns = {{"bit", "bit", "name"},
                     {"", "umctl_bit", "umctl_bit", kInCsv | kInJson},
                     {"", "modulation", "modulation", kInCsv | kInJson},
                     {"UMCTL", "", "", kInTable}};
    else if (modulation == BitModulation::Counts)
        r.columns = {{"bit", "bit", "name"}, {"counts", "counts", "counts"}};
    else
        r.columns = {{"bit", "", "name", kInTable | kInJson},
                     {"pattern bit", "", "modulation", kInTable | kInJson}};
    const unsigned forms = modulation == BitModulation::PatternBit ? kInTable | kInJson : kInAll;
    r.columns.insert(r.columns.end(),
                     {{"transmit", "transmit_error", "transmit_error", forms},
                      {"receive min", "receive_error_min", "receive_error_min", forms},
                      {"receive max", "receive_error_max", "receive_error_max", forms}});
    if (!inside.empty())
        r.columns.push_back({"", "", "inside", kInJson});
    for (std::size_t i = 0; i < timing.bits.size(); ++i) {
        const BitTiming& b = timing.bits[i];
        auto& cells = r.records.emplace_back().cells;
        cells.push_back({b.name, b.name});
        if (modulation == BitModulation::UmctlBit) {
            cells.push_back({std::to_string(b.modulationIndex), b.modulationIndex});
            cells.push_back({std::to_string(b.modulationBit), b.modulationBit});
            cells.push_back(
                {"m" + std::to_string(b.modulationIndex) + "=" + std::to_string(b.modulationBit),
                 nullptr});
        } else {
            cells.push_back({std::to_string(b.modulationBit), b.modulationBit});
        }
        for (Hundredths h : {b.transmit, b.receiveMin, b.receiveMax})
            cells.push_back(PercentCell<nlohmann::json>(h, separator));
        if (!inside.empty())
            cells.push_back({"", static_cast<bool>(inside.at(i))});
    }
    return r;
}

}  // namespace baud430::cli
