/* The parts of TI's MSP430 DriverLib that `--code driverlib` uses, written out from its user's
 * guide (MSP430 DriverLib User's Guide, chapters "EUSCI_A_UART" and "USCI_A_UART"): the
 * initParam structures with their documented field types, the constants they take and the init
 * and enable calls. Only the names and types matter to the test; the values are placeholders. */
#ifndef BAUD430_TEST_DRIVERLIB_H
#define BAUD430_TEST_DRIVERLIB_H

#include <stdbool.h>
#include <stdint.h>

#define STATUS_SUCCESS 0x01
#define STATUS_FAIL 0x00

/* eUSCI_A (MSP430FR5xx, FR2xx/FR4xx, ...) */
typedef struct EUSCI_A_UART_initParam {
    uint8_t selectClockSource;
    uint16_t clockPrescalar;
    uint8_t firstModReg;
    uint8_t secondModReg;
    uint8_t parity;
    uint16_t msborLsbFirst;
    uint16_t numberofStopBits;
    uint16_t uartMode;
    uint8_t overSampling;
} EUSCI_A_UART_initParam;

enum {
    EUSCI_A_UART_CLOCKSOURCE_SMCLK = 1,
    EUSCI_A_UART_CLOCKSOURCE_ACLK,
    EUSCI_A_UART_NO_PARITY,
    EUSCI_A_UART_ODD_PARITY,
    EUSCI_A_UART_EVEN_PARITY,
    EUSCI_A_UART_MSB_FIRST,
    EUSCI_A_UART_LSB_FIRST,
    EUSCI_A_UART_ONE_STOP_BIT,
    EUSCI_A_UART_TWO_STOP_BITS,
    EUSCI_A_UART_MODE,
    EUSCI_A_UART_IDLE_LINE_MULTI_PROCESSOR_MODE,
    EUSCI_A_UART_ADDRESS_BIT_MULTI_PROCESSOR_MODE,
    EUSCI_A_UART_AUTOMATIC_BAUDRATE_DETECTION_MODE,
    EUSCI_A_UART_OVERSAMPLING_BAUDRATE_GENERATION,
    EUSCI_A_UART_LOW_FREQUENCY_BAUDRATE_GENERATION
};

#define EUSCI_A0_BASE 0x05C0
#define EUSCI_A1_BASE 0x05E0
#define EUSCI_A2_BASE 0x0600
#define EUSCI_A3_BASE 0x0620

bool EUSCI_A_UART_init(uint16_t baseAddress, EUSCI_A_UART_initParam* param);
void EUSCI_A_UART_enable(uint16_t baseAddress);

/* USCI_A (MSP430F5xx, F6xx) */
typedef struct USCI_A_UART_initParam {
    uint8_t selectClockSource;
    uint16_t clockPrescalar;
    uint8_t firstModReg;
    uint8_t secondModReg;
    uint8_t parity;
    uint16_t msborLsbFirst;
    uint16_t numberofStopBits;
    uint16_t uartMode;
    uint8_t overSampling;
} USCI_A_UART_initParam;

enum {
    USCI_A_UART_CLOCKSOURCE_SMCLK = 1,
    USCI_A_UART_CLOCKSOURCE_ACLK,
    USCI_A_UART_NO_PARITY,
    USCI_A_UART_ODD_PARITY,
    USCI_A_UART_EVEN_PARITY,
    USCI_A_UART_MSB_FIRST,
    USCI_A_UART_LSB_FIRST,
    USCI_A_UART_ONE_STOP_BIT,
    USCI_A_UART_TWO_STOP_BITS,
    USCI_A_UART_MODE,
    USCI_A_UART_IDLE_LINE_MULTI_PROCESSOR_MODE,
    USCI_A_UART_ADDRESS_BIT_MULTI_PROCESSOR_MODE,
    USCI_A_UART_AUTOMATIC_BAUDRATE_DETECTION_MODE,
    USCI_A_UART_OVERSAMPLING_BAUDRATE_GENERATION,
    USCI_A_UART_LOW_FREQUENCY_BAUDRATE_GENERATION
};

#define USCI_A0_BASE 0x05C0
#define USCI_A1_BASE 0x0600

bool USCI_A_UART_init(uint16_t baseAddress, USCI_A_UART_initParam* param);
void USCI_A_UART_enable(uint16_t baseAddress);

#endif
