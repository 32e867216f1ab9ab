#include "calc/rates/clock_choice.h"

#include <algorithm>
#include <array>

#include "calc/rates/rate_table.h"

namespace baud430 {
namespace {

// clang-format off
// Each clock with the modules of the parts that run it: the x2xx DCO on USCI_A parts, the FLL and
// DCO of the FR2xx/FR4xx and FR5xx/FR6xx on eUSCI_A parts; crystals on any.
constexpr unsigned kUsci = 1u << static_cast<int>(UartModule::Usci);
constexpr unsigned kEusci = 1u << static_cast<int>(UartModule::Eusci);

constexpr std::array kClocks{
    // The 32768 Hz watch crystal of LFXT1/XT1.
    KnownClock{32768.0f, "watch crystal"},
    // The FR2xx/FR4xx FLL: 32768 Hz x (FLLN + 1), FLLN as TI's code examples set it for 1 (the
    // reset default), 2, 4, 8, 12 and 16 MHz (MSP430FR4xx and FR2xx Family User's Guide,
    // SLAU445, chapter "Clock System (CS)", section "FLL").
    KnownClock{1048576.0f, "FR2xx/FR4xx FLL", kEusci},
    KnownClock{1998848.0f, "FR2xx/FR4xx FLL", kEusci},
    KnownClock{3997696.0f, "FR2xx/FR4xx FLL", kEusci},
    KnownClock{7995392.0f, "FR2xx/FR4xx FLL", kEusci},
    KnownClock{11993088.0f, "FR2xx/FR4xx FLL", kEusci},
    KnownClock{15990784.0f, "FR2xx/FR4xx FLL", kEusci},
    // The x2xx DCO at its factory calibrations CALBC1_1MHZ, _8MHZ, _12MHZ, _16MHZ (MSP430x2xx
    // Family User's Guide, SLAU144, chapter "Basic Clock Module+", and the data sheets' TLV
    // calibration data).
    KnownClock{1000000.0f, "x2xx DCO, calibrated", kUsci},
    KnownClock{8000000.0f, "x2xx DCO, calibrated", kUsci},
    KnownClock{12000000.0f, "x2xx DCO, calibrated", kUsci},
    KnownClock{16000000.0f, "x2xx DCO, calibrated", kUsci},
    // The FR5xx/FR6xx DCO settings of CSCTL1 (DCORSEL, DCOFSEL): 1, 2.67, 3.5, 4, 5.33, 7, 8,
    // 16, 21 and 24 MHz, 2.67 and 5.33 being 8/3 and 16/3 MHz (MSP430FR58xx, FR59xx, FR68xx and
    // FR69xx Family User's Guide, SLAU367, chapter "Clock System (CS)"; the data sheets' DCO
    // tables give their tolerances).
    KnownClock{1000000.0f, "FR5xx/FR6xx DCO", kEusci},
    KnownClock{2666667.0f, "FR5xx/FR6xx DCO", kEusci},
    KnownClock{3500000.0f, "FR5xx/FR6xx DCO", kEusci},
    KnownClock{4000000.0f, "FR5xx/FR6xx DCO", kEusci},
    KnownClock{5333333.0f, "FR5xx/FR6xx DCO", kEusci},
    KnownClock{7000000.0f, "FR5xx/FR6xx DCO", kEusci},
    KnownClock{8000000.0f, "FR5xx/FR6xx DCO", kEusci},
    KnownClock{16000000.0f, "FR5xx/FR6xx DCO", kEusci},
    KnownClock{21000000.0f, "FR5xx/FR6xx DCO", kEusci},
    KnownClock{24000000.0f, "FR5xx/FR6xx DCO", kEusci},
    // Crystals cut for UARTs: multiples of 1.8432 MHz divide to every standard rate exactly.
    KnownClock{1843200.0f, "UART crystal"},
    KnownClock{3686400.0f, "UART crystal"},
    KnownClock{7372800.0f, "UART crystal"},
    KnownClock{11059200.0f, "UART crystal"},
    KnownClock{14745600.0f, "UART crystal"},
    KnownClock{18432000.0f, "UART crystal"},
    // Round crystals and oscillators of XT2/HFXT.
    KnownClock{4000000.0f, "crystal"},
    KnownClock{8000000.0f, "crystal"},
    KnownClock{16000000.0f, "crystal"},
    KnownClock{20000000.0f, "crystal"},
    KnownClock{25000000.0f, "crystal"},
};
// clang-format on

void Evaluate(ClockRow& row, float B, const Frame& frame, ExactFraction margin)
{
    const float F = row.clock.hz;
    try {
        if (row.module == UartModule::Usart) {
            RateRow window = RateRowFor(F, B, frame, ".");
            if (window.kind != RateRow::Kind::Ok) {
                row.usartKind = window.kind;
                return;
            }
            row.usart = window.registers;
            row.timing = std::move(window.chip);
        } else if (row.module == UartModule::TimerA) {
            TimedCounts chosen = UsableTimerA(F, B, frame, margin);
            row.timerA = std::move(chosen.setting);
            row.timing = std::move(chosen.timing);
        } else {
            TimedSetting chosen = UsableSetting(row.module, F, B, frame, false, margin);
            row.usci = chosen.setting;
            row.timing = std::move(chosen.timing);
        }
    } catch (const UsciRefusal& e) {
        row.refused = e;
        return;
    } catch (const TimerARefusal& e) {
        row.timerRefused = e;
        return;
    } catch (const TimingOutOfRange& e) {
        row.outOfRange = e.why;
        row.usart.reset();
        row.usci.reset();
        row.timerA.reset();
        row.timing.reset();
        return;
    }
    // The verdict is the window's at equal clocks (FailureAtEqualClocks): asked of the window the
    // row keeps anyway.
    row.window = ClockMismatchWindow(F, B, *row.timing, margin);
    row.worst = row.timing->worst;
}

}  // namespace

std::span<const KnownClock> KnownClocks()
{
    return kClocks;
}

std::vector<ClockRow> RankClocks(float B, const Frame& frame, std::span<const UartModule> modules,
                                 ExactFraction margin)
{
    std::vector<ClockRow> rows;
    rows.reserve(kClocks.size() * modules.size());
    for (const KnownClock& clock : kClocks)
        for (const UartModule module : modules) {
            if (!clock.runs(module))
                continue;  // no part with this module runs this clock
            ClockRow& row = rows.emplace_back();
            row.clock = clock;
            row.module = module;
            Evaluate(row, B, frame, margin);
        }
    std::stable_sort(rows.begin(), rows.end(), [](const ClockRow& a, const ClockRow& b) {
        const bool aWorks = a.works(), bWorks = b.works();
        if (aWorks != bWorks)
            return aWorks;
        if (const int order = aWorks ? Compare(a.worst, b.worst) : 0; order != 0)
            return order < 0;
        if (a.clock.hz != b.clock.hz)
            return a.clock.hz < b.clock.hz;
        return a.module < b.module;
    });
    return rows;
}

std::vector<ClockRow> WithinTolerance(std::vector<ClockRow> rows, ExactFraction ours,
                                      ExactFraction partner)
{
    std::erase_if(rows, [&](const ClockRow& row) {
        return !row.works() || !row.window.survives(ours, partner);
    });
    std::stable_sort(rows.begin(), rows.end(), [](const ClockRow& a, const ClockRow& b) {
        return Compare(a.window.margin(), b.window.margin()) > 0;
    });
    return rows;
}

}  // namespace baud430
