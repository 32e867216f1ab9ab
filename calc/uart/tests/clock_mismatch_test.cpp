#include "calc/uart/clock_mismatch.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calc/uart/exact_ratio.h"
#include "calc/uart/usart.h"
#include "calc/uart/usci.h"

namespace baud430 {
namespace {

/// A real number to 256 bits, enough that its rounding cannot reach the hundredths compared.
class Real {
public:
    Real() { mpfr_init2(v_, 256); }
    Real(double d) : Real() { mpfr_set_d(v_, d, MPFR_RNDN); }  // NOLINT: the test's literals
    Real(const Real& o) : Real() { mpfr_set(v_, o.v_, MPFR_RNDN); }
    Real& operator=(const Real& o)
    {
        mpfr_set(v_, o.v_, MPFR_RNDN);
        return *this;
    }
    ~Real() { mpfr_clear(v_); }
    friend Real operator+(const Real& a, const Real& b) { return Apply(mpfr_add, a, b); }
    friend Real operator-(const Real& a, const Real& b) { return Apply(mpfr_sub, a, b); }
    friend Real operator*(const Real& a, const Real& b) { return Apply(mpfr_mul, a, b); }
    friend Real operator/(const Real& a, const Real& b) { return Apply(mpfr_div, a, b); }
    friend bool operator<(const Real& a, const Real& b) { return mpfr_less_p(a.v_, b.v_) != 0; }
    double toDouble() const { return mpfr_get_d(v_, MPFR_RNDN); }

private:
    template <class F> static Real Apply(F f, const Real& a, const Real& b)
    {
        Real r;
        f(r.v_, a.v_, b.v_, MPFR_RNDN);
        return r;
    }
    mpfr_t v_;
};

Real FromFraction(ExactFraction f)
{
    // Both parts below 2^127: each exact in 256 bits, by halves of 64 bits.
    const auto real = [](Int128 v) {
        const auto high = static_cast<std::uint64_t>(static_cast<UInt128>(v) >> 64);
        const auto low = static_cast<std::uint64_t>(static_cast<UInt128>(v));
        return Real(static_cast<double>(high)) * Real(18446744073709551616.0) +
               Real(static_cast<double>(low >> 32)) * Real(4294967296.0) +
               Real(static_cast<double>(low & 0xFFFFFFFFu));
    };
    return real(f.numerator) / real(f.denominator);
}

/// Our cycles to the end of each bit and to its sample, from the guides' formulas written out.
struct Cycles {
    std::vector<long long> end, sample;
};

Cycles UsartCycles(int ubr, int umctl, int bits)
{
    Cycles c;
    long long elapsed = 0;
    for (int j = 0; j < bits; ++j) {
        const int m = (umctl >> (j % 8)) & 1;
        // The sample: INT(UBR / 2) + m0 cycles into the start bit, a whole bit later each bit.
        c.sample.push_back(j == 0 ? ubr / 2 + m : c.sample.back() + ubr + m);
        elapsed += ubr + m;
        c.end.push_back(elapsed);
    }
    return c;
}

/// The eUSCI with UCOS16: 16 UCBRx + UCBRFx cycles a bit, one more where UCBRSx says; sampled
/// after 8 UCBRx cycles, the BITCLK16 pattern's ones before its column 8, and the bit's own one.
Cycles EusciCycles(int ucbr, int ucbrf, int ucbrs, int bits)
{
    Cycles c;
    long long elapsed = 0;
    for (int j = 0; j < bits; ++j) {
        const int m = (ucbrs >> (7 - j % 8)) & 1;
        c.sample.push_back(elapsed + 8 * ucbr + std::min((ucbrf + 1) / 2, 7) + m);
        elapsed += 16 * ucbr + ucbrf + m;
        c.end.push_back(elapsed);
    }
    return c;
}

/// The USCI without oversampling: UCBRx cycles a bit, one more where UCBRSx's pattern says.
Cycles UsciCycles(int ucbr, int ucbrs, int bits)
{
    static const int kPatterns[8] = {0x00, 0x02, 0x22, 0x2A, 0xAA, 0xAE, 0xEE, 0xFE};
    Cycles c;
    long long elapsed = 0;
    for (int j = 0; j < bits; ++j) {
        const int m = (kPatterns[ucbrs] >> (j % 8)) & 1;
        c.sample.push_back(elapsed + ucbr / 2 + m);
        elapsed += ucbr + m;
        c.end.push_back(elapsed);
    }
    return c;
}

/// The window by the model, in r directly: each condition bounds r = (1 + x) / (1 + y) above or
/// below; nothing when they leave no r. (low, high) as r - 1.
struct Window {
    bool empty = true;
    Real low, high;
};

Window Reference(double F, double B, const Cycles& c, double margin)
{
    const Real rho = Real(B) / Real(F), m = margin;
    Real low = 0.0, high = 1e30;
    for (std::size_t j = 0; j < c.end.size(); ++j) {
        const Real bit = static_cast<double>(j);
        // Transmit: the partner samples at j + 1/2 of its bits, after our bit's start (the end of
        // bit j - 1, E rho / r) and before its end.
        high = std::min(high, Real(static_cast<double>(c.end[j])) * rho / (bit + 0.5 + m));
        if (j > 0)
            low = std::max(low, Real(static_cast<double>(c.end[j - 1])) * rho / (bit + 0.5 - m));
        // Receive: our samples, half a cycle early or late, inside the partner's [j, j + 1).
        const Real early = (Real(static_cast<double>(c.sample[j])) - 0.5) * rho;
        const Real late = (Real(static_cast<double>(c.sample[j])) + 0.5) * rho;
        if (j > 0 || margin > 0)
            high = std::min(high, early / (bit + m));
        low = std::max(low, late / (bit + 1.0 - m));
    }
    if (!(low < high))
        return {};
    return {false, low - 1.0, high - 1.0};
}

struct Case {
    const char* name;
    float F, B;
    const char* frame;
    Cycles cycles;
    ChipTiming timing;
    double margin;
    const char* low;  ///< as printed, or nullptr for an empty window
    const char* high;
};

ChipTiming Usart(float F, float B, int ubr, int umctl, const char* frame)
{
    return UsartBitTiming(F, B, {static_cast<std::uint16_t>(ubr), static_cast<std::uint8_t>(umctl)},
                          *ParseFrame(frame));
}

ChipTiming Usci(UartModule module, float F, float B, bool os16, int ucbr, int ucbrf, int ucbrs,
                const char* frame)
{
    UsciSetting s;
    s.module = module;
    s.oversampling = os16;
    s.ucbr = static_cast<std::uint16_t>(ucbr);
    s.ucbrf = static_cast<std::uint8_t>(ucbrf);
    s.ucbrs = static_cast<std::uint8_t>(ucbrs);
    return UsciBitTiming(F, B, s, *ParseFrame(frame));
}

std::vector<Case> Cases()
{
    return {
        // The family guide's watch crystal case: -4.785... % to +0.708... %.
        {"usart_32768_9600", 32768, 9600, "8N1", UsartCycles(3, 0x4A, 10),
         Usart(32768, 9600, 3, 0x4A, "8N1"), 0, "-4.78", "+0.70"},
        // F / B = 1600 = 16 x 100: the last receive sample at 9.5 bits and its half cycle of
        // synchronisation, -5 + 5 B / F %, the last transmit edge at 10 bits, +5.263... %.
        {"usart_ideal", 15360000, 9600, "8N1", UsartCycles(1600, 0, 10),
         Usart(15360000, 9600, 1600, 0, "8N1"), 0, "-4.99", "+5.26"},
        {"eusci_ideal", 15360000, 9600, "8N1", EusciCycles(100, 0, 0, 10),
         Usci(UartModule::Eusci, 15360000, 9600, true, 100, 0, 0, "8N1"), 0, "-4.99", "+5.26"},
        {"eusci_8MHz_115200", 8000000, 115200, "8N1", EusciCycles(4, 5, 0x55, 10),
         Usci(UartModule::Eusci, 8000000, 115200, true, 4, 5, 0x55, "8N1"), 0, "-4.74", "+5.34"},
        // The low end exactly -4.48 %: 0.9552 = (S + 1/2) rho / (j + 1) of the stop bit.
        {"usci_1MHz_9600", 1000000, 9600, "8E1", UsciCycles(104, 1, 11),
         Usci(UartModule::Usci, 1000000, 9600, false, 104, 0, 1, "8E1"), 0, "-4.48", "+4.77"},
        {"usci_margin", 1000000, 9600, "8E1", UsciCycles(104, 1, 11),
         Usci(UartModule::Usci, 1000000, 9600, false, 104, 0, 1, "8E1"), 0.25, "-2.25", "+2.34"},
        // All bits long: the frame runs late at equal clocks, and works only with ours 12.80 %
        // to 22.07 % fast. A window need not hold 0 to be there.
        {"usart_all_long", 32768, 9600, "8N1", UsartCycles(3, 0xFF, 10),
         Usart(32768, 9600, 3, 0xFF, "8N1"), 0, "+12.80", "+22.07"},
        // Three long bits then five short: no one scale brings every bit inside.
        {"usart_uneven", 32768, 9600, "8N1", UsartCycles(3, 0x07, 10),
         Usart(32768, 9600, 3, 0x07, "8N1"), 0, nullptr, nullptr},
        // A margin of a half leaves no room at all.
        {"usart_half_margin", 15360000, 9600, "8N1", UsartCycles(1600, 0, 10),
         Usart(15360000, 9600, 1600, 0, "8N1"), 0.5, nullptr, nullptr},
    };
}

ExactFraction MarginOf(double m)
{
    return {static_cast<long long>(m * 10000 + 0.5), 10000};
}

TEST(ClockMismatch, TheWindowIsTheModelsExactly)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const Window ref = Reference(c.F, c.B, c.cycles, c.margin);
        const ClockMismatch w = ClockMismatchWindow(c.F, c.B, c.timing, MarginOf(c.margin));
        ASSERT_EQ(w.empty, ref.empty);
        ASSERT_EQ(w.empty, c.low == nullptr);
        if (w.empty)
            continue;
        const Real low = FromFraction(w.lowRatio) - 1.0, high = FromFraction(w.highRatio) - 1.0;
        EXPECT_LT((low - ref.low).toDouble() * (low - ref.low).toDouble(), 1e-60);
        EXPECT_LT((high - ref.high).toDouble() * (high - ref.high).toDouble(), 1e-60);
        // Rounded inward: the low end up, the high end down, by less than a hundredth.
        EXPECT_EQ(w.lowText("."), c.low);
        EXPECT_EQ(w.highText("."), c.high);
        const Real printedLow = std::stod(c.low) / 100, printedHigh = std::stod(c.high) / 100;
        const Real epsilon = 1e-15, hundredth = 1e-4;  // a double's error; a hundredth of a %
        EXPECT_TRUE(ref.low < printedLow + epsilon && printedLow - hundredth < ref.low);
        EXPECT_TRUE(printedHigh < ref.high + epsilon && ref.high < printedHigh + hundredth);
    }
}

TEST(ClockMismatch, TheWatchCrystalCaseToMoreDigits)
{
    const ClockMismatch w =
        ClockMismatchWindow(32768, 9600, Usart(32768, 9600, 3, 0x4A, "8N1"), {0, 1});
    EXPECT_EQ(MismatchText(w.lowRatio, 3, "."), "-4.785");
    EXPECT_EQ(MismatchText(w.highRatio, 3, "."), "+0.708");
    EXPECT_TRUE(w.containsNominal());
    EXPECT_EQ(w.lowText(","), "-4,78");
}

TEST(ClockMismatch, ToleranceVerdicts)
{
    const ChipTiming t = Usart(32768, 9600, 3, 0x4A, "8N1");
    const auto percent = [](int hundredths) { return ExactFraction{hundredths, 10000}; };
    EXPECT_FALSE(CheckTolerance(32768, 9600, t, {0, 1}, percent(50), percent(0)).has_value());
    // 1 %: our clock fast by 1 % is beyond +0.70 %.
    const auto fast = CheckTolerance(32768, 9600, t, {0, 1}, percent(100), percent(0));
    ASSERT_TRUE(fast.has_value());
    EXPECT_TRUE(fast->ourClockFast);
    EXPECT_EQ(MismatchText(fast->ratio, 2, "."), "+1.00");
    // 0.5 % and the partner's 0.3 %: r reaches 1.005 / 0.997 = +0.80 %.
    const auto both = CheckTolerance(32768, 9600, t, {0, 1}, percent(50), percent(30));
    ASSERT_TRUE(both.has_value());
    EXPECT_EQ(MismatchText(both->ratio, 2, "."), "+0.80");
    // The first bit that fails there, in the frame's order, and its direction.
    EXPECT_EQ(both->bit, "D7");
    EXPECT_EQ(both->direction, Direction::Receive);
    // A window without 0 fails at no tolerance; an empty one at any.
    EXPECT_TRUE(CheckTolerance(32768, 9600, Usart(32768, 9600, 3, 0xFF, "8N1"), {0, 1}, percent(0),
                               percent(0))
                    .has_value());
    EXPECT_TRUE(CheckTolerance(32768, 9600, Usart(32768, 9600, 3, 0x07, "8N1"), {0, 1}, percent(0),
                               percent(0))
                    .has_value());
}

}  // namespace
}  // namespace baud430
