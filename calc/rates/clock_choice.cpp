#include "calc/rates/clock_choice.h"

#include <algorithm>
#include <array>

#include "calc/rates/rate_table.h"

namespace baud430 {
namespace {

// clang-format off
constexpr std::array kClocks{
    // The 32768 Hz watch crystal of LFXT1/XT1.
    KnownClock{32768.0f, "watch crystal"},
    // The FR2xx/FR4xx FLL: 32768 Hz x (FLLN + 1), FLLN as TI's code examples set it for 1 (the
    // reset default), 2, 4, 8, 12 and 16 MHz (MSP430FR4xx and FR2xx Family User's Guide,
    // SLAU445, chapter "Clock System (CS)", section "FLL").
    KnownClock{1048576.0f, "FR2xx/FR4xx FLL"},
    KnownClock{1998848.0f, "FR2xx/FR4xx FLL"},
    KnownClock{3997696.0f, "FR2xx/FR4xx FLL"},
    KnownClock{7995392.0f, "FR2xx/FR4xx FLL"},
    KnownClock{11993088.0f, "FR2xx/FR4xx FLL"},
    KnownClock{15990784.0f, "FR2xx/FR4xx FLL"},
    // The x2xx DCO at its factory calibrations CALBC1_1MHZ, _8MHZ, _12MHZ, _16MHZ (MSP430x2xx
    // Family User's Guide, SLAU144, chapter "Basic Clock Module+", and the data sheets' TLV
    // calibration data).
    KnownClock{1000000.0f, "x2xx DCO, calibrated"},
    KnownClock{8000000.0f, "x2xx DCO, calibrated"},
    KnownClock{12000000.0f, "x2xx DCO, calibrated"},
    KnownClock{16000000.0f, "x2xx DCO, calibrated"},
    // The FR5xx/FR6xx DCO settings of CSCTL1 (DCORSEL, DCOFSEL): 1, 2.67, 3.5, 4, 5.33, 7, 8,
    // 16, 21 and 24 MHz, 2.67 and 5.33 being 8/3 and 16/3 MHz (MSP430FR58xx, FR59xx, FR68xx and
    // FR69xx Family User's Guide, SLAU367, chapter "Clock System (CS)"; the data sheets' DCO
    // tables give their tolerances).
    KnownClock{1000000.0f, "FR5xx/FR6xx DCO"},
    KnownClock{2666667.0f, "FR5xx/FR6xx DCO"},
    KnownClock{3500000.0f, "FR5xx/FR6xx DCO"},
    KnownClock{4000000.0f, "FR5xx/FR6xx DCO"},
    KnownClock{5333333.0f, "FR5xx/FR6xx DCO"},
    KnownClock{7000000.0f, "FR5xx/FR6xx DCO"},
    KnownClock{8000000.0f, "FR5xx/FR6xx DCO"},
    KnownClock{16000000.0f, "FR5xx/FR6xx DCO"},
    KnownClock{21000000.0f, "FR5xx/FR6xx DCO"},
    KnownClock{24000000.0f, "FR5xx/FR6xx DCO"},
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

Hundredths Magnitude(Hundredths h)
{
    return h < 0 ? -h : h;
}

Hundredths WorstOf(const ChipTiming& t)
{
    return std::max({Magnitude(t.transmitMax), Magnitude(t.transmitMin), Magnitude(t.receiveMax),
                     Magnitude(t.receiveMin)});
}

void Evaluate(ClockRow& row, float B, const Frame& frame)
{
    const float F = row.clock.hz;
    try {
        if (row.module == UartModule::Usart) {
            RateRow window = RateRowFor(F, B, frame, ".");
            switch (window.kind) {
            case RateRow::Kind::Ok: break;
            case RateRow::Kind::TooFast: row.refusal = "the divisor would be below 3"; return;
            case RateRow::Kind::DivisorTooLong: row.refusal = "the divisor does not fit UBR1:UBR0"; return;
            case RateRow::Kind::Failed: row.refusal = "no result"; return;
            }
            row.usart = window.registers;
            row.timing = std::move(window.chip);
        } else {
            const UsciModule m = row.module == UartModule::Usci ? UsciModule::Usci : UsciModule::Eusci;
            row.usci = SearchSetting(m, F, B, frame);
            row.timing = UsciBitTiming(F, B, *row.usci, frame);
        }
    } catch (const std::domain_error& e) {
        row.refusal = e.what();
        row.usart.reset();
        row.usci.reset();
        return;
    }
    if (FirstBitSampledOutside(*row.timing))
        row.refusal = "a bit is sampled outside its own period";
    row.worst = WorstOf(*row.timing);
}

}  // namespace

std::span<const KnownClock> KnownClocks()
{
    return kClocks;
}

std::vector<ClockRow> RankClocks(float B, const Frame& frame, std::span<const UartModule> modules)
{
    std::vector<ClockRow> rows;
    rows.reserve(kClocks.size() * modules.size());
    for (const KnownClock& clock : kClocks)
        for (const UartModule module : modules) {
            ClockRow& row = rows.emplace_back();
            row.clock = clock;
            row.module = module;
            Evaluate(row, B, frame);
        }
    std::stable_sort(rows.begin(), rows.end(), [](const ClockRow& a, const ClockRow& b) {
        const bool aWorks = a.refusal.empty(), bWorks = b.refusal.empty();
        if (aWorks != bWorks)
            return aWorks;
        if (aWorks && a.worst != b.worst)
            return a.worst < b.worst;
        if (a.clock.hz != b.clock.hz)
            return a.clock.hz < b.clock.hz;
        return a.module < b.module;
    });
    return rows;
}

}  // namespace baud430
