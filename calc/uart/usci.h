#pragma once
// The baud-rate generators of the newer UART modules: USCI_A (MSP430x2xx, x5xx, x6xx) and
// eUSCI_A (MSP430FRxx, and x5xx/x6xx parts with the enhanced module). Both divide BRCLK by
// UCBRx, optionally after a 16x oversampling prescaler whose periods UCBRFx stretches, and
// stretch single bits by the pattern of UCBRSx.
//
// References: MSP430x2xx Family User's Guide (SLAU144), chapter "Universal Serial Communication
// Interface, UART Mode", sections "UART Baud Rate Generation" (Tables "BITCLK Modulation
// Pattern" and "BITCLK16 Modulation Pattern"), "Setting a Baud Rate", "Transmit Bit Timing" and
// "Receive Bit Timing"; MSP430FR58xx/59xx/6xx Family User's Guide (SLAU367), chapter "Enhanced
// Universal Serial Communication Interface (eUSCI) - UART Mode", sections "Setting a Baud Rate"
// (Table "UCBRSx Settings for Fractional Portion of N"), "Transmit Bit Timing - Error
// calculation" and "Receive Bit Timing - Error Calculation".

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "calc/uart/frame.h"
#include "calc/uart/module.h"
#include "calc/uart/usart.h"
#include "calc/uart/widest_mismatch.h"

namespace baud430 {

/// The names of the fields and registers, as TI's guides and headers spell them; an "x" in a
/// register's name stands for the instance.
inline constexpr std::string_view kUcos16Name = "UCOS16";
inline constexpr std::string_view kUcbrName = "UCBRx";
inline constexpr std::string_view kUcbrfName = "UCBRFx";
inline constexpr std::string_view kUcbrsName = "UCBRSx";
inline constexpr std::string_view kBr0Name = "UCAxBR0";
inline constexpr std::string_view kBr1Name = "UCAxBR1";

/// "UCAxMCTL" for the USCI, "UCAxMCTLW" for the eUSCI.
std::string_view ModulationRegisterName(UartModule module);

/// The modulation register's width in hexadecimal digits: 2 for the USCI, 4 for the eUSCI.
int ModulationRegisterDigits(UartModule module);

/// A register's name for one instance: "UCAxBR0" for A1 is "UCA1BR0".
std::string InstanceRegisterName(std::string_view name, std::string_view instance);

/// One setting of a module's baud-rate generator.
struct UsciSetting {
    UartModule module = UartModule::Usci;
    bool oversampling = false;  ///< UCOS16
    std::uint16_t ucbr = 0;     ///< UCBRx, the prescaler: UCAxBR1:UCAxBR0
    std::uint8_t ucbrf = 0;     ///< UCBRFx, 0 to 15, used with oversampling only
    std::uint8_t ucbrs = 0;     ///< UCBRSx: 0 to 7 for the USCI, 0 to 255 for the eUSCI

    std::uint8_t br0() const { return static_cast<std::uint8_t>(ucbr & 0xFF); }
    std::uint8_t br1() const { return static_cast<std::uint8_t>(ucbr >> 8); }
    /// UCAxMCTL of the USCI (UCBRFx in bits 4-7, UCBRSx in 1-3, UCOS16 in 0) or UCAxMCTLW of the
    /// eUSCI (UCBRSx in bits 8-15, UCBRFx in 4-7, UCOS16 in 0).
    std::uint16_t modulationRegister() const;
    /// 1 where bit i of a frame (0: the start bit) lasts longer by UCBRSx's pattern.
    int bitModulation(int i) const;
    /// Whether the module bypasses its first prescaler and ignores UCBRFx: the USCI's
    /// oversampling with UCBRx of 0 or 1 (the x2xx guide, "Oversampling Baud Rate Generation").
    bool prescalerBypassed() const { return BypassesPrescaler(module, oversampling, ucbr); }
    static bool BypassesPrescaler(UartModule module, bool oversampling, std::int64_t ucbr)
    {
        return module == UartModule::Usci && oversampling && ucbr <= 1;
    }
};

/// Why a module cannot make a baud rate from a clock: `why` names the reason, and `outside` the
/// setting and the bit where one is sampled outside its own period, so that a front end can say
/// it in its own language (what() is for a developer).
class UsciRefusal : public std::domain_error {
public:
    enum class Why {
        PrescalerFarTooWide,     ///< UCBRx beyond 16 bits: the clock far too fast for the rate
        PrescalerTooWide,        ///< UCBRx beyond 16 bits: a slower clock or oversampling helps
        PrescalerZero,           ///< UCBRx would be 0: the rate above the clock
        PrescalerZeroForClock,   ///< UCBRx would be 0: the rate above what the clock makes
        OversamplingBelow16,     ///< oversampling with N below 16
        AboveAThird,             ///< N below 3 without oversampling
        NoSettingSamplesInside,  ///< no setting of the prescaler samples every bit inside it
        BitSampledOutside,       ///< `outside` says which setting and bit
    };
    struct SampledOutside {
        std::int64_t ucbr = 0;
        bool oversampling = false;
        std::string bit;
        std::string receiveMin, receiveMax;  ///< in hundredths of a percent, with '.'
        bool prescalerBypassed = false;      ///< the USCI's oversampling with UCBRx of 0 or 1
        /// The partner samples `bit` of what we send outside it, because `edgeBit` ends
        /// `transmitError` (hundredths of a percent, with '.') off its time; otherwise we sample
        /// `bit` outside what the partner sends.
        bool transmit = false;
        std::string edgeBit, transmitError;
    };

    explicit UsciRefusal(Why why);
    UsciRefusal(Why why, SampledOutside outside);

    Why why;
    SampledOutside outside;
};

/// TI's set-up recipe for the module, from N = F / B. The USCI uses oversampling only when
/// `usciOversampling` asks for it; the eUSCI whenever N is 16 or more. Throws UsciRefusal when
/// the hardware cannot make the rate: UCBRx of 0, a prescaler beyond 16 bits, oversampling with
/// N below 16, or N below 3 without it (the most it makes is a third of BRCLK),
/// TimingOutOfRange for a clock or rate that is not positive, and std::invalid_argument for the
/// USART, which has no such setting (as UsciBitTiming does for a USART setting).
UsciSetting RecipeSetting(UartModule module, float F, float B, bool usciOversampling = false);

/// The least worst error: with the recipe's UCOS16, every UCBRSx (and every UCBRFx with
/// oversampling) tried with the recipe's UCBRx and, for the USCI, with INT(N / 16) (INT(N)
/// without oversampling) where the recipe carried its rounding into UCBRx. Of the settings with
/// which `frame` works at equal clocks (FailureAtEqualClocks, with `margin`), the one whose
/// largest |transmit error| is smallest is `chosen`, exactly; among equals the one whose largest
/// |receive error| is smallest, then the smaller UCBRx, then the smaller modulation register.
/// `ties`: every other working setting tried that is exactly as good on both errors, in that order.
/// TI's guides state the search without the receiver: the least largest |transmit error|, a tie to
/// the smaller register; where that picks a setting that does not work, `tiChoice` holds it. Throws
/// as RecipeSetting, and UsciRefusal, saying why TI's pick fails, when no setting tried works.
/// With SearchRank::Mismatch, `chosen` is the working setting whose clock mismatch window is
/// widest on its narrower side (WidestMismatch), and `ties` those equal to it by that rule.
struct UsciSearch {
    UsciSetting chosen;
    std::vector<UsciSetting> ties;
    std::optional<UsciSetting> tiChoice;
    bool carried = false;  ///< the USCI recipe's UCBRx was carried: one below it was tried too
};
UsciSearch SearchSettings(UartModule module, float F, float B, const Frame& frame,
                          bool usciOversampling = false, ExactFraction margin = {0, 1},
                          SearchRank rank = SearchRank::Error);

/// A setting with the transmit and receive error of every bit of a frame.
struct TimedSetting {
    UsciSetting setting;
    ChipTiming timing;
};

/// SearchSettings' choice, timed for `frame`: a setting with which the frame works. Throws as
/// SearchSettings.
TimedSetting UsableSetting(UartModule module, float F, float B, const Frame& frame,
                           bool usciOversampling = false, ExactFraction margin = {0, 1},
                           SearchRank rank = SearchRank::Error);

/// Throws UsciRefusal, saying which bit and why, when the frame does not work at equal clocks
/// with `setting`, whose timing for clock F and baud rate B is `timing` (FailureAtEqualClocks).
void RefuseFailing(float F, float B, const UsciSetting& setting, const ChipTiming& timing,
                   ExactFraction margin = {0, 1});

/// The transmit and receive error of every bit of `frame` with `setting`: exact, rounded once
/// to hundredths, positive when late; the receive errors with the start edge seen half a BRCLK
/// early (min) and late (max).
ChipTiming UsciBitTiming(float F, float B, const UsciSetting& setting, const Frame& frame);

}  // namespace baud430
