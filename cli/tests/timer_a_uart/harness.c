/* Runs the Timer_A software UART that `baud430-cli init` writes on the host, count by count,
 * against a Timer_A model: the output unit's modes 0, 1 and 5, capture of a falling edge and the
 * SCCI latch at a compare (SLAU144, 12.2.4 and 12.2.5; bit values from its 12.3 register tables).
 * The code under test is included as UART_CODE. The transmit pin is wired to the receive pin.
 * For every byte: each edge falls the counts of the table after the one before, each bit is
 * sampled the half bit and the counts of the bits before it after the captured start edge, the
 * byte comes back unbroken, and a frame with a stop bit (or parity bit) forced wrong comes back
 * broken.
 * EXPECTED_HALF and EXPECTED_COUNTS are timer-a's setting, which the code must hold.
 * Usage: harness CAPTURE_DELAY (0 or 1: the synchronised capture's lateness, in counts) */
#include <stdio.h>
#include <stdlib.h>

#define TACLR 0x0004u
#define MC_2 0x0020u
#define ID_0 0x0000u
#define ID_1 0x0040u
#define ID_2 0x0080u
#define ID_3 0x00C0u
#define TASSEL_0 0x0000u
#define TASSEL_1 0x0100u
#define TASSEL_2 0x0200u
#define CM_2 0x8000u
#define CCIS_0 0x0000u
#define SCS 0x0800u
#define SCCI 0x0400u
#define CAP 0x0100u
#define CCIE 0x0010u
#define OUT 0x0004u
#define OUTMOD_1 0x0020u
#define OUTMOD_5 0x00A0u
#define OUTMOD_MASK 0x00E0u
#define TAIDEX_0 0u
#define TAIDEX_1 1u
#define TAIDEX_2 2u
#define TAIDEX_3 3u
#define TAIDEX_4 4u
#define TAIDEX_5 5u
#define TAIDEX_6 6u
#define TAIDEX_7 7u

/* 16-bit registers, as on the MSP430, where the host's int is wider. */
static unsigned short ctl[7], ccr[7];
static unsigned short TA0CTL, TA0R, pending_iv;
static unsigned short TA0EX0 __attribute__((unused));
#define TA0CCTL0 ctl[0]
#define TA0CCTL1 ctl[1]
#define TA0CCTL2 ctl[2]
#define TA0CCTL3 ctl[3]
#define TA0CCTL4 ctl[4]
#define TA0CCTL5 ctl[5]
#define TA0CCTL6 ctl[6]
#define TA0CCR0 ccr[0]
#define TA0CCR1 ccr[1]
#define TA0CCR2 ccr[2]
#define TA0CCR3 ccr[3]
#define TA0CCR4 ccr[4]
#define TA0CCR5 ccr[5]
#define TA0CCR6 ccr[6]
#define TA0IV pending_iv
/* The routines' attribute becomes an empty one on the host. */
#define interrupt(vector)

void ta0_uart_ccr0_isr(void) __attribute__((weak));
void ta0_uart_ccrn_isr(void) __attribute__((weak));

#include UART_CODE

static int transmit_ccr = -1, receive_ccr = -1;
static unsigned long now;  /* counts since the start, TA0R's low 16 bits */
static int line = 1;       /* the wire from the transmit pin to the receive pin */
static int forced_bit = -1; /* a bit of the frame sent the other way, or -1 */
static unsigned long start_edge;
static unsigned long edges[16];
static int edge_count;
static unsigned long captured;     /* the count the start edge was captured on */
static unsigned long samples[16];  /* the counts each bit was sampled on */
static int sample_count;

static void interrupt_of(int n)
{
    if (n == 0) {
        ta0_uart_ccr0_isr();
    } else {
        pending_iv = (unsigned short)(2 * n);
        ta0_uart_ccrn_isr();
    }
}

static void fail(const char *what, unsigned data)
{
    printf("harness: %s (data 0x%X, %lu counts in)\n", what, data, now);
    exit(1);
}

/* One timer count: the transmit output unit, then the receive capture/compare. */
static void tick(int capture_delay, unsigned data)
{
    static unsigned long capture_at = (unsigned long)-1;
    int level = line;
    now++;
    TA0R = (unsigned short)(now & 0xFFFFu);
    if (!(ctl[transmit_ccr] & CAP) && ccr[transmit_ccr] == TA0R && (ctl[transmit_ccr] & CCIE)) {
        unsigned mode = ctl[transmit_ccr] & OUTMOD_MASK;
        if (mode == OUTMOD_1)
            level = 1;
        else if (mode == OUTMOD_5)
            level = 0;
        else
            fail("transmit compare in an output mode other than 1 or 5", data);
        if (edge_count == 0)
            start_edge = now;
        if (edge_count < 16)
            edges[edge_count] = now;
        edge_count++;
        if (forced_bit >= 0 && edge_count - 1 == forced_bit)
            level = !level;
        interrupt_of(transmit_ccr);
    }
    if (level != line && level == 0 && (ctl[receive_ccr] & CAP) &&
        (ctl[receive_ccr] & (CM_2 | CCIE)) == (CM_2 | CCIE))
        capture_at = now + (unsigned long)capture_delay;
    line = level;
    if ((ctl[receive_ccr] & CAP) && now == capture_at) {
        ccr[receive_ccr] = TA0R;
        captured = now;
        sample_count = 0;
        capture_at = (unsigned long)-1;
        interrupt_of(receive_ccr);
    } else if (!(ctl[receive_ccr] & CAP) && ccr[receive_ccr] == TA0R &&
               (ctl[receive_ccr] & CCIE)) {
        ctl[receive_ccr] = (unsigned short)((ctl[receive_ccr] & ~SCCI) | (line ? SCCI : 0u));
        if (sample_count < 16)
            samples[sample_count] = now;
        sample_count++;
        interrupt_of(receive_ccr);
    }
}

/* Sends `data` (the bit `forced` of its frame the wrong way, or -1), waits until the frame is
 * out and a bit more, and says what came back: the data, or -1, and whether it was broken. */
static int round_trip(unsigned data, int forced, int capture_delay, unsigned char *broken)
{
    unsigned long limit;
    int i, received = -1;
    edge_count = 0;
    forced_bit = forced;
    ta0_uart_send(data);
    limit = now + 40UL * 65536UL;
    while ((ctl[transmit_ccr] & CCIE) && now < limit)
        tick(capture_delay, data);
    if (ctl[transmit_ccr] & CCIE)
        fail("the frame never ends", data);
    for (i = 0; i < (int)ta0_uart_bit_counts[0]; i++)
        tick(capture_delay, data);
    if (edge_count != TA0_UART_FRAME_BITS + 1)
        fail("not one compare for each bit and one after the frame", data);
    for (i = 1; i < edge_count && i < 16; i++)
        if (edges[i] - edges[i - 1] != ta0_uart_bit_counts[i - 1])
            fail("a bit's time differs from its counts", data);
    (void)start_edge;
    /* Each sample the half bit and the counts of the bits before it after the capture. */
    if (forced < 0) {
        unsigned long expected = captured + TA0_UART_HALF_BIT;
        if (sample_count != TA0_UART_FRAME_BITS)
            fail("not one sample for each bit", data);
        for (i = 0; i < sample_count; i++) {
            if (samples[i] != expected)
                fail("a sample away from its count", data);
            expected += ta0_uart_bit_counts[i];
        }
    }
    received = ta0_uart_receive(broken);
    return received;
}

int main(int argc, char **argv)
{
    const int capture_delay = argc > 1 ? atoi(argv[1]) : 0;
    const unsigned payload_bits = PAYLOAD_BITS;
    unsigned data;
    unsigned char broken = 0;
    int n;
    static const unsigned int expected[] = EXPECTED_COUNTS;
    if (TA0_UART_HALF_BIT != EXPECTED_HALF || sizeof expected != sizeof ta0_uart_bit_counts)
        fail("the half bit or the number of counts is not timer-a's", 0);
    for (n = 0; n < (int)TA0_UART_FRAME_BITS; n++)
        if (ta0_uart_bit_counts[n] != expected[n])
            fail("the counts are not timer-a's", 0);
    ta0_uart_init();
    for (n = 0; n < 7; n++) {
        if ((ctl[n] & OUT) && !(ctl[n] & CAP))
            transmit_ccr = n;
        if (ctl[n] & CAP)
            receive_ccr = n;
    }
    if (transmit_ccr < 0 || receive_ccr < 0)
        fail("ta0_uart_init sets up no transmit or no receive register", 0);
    now = 1000;
    TA0R = (unsigned short)now;
    for (data = 0; data < (1u << payload_bits); data++) {
        const int received = round_trip(data, -1, capture_delay, &broken);
        if (received != (int)data || broken)
            fail(received < 0 ? "nothing received" : "received other data, or broken", data);
    }
    /* The first stop bit sent low; where there is a parity bit, that one flipped. */
    for (n = 0; n < 2; n++) {
        const int forced = n == 0 ? (int)TA0_UART_FRAME_BITS - STOP_BITS : (int)payload_bits + 1;
        if (n == 1 && !PARITY)
            break;
        data = 0x55u & ((1u << payload_bits) - 1);
        if (round_trip(data, forced, capture_delay, &broken) < 0 || !broken)
            fail(n == 0 ? "a stop bit sent low is not reported" : "a wrong parity is not reported",
                 data);
        /* What follows a broken frame is received again. */
        line = 1;
        if (round_trip(data, -1, capture_delay, &broken) != (int)data || broken)
            fail("the frame after a broken one", data);
    }
    printf("harness: %u frames of %u bits sent and received\n", 1u << payload_bits,
           (unsigned)TA0_UART_FRAME_BITS);
    return 0;
}
