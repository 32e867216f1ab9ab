#!/usr/bin/env bash
# Compiles `baud430-cli init` for every instance of every device in the devices' table that
# Debian's msp430mcu headers know, with clang's MSP430 target: each device's functions in one
# file after #include <msp430.h>, the way a firmware source would hold them. Frames, clock
# sources and the USART's legacy names take turns, so each is met on every module.
# Usage: init_compiles.sh BAUD430_CLI DEVICE_TABLE
set -euo pipefail
cli=$1
table=$2
include=/usr/msp430/include
clang=$(command -v clang-14 || command -v clang || true)
if [[ -z $clang || ! -f $include/msp430.h ]]; then
  echo "init_compiles: needs clang and Debian's msp430mcu headers (scripts/install-deps)" >&2
  exit 1
fi
# The 2012 headers declare eUSCI_A0 only on these, the device table's 2016 headers A0 and A1.
older_headers_lack="msp430fr5723:A1 msp430fr5727:A1 msp430fr5733:A1 msp430fr5737:A1"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
frames=(8N1 8E1 7O2 8N2 8E1 7N1)
clocks=(smclk aclk uclk)
turn=0 devices=0 functions=0 failed=0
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
  echo "$macro $source" >> "$work/compile-list"
  devices=$((devices + 1))
done < "$table"

# Each device's file compiled on its own (its header needs its macro), as many at once as there
# are processors; a failure shows the file.
compile_one() {
  if ! "$clang" --target=msp430 -D"$1" -I"$include" -fsyntax-only -Wall -Werror "$2"; then
    echo "init_compiles: $(basename "$2" .c) does not compile:" >&2
    cat "$2" >&2
    touch "$2.failed"
  fi
}
export -f compile_one
export clang include
xargs -P "$(nproc)" -n 2 bash -c 'compile_one "$@"' _ < "$work/compile-list"
failed=$((failed + $(find "$work" -name '*.failed' | wc -l)))
echo "init_compiles: $functions functions for $devices devices, $failed failed"
(( failed == 0 && devices > 0 ))
