// Fuzz target: the modules' timing over arbitrary singles and registers. The USART's bit timing,
// the USCI's and eUSCI's recipe, search and bit timing, and the Timer_A's constant bit time,
// search and given counts either give figures or refuse with their documented exceptions; the
// figures are consistent, and a search is never worse than the setting it starts from; the clock
// mismatch window holds equal clocks exactly when they work.

#include <cstring>
#include <string>

#include "calc/uart/clock_mismatch.h"
#include "calc/uart/timer_a.h"
#include "calc/uart/usart.h"
#include "calc/uart/usci.h"
#include "fuzz/fuzz_input.h"

namespace {

using namespace baud430;

/// Reads the input front to back; missing bytes read as zero.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint32_t take(int count)
    {
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i)
            value = value << 8 | (at_ < size_ ? data_[at_++] : 0u);
        return value;
    }
    float single()
    {
        const std::uint32_t bits = take(4);
        float value = 0.0f;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

Frame FrameOf(std::uint32_t choice)
{
    return Frame{choice & 1 ? 7 : 8, "NEO"[(choice >> 1) % 3], choice & 8 ? 2 : 1,
                 (choice & 16) != 0};
}

Hundredths Magnitude(Hundredths h)
{
    return h < 0 ? -h : h;
}

/// Every bit's figures lie within the frame's extremes, and a receive range is ordered.
void CheckConsistent(const ChipTiming& t, const Frame& frame)
{
    if (t.bits.size() != frame.bitNames().size())
        fuzz::Fail("a bit too many or too few");
    for (const BitTiming& b : t.bits) {
        if (b.receiveMin > b.receiveMax)
            fuzz::Fail("a receive range the wrong way round");
        if (b.transmit > t.transmitMax || b.transmit < t.transmitMin ||
            b.receiveMax > t.receiveMax || b.receiveMin < t.receiveMin)
            fuzz::Fail("a bit beyond the frame's extremes");
    }
}

/// The clock mismatch window holds equal clocks exactly when the frame works at them: every
/// receive sample inside its bit, and every transmit edge within half a bit of its time, so that
/// the partner's sample in the middle of each bit falls inside it (the last bit's end may be late:
/// no sample follows it). Figures that round to +-50.00 may lie either side: skipped.
void CheckWindow(float F, float B, const ChipTiming& t)
{
    ClockMismatch window;
    try {
        window = ClockMismatchWindow(F, B, t);
    } catch (const TimingOutOfRange&) {
        return;  // figures too far apart to be compared exactly
    }
    bool works = true;
    for (const BitTiming& b : t.bits) {
        if (Magnitude(b.transmit) == 5000 || Magnitude(b.receiveMin) == 5000 ||
            Magnitude(b.receiveMax) == 5000)
            return;
        const bool last = &b == &t.bits.back();
        works = works && b.transmit > -5000 && (b.transmit < 5000 || last) &&
                b.receiveMin > -5000 && b.receiveMax < 5000;
    }
    if (works != window.containsNominal())
        fuzz::Fail(works ? "a frame that works at equal clocks, its window without them"
                         : "a window that holds equal clocks, for a frame that fails at them");
    // The verdict every command's status comes from is the window's, at equal clocks.
    if (FailureAtEqualClocks(F, B, t).has_value() == window.containsNominal())
        fuzz::Fail("the verdict at equal clocks against the window");
    if (!window.empty && Compare(window.lowRatio, window.highRatio) >= 0)
        fuzz::Fail("a window whose ends are the wrong way round");
}

Hundredths WorstTransmit(const ChipTiming& t)
{
    return std::max(Magnitude(t.transmitMax), Magnitude(t.transmitMin));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Bytes in(data, size);
    const float F = in.single();
    const float B = in.single();
    const UsartRegisters usart{static_cast<std::uint16_t>(in.take(2)),
                               static_cast<std::uint8_t>(in.take(1))};
    const Frame frame = FrameOf(in.take(1));
    const std::uint32_t choice = in.take(1);
    const UartModule module = choice & 1 ? UartModule::Eusci : UartModule::Usci;
    const bool oversampling = (choice & 2) != 0;

    try {
        const ChipTiming t = UsartBitTiming(F, B, usart, frame);
        CheckConsistent(t, frame);
        CheckWindow(F, B, t);
    } catch (const TimingOutOfRange&) {
    }

    try {
        const UsciSetting recipe = RecipeSetting(module, F, B, oversampling);
        const UsciSetting search = SearchSettings(module, F, B, frame, oversampling).chosen;
        // The guide's prescalers: the recipe's, or the USCI's before the recipe carried into it.
        if ((search.ucbr != recipe.ucbr && search.ucbr + 1 != recipe.ucbr) ||
            search.oversampling != recipe.oversampling)
            fuzz::Fail("the search left the recipe's prescaler or oversampling");
        const ChipTiming r = UsciBitTiming(F, B, recipe, frame);
        const ChipTiming s = UsciBitTiming(F, B, search, frame);
        CheckConsistent(r, frame);
        CheckConsistent(s, frame);
        if (FailureAtEqualClocks(F, B, s))
            fuzz::Fail("the search chose a setting with which the frame fails");
        // Rounding to hundredths keeps the order of magnitudes, so it keeps the search's win over
        // a working recipe.
        if (!FailureAtEqualClocks(F, B, r) && WorstTransmit(s) > WorstTransmit(r))
            fuzz::Fail("the search is worse than the usable recipe");
    } catch (const UsciRefusal&) {
    } catch (const TimingOutOfRange&) {
    }

    // Any setting at all, as a user may give it: figures or the documented refusal.
    UsciSetting given;
    given.module = module;
    given.oversampling = oversampling;
    given.ucbr = static_cast<std::uint16_t>(in.take(2));
    given.ucbrf = static_cast<std::uint8_t>(in.take(1) % 16);
    given.ucbrs = static_cast<std::uint8_t>(in.take(1) & (module == UartModule::Usci ? 7 : 255));
    try {
        const ChipTiming t = UsciBitTiming(F, B, given, frame);
        CheckConsistent(t, frame);
        CheckWindow(F, B, t);
        try {
            RefuseFailing(F, B, given, t);
            if (FailureAtEqualClocks(F, B, t))
                fuzz::Fail("a setting with which the frame fails was not refused");
        } catch (const UsciRefusal&) {
            if (!FailureAtEqualClocks(F, B, t))
                fuzz::Fail("a setting refused with which the frame works");
        }
    } catch (const TimingOutOfRange&) {
    }

    // The Timer_A: a firmware's constant bit time is among the settings its search tries.
    try {
        const ChipTiming c = TimerABitTiming(F, B, ConstantTimerASetting(F, B, frame), frame);
        const ChipTiming s = TimerABitTiming(F, B, SearchTimerA(F, B, frame), frame);
        CheckConsistent(c, frame);
        CheckConsistent(s, frame);
        CheckWindow(F, B, c);
        CheckWindow(F, B, s);
        if (FailureAtEqualClocks(F, B, s))
            fuzz::Fail("the timer's search chose a setting with which the frame fails");
        if (!FailureAtEqualClocks(F, B, c) && WorstTransmit(s) > WorstTransmit(c))
            fuzz::Fail("the timer's search is worse than a working constant bit time");
    } catch (const TimerARefusal&) {
    } catch (const TimingOutOfRange&) {
    }
    // Any counts at all, as a user may give them.
    TimerASetting counts;
    const std::uint32_t base = in.take(2), pattern = in.take(2);
    counts.half = in.take(2);
    for (int j = 0; j < frame.bitCount(); ++j)
        counts.counts.push_back(base + ((pattern >> j) & 1u));
    try {
        const ChipTiming t = TimerABitTiming(F, B, counts, frame);
        CheckConsistent(t, frame);
        CheckWindow(F, B, t);
    } catch (const TimerARefusal&) {
    } catch (const TimingOutOfRange&) {
    }
    return 0;
}
