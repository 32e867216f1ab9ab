#pragma once
// The USART's least worst error setting: the chip's best UBR and UMCTL for a clock and baud rate,
// beside the window's calculation (which chooses 13 bit periods freely, where the chip repeats
// UMCTL's 8 bits).

#include <optional>
#include <vector>

#include "calc/uart/bit_timing.h"
#include "calc/uart/frame.h"
#include "calc/uart/usart.h"
#include "calc/uart/widest_mismatch.h"

namespace baud430 {

struct UsartSearch {
    UsartRegisters chosen;
    std::vector<UsartRegisters> ties;  ///< other settings as good by the same rule
};

/// The USART's counterpart of the USCI's search, by the same rule: of the settings with which
/// `frame` works at equal clocks (FailureAtEqualClocks, with `margin`), the least largest |transmit
/// error|, then the least largest |receive error| (start edge half a BRCLK early or late), then the
/// smaller UBR, then the smaller UMCTL; compared exactly. UBR from 3 (the least the USART takes) to
/// 65535, every UMCTL. With SearchRank::Mismatch, the widest clock mismatch first instead
/// (WidestMismatch). Nothing where no setting works. Throws TimingOutOfRange as UsartBitTiming, and
/// for a margin ClockMismatchWindow refuses.
std::optional<UsartSearch> SearchUsartRegisters(float F, float B, const Frame& frame,
                                                ExactFraction margin = {0, 1},
                                                SearchRank rank = SearchRank::Error);

}  // namespace baud430
