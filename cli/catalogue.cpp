/*
 * Turns outcomes of the baud-rate calculation and of option parsing into text for people, in
 * English or Chinese. Callers settle the language once, for instance from the environment, and
 * pass it to each call; nothing here prints or keeps state between calls. Functions that return a
 * `Said` pair the text with an untranslated name that programs can match, while those that return
 * a plain string give text alone. Both language versions are usually built in full and `Pick`
 * keeps one, so a change to a message has to be made in both. Exceptions enter through
 * `FromException`, which finds the concrete type and hands it to the same functions that word
 * refusals stored in table rows.
 */
#include "cli/catalogue.h"

#include "cli/number_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "calc/uart/bit_timing.h"
#include "calc/uart/usci.h"

namespace baud430::cli {
namespace {

/// A signed figure's digits without the sign: "-51.02" is "51.02".
std::string Unsigned(const std::string& figure)
{
    // Only one leading '-' is dropped; a figure without it, an empty one included, comes back
    // unchanged. The figure stays text throughout, so its decimals are exactly those the caller
    // formatted.
    return figure.starts_with('-') ? figure.substr(1) : figure;
}

/// "D7 的结束提前 51.02 % 位": how far the bit `edge` ends off its time, `error` signed, late
/// positive.
std::string EdgeOffChinese(const std::string& edge, const std::string& error)
{
    // The sign becomes a word and must not be printed as well, hence `Unsigned`. With `edge` "D7",
    // "-51.02" gives "D7 的结束提前 51.02 % 位" and "51.02" gives "D7 的结束推迟 51.02 % 位". A figure without
    // a minus, zero too, reads as late.
    return edge + " 的结束" + (error.starts_with('-') ? "提前 " : "推迟 ") + Unsigned(error) +
           " % 位";
}

// Tests the prefix alone, so "zh", "zh_CN.UTF-8" and "zh_TW" all match; the case matters.
bool IsChinese(const char* value)
{
    // The `&&` keeps the read in bounds: `value[1]` is looked at only when `value[0]` is 'z', so
    // the string has at least its terminator after it.
    return value[0] == 'z' && value[1] == 'h';
}

// Takes both texts by value so that the chosen one can be moved out. The arguments are evaluated
// before the call, so the text of the other language is built too and then thrown away.
std::string Pick(Language language, std::string english, std::string chinese)
{
    // Both arms are moved, which makes the whole conditional an rvalue: the result is moved, not
    // copied, out of the parameter.
    return language == Language::Chinese ? std::move(chinese) : std::move(english);
}

}  // namespace

Language LanguageOfEnvironment()
{
    // The order is the precedence POSIX gives these variables, and the first one with a value
    // decides alone. With LC_ALL=C and LANG=zh_CN.UTF-8 the answer is English, because LANG is
    // never reached.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable set to the empty string counts as unset and the next one is tried. The null
        // test has to come first, since `getenv` returns null for a variable that does not exist.
        if (value && *value)
            return IsChinese(value) ? Language::Chinese : Language::English;
    }
    // Reached when none of the three variables has a value.
    return Language::English;
}

// The name and the Chinese text come from `message` itself; only the English is written here.
Said WindowMessage(const Message& message, Language language)
{
    // The last branch takes any message that is not one of the two tested, so a further message
    // would get the frequency text until it has a branch of its own.
    std::string english;
    if (message == kClockTooLow)
        english = "the input frequency is too low for the chosen baud rate: choose a higher input "
                  "frequency";
    else if (message == kBadBaudRate)
        english = "the baud rate is not a valid number: enter it again";
    else
        english = "the frequency is not a valid number: enter it again";
    return {std::string(message.name), Pick(language, english, std::string(message.text))};
}

Said DivisorTooLong(double divisor, Language language)
{
    // Its whole part, every digit: the window's divisor is an int, a huge clock's far more.
    char digits[400];
    // "%.0f" rounds to nearest, so `floor` comes first: 65536.7 is said as 65536, where rounding
    // alone would give 65537. The largest double has 309 digits before the point, which leaves
    // room in the buffer for the terminator.
    std::snprintf(digits, sizeof digits, "%.0f", std::floor(divisor));
    const std::string d = digits;
    return {
        "divisor_too_long",
        Pick(language,
             "the divisor " + d + " does not fit the 16 bits of UBR1 and UBR0: take a slower clock",
             "分频系数 " + d + " 超出 UBR1 和 UBR0 的 16 位，请选择较低的输入频率！")};
}

// Shares the name "timing_out_of_range" with `BaudNotPositive` and `OutOfRangeSaid`, so a program
// matches one name for them and only the text tells which value was at fault.
Said ClockNotPositive(Language language)
{
    return {"timing_out_of_range",
            Pick(language, "the clock must be a positive number", "输入频率必须是正数！")};
}

// Speaks of the baud rate alone, unlike the NotPositive text of `OutOfRangeSaid`, which names both
// inputs.
Said BaudNotPositive(Language language)
{
    return {"timing_out_of_range",
            Pick(language, "the baud rate must be a positive number", "波特率必须是正数！")};
}

// Reasons with a fixed text return from inside the switch. `BitSampledOutside` is the one that
// leaves it, because its text is put together from the figures in `refusal.outside`.
Said RefusalSaid(const UsciRefusal& refusal, Language language)
{
    using Why = UsciRefusal::Why;
    // There is no `default`, so a compiler that checks switches over enums can point out a reason
    // added without a text. Such a reason would otherwise run on into the sampled-outside wording
    // below.
    switch (refusal.why) {
    case Why::PrescalerFarTooWide:
        return {"prescaler_far_too_wide",
                Pick(language,
                     "the prescaler UCBRx would need more than 16 bits: the clock is far too fast "
                     "for this baud rate",
                     "预分频器 UCBRx 需要超过 16 位：输入频率对此波特率过高")};
    case Why::PrescalerTooWide:
        return {"prescaler_too_wide",
                Pick(language,
                     "the prescaler UCBRx would need more than 16 bits: take a slower clock or "
                     "oversampling",
                     "预分频器 UCBRx 需要超过 16 位：请选择较低的输入频率或使用过采样")};
    case Why::PrescalerZero:
        return {"prescaler_zero",
                Pick(language, "UCBRx would be 0: the baud rate is above the clock",
                     "UCBRx 将为 0：波特率高于输入频率")};
    case Why::PrescalerZeroForClock:
        return {"prescaler_zero_for_clock",
                Pick(language, "UCBRx would be 0: the baud rate is above what the clock can make",
                     "UCBRx 将为 0：波特率超出此输入频率所能产生的范围")};
    case Why::OversamplingBelow16:
        return {"oversampling_below_16",
                Pick(language, "oversampling needs N = BRCLK / baud rate of 16 or more",
                     "过采样要求 N = BRCLK / 波特率不小于 16")};
    case Why::AboveAThird:
        return {"above_a_third",
                Pick(language,
                     "the baud rate is above a third of BRCLK, the most the module makes without "
                     "oversampling",
                     "波特率高于 BRCLK 的三分之一，即不使用过采样时模块的上限")};
    case Why::NoSettingSamplesInside:
        return {"no_setting_works",
                Pick(language,
                     "no setting has every bit sampled inside its own period, sent and received",
                     "没有任何设置能使收发的每一位都在其自身周期内被采样")};
    case Why::BitSampledOutside: break;
    }
    // `outside` is read only from here on, after the reasons that return without it.
    const UsciRefusal::SampledOutside& o = refusal.outside;
    // Both languages start with the setting, for example "UCBRx 6 with oversampling ", and are
    // then extended side by side. Each branch below must append to both strings, or one language
    // loses part of the sentence.
    std::string english = "UCBRx " + std::to_string(o.ucbr) +
                          (o.oversampling ? " with" : " without") + " oversampling ";
    std::string chinese = "UCBRx " + std::to_string(o.ucbr) +
                          (o.oversampling ? "（使用过采样）" : "（不使用过采样）");
    // The direction decides which figures are used: sending has one signed error at the edge
    // `edgeBit`, receiving has a range from `receiveMin` to `receiveMax`.
    if (o.transmit) {
        // The sign is read from the formatted text. "-51.02" is printed as "51.02 % of a bit
        // early"; without the minus the same figure would end in "late".
        const bool early = o.transmitError.starts_with('-');
        english += "sends " + o.bit + " so that the partner samples it outside its own period (" +
                   o.edgeBit + " ends " + Unsigned(o.transmitError) + " % of a bit " +
                   (early ? "early" : "late") + ")";
        chinese += "发送的 " + o.bit + " 会被对端在其位周期之外采样（" +
                   EdgeOffChinese(o.edgeBit, o.transmitError) + "）";
    } else {
        // The two receive figures keep their signs, unlike the transmit error, because they are
        // the ends of a range and no word such as early or late stands for them.
        english += "samples " + o.bit + " outside its own period (receive error " + o.receiveMin +
                   " to " + o.receiveMax + " % of a bit)";
        chinese += "在 " + o.bit + " 的位周期之外采样（接收误差 " + o.receiveMin + " 至 " +
                   o.receiveMax + " %）";
    }
    // Added after either direction, since it gives the cause and not another symptom. With the
    // prescaler bypassed the bit length no longer follows UCBRx, so the advice is to leave
    // oversampling off and not to pick another UCBRFx.
    if (o.prescalerBypassed) {
        english += ": with oversampling, UCBRx of 0 or 1 bypasses the prescaler and UCBRFx, so a "
                   "bit lasts 16 or 17 BRCLK cycles; leave oversampling off";
        chinese += "：使用过采样时，UCBRx 为 0 或 1 会绕过预分频器和 UCBRFx，每位持续 16 或 17 个 "
                   "BRCLK 周期，请关闭过采样";
    }
    // The name carries the direction, so a program can tell a bit we send from one we receive
    // without reading the text. `SentOutside` and `SampledOutside` use the same two names.
    return {o.transmit ? "sent_outside_bit" : "sampled_outside_bit",
            Pick(language, english, chinese)};
}

// Drops the specific name, for callers that put the text under a name of their own, as
// `FromException` does with "refused".
std::string RefusalText(const UsciRefusal& refusal, Language language)
{
    return RefusalSaid(refusal, language).text;
}

// `NoSettingWorks` leaves the switch and is worded after it, so each path through the function
// returns a value. Its name, "no_setting_works", is the same as for the module's
// `NoSettingSamplesInside` in `RefusalSaid`, though the texts differ.
Said TimerRefusalSaid(const TimerARefusal& refusal, Language language)
{
    using Why = TimerARefusal::Why;
    switch (refusal.why) {
    case Why::BitBelowOneCount:
        return {"bit_below_one_count",
                Pick(language,
                     "a bit would be shorter than one timer count: the baud rate is "
                     "above the timer's clock",
                     "每位将短于一个定时器计数：波特率高于定时器时钟")};
    case Why::BitBeyond16Bits:
        return {"bit_beyond_16_bits",
                Pick(language,
                     "a bit needs more than 65535 timer counts, more than one compare "
                     "step holds: divide the timer's clock",
                     "每位需要超过 65535 个定时器计数，超出一次比较步长：请对定时器时钟分频")};
    case Why::CountsDoNotFitFrame:
        return {"counts_do_not_fit_frame",
                Pick(language, "the counts are not one for each bit of the frame",
                     "计数的个数与帧的位数不符")};
    case Why::NoSettingWorks: break;
    }
    return {"no_setting_works",
            Pick(language,
                 "no pattern of counts and half bit has every bit sampled inside its own period, "
                 "sent and received",
                 "没有任何计数模式和半位能使收发的每一位都在其自身周期内被采样")};
}

// All three reasons give the name "timing_out_of_range"; they differ in text only. `MarginTooWide`
// is the one handled after the switch.
Said OutOfRangeSaid(TimingOutOfRange::Why why, Language language)
{
    using Why = TimingOutOfRange::Why;
    switch (why) {
    case Why::NotPositive:
        return {"timing_out_of_range",
                Pick(language, "the clock and the baud rate must be positive numbers",
                     "输入频率和波特率必须是正数！")};
    case Why::TooFarApart:
        return {"timing_out_of_range",
                Pick(language, "the clock and the baud rate are too far apart",
                     "输入频率与波特率相差太远")};
    case Why::MarginTooWide: break;
    }
    return {"timing_out_of_range",
            Pick(language, "the margin must be at most half a bit, in hundredths of a percent",
                 "余量最多为半位，以百分之一个百分点计")};
}

// The views point at string literals, so they stay valid for the whole run and may be kept by the
// caller.
std::string_view RateStatusName(RateRow::Kind kind)
{
    switch (kind) {
    case RateRow::Kind::Ok: return "ok";
    case RateRow::Kind::TooFast: return "too_fast";
    case RateRow::Kind::DivisorTooLong: return "divisor_too_long";
    case RateRow::Kind::Failed: return "failed";
    }
    // Reached only by a value outside the four enumerators; the function then still returns a
    // valid, empty view.
    return "";
}

Said RateRowSaid(const RateRow& row, Language language)
{
    // Tested before `kind`, so a row with a failure is "not_usable" even where its kind is `Ok`,
    // that is, where registers exist but a bit is sampled outside its period.
    if (row.failure)
        return {"not_usable", Pick(language, "not usable: a bit sampled outside its period",
                                   "不可用：有位在其周期之外采样")};
    const std::string name(RateStatusName(row.kind));
    switch (row.kind) {
    // `Ok` has nothing to explain: it leaves the switch and returns "ok" with an empty text below.
    case RateRow::Kind::Ok: break;
    case RateRow::Kind::TooFast:
        return {name, Pick(language, "too fast for the clock", "对此时钟太快")};
    case RateRow::Kind::DivisorTooLong:
        return {name, Pick(language, "divisor beyond 16 bits", "分频系数超出 16 位")};
    case RateRow::Kind::Failed: return {name, Pick(language, "no result", "无结果")};
    }
    return {name, ""};
}

// The checks run from the most specific cause to the least, and the first one present is the only
// one said. A stored refusal therefore wins over the USART status, and the general answer from
// `works()` comes last.
Said ClockRowSaid(const ClockRow& row, Language language)
{
    if (row.refused)
        return RefusalSaid(*row.refused, language);
    if (row.timerRefused)
        return TimerRefusalSaid(*row.timerRefused, language);
    if (row.outOfRange)
        return OutOfRangeSaid(*row.outOfRange, language);
    // Only rows with a USART status enter here. The names are those of `RateStatusName`, as in
    // `RateRowSaid`, but the texts say more about the divisor: below 3, or too large for
    // UBR1:UBR0.
    if (row.usartKind) {
        const std::string name(RateStatusName(*row.usartKind));
        switch (*row.usartKind) {
        // Having registers does not yet mean that they work, so `Ok` leaves the switch and is
        // judged by `works()` below.
        case RateRow::Kind::Ok: break;
        case RateRow::Kind::TooFast:
            return {name, Pick(language, "the divisor would be below 3", "分频系数将小于 3")};
        case RateRow::Kind::DivisorTooLong:
            return {name,
                    Pick(language, "the divisor does not fit UBR1:UBR0", "分频系数超出 UBR1:UBR0")};
        case RateRow::Kind::Failed: return {name, Pick(language, "no result", "无结果")};
        }
    }
    // By now no recorded reason is left. A row that still does not work is reported as sampled
    // outside its bit, without naming the bit.
    if (row.works())
        return {"ok", ""};
    return {"sampled_outside_bit",
            Pick(language, "a bit is sampled outside its own period", "有位在其自身周期之外采样")};
}

// Ends in its separator, a colon and a space in English and a full-width colon in Chinese, so the
// reason can be appended directly.
std::string NoRecipeOrSearch(Language language)
{
    return Pick(language, "no recipe or search: ", "没有推荐设置或搜索结果：");
}

// The pointer form of `dynamic_cast` gives null on a mismatch, so the types can be tried in turn
// without a throw.
Said FromException(const std::exception& e, Language language)
{
    // Both kinds of refusal are named "refused" here, not by their detailed reason such as
    // "prescaler_zero". A program that needs the reason has to take it from `RefusalSaid` or
    // `TimerRefusalSaid`.
    if (const auto* refusal = dynamic_cast<const UsciRefusal*>(&e))
        return {"refused", RefusalText(*refusal, language)};
    if (const auto* timer = dynamic_cast<const TimerARefusal*>(&e))
        return {"refused", TimerRefusalSaid(*timer, language).text};
    if (const auto* outOfRange = dynamic_cast<const TimingOutOfRange*>(&e))
        return OutOfRangeSaid(outOfRange->why, language);
    // Any other exception passes its own `what()` through, so this text does not follow
    // `language`.
    return {"failed", e.what()};
}

// The text states the registers as fixed values, UBR1 0x00 with UBR0 0x03, so the note is true
// only for a divisor of 3. The caller has to check that, as nothing is tested here.
Said NoteUs14(Language language)
{
    return {
        "us14",
        Pick(language,
             "UBR1 0x00 with UBR0 0x03: on several MSP430F1xx devices the receiver can miss the "
             "start edge at this setting (TI erratum US14)",
             "UBR1 0x00、UBR0 0x03：部分 MSP430F1xx 器件在此设置下接收器可能漏检起始位边沿"
             "（TI 勘误 US14）")};
}

// The largest divisor two 8-bit registers hold is 65535. For 65536, which is 256 * 256, the high
// part is 256 and one byte ends at 255. Whether the divisor is too large is for the caller to
// decide.
Said NoteDivisorBeyond16Bits(int divisor, Language language)
{
    const std::string d = std::to_string(divisor);
    return {"divisor_beyond_16_bits",
            Pick(language,
                 "the divisor " + d +
                     " needs more than the 16 bits of UBR1 and UBR0: no 8-bit "
                     "register holds the UBR1 shown; take a slower clock",
                 "分频系数 " + d +
                     " 超出 UBR1 和 UBR0 的 16 位：所示 UBR1 无法装入 8 位寄存器，"
                     "请选择较低的输入频率")};
}

// A note on a setting that is still shown, hence "not usable", while `RefusalSaid` words the same
// finding as a refusal. `rangeMin` and `rangeMax` are already formatted and are printed with their
// signs.
Said SampledOutside(const std::string& bit, const std::string& rangeMin,
                    const std::string& rangeMax, Language language)
{
    return {"sampled_outside_bit",
            Pick(language,
                 "not usable: the receiver can sample " + bit +
                     " outside its own period (receive "
                     "error " +
                     rangeMin + " to " + rangeMax + " % of a bit)",
                 "不可用：接收器可能在 " + bit + " 的位周期之外采样（接收误差 " + rangeMin +
                     " 至 " + rangeMax + " %）")};
}

Said SentOutside(const std::string& bit, const std::string& edge, const std::string& transmitError,
                 Language language)
{
    // The sign of `transmitError` is turned into a word in both languages: by the inner
    // conditional in English, by `EdgeOffChinese` in Chinese. A change to the sign convention has
    // to reach both.
    return {"sent_outside_bit", Pick(language,
                                     "not usable: the partner samples " + bit +
                                         " of what we send outside its own period (" + edge +
                                         " ends " + Unsigned(transmitError) + " % of a bit " +
                                         (transmitError.starts_with('-') ? "early" : "late") + ")",
                                     "不可用：对端在位周期之外采样本端发送的 " + bit + "（" +
                                         EdgeOffChinese(edge, transmitError) + "）")};
}

// Two independent flags give four sentences: `ourClockFast` picks the word for our clock,
// `transmit` says which side does the sampling. `mismatch` is printed as given, sign included, so
// "+0.80" reads "a clock mismatch of +0.80 %".
Said ToleranceExceeded(const std::string& mismatch, bool ourClockFast, const std::string& bit,
                       bool transmit, Language language)
{
    const std::string english =
        "fails at a clock mismatch of " + mismatch + " % (our clock " +
        (ourClockFast ? "fast" : "slow") + " against the partner's): " +
        (transmit ? "the partner samples " + bit + " of what we send outside the bit"
                  : "we sample " + bit + " of what the partner sends outside the bit");
    const std::string chinese = "时钟偏差 " + mismatch + " %（本端时钟" +
                                (ourClockFast ? "偏快" : "偏慢") + "）时失败：" +
                                (transmit ? "对端在位周期之外采样本端发送的 " + bit
                                          : "本端在位周期之外采样对端发送的 " + bit);
    return {"tolerance_exceeded", Pick(language, english, chinese)};
}

Said UnknownDevice(const std::string& part, const std::vector<std::string>& nearest,
                   Language language)
{
    std::string names;
    // The separator goes before each name but the first, so two names give "A, B" with no trailing
    // comma. With an empty `nearest` the sentence would end after "the nearest are ", so the list
    // should hold at least one name.
    for (const std::string& name : nearest)
        names += (names.empty() ? "" : ", ") + name;
    return {"unknown_device",
            Pick(language, "no known MSP430 device '" + part + "': the nearest are " + names,
                 "未知的 MSP430 器件 '" + part + "'，最接近的是 " + names)};
}

Said NoSuchModule(const std::string& device, UartModule module, const std::string& has,
                  Language language)
{
    const std::string title(ModuleTitle(module));
    // An empty `has` needs a sentence of its own, because "it has " would otherwise be followed by
    // nothing.
    return {"no_such_module",
            has.empty()
                ? Pick(language, device + " has no " + title + ", nor any other UART module",
                       device + " 没有 " + title + "，也没有其他 UART 模块")
                : Pick(language, device + " has no " + title + ": it has " + has,
                       device + " 没有 " + title + "，它有 " + has)};
}

// `known` separates two cases that need different advice: the table says the part has no Timer_A,
// which is final, or the table is silent and the data sheet has to settle it.
Said NoTimerA(const std::string& device, bool known, Language language)
{
    return {"no_timer_a",
            known ? Pick(language, device + " has no Timer_A, nor any UART module",
                         device + " 没有 Timer_A，也没有任何 UART 模块")
                  : Pick(language,
                         device + "'s Timer_A is not in the device table: check its data sheet",
                         device + " 的 Timer_A 不在器件表中：请查阅其数据手册")};
}

// `has` must not be empty: unlike `NoSuchModule`, there is no wording here for a device with
// nothing to list.
Said NoSuchInstance(const std::string& device, const std::string& instance, const std::string& has,
                    Language language)
{
    return {"no_such_instance", Pick(language, device + " has no " + instance + ": it has " + has,
                                     device + " 没有 " + instance + "，它有 " + has)};
}

// `cyclesPerHalfBit` arrives formatted because it may have decimals, while `needed` is a whole
// count. The comparison that makes the note true is the caller's.
Said NoteCpuShare(const std::string& cyclesPerHalfBit, int needed, Language language)
{
    const std::string cycles = std::to_string(needed);
    return {"cpu_too_slow",
            Pick(language,
                 "MCLK gives " + cyclesPerHalfBit + " cycles in half a bit, fewer than the " +
                     cycles +
                     " that a transmit and a receive interrupt of init's code take "
                     "together: sending while receiving can lose bits; raise MCLK or lower the "
                     "baud rate",
                 "MCLK 在半个位内只有 " + cyclesPerHalfBit +
                     " 个周期，少于 init 代码的一次发送中断与一次接收中断合计所需的 " + cycles +
                     " 个周期：请提高 MCLK 或降低波特率")};
}

Said NoteSoftwareUart(const std::string& device, const std::string& timer, Language language)
{
    return {"software_uart",
            Pick(language, device + " has no UART module: this is a software UART on its " + timer,
                 device + " 没有 UART 模块：这是用其 " + timer + " 实现的软件 UART")};
}

// Names the option --module in the text, so renaming that option means changing both languages
// here.
Said ChooseModule(const std::string& device, const std::string& has, Language language)
{
    return {"choose_module", Pick(language, device + " has " + has + ": choose one with --module",
                                  device + " 有 " + has + "，请用 --module 选择一个")};
}

Said NoteFamilyRule(const std::string& device, Language language)
{
    return {"family_rule",
            Pick(language,
                 device + " is newer than the device table: FR2xx, FR4xx, FR5xx, FR6xx and i20xx "
                          "parts have eUSCI_A; check its data sheet for how many instances",
                 device + " 比器件表新：FR2xx、FR4xx、FR5xx、FR6xx 和 i20xx 器件都有 eUSCI_A，"
                          "实例数量请查阅其数据手册")};
}

// From here on the refusals of option texts are plain strings without a name for programs. The
// user's text is quoted as typed, so that stray characters show.
std::string FrameRefused(const std::string& text, Language language)
{
    return Pick(language,
                "'" + text +
                    "' is not a frame: 7 or 8 data bits, parity N, E or O, 1 or 2 stop bits, as in "
                    "8N1",
                "'" + text +
                    "' 不是帧格式：7 或 8 个数据位，校验 N、E 或 O，1 或 2 个停止位，如 8N1");
}

// Kept apart from `PercentRefused` because the value may be a good percentage with too many
// digits. With `decimals` 2, "0.125" would be told that 2 is the most this option reads.
std::string PercentTooFine(const std::string& text, int decimals, Language language)
{
    const std::string n = std::to_string(decimals);
    return Pick(language,
                "'" + text + "' has more than " + n + " decimals, the most this option reads",
                "'" + text + "' 的小数多于 " + n + " 位，此选项最多读取 " + n + " 位小数");
}

std::string PercentRefused(const std::string& text, int most, Language language)
{
    const std::string m = std::to_string(most);
    return Pick(language, "'" + text + "' is not a percentage from 0 to " + m + ": 0.5 or 2",
                "'" + text + "' 不是 0 到 " + m + " 的百分数：如 0.5 或 2");
}

// The limits are parameters, so one text serves registers of different widths: 0 and 255 give
// "from 0 to 255". They are printed in decimal, though the option takes hexadecimal too.
std::string RegisterRefused(std::string_view option, unsigned least, unsigned most,
                            const std::string& text, Language language)
{
    // `option` is copied into a string because a `string_view` cannot simply be joined to strings
    // with `+`.
    const std::string name(option), from = std::to_string(least), to = std::to_string(most);
    return Pick(language,
                name + " takes a whole number from " + from + " to " + to +
                    ", decimal or hexadecimal (0x4A, 4AH), not '" + text + "'",
                name + " 取 " + from + " 到 " + to +
                    " 的整数，十进制或十六进制（0x4A、4AH），而不是 '" + text + "'");
}

std::string InstanceRefused(const std::string& text, Language language)
{
    return Pick(language,
                "'" + text + "' is not a UART instance: A0, A1, A2 or A3 (the A may be left out)",
                "'" + text + "' 不是 UART 实例：A0、A1、A2 或 A3（A 可以省略）");
}

// States no range, unlike `PercentRefused`, so only the form of the number is explained.
std::string MaxErrorRefused(const std::string& text, Language language)
{
    return Pick(language, "'" + text + "' is not a percentage: 2 or 1.5",
                "'" + text + "' 不是百分数：如 2 或 1.5");
}

std::string CountsRefused(const std::string& text, unsigned least, unsigned most, Language language)
{
    const std::string from = std::to_string(least), to = std::to_string(most);
    return Pick(language,
                "'" + text + "' is not a list of whole numbers from " + from + " to " + to +
                    ", one for each bit, separated by commas: 104,104,105",
                "'" + text + "' 不是 " + from + " 到 " + to +
                    " 的整数列表：每位一个，以逗号分隔，如 104,104,105");
}

std::string NotOneOf(const std::string& text, const std::string& values, Language language)
{
    return Pick(language, text + " not in {" + values + "}", text + " 不是 {" + values + "} 之一");
}

// `divisor` is the truncated quotient and is not computed here. For 32768 Hz at 2400 baud, F / B
// is 13.65, so D is 13 and the text speaks of periods of 13 or 14 cycles. The blank line at the
// end sets the prose off from the table that follows.
std::string ExplainIntro(std::int32_t divisor, Language language)
{
    const std::string d = std::to_string(divisor);
    return Pick(
        language,
        "Divisor D = " + d +
            ", F / B truncated. Each of the 13 periods is short (D cycles) or long (D + "
            "1):\nlong only when its error truncated to whole percents is smaller in "
            "magnitude than the short one's.\nErrors in percent of a bit, times in seconds, "
            "as the singles the calculation stores.\n\n",
        "除数 D = " + d +
            "，即 F / B 截断取整。13 个周期各为短周期（D 个时钟）或长周期（D + 1）：\n"
            "仅当长周期的误差截断为整百分数后绝对值小于短周期的误差时，才取长周期。\n"
            "误差以一位的百分数计，时间以秒计，均为计算所存的单精度值。\n\n");
}

// Example of the bit order described: 0x4A is 0100 1010, so bits 1, 3 and 6 are set and periods 1,
// 3 and 6 are the long ones. Only eight of the 13 choices fit the register, hence the remark on
// periods 8 to 12.
std::string ExplainModulation(const std::string& umctl, const std::string& pError,
                              const std::string& nError, Language language)
{
    return Pick(language,
                "UMCTL " + umctl +
                    ": the choices of periods 0 to 7, period 0 in bit 0. Periods 8 to 12 count "
                    "only toward\nP_Error " +
                    pError + " and N_Error " + nError +
                    ", the largest errors of the 13 chosen periods.\n",
                "UMCTL " + umctl +
                    "：第 0 至 7 个周期的选择，第 0 个周期在第 0 位。第 8 至 12 "
                    "个周期只计入\nP_Error " +
                    pError + " 与 N_Error " + nError + "，即所选 13 个周期中最大的误差。\n");
}

// The mismatch is a ratio, not a difference, so the two clocks' errors do not simply add. With x =
// +2 % and y = -2 % it is 1.02 / 0.98 - 1, about +4.08 %.
std::string ExplainMismatch(const ClockMismatch& window, std::string_view separator,
                            Language language)
{
    // Formatted once and used in both languages, so the two texts cannot show different figures.
    // The 8N1 in the text is fixed, so `window` has to have been worked out for that frame.
    const std::string range = MismatchRange(window, separator, language);
    return Pick(
        language,
        "The chip with these registers, 8N1:\nclock mismatch: " + range +
            " (our BRCLK against the partner's bit clock, both directions).\nThat is the range of "
            "(1 + x) / (1 + y) - 1 for our BRCLK off by x and the partner's bit clock by y\nin "
            "which every sample of every bit lies inside its bit, sent and received. A calibrated "
            "x2xx DCO\nmay be off by up to 5 % over temperature and supply, the FR5xx/FR6xx DCO "
            "by 3.5 % (their data\nsheets); a crystal by its own data sheet's figure. "
            "--tolerance and --partner-tolerance check them.\n",
        "芯片使用这些寄存器、8N1 时：\n时钟偏差：" + range +
            "（本方 BRCLK 相对对方的位时钟，双向）。\n即本方 BRCLK 偏差 x、对方位时钟偏差 y 时 "
            "(1 + x) / (1 + y) - 1 的范围，\n在此范围内每一位的每次采样都落在该位之内，发送与接收"
            "皆然。校准过的 x2xx DCO\n随温度与电源最多偏差 5 %，FR5xx/FR6xx DCO 为 3.5 %（见其数据"
            "手册）；晶体以其数据手册为准。\n--tolerance 与 --partner-tolerance 检查这些。\n");
}

std::string AboutSetting(std::string_view setting, Language language)
{
    const std::string name(setting);
    // English needs no table, since the setting's name is itself the label.
    if (language == Language::English)
        return name + ": ";
    static constexpr std::pair<std::string_view, std::string_view> kChinese[] = {
        {"recipe", "推荐设置"},     {"search", "搜索"},      {"error_search", "误差最小"},
        {"ti_search", "TI 的搜索"}, {"given", "给定的设置"}, {"constant", "固定位时间"}};
    // Compares contents, not pointers, so a view into any string matches. "recipe" gives
    // "推荐设置（recipe）：", which keeps the name visible for finding the row in the table.
    for (const auto& [english, chinese] : kChinese)
        if (english == setting)
            return std::string(chinese) + "（" + name + "）：";
    // A setting missing from the table still gets a label, its bare name with the Chinese colon. A
    // new setting therefore shows up untranslated until it is added above.
    return name + "：";
}

// `command` is placed before " --help" as it stands, so it has to be the full text the user would
// type, including any subcommand.
std::string UsageHint(const std::string& command, Language language)
{
    return Pick(language, "Run '" + command + " --help' for the options and operands.",
                "运行 '" + command + " --help' 查看选项与操作数。");
}

}  // namespace baud430::cli
