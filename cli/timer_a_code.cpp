#include "cli/timer_a_code.h"

#include <cstdio>

#include "cli/number_format.h"

// The Timer_A chapter of the family guides (SLAU144, chapter 12; SLAU208, "Timer_A"):
// - 12.2.5.1 "Output Modes": mode 1 (Set) and mode 5 (Reset) change the output at the compare
//   event, so each edge falls exactly on TACCRx; mode 0 drives OUT. Between modes 1 and 5 one
//   OUTMOD bit stays set, as the guide asks of a change of mode.
// - 12.2.4.1 "Capture Mode": CM_2 captures the falling start edge, SCS = 1 in step with the timer.
// - 12.2.4.2 "Compare Mode": each compare event latches the input into SCCI.
// - 12.3.5 "TAIV": TACCR1 to TACCR6 share one vector; TAIV reads 2 * n for TACCRn and clears its
//   flag. TACCR0 has a vector of its own.

namespace baud430::cli {
namespace {

std::string Hex(unsigned value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%Xu", value);
    return text;
}

/// TASSEL for the clock: TACLK (the pin) for UCLK's place.
std::string_view ClockSelect(ClockSource clock)
{
    switch (clock) {
    case ClockSource::Aclk: return "TASSEL_1";
    case ClockSource::Smclk: return "TASSEL_2";
    case ClockSource::Uclk: return "TASSEL_0";
    }
    return "";
}

std::string_view TimerClockName(ClockSource clock)
{
    switch (clock) {
    case ClockSource::Aclk: return "ACLK";
    case ClockSource::Smclk: return "SMCLK";
    case ClockSource::Uclk: return "TACLK";
    }
    return "";
}

int Log2(int divider)
{
    int log = 0;
    while ((1 << log) < divider)
        ++log;
    return log;
}

std::string CountsTable(const TimerASetting& s)
{
    std::string text;
    for (std::size_t i = 0; i < s.counts.size(); ++i)
        text += (i ? ", " : "") + std::to_string(s.counts[i]) + "u";
    return text;
}

/// The declaration of an interrupt routine for the compilers engineers use: TI's and IAR's
/// pragma, GCC's attribute.
std::string InterruptRoutine(const std::string& vector, const std::string& name)
{
    return "#if defined(__TI_COMPILER_VERSION__) || defined(__IAR_SYSTEMS_ICC__)\n"
           "#pragma vector = " +
           vector + "\n__interrupt void " + name + "(void)\n#else\nvoid __attribute__((interrupt(" +
           vector + "))) " + name + "(void)\n#endif\n";
}

}  // namespace

std::string TimerAInit(const TimerAInitTarget& t, float F, float B, const TimerASetting& setting,
                       std::string_view name, const ChipTiming& timing, const ClockMismatch& window,
                       const Notes& notes)
{
    const Frame& frame = t.frame;
    const int bits = frame.bitCount();
    const int payload = frame.dataBits + (frame.addressBit ? 1 : 0);
    const unsigned payloadMask = (1u << payload) - 1;
    // The stop bits and, after them, the idle line: high. The idle bit tells the transmit's last
    // step to leave the line high.
    const unsigned stopMask = ((1u << (frame.stopBits + 1)) - 1) << (bits - frame.stopBits);
    const unsigned frameStopMask = stopMask & ((1u << bits) - 1);
    const std::string tx = std::to_string(t.transmitCcr), rx = std::to_string(t.receiveCcr);
    const std::string txCtl = "TA0CCTL" + tx, txCcr = "TA0CCR" + tx;
    const std::string rxCtl = "TA0CCTL" + rx, rxCcr = "TA0CCR" + rx;
    const std::string capture = "CM_2 | CCIS_0 | SCS | CAP | CCIE";

    char clock[96];
    std::snprintf(clock, sizeof clock, "%.9g Hz timer clock (%s / %d%s), %.9g baud",
                  static_cast<double>(F), TimerClockName(t.clock).data(), t.divider,
                  t.expansion > 1 ? (" / " + std::to_string(t.expansion)).c_str() : "",
                  static_cast<double>(B));
    std::string code = "/* " + t.device + ", " + t.timer + " software UART: " + clock + ", " +
                       frame.notation() + ", " +
                       (name == "constant" ? "constant bit time" : "least worst error pattern") +
                       ".\n * " + ErrorRanges(timing) + "\n * " + MismatchLine(window, ".") + "\n";
    for (const Said& note : notes)
        code += " * note: " + CommentSafe(note.text) + "\n";
    code += " * Transmit: TA0." + tx + " (" + txCcr + "'s output). Receive: CCI" + rx + "A (" +
            rxCcr +
            "'s capture input). Which pins carry\n"
            " * them, and their function select (PxSEL and the like), is in the data sheet's pin "
            "function\n"
            " * table. Call ta0_uart_init(), then enable interrupts (GIE).\n */\n";

    const std::string frameBits = std::to_string(bits) + "u";
    code +=
        "#define TA0_UART_FRAME_BITS " + frameBits + "\n#define TA0_UART_HALF_BIT " +
        std::to_string(setting.half) +
        "u /* counts from the captured start edge to the start bit's sample */\n"
        "/* The timer counts of each bit, the start bit first. */\n"
        "static const unsigned int ta0_uart_bit_counts[TA0_UART_FRAME_BITS] = {" +
        CountsTable(setting) +
        "};\n\n"
        "static volatile unsigned int ta0_uart_tx_frame; /* the bits to send, the current first "
        "*/\n"
        "static volatile unsigned char ta0_uart_tx_bit;  /* the bit whose edge came last */\n"
        "static volatile unsigned int ta0_uart_rx_frame; /* the samples, the last at the top */\n"
        "static volatile unsigned char ta0_uart_rx_bit;  /* the bit sampled next */\n"
        "static volatile unsigned int ta0_uart_rx_data;\n"
        "static volatile unsigned char ta0_uart_rx_ready; /* 1: ta0_uart_rx_data is new */\n"
        "static volatile unsigned char ta0_uart_rx_error; /* 1: its frame was broken */\n\n";

    code += "void ta0_uart_init(void)\n{\n    TA0CTL = " + std::string(ClockSelect(t.clock)) +
            " | ID_" + std::to_string(Log2(t.divider)) + " | MC_2 | TACLR; /* continuous mode */\n";
    if (t.expansion > 0)
        code += "    TA0EX0 = TAIDEX_" + std::to_string(t.expansion - 1) +
                "; /* expansion divider: /" + std::to_string(t.expansion) + " */\n";
    code += "    " + txCtl + " = OUT; /* transmit line idle: high */\n" + "    " + rxCtl + " = " +
            capture + "; /* wait for a start edge */\n}\n\n";

    std::string parity;
    if (frame.parity != 'N')
        parity = "    unsigned int ones = data;\n"
                 "    ones ^= ones >> 8;\n    ones ^= ones >> 4;\n    ones ^= ones >> 2;\n"
                 "    ones ^= ones >> 1;\n"
                 "    frame |= (" +
                 std::string(frame.parity == 'E' ? "ones" : "~ones") + " & 1u) << " +
                 std::to_string(payload + 1) + "; /* " + (frame.parity == 'E' ? "even" : "odd") +
                 " parity */\n";
    code += "/* Sends the low " + std::to_string(payload) + " bits of `data`" +
            (frame.addressBit ? " (the highest is the address bit)" : "") +
            "; waits while a frame is going out. */\n"
            "void ta0_uart_send(unsigned int data)\n{\n"
            "    unsigned int frame;\n"
            "    data &= " +
            Hex(payloadMask) +
            ";\n"
            "    frame = data << 1 | " +
            Hex(stopMask) + "; /* start bit low, stop bits and idle line high */\n" + parity +
            "    while (" + txCtl +
            " & CCIE)\n        ;\n"
            "    ta0_uart_tx_frame = frame;\n    ta0_uart_tx_bit = 0;\n"
            "    " +
            txCcr + " = TA0R + ta0_uart_bit_counts[0]; /* the start edge, a bit from now */\n" +
            "    " + txCtl + " = OUTMOD_5 | CCIE; /* reset: the start bit */\n}\n\n";

    code += "/* The last data received and whether its frame was broken (stop bit low" +
            std::string(frame.parity != 'N' ? ", parity wrong" : "") +
            "), or -1\n * where nothing new has come. */\n"
            "int ta0_uart_receive(unsigned char *broken)\n{\n"
            "    if (!ta0_uart_rx_ready)\n        return -1;\n"
            "    ta0_uart_rx_ready = 0;\n    *broken = ta0_uart_rx_error;\n"
            "    return (int)ta0_uart_rx_data;\n}\n\n";

    code += "/* At each edge: the next edge one bit on, with the level of the bit it starts. */\n"
            "static void ta0_uart_transmit_step(void)\n{\n"
            "    unsigned char bit = ta0_uart_tx_bit;\n"
            "    unsigned int frame;\n"
            "    if (bit == TA0_UART_FRAME_BITS) {\n"
            "        " +
            txCtl +
            " = OUT; /* the frame is out: line high, interrupt off */\n"
            "        return;\n    }\n"
            "    " +
            txCcr + " += ta0_uart_bit_counts[bit];\n" + "    ta0_uart_tx_bit = bit + 1;\n" +
            "    frame = ta0_uart_tx_frame >> 1; /* bit 0: the next bit */\n" +
            "    ta0_uart_tx_frame = frame;\n" + "    " + txCtl +
            " = (frame & 1u ? OUTMOD_1 : OUTMOD_5) | CCIE;\n" + "}\n\n";

    std::string check =
        "ta0_uart_rx_error = (frame & " + Hex(frameStopMask) + ") != " + Hex(frameStopMask);
    if (frame.parity != 'N')
        check += " || ones != " + std::string(frame.parity == 'E' ? "0u" : "1u");
    check += ";\n";
    std::string ones;
    if (frame.parity != 'N')
        ones = "        unsigned int ones = frame >> 1 & " + Hex((payloadMask << 1) | 1u) +
               "; /* data and parity */\n"
               "        ones ^= ones >> 8;\n        ones ^= ones >> 4;\n"
               "        ones ^= ones >> 2;\n        ones ^= ones >> 1;\n"
               "        ones &= 1u;\n";
    code +=
        "/* At the captured start edge: sample from here on. At each sample: keep the bit, "
        "and after\n * the last one wait for the next start edge. */\n"
        "static void ta0_uart_receive_step(void)\n{\n"
        "    unsigned char bit;\n    unsigned int frame;\n"
        "    if (" +
        rxCtl + " & CAP) {\n        " + rxCcr +
        " += TA0_UART_HALF_BIT;\n"
        "        " +
        rxCtl + " = CCIS_0 | SCS | CCIE; /* compare: SCCI latches each sample */\n" +
        "        ta0_uart_rx_frame = 0;\n        ta0_uart_rx_bit = 0;\n        return;\n    }\n" +
        "    bit = ta0_uart_rx_bit;\n    frame = ta0_uart_rx_frame >> 1;\n" + "    if (" + rxCtl +
        " & SCCI) {\n"
        "        if (bit == 0) { /* no start bit after all */\n"
        "            " +
        rxCtl + " = " + capture +
        ";\n            return;\n        }\n"
        "        frame |= " +
        Hex(1u << (bits - 1)) +
        ";\n    }\n"
        "    if (++bit < TA0_UART_FRAME_BITS) {\n"
        "        " +
        rxCcr + " += ta0_uart_bit_counts[bit - 1];\n" +
        "        ta0_uart_rx_frame = frame;\n        ta0_uart_rx_bit = bit;\n        return;\n"
        "    }\n" +
        "    " + rxCtl + " = " + capture + ";\n" +
        (ones.empty() ? "    " + check : "    {\n" + ones + "        " + check + "    }\n") +
        "    ta0_uart_rx_data = frame >> 1 & " + Hex(payloadMask) + ";\n" +
        "    ta0_uart_rx_ready = 1;\n}\n\n";

    const auto step = [&](int ccr) {
        return ccr == t.transmitCcr ? "ta0_uart_transmit_step();" : "ta0_uart_receive_step();";
    };
    for (int ccr : {t.transmitCcr, t.receiveCcr})
        if (ccr == 0)
            code += InterruptRoutine("TIMER0_A0_VECTOR", "ta0_uart_ccr0_isr") + "{\n    " +
                    step(ccr) + "\n}\n\n";
    std::string cases;
    for (int ccr : {t.transmitCcr, t.receiveCcr})
        if (ccr != 0)
            cases += "    case " + std::to_string(2 * ccr) + ": /* TA0CCR" + std::to_string(ccr) +
                     " */\n        " + step(ccr) + "\n        break;\n";
    if (!cases.empty())
        code += InterruptRoutine("TIMER0_A1_VECTOR", "ta0_uart_ccrn_isr") +
                "{\n    switch (TA0IV) {\n" + cases + "    default:\n        break;\n    }\n}\n";
    return code;
}

}  // namespace baud430::cli
