#!/usr/bin/env bash
# Compiles `baud430-cli init` for every instance of every device in the devices' table that
# Debian's msp430mcu headers know, with clang's MSP430 target, and the Timer_A software UART for
# every such device with a Timer_A: each device's functions in one file after #include <msp430.h>,
# the way a firmware source would hold them. Frames, clock sources, the USART's legacy names and
# the timer's capture/compare registers and dividers take turns, so each is met on every module.
# Usage: init_compiles.sh BAUD430_CLI DEVICE_TABLE TIMER_TABLE
set -euo pipefail
cli=$1
table=$2
timer_table=$3
include=/usr/msp430/include
clang=$(command -v clang-14 || command -v clang || true)
if [[ -z $clang || ! -f $include/msp430.h ]]; then
  echo "init_compiles: needs clang and Debian's msp430mcu headers (scripts/install-deps)" >&2
  exit 1
fi
# The 2012 headers declare eUSCI_A0 only on these, the device table's 2016 headers A0 and A1.
older_headers_lack="msp430fr5723:A1 msp430fr5727:A1 msp430fr5733:A1 msp430fr5737:A1"

# Timer0's capture/compare registers and the expansion divider of each device that has one.
declare -A timer0_ccrs timer_expansion
while IFS=$'\t' read -r device timers expansion; do
  [[ $device == \#* || $device == device ]] && continue
  for timer in ${timers//,/ }; do
    [[ $timer == TA? || $timer == T0A? ]] && timer0_ccrs[$device]=${timer: -1}
  done
  timer_expansion[$device]=$expansion
done < "$timer_table"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
frames=(8N1 8E1 7O2 8N2 8E1 7N1)
clocks=(smclk aclk uclk)
turn=0 devices=0 functions=0 timers=0 failed=0
while IFS=$'\t' read -r device usart usci eusci; do
  [[ $device == \#* || $device == device ]] && continue
  macro="__${device^^}__"
  [[ -f $include/$device.h ]] && grep -q "defined($macro)" "$include/msp430.h" || continue
  source=$work/$device.c
  echo '#include <msp430.h>' > "$source"
  for instance in ${usart//,/ } ${usci//,/ } ${eusci//,/ }; do
    instance=${instance#USART}
    [[ " $older_headers_lack " == *" $device:$instance "* ]] && continue
    args=(--device "$device" --instance "$instance" --frame "${frames[turn % 6]}"
          --clock-source "${clocks[turn % 3]}")
    (( turn % 6 == 4 )) && args+=(--address)
    [[ $instance != A* ]] && (( turn % 2 == 1 )) && args+=(--legacy-names)
    status=0
    "$cli" init "${args[@]}" 8000000 9600 >> "$source" || status=$?
    if (( status > 1 )); then
      echo "init_compiles: baud430-cli init ${args[*]} failed with status $status" >&2
      failed=$((failed + 1))
    fi
    turn=$((turn + 1))
    functions=$((functions + 1))
  done
  if [[ -n ${timer0_ccrs[$device]:-} ]]; then
    ccrs=${timer0_ccrs[$device]}
    args=(--device "$device" --frame "${frames[turn % 6]}" --clock-source "${clocks[turn % 3]}"
          --tx-ccr $((turn % ccrs)) --rx-ccr $(((turn + 1) % ccrs)) --divider $((1 << turn % 4)))
    [[ -n $usart$usci$eusci ]] && args+=(--module timer-a)
    (( turn % 6 == 4 )) && args+=(--address)
    [[ -n ${timer_expansion[$device]} ]] && args+=(--expansion $((turn % 8 + 1)))
    status=0
    "$cli" init "${args[@]}" 8000000 9600 >> "$source" 2> /dev/null || status=$?
    if (( status > 1 )); then
      echo "init_compiles: baud430-cli init ${args[*]} failed with status $status" >&2
      failed=$((failed + 1))
    fi
    turn=$((turn + 1))
    functions=$((functions + 1))
    timers=$((timers + 1))
  fi
  echo "$macro $source" >> "$work/compile-list"
  devices=$((devices + 1))
done < "$table"

# Each device's file compiled on its own (its header needs its macro), as many at once as there
# are processors; a failure shows the file.
# The msp430mcu headers give interrupt vectors as offsets into the table, mspgcc's way; clang's
# interrupt attribute takes the vector's number, as TI's headers give it: half the offset.
compile_one() {
  sed -i 's/interrupt(\(TIMER0_A[01]_VECTOR\))/interrupt((\1) \/ 2)/' "$2"
  if ! "$clang" --target=msp430 -D"$1" -I"$include" -fsyntax-only -Wall -Wextra -Werror "$2"; then
    echo "init_compiles: $(basename "$2" .c) does not compile:" >&2
    cat "$2" >&2
    touch "$2.failed"
  fi
}
export -f compile_one
export clang include
xargs -P "$(nproc)" -n 2 bash -c 'compile_one "$@"' _ < "$work/compile-list"
failed=$((failed + $(find "$work" -name '*.failed' | wc -l)))
written=$(cat "$work"/*.c | grep -c '^void ta0_uart_init(void)$' || true)
if (( written != timers )); then
  echo "init_compiles: $written of the $timers Timer_A UARTs written" >&2
  failed=$((failed + timers - written))
fi
echo "init_compiles: $functions functions ($timers Timer_A UARTs) for $devices devices, $failed failed"
(( failed == 0 && devices > 0 ))
