// Every option of every command, declared once, and each command's list of them. A new option is
// one declaration here and its name in the lists of the commands that take it; its command reads
// it from GivenOptions below.

#include "cli/commands/registry.h"

#include "cli/commands/commands.h"
#include "cli/options.h"

namespace baud430::cli {
namespace {

// The page prints neither --help nor the manual: its build leaves their prose out.
#ifdef __EMSCRIPTEN__
#define PROSE(text) std::string_view()
#else
// Every help and manual text must go through PROSE, or the page's build carries it after all. The
// macro takes one argument, so a comma outside the quotes would not compile.
#define PROSE(text) text
#endif

// A declaration names only what it needs; the rest keep their defaults, which GCC takes for a
// forgotten member.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

// The operands.

constexpr OptionDeclaration kBrclk{.name = "BRCLK",
                                   .kind = OptionKind::Operand,
                                   .help = PROSE("baud-rate clock in Hz, e.g. 32768")};
constexpr OptionDeclaration kBaud{
    .name = "BAUD", .kind = OptionKind::Operand, .help = PROSE("wanted baud rate, e.g. 9600")};
// Has the same name as kBaud, so that given.text("BAUD") reads either one; only the help differs,
// as clocks takes no BRCLK beside it.
constexpr OptionDeclaration kClocksBaud{
    .name = "BAUD", .kind = OptionKind::Operand, .help = PROSE("the baud rate")};
// Declares no check: the text reaches RunDevice as typed, and the many spellings of a part number
// are that command's business.
constexpr OptionDeclaration kPart{
    .name = "PART",
    .kind = OptionKind::Operand,
    .help = PROSE("the part number: msp430g2553, G2553IPW20R, MSP430FR5994 ...")};

// The frame and the output's form.

constexpr OptionDeclaration kFrame{
    .name = "--frame",
    .help = PROSE("data bits, parity, stop bits (default 8N1)"),
    .check = ValueCheck::Frame,
    .manual = PROSE(
        R"(The character frame: 7 or 8 data bits, parity N, E or O, 1 or 2 stop bits, as in 8N1 (the
default), 7E1 or 8O2.)")};
// The address bit makes the frame one bit longer: 8N1 has 1 + 8 + 1 = 10 bits, and 11 with this
// flag. Commands read it through FrameOf together with --frame, since the two describe one frame.
constexpr OptionDeclaration kAddress{
    .name = "--address",
    .kind = OptionKind::Flag,
    .help = PROSE("the frame has the multiprocessor address bit"),
    .manual = PROSE(
        R"(The frame has the address bit of the multiprocessor address-bit mode (after the data bits).)")};
constexpr OptionDeclaration kJson{
    .name = "--json",
    .kind = OptionKind::Flag,
    .help = PROSE("print JSON instead of text"),
    .manual = PROSE(
        R"(Print JSON instead of text. The keys are listed under JSON below; one quantity has one key
in every command.)")};
// The exclusion is declared on this side only; kJson has no list of its own. A further output form
// would have to name both of these.
constexpr OptionDeclaration kCsv{
    .name = "--csv",
    .kind = OptionKind::Flag,
    .help = PROSE("print CSV (RFC 4180, a header line) instead of text"),
    .excludes = {"--json"},
    .manual = PROSE(
        R"(Print CSV (RFC 4180, a header line, CRLF line ends): bits, explain, table and clocks.)")};

// C code.

constexpr OptionDeclaration kUsartCode{
    .name = "--code",
    .help = PROSE("print the C lines that load the registers"),
    .check = ValueCheck::OneOf,
    .allowed = {"usart0", "usart1"},
    .excludes = {"--json", "--csv"},
    .manual = PROSE(
        R"(Print the C lines that load the registers of USART0 or USART1 (U0BR0, U0BR1, U0MCTL), with a
comment giving the clock, the baud rate, the frame and the chip's errors.)")};
// Changes nothing but the register names in the printed lines, hence the need for --code. init has
// its own declaration, kInitLegacyNames, because it has no --code to ask for.
constexpr OptionDeclaration kUsartCodeNames{
    .name = "--legacy-names",
    .kind = OptionKind::Flag,
    .help = PROSE("with --code: the older names UBR0x, UBR1x, UMCTLx"),
    .needs = {"--code"},
    .manual = PROSE(
        R"(With \-\-code: the names of older headers, UBR00, UBR10, UMCTL0 (UBR01, UBR11, UMCTL1).
With init: a USART's older names, UCTLx, UTCTLx, UBR0x, UBR1x, UMCTLx.)")};
// --code alone writes the registers; "--code driverlib" reaches the parser as --code=driverlib
// (JoinCodeForm).
constexpr OptionDeclaration kUsciCode{
    .name = "--code",
    .kind = OptionKind::FlagWithForm,
    .help = PROSE("print the C lines (--code driverlib: DriverLib's parameters)"),
    .check = ValueCheck::OneOf,
    .allowed = {"registers", "driverlib"},
    .excludes = {"--json"},
    .manual =
        PROSE(R"(With usci and eusci: print the C lines that load the least worst error setting into
UCAxBR0, UCAxBR1 and UCAxMCTL (USCI) or UCAxMCTLW (eUSCI). With driverlib: the same setting as
the parameters of TI's MSP430 DriverLib (USCI_A_UART_initParam or EUSCI_A_UART_initParam:
clockPrescalar, firstModReg, secondModReg, overSampling, with the frame's parity, stop bits and
mode, and SMCLK as BRCLK), then its init and enable; a 7-bit frame sets UC7BIT between them.)")};
// Three declarations share the name --setting, this one, kInitSetting and kTimerSetting, because
// the choices differ by command. A command's list may hold only one of them, as its runner looks
// options up by name. This manual text speaks for init too, so a change to kInitSetting's choices
// belongs here as well.
constexpr OptionDeclaration kUsciCodeSetting{
    .name = "--setting",
    .help = PROSE("with --code: whose C lines: recipe, search or given (see the manual)"),
    .check = ValueCheck::OneOf,
    .allowed = {"recipe", "search", "given"},
    .needs = {"--code"},
    .manual = PROSE(
        R"(With usci and eusci \-\-code: whose C lines are printed: the recipe's, the search's or the
given setting's. The default is the given setting with \-\-ucbr, else the search's. With
init also window: a USART takes window (the default) or search, a USCI_A or eUSCI_A recipe or
search (the default), a Timer_A UART constant or search (the default); given where registers are
given, which is the default then.)")};

// Registers to check or to write.

constexpr OptionDeclaration kUbr{
    .name = "--ubr",
    .help = PROSE("UBR1:UBR0 to check, 3 to 65535"),
    .check = ValueCheck::Register,
    .least = 3,
    .most = 0xFFFF,
    .needs = {"--umctl"},
    .manual = PROSE(
        R"(With bits: UBR1:UBR0 to check, 3 to 65535, decimal or hexadecimal (0x4A, or 4AH as the window
prints it); with init, to write.
Needs
.BR \-\-umctl .)")};
// --ubr and --umctl need each other, since neither alone is a setting. For 32768 Hz at 2400 baud
// the ratio is 13.653: UBR 13 with UMCTL 0x6B, which has five of its eight bits set, averages 13 +
// 5/8 = 13.625 clocks a bit.
constexpr OptionDeclaration kUmctl{
    .name = "--umctl",
    .help = PROSE("UMCTL to check, 0 to 255"),
    .check = ValueCheck::Register,
    .most = 0xFF,
    .needs = {"--ubr"},
    .manual = PROSE(R"(With bits: UMCTL to check, 0 to 255; with init, to write. Needs
.BR \-\-ubr .)")};
// Unlike --ubr this needs no partner: UCBRx alone is a setting to check. The options --ucbrf,
// --ucbrs and --os16 refine it and each need it, so giving one of them without --ucbr is an error.
constexpr OptionDeclaration kUcbr{
    .name = "--ucbr",
    .help = PROSE("a setting to check beside them: UCBRx, 1 to 65535"),
    .check = ValueCheck::Register,
    .least = 1,
    .most = 0xFFFF,
    .manual = PROSE(
        R"(With usci and eusci: UCBRx of a setting to check beside the recipe and the search, 1 to
65535, decimal or 0x. With init: the USCI_A's or eUSCI_A's setting to write.)")};
// A four-bit field, hence the limit of 15. It counts in the oversampling mode: with UCOS16 = 1,
// UCBRx 6 and UCBRFx 8 make 6 * 16 + 8 = 104 clocks a bit.
constexpr OptionDeclaration kUcbrf{.name = "--ucbrf",
                                   .help = PROSE("with --ucbr: UCBRFx, 0 to 15"),
                                   .check = ValueCheck::Register,
                                   .most = 15,
                                   .needs = {"--ucbr"},
                                   .manual = PROSE(R"(With \-\-ucbr: UCBRFx, 0 to 15.)")};
// The USCI's UCBRSx has three bits, so 8 is refused here while kUcbrs takes it for the eUSCI. At
// 1000000 Hz and 9600 baud the ratio is 104.17, and UCBRx 104 with UCBRSx 1 averages 104 + 1/8 =
// 104.125. The manual text is kept in kUcbrs, for both modules.
constexpr OptionDeclaration kUsciUcbrs{.name = "--ucbrs",
                                       .help = PROSE("with --ucbr: UCBRSx, 0 to 7"),
                                       .check = ValueCheck::Register,
                                       .most = 7,
                                       .needs = {"--ucbr"}};
// The limit is the eUSCI's eight bits. init lists this declaration too, as its part may have
// either module, so there the range checked is the wider one.
constexpr OptionDeclaration kUcbrs{
    .name = "--ucbrs",
    .help = PROSE("with --ucbr: UCBRSx, 0 to 0xFF"),
    .check = ValueCheck::Register,
    .most = 0xFF,
    .needs = {"--ucbr"},
    .manual = PROSE(R"(With \-\-ucbr: UCBRSx, 0 to 7 for the USCI, 0 to 255 for the eUSCI.)")};
// The flag changes what --ucbr means: the same 104 clocks a bit are UCBRx 104 without it, but
// UCBRx 6 with UCBRFx 8 when it is set.
constexpr OptionDeclaration kOs16{
    .name = "--os16",
    .kind = OptionKind::Flag,
    .help = PROSE("with --ucbr: UCOS16 = 1"),
    .needs = {"--ucbr"},
    .manual = PROSE(R"(With \-\-ucbr: UCOS16 = 1, the oversampling mode.)")};

// The part, the module and its instance.

constexpr OptionDeclaration kUsciInstance{
    .name = "--instance",
    .help = PROSE("the UART instance --code names (default A0)"),
    .check = ValueCheck::Instance,
    .allowed = {"A0", "A1", "A2", "A3"},
    .manual = PROSE(
        R"(With usci and eusci: the instance \-\-code names, A0 (the default) to A3; the A may be left
out. With init: 0 or 1 for a USART, A0 to A3 for a USCI_A or eUSCI_A (default the part's
first).)")};
// This is the bits command's --device; its manual text also covers usci, eusci, table and init,
// whose own declarations carry only the help line. No check is declared, so the part is looked up
// by the command and not while the options are read.
constexpr OptionDeclaration kUsartDevice{
    .name = "--device",
    .help = PROSE("the MSP430 part (G2553IPW20R, say): must have the USART"),
    .manual = PROSE(
        R"(The part: bits, usci and eusci refuse (status 1) a part without the module or the instance;
table takes the part's module; init writes for it.)")};
// Shared by usci and eusci; what the part must have depends on the module that RunUsci is called
// with.
constexpr OptionDeclaration kUsciDevice{
    .name = "--device",
    .help = PROSE("the MSP430 part (G2553IPW20R, say): must have the instance")};
// For table the part is a way to choose the module, not a condition on one already chosen, which
// is why the help differs from the other --device options.
constexpr OptionDeclaration kTableDevice{
    .name = "--device", .help = PROSE("the MSP430 part (G2553IPW20R, say): picks the module")};
// RunTableGiven dereferences ModuleNamed's answer without testing it, so each name allowed here
// must be one that ModuleNamed knows. Extend the two together.
constexpr OptionDeclaration kTableModule{
    .name = "--module",
    .help = PROSE("usart (default), usci, eusci or timer-a"),
    .check = ValueCheck::OneOf,
    .allowed = {"usart", "usci", "eusci", "timer-a"},
    .manual = PROSE(
        R"(With table: the module whose settings to list (default usart, or the part's), or timer\-a,
the Timer_A software UART's search. With clocks: the one module to evaluate (default the
three UART modules), or timer\-a.)")};
// Takes the same names as kTableModule, but without the option clocks goes through the three UART
// modules where table falls back to one. RunClocksGiven leaves the module unset in that case.
constexpr OptionDeclaration kClocksModule{
    .name = "--module",
    .help = PROSE("usart, usci, eusci (default all three) or timer-a"),
    .check = ValueCheck::OneOf,
    .allowed = {"usart", "usci", "eusci", "timer-a"}};
// The ratio decides whether the mode can be used: 8000000 / 115200 is 69.4 and will do, 32768 /
// 9600 is 3.4 and will not. The declaration cannot check this, as it depends on both operands.
// eusci does not list the option.
constexpr OptionDeclaration kUsciOversampling{
    .name = "--oversampling",
    .kind = OptionKind::Flag,
    .help = PROSE("the settings with UCOS16 = 1 (needs BRCLK / baud of 16 or more)"),
    .manual =
        PROSE(R"(With usci: the recipe with UCOS16 = 1 (needs BRCLK / baud of 16 or more). The eUSCI
oversamples whenever that ratio is 16 or more.)")};
// Only the USCI has this choice to make, but the module may also come from --device, so no
// dependency on --module is declared.
constexpr OptionDeclaration kTableOversampling{
    .name = "--oversampling",
    .kind = OptionKind::Flag,
    .help = PROSE("with --module usci: the settings with UCOS16 = 1")};

// The clock mismatch a setting must survive, and the search's rule.

constexpr OptionDeclaration kTolerance{
    .name = "--tolerance",
    .help = PROSE("our BRCLK's worst deviation, percent: does the setting still work?"),
    .check = ValueCheck::Percent,
    .most = kToleranceLimits.most,
    .decimals = kToleranceLimits.decimals,
    .manual = PROSE(
        R"(With bits, usci, eusci, init and clocks: our BRCLK's worst deviation from its nominal
frequency, in percent. With
.B \-\-partner\-tolerance
it asks for a verdict: the setting works when every clock mismatch r = (1 + x) / (1 + y)
the two allow, from (1 \- a) / (1 + b) to (1 + a) / (1 \- b), lies in its clock mismatch
window. Otherwise the exit status is 1 and a note (tolerance_exceeded) names the mismatch, the
first bit and the direction that fail. With clocks: only the clocks that work within the
tolerances, those that survive the most mismatch first.)")};
// Has the same limits as --tolerance, and neither is declared to need the other. By the formula
// above, 2 percent for us and 0.5 percent for the partner give mismatches from 0.98 / 1.005 =
// 0.9751 to 1.02 / 0.995 = 1.0251, all of which the setting must survive.
constexpr OptionDeclaration kPartnerTolerance{
    .name = "--partner-tolerance",
    .help = PROSE("the other end's worst deviation of its bit clock, percent"),
    .check = ValueCheck::Percent,
    .most = kToleranceLimits.most,
    .decimals = kToleranceLimits.decimals,
    .manual = PROSE(
        R"(The other end's worst deviation of its bit clock, in percent (a USB-serial adapter's, say).)")};
// Stands apart from the two tolerances: it narrows the clock mismatch window even where no verdict
// is asked for, so explain and table take it without them. The limits come from kMarginLimits and
// not from the tolerances' constant.
constexpr OptionDeclaration kMargin{
    .name = "--margin",
    .help = PROSE("every sample at least this many percent of a bit inside its bit"),
    .check = ValueCheck::Percent,
    .most = kMarginLimits.most,
    .decimals = kMarginLimits.decimals,
    .manual = PROSE(
        R"(Every sample must lie at least PCT percent of a bit inside its bit, both ways, for the clock
mismatch window and the verdict (default 0: strictly inside). Up to 50, two decimals.)")};
// The default is not declared here: the runners pass the option structure's own rank as the
// fallback, so the help text and that initial value have to agree.
constexpr OptionDeclaration kRank{
    .name = "--rank",
    .help = PROSE("the search's rule: error (TI's, default) or mismatch (widest)"),
    .check = ValueCheck::OneOf,
    .allowed = {"error", "mismatch"},
    .manual = PROSE(
        R"(With bits, usci, eusci and init: the rule the search keeps its choice by. error (the default,
TI's): the least largest |transmit error|, then the least largest |receive error|. mismatch:
the working setting whose clock mismatch window is widest on its narrower side (the most
mismatch it survives either way), then the same errors: the setting for a clock that drifts.
Where the least error's choice is another setting, it is shown beside it: "error_search" in
usci and eusci, "least largest error" in bits (error_search in JSON).)")};
// Has a check of its own instead of Percent, with no limit or number of decimals declared. The
// text is passed on to RunClocks unconverted, which leaves room for the exact comparison the
// manual promises.
constexpr OptionDeclaration kMaxError{
    .name = "--max-error",
    .help = PROSE("only the clocks whose worst error is at most this many percent of a bit"),
    .check = ValueCheck::MaxError,
    .manual = PROSE(
        R"(With clocks: only the clocks whose worst error is at most PCT percent of a bit, compared
exactly; the decimal separator may be a point or a comma.)")};

// init's own.

constexpr OptionDeclaration kInitDevice{.name = "--device",
                                        .help =
                                            PROSE("the MSP430 part (G2553IPW20R, say): its module "
                                                  "and instance"),
                                        .required = true};
// The bare 0 and 1 are listed beside A0 to A3 because a digit can mean a USART or, with the A left
// out, a USCI_A or eUSCI_A. Which one is meant depends on the part given with --device.
constexpr OptionDeclaration kInitInstance{
    .name = "--instance",
    .help = PROSE("0 or 1 (USART), A0 to A3 (the A optional); default the part's first"),
    .allowed = {"0", "1", "A0", "A1", "A2", "A3"}};
// Names the source of BRCLK for the code to select; its frequency still comes from the BRCLK
// operand. The Timer_A command has --source instead, which offers no uclk.
constexpr OptionDeclaration kClockSource{.name = "--clock-source",
                                         .help = PROSE("BRCLK: aclk, smclk (default) or uclk"),
                                         .check = ValueCheck::OneOf,
                                         .allowed = {"aclk", "smclk", "uclk"},
                                         .manual = PROSE(R"(With init: BRCLK (default smclk).)")};
// Does not need --code as kUsartCodeNames does, since init's output is C code in any case. The
// manual text for both is in kUsartCodeNames.
constexpr OptionDeclaration kInitLegacyNames{
    .name = "--legacy-names",
    .kind = OptionKind::Flag,
    .help = PROSE("a USART's older names: UCTLx, UTCTLx, UBR0x, UBR1x, UMCTLx")};
// Applies to a USCI_A alone, and whether the part has one is known only after --device has been
// looked up, so the declaration states no condition.
constexpr OptionDeclaration kInitOversampling{
    .name = "--oversampling",
    .kind = OptionKind::Flag,
    .help = PROSE("a USCI_A's settings with UCOS16 = 1 (the eUSCI_A chooses by N)")};
// The list is the union over the modules init can write: window is for a USART, recipe for a
// USCI_A or eUSCI_A, constant for a Timer_A UART. A value that passes this check may therefore
// still not suit the part. There is no need for --code, as init has no such option.
constexpr OptionDeclaration kInitSetting{
    .name = "--setting",
    .help = PROSE("whose setting: window, recipe, search, given or constant (see the manual)"),
    .check = ValueCheck::OneOf,
    .allowed = {"window", "search", "recipe", "given", "constant"}};
// With a single allowed value the option's presence says it all, and RunInitGiven reads only that.
// A second value here would be taken for timer-a until the runner reads the text too. --instance
// is excluded because it numbers UART modules.
constexpr OptionDeclaration kInitModule{
    .name = "--module",
    .help = PROSE("timer-a: the Timer_A software UART, on a part that has a UART too"),
    .check = ValueCheck::OneOf,
    .allowed = {"timer-a"},
    .excludes = {"--instance"},
    .manual = PROSE(
        R"(With init: timer\-a writes the Timer_A software UART on a part that has a UART module as
well; a part without one gets it unasked.)")};
// The range covers the seven registers TA0CCR0 to TA0CCR6. How many of them the part's Timer0
// really has is not known here, so a number within the range can still be refused.
constexpr OptionDeclaration kTransmitCcr{
    .name = "--tx-ccr",
    .help = PROSE("the Timer_A UART's transmit TA0CCRn, 0 (default) to 6"),
    .check = ValueCheck::Register,
    .least = 0,
    .most = 6,
    .manual = PROSE(
        R"(With init for a Timer_A UART: the capture/compare register whose output sends (default 0)
and whose capture input receives (default 1); the part's Timer0 must have it.)")};
// Has the same range as --tx-ccr but another default, 1 instead of 0, so that the two directions
// use different registers when neither option is given.
constexpr OptionDeclaration kReceiveCcr{
    .name = "--rx-ccr",
    .help = PROSE("the Timer_A UART's receive TA0CCRn, 0 to 6 (default 1)"),
    .check = ValueCheck::Register,
    .least = 0,
    .most = 6,
    .manual = PROSE(R"(With init for a Timer_A UART: see \-\-tx\-ccr.)")};
// Checked against a list and not a range, because 3, 5, 6 and 7 lie between the valid dividers.
constexpr OptionDeclaration kTimerDivider{
    .name = "--divider",
    .help = PROSE("the timer's input divider ID: 1 (default), 2, 4 or 8"),
    .check = ValueCheck::OneOf,
    .allowed = {"1", "2", "4", "8"},
    .manual = PROSE(
        R"(With timer\-a and init for a Timer_A UART: the timer's input divider (ID) and, where the
part has TAxEX0, its expansion divider (TAIDEX, 1 to 8). BRCLK is the timer's clock after both:
they go into the code, and into the default MCLK.)")};
// Here each whole number from 1 to 8 is valid, so a range does. It multiplies with --divider:
// --divider 4 --expansion 2 and a BRCLK of 1000000 mean a source of 8000000 Hz, which is also the
// default MCLK.
constexpr OptionDeclaration kTimerExpansion{
    .name = "--expansion",
    .help = PROSE("the timer's expansion divider TAIDEX, 1 to 8 (x5xx and later)"),
    .check = ValueCheck::Register,
    .least = 1,
    .most = 8,
    .manual = PROSE(R"(With timer\-a and init for a Timer_A UART: see \-\-divider.)")};
// Offers constant where usci offers recipe: the Timer_A UART's plain setting is one count for all
// bits. It needs --code because it only picks which lines are printed; the default depends on
// whether a setting was given.
constexpr OptionDeclaration kTimerSetting{
    .name = "--setting",
    .help = PROSE("with --code: whose C lines: constant, search or given"),
    .check = ValueCheck::OneOf,
    .allowed = {"constant", "search", "given"},
    .needs = {"--code"},
    .manual = PROSE(R"(With timer\-a \-\-code: whose C lines are printed, the constant's, the
search's or the given setting's; the default is the given setting where one is given, else the
search's.)")};
// Matters beyond the name in the code, because MCLK is assumed to run from the same source when
// --mclk is absent.
constexpr OptionDeclaration kTimerSource{
    .name = "--source",
    .help = PROSE("the timer's source clock: smclk (default) or aclk"),
    .check = ValueCheck::OneOf,
    .allowed = {"smclk", "aclk"},
    .manual = PROSE(
        R"(With timer\-a: where the timer's clock comes from, smclk (the default) or aclk: MCLK is
taken to run from the same source unless \-\-mclk says otherwise.)")};
// No check is declared, so the command gets the text as typed, as it does for BRCLK. With an MCLK
// of 1000000 Hz at 9600 baud a bit holds 104 cycles and half a bit 52, well under the 160 of the
// note.
constexpr OptionDeclaration kMclk{
    .name = "--mclk",
    .help = PROSE("the CPU's clock in Hz (default the timer's source)"),
    .manual = PROSE(
        R"(With timer\-a and init for a Timer_A UART: the CPU's clock, for the cycles it has in a bit
and in half a bit; a note says where half a bit holds fewer than the 160 cycles that a transmit
and a receive interrupt of init's code take together, so that sending while receiving can lose
bits. The default is the timer's source: BRCLK times the dividers.)")};
// Has the limits of kUbr; the help differs because init writes the value where bits checks it. A
// change of range has to be made in both.
constexpr OptionDeclaration kInitUbr{.name = "--ubr",
                                     .help = PROSE("a USART's UBR1:UBR0 to write, 3 to 65535"),
                                     .check = ValueCheck::Register,
                                     .least = 3,
                                     .most = 0xFFFF,
                                     .needs = {"--umctl"}};
// The other half of the pair with kInitUbr: each needs the other, so init gets both registers or
// neither.
constexpr OptionDeclaration kInitUmctl{.name = "--umctl",
                                       .help = PROSE("with --ubr: UMCTL, 0 to 255"),
                                       .check = ValueCheck::Register,
                                       .most = 0xFF,
                                       .needs = {"--ubr"}};
// Like kUcbr it needs no partner. The options that refine it, --ucbrf, --ucbrs and --os16, are the
// shared declarations, and they find it because it has the same name.
constexpr OptionDeclaration kInitUcbr{
    .name = "--ucbr",
    .help = PROSE("a USCI_A's or eUSCI_A's UCBRx to write, 1 to 65535"),
    .check = ValueCheck::Register,
    .least = 1,
    .most = 0xFFFF};

// timer-a's own.

constexpr OptionDeclaration kTimerClock{
    .name = "BRCLK",
    .kind = OptionKind::Operand,
    .help = PROSE("the timer's clock in Hz after its dividers, e.g. 1000000")};
// A plain flag, unlike the --code of usci, as there is only one form to print. It excludes --csv
// as well as --json because timer-a takes both.
constexpr OptionDeclaration kTimerCode{
    .name = "--code",
    .kind = OptionKind::Flag,
    .help = PROSE("print the C lines: the half bit and the bit counts"),
    .excludes = {"--json", "--csv"},
    .manual = PROSE(
        R"(With timer\-a: print the C lines of the given setting, else the search's: the half bit
(UART_HALF_BIT_COUNTS) and the counts of a bit (UART_BIT_COUNTS), or of each bit as a table
(uart_bit_counts) where they differ.)")};
// One number for all bits, where --counts gives each its own; the two are rival ways to state the
// same setting and exclude each other. The exclusion is declared on this side only.
constexpr OptionDeclaration kBitCounts{
    .name = "--bit-counts",
    .help = PROSE("a setting to check: every bit this many counts, 1 to 65535"),
    .check = ValueCheck::Register,
    .least = 1,
    .most = 0xFFFF,
    .excludes = {"--counts"},
    .manual =
        PROSE(R"(With timer\-a: a firmware's constant bit time to check, in timer counts, shown as
"given" beside the constant and the search.)")};
// The list must fit the frame: 8N1 takes 10 counts, and 11 with --address. At 1000000 Hz and 9600
// baud a bit is 104.17 counts, so three bits are 312.5; 104 + 104 + 105 = 313 keeps up with that,
// whereas a constant 104 falls further behind with each bit.
constexpr OptionDeclaration kCounts{
    .name = "--counts",
    .help = PROSE("a setting to check: each bit's counts, 104,104,105,..."),
    .check = ValueCheck::Counts,
    .least = 1,
    .most = 0xFFFF,
    .manual = PROSE(
        R"(With timer\-a: a pattern of counts to check, one for each bit of the frame, the start
bit first, separated by commas.)")};
// The default depends on another option, so it is not declared here: a start bit of 105 counts
// gives 105 / 2 = 52, rounded down.
constexpr OptionDeclaration kHalf{
    .name = "--half",
    .help = PROSE("with --bit-counts or --counts: the half bit in counts (default half the first)"),
    .check = ValueCheck::Register,
    .most = 0xFFFF,
    .manual = PROSE(
        R"(With timer\-a \-\-bit\-counts or \-\-counts: the counts from the captured start edge
to the start bit's sample (default half the start bit's counts, rounded down).)")};

// What several commands read alike.

Operands OperandsOf(const GivenOptions& given)
{
    // The clock goes first and the baud rate second; both are texts, so a swap would compile.
    // table has no BAUD among its options and still calls this, so the lookup has to cope with a
    // name its command does not list.
    return {given.text("BRCLK"), given.text("BAUD")};
}

FrameOptions FrameOf(const GivenOptions& given)
{
    FrameOptions frame;
    // The member's initial value is passed as the fallback, so the default frame is stated in
    // FrameOptions and not repeated here. The runners below do the same wherever they pass o's own
    // member.
    frame.notation = given.text("--frame", frame.notation);
    frame.address = given.has("--address");
    return frame;
}

FormatOptions FormatOf(const GivenOptions& given)
{
    // Two booleans by position, JSON before CSV. Commands that do not list --csv, such as usci and
    // device, simply get false for it.
    return {given.has("--json"), given.has("--csv")};
}

MismatchOptions MismatchOf(const GivenOptions& given)
{
    // Three texts by position: ours, the partner's, the margin. explain and table list only
    // --margin, so for them the first two are as if not given.
    return {given.text("--tolerance"), given.text("--partner-tolerance"), given.text("--margin")};
}

// Each command: its options, and how it reads them.

constexpr const OptionDeclaration* kPlainOptions[]{&kBrclk,          &kBaud,  &kJson,   &kUsartCode,
                                                   &kUsartCodeNames, &kFrame, &kAddress};

// The option names here are plain strings that nothing ties to kPlainOptions at compile time. An
// option needs its declaration in the list to be accepted and a line here to have an effect; the
// same holds for each pair of list and runner below.
int RunPlainGiven(const GivenOptions& given, Output& output)
{
    PlainOptions o;
    o.operands = OperandsOf(given);
    o.frame = FrameOf(given);
    o.format = FormatOf(given);
    // RunPlain takes an empty target to mean that no code is wanted, so the text alone carries
    // both whether --code was given and which USART it names.
    o.code = {given.text("--code"), given.has("--legacy-names")};
    return RunPlain(o, output);
}

// The operands stand in the order in which they are typed, the clock before the baud rate, as in
// each list that has both.
constexpr const OptionDeclaration* kBitsOptions[]{&kBrclk,
                                                  &kBaud,
                                                  &kFrame,
                                                  &kAddress,
                                                  &kJson,
                                                  &kCsv,
                                                  &kUsartCode,
                                                  &kUsartCodeNames,
                                                  &kUbr,
                                                  &kUmctl,
                                                  &kUsartDevice,
                                                  &kTolerance,
                                                  &kPartnerTolerance,
                                                  &kMargin,
                                                  &kRank};

int RunBitsGiven(const GivenOptions& given, Output& output)
{
    BitsOptions o;
    o.operands = OperandsOf(given);
    o.frame = FrameOf(given);
    o.format = FormatOf(given);
    o.code = {given.text("--code"), given.has("--legacy-names")};
    // The two registers are handed over as texts. Their ranges, and that they come as a pair, are
    // declared in kUbr and kUmctl, not tested here.
    o.ubr = given.text("--ubr");
    o.umctl = given.text("--umctl");
    o.device = given.text("--device");
    o.mismatch = MismatchOf(given);
    o.rank = given.text("--rank", o.rank);
    return RunBits(o, output);
}

// Has no --frame or --address, so RunExplainGiven does not call FrameOf: the command follows the
// window's own search.
constexpr const OptionDeclaration* kExplainOptions[]{&kBrclk, &kBaud, &kJson, &kCsv, &kMargin};

int RunExplainGiven(const GivenOptions& given, Output& output)
{
    ExplainOptions o;
    o.operands = OperandsOf(given);
    o.format = FormatOf(given);
    o.mismatch = MismatchOf(given);
    return RunExplain(o, output);
}

// BRCLK is the only operand, because the command itself goes through the standard baud rates.
constexpr const OptionDeclaration* kTableOptions[]{&kBrclk,       &kFrame,  &kAddress,
                                                   &kJson,        &kCsv,    &kTableModule,
                                                   &kTableDevice, &kMargin, &kTableOversampling};

int RunTableGiven(const GivenOptions& given, Output& output)
{
    TableOptions o;
    o.operands = OperandsOf(given);
    o.frame = FrameOf(given);
    o.format = FormatOf(given);
    // Kept apart from the module, because without --module the part may choose it. RunTable could
    // not otherwise tell a typed usart from the default one.
    o.moduleGiven = given.has("--module");
    // The dereference relies on kTableModule having let through only names that ModuleNamed knows.
    // Without the option the module keeps its initial value.
    if (o.moduleGiven)
        o.module = *ModuleNamed(given.text("--module"));
    o.device = given.text("--device");
    o.mismatch = MismatchOf(given);
    o.oversampling = given.has("--oversampling");
    return RunTable(o, output);
}

// Differs from kEusciOptions in two places: the three-bit kUsciUcbrs and the additional
// --oversampling. An option for both modules must go into both lists.
constexpr const OptionDeclaration* kUsciOptions[]{
    &kBrclk,    &kBaud,         &kFrame,           &kAddress,   &kJson,
    &kUsciCode, &kUcbr,         &kUsciCodeSetting, &kUcbrf,     &kUsciUcbrs,
    &kOs16,     &kUsciInstance, &kUsciDevice,      &kTolerance, &kPartnerTolerance,
    &kMargin,   &kRank,         &kUsciOversampling};

// eUSCI_A takes usci's options but --oversampling (it chooses UCOS16 by N), and a UCBRSx of 8 bits.
constexpr const OptionDeclaration* kEusciOptions[]{
    &kBrclk,    &kBaud,         &kFrame,           &kAddress,   &kJson,
    &kUsciCode, &kUcbr,         &kUsciCodeSetting, &kUcbrf,     &kUcbrs,
    &kOs16,     &kUsciInstance, &kUsciDevice,      &kTolerance, &kPartnerTolerance,
    &kMargin,   &kRank};

// Serves usci and eusci alike, so it also asks for --oversampling, which eusci does not list and
// which is then false. The module is not part of these options; the two runners below supply it.
UsciOptions UsciOptionsOf(const GivenOptions& given)
{
    UsciOptions o;
    o.operands = OperandsOf(given);
    o.frame = FrameOf(given);
    o.format = FormatOf(given);
    o.code = given.has("--code");
    // --code alone sets code and leaves driverlib false; --code driverlib sets both. So driverlib
    // is a refinement of code and is not meant to be read without it.
    o.driverlib = given.text("--code") == "driverlib";
    o.setting = given.text("--setting");
    o.instance = given.text("--instance", o.instance);
    o.oversampling = given.has("--oversampling");
    o.device = given.text("--device");
    o.ucbr = given.text("--ucbr");
    o.ucbrf = given.text("--ucbrf");
    o.ucbrs = given.text("--ucbrs");
    o.os16 = given.has("--os16");
    o.mismatch = MismatchOf(given);
    o.rank = given.text("--rank", o.rank);
    return o;
}

// This and RunEusciGiven differ only in the module they pass on. The checks that set the two
// commands apart, such as the range of --ucbrs, have been made by then through their option lists.
int RunUsciGiven(const GivenOptions& given, Output& output)
{
    return RunUsci(UartModule::Usci, UsciOptionsOf(given), output);
}

int RunEusciGiven(const GivenOptions& given, Output& output)
{
    return RunUsci(UartModule::Eusci, UsciOptionsOf(given), output);
}

// kTimerClock takes the place of kBrclk but keeps the name BRCLK, so OperandsOf works unchanged;
// only the help tells the user that the clock is meant after the dividers.
constexpr const OptionDeclaration* kTimerAOptions[]{
    &kTimerClock, &kBaud,        &kFrame,        &kAddress,        &kJson,      &kCsv,
    &kTimerCode,  &kBitCounts,   &kCounts,       &kHalf,           &kTolerance, &kPartnerTolerance,
    &kMargin,     &kTimerSource, &kTimerDivider, &kTimerExpansion, &kMclk,      &kTimerSetting};

int RunTimerAGiven(const GivenOptions& given, Output& output)
{
    TimerAOptions o;
    o.operands = OperandsOf(given);
    o.frame = FrameOf(given);
    o.format = FormatOf(given);
    o.code = given.has("--code");
    // At most one of --bit-counts and --counts can be given, as the first excludes the second.
    // Both texts are passed on, and the one that was given tells RunTimerA the form of the
    // setting.
    o.bitCounts = given.text("--bit-counts");
    o.counts = given.text("--counts");
    o.half = given.text("--half");
    o.mismatch = MismatchOf(given);
    o.source = given.text("--source", o.source);
    o.divider = given.text("--divider", o.divider);
    o.expansion = given.text("--expansion", o.expansion);
    o.mclk = given.text("--mclk");
    o.setting = given.text("--setting");
    return RunTimerA(o, output);
}

// No --csv and no frame: the command looks up a part and computes no rates.
constexpr const OptionDeclaration* kDeviceOptions[]{&kPart, &kJson};

int RunDeviceGiven(const GivenOptions& given, Output& output)
{
    DeviceOptions o;
    o.part = given.text("PART");
    o.format = FormatOf(given);
    return RunDevice(o, output);
}

// The declarations with Init in their names replace those of the other commands where the help,
// the choices or the conditions differ; the rest are shared. There is no --json, --csv or --code,
// as the output is C code.
constexpr const OptionDeclaration* kInitOptions[]{&kBrclk,
                                                  &kBaud,
                                                  &kInitDevice,
                                                  &kInitInstance,
                                                  &kClockSource,
                                                  &kFrame,
                                                  &kAddress,
                                                  &kInitLegacyNames,
                                                  &kInitOversampling,
                                                  &kTolerance,
                                                  &kPartnerTolerance,
                                                  &kMargin,
                                                  &kInitSetting,
                                                  &kInitUbr,
                                                  &kInitUmctl,
                                                  &kInitUcbr,
                                                  &kUcbrf,
                                                  &kUcbrs,
                                                  &kOs16,
                                                  &kRank,
                                                  &kInitModule,
                                                  &kTransmitCcr,
                                                  &kReceiveCcr,
                                                  &kTimerDivider,
                                                  &kTimerExpansion,
                                                  &kMclk};

// Gathers the options of all the modules at once, since which of them apply is known only when
// RunInit has looked up the part. That is also why --ubr, --ucbr and --tx-ccr can stand side by
// side here.
int RunInitGiven(const GivenOptions& given, Output& output)
{
    InitOptions o;
    o.operands = OperandsOf(given);
    o.frame = FrameOf(given);
    o.device = given.text("--device");
    o.instance = given.text("--instance");
    o.clock = given.text("--clock-source", o.clock);
    o.legacyNames = given.has("--legacy-names");
    o.oversampling = given.has("--oversampling");
    o.mismatch = MismatchOf(given);
    o.setting = given.text("--setting");
    o.ubr = given.text("--ubr");
    o.umctl = given.text("--umctl");
    o.ucbr = given.text("--ucbr");
    o.ucbrf = given.text("--ucbrf");
    o.ucbrs = given.text("--ucbrs");
    o.os16 = given.has("--os16");
    o.rank = given.text("--rank", o.rank);
    // The presence is enough, because timer-a is the one value that kInitModule allows.
    o.timerA = given.has("--module");
    o.transmitCcr = given.text("--tx-ccr");
    o.receiveCcr = given.text("--rx-ccr");
    // Passed without a fallback, unlike in RunTimerAGiven, so the default of 1 that the help names
    // is not filled in here.
    o.divider = given.text("--divider");
    o.expansion = given.text("--expansion");
    o.mclk = given.text("--mclk");
    return RunInit(o, output);
}

// Has no BRCLK, since the clock is what the command looks for.
constexpr const OptionDeclaration* kClocksOptions[]{
    &kClocksBaud, &kFrame,     &kAddress,          &kJson,  &kCsv, &kClocksModule,
    &kMaxError,   &kTolerance, &kPartnerTolerance, &kMargin};

int RunClocksGiven(const GivenOptions& given, Output& output)
{
    ClocksOptions o;
    // Read directly and not through OperandsOf, as there is no clock to go with it.
    o.baud = given.text("BAUD");
    o.frame = FrameOf(given);
    o.format = FormatOf(given);
    // Without the option the module is left as ClocksOptions sets it, which stands for the three
    // UART modules. ModuleNamed's answer is stored as it comes, with no dereference as in
    // RunTableGiven.
    if (given.has("--module"))
        o.module = ModuleNamed(given.text("--module"));
    o.maxError = given.text("--max-error");
    o.mismatch = MismatchOf(given);
    return RunClocks(o, output);
}

}  // namespace

// The form without a command word, baud430-cli BRCLK BAUD. It is kept out of kCommands, so code
// that goes through that array does not meet it and has to treat it separately.
const CommandEntry kPlainCommand{"", "", kPlainOptions, "", RunPlainGiven};

// Each entry holds the name, the summary, the option list, the examples and the runner. List and
// runner must belong together, which the compiler cannot check, as all runners have the same
// signature. The size must grow with a new entry: one too many does not compile, while a size set
// too large leaves an empty entry at the end.
const std::array<CommandEntry, 9> kCommands{{
    {"bits", PROSE("The chip's transmit and receive error of every bit of the frame"), kBitsOptions,
     PROSE("Examples:\n  baud430-cli bits 32768 9600\n"
           "  baud430-cli bits --frame 8E2 --ubr 13 --umctl 0x6B 32768 2400\n"
           "  baud430-cli bits --tolerance 0.5 --partner-tolerance 0.3 32768 9600"),
     RunBitsGiven},
    {"explain", PROSE("The window's search period by period: why UMCTL is what it is"),
     kExplainOptions, PROSE("Example:\n  baud430-cli explain 32768 9600"), RunExplainGiven},
    {"table", PROSE("Every standard baud rate from 75 to 921600 for one clock"), kTableOptions,
     PROSE("Examples:\n  baud430-cli table --frame 8E1 1048576\n  baud430-cli table --module eusci "
           "8000000"),
     RunTableGiven},
    {"usci", PROSE("USCI_A (x2xx, x5xx, x6xx): TI's recipe and the least worst error"),
     kUsciOptions,
     PROSE("Examples:\n  baud430-cli usci 1000000 9600\n  baud430-cli usci --oversampling --code "
           "--instance A1 8000000 115200"),
     RunUsciGiven},
    {"eusci", PROSE("eUSCI_A (FRxx, some x5xx/x6xx): TI's recipe and the least worst error"),
     kEusciOptions,
     PROSE("Examples:\n  baud430-cli eusci 32768 9600\n  baud430-cli eusci --frame 8E1 --json "
           "1000000 "
           "115200"),
     RunEusciGiven},
    {"timer-a", PROSE("Timer_A software UART (parts without a UART): bit counts and errors"),
     kTimerAOptions,
     PROSE("Examples:\n  baud430-cli timer-a 1000000 9600\n"
           "  baud430-cli timer-a --bit-counts 104 1000000 9600\n"
           "  baud430-cli timer-a --code 32768 2400"),
     RunTimerAGiven},
    {"device", PROSE("Which UART modules and instances a part has"), kDeviceOptions,
     PROSE("Examples:\n  baud430-cli device msp430fg4618\n  baud430-cli device --json "
           "MSP430G2553IPW20R"),
     RunDeviceGiven},
    {"init", PROSE("C code that initialises a part's UART for a baud rate"), kInitOptions,
     PROSE("Examples:\n  baud430-cli init --device msp430g2553 1000000 9600\n  baud430-cli init "
           "--device MSP430FG4618 --instance 1 --clock-source aclk 32768 2400\n  baud430-cli init "
           "--device msp430g2553 --ucbr 104 --ucbrs 1 1000000 9600"),
     RunInitGiven},
    {"clocks", PROSE("Which clock to run for a baud rate, best first"), kClocksOptions,
     PROSE("Examples:\n  baud430-cli clocks 115200\n  baud430-cli clocks --module eusci "
           "--max-error 2 "
           "--frame 8E1 9600\n  baud430-cli clocks --tolerance 2 9600"),
     RunClocksGiven},
}};

}  // namespace baud430::cli
