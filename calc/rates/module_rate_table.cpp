/*
 * Builds one row per standard baud rate by running the module's setting search for each, and turns
 * a thrown refusal or out-of-range timing into a reason kept in that row, so one impossible rate
 * does not end the table.
 */
#include "calc/rates/module_rate_table.h"

#include "calc/rates/rate_table.h"

namespace baud430 {

std::vector<ModuleRateRow> ModuleRateTable(UartModule module, float F, const Frame& frame,
                                           bool usciOversampling, ExactFraction margin)
{
    std::vector<ModuleRateRow> table;
    table.reserve(kStandardBaudRates.size());
    for (int baud : kStandardBaudRates) {
        // Added before the search, so a rate whose search throws still keeps its place.
        ModuleRateRow& row = table.emplace_back();
        row.baud = baud;
        const auto B = static_cast<float>(baud);
        try {
            if (module == UartModule::TimerA)
                row.counts = UsableTimerA(F, B, frame, margin);
            else
                row.chosen = UsableSetting(module, F, B, frame, usciOversampling, margin);
        } catch (const UsciRefusal& e) {
            row.refused = e;
        } catch (const TimerARefusal& e) {
            row.timerRefused = e;
        } catch (const TimingOutOfRange& e) {
            row.outOfRange = e.why;
        }
    }
    return table;
}

}  // namespace baud430
