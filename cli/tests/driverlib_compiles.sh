#!/usr/bin/env bash
# Compiles `usci|eusci --code driverlib` for every frame, both modes, the address bit and each
# setting, inside a function after #include <msp430.h> and the DriverLib declarations the test
# writes out (driverlib/driverlib.h), with clang's MSP430 target and every warning an error.
# Usage: driverlib_compiles.sh BAUD430_CLI
set -euo pipefail
cli=$1
here=$(cd "$(dirname "$0")" && pwd)
include=/usr/msp430/include
clang=$(command -v clang-14 || command -v clang || true)
if [[ -z $clang || ! -f $include/msp430.h ]]; then
  echo "driverlib_compiles: needs clang and Debian's msp430mcu headers (scripts/install-deps)" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A part of each module with two instances, as its header names it.
for case in "usci msp430f5529 A1" "eusci msp430fr5739 A0"; do
  read -r module device instance <<<"$case"
  source=$work/$device.c
  printf '#include <msp430.h>\n#include "driverlib.h"\n' > "$source"
  n=0
  for frame in 8N1 7E2 8O2 7N1; do
    for extra in "" "--address" "--setting recipe" "--ucbr 6 --ucbrf 8 --os16"; do
      args=(--frame "$frame" --instance "$instance" $extra)
      [[ $module == usci && $n == 3 ]] && args+=(--oversampling)
      printf 'void init%d(void)\n{\n' "$n" >> "$source"
      "$cli" "$module" --code driverlib "${args[@]}" 1000000 9600 >> "$source" || {
        echo "driverlib_compiles: $module --code driverlib ${args[*]} failed" >&2
        exit 1
      }
      printf '}\n' >> "$source"
      n=$((n + 1))
    done
  done
  # A comment that carries notes: where the module refuses the rate but a given setting is
  # written, in both forms.
  for form in driverlib registers; do
    printf 'void notes_%s(void)\n{\n' "$form" >> "$source"
    "$cli" "$module" --code "$form" --instance "$instance" --ucbr 5000 --ucbrf 0 --os16 16000000 \
      200 >> "$source" 2>/dev/null || true
    printf '}\n' >> "$source"
  done
  if ! "$clang" --target=msp430 -D"__${device^^}__" -I"$include" -I"$here/driverlib" \
      -fsyntax-only -Wall -Wextra -Werror "$source"; then
    echo "driverlib_compiles: the code for $device does not compile:" >&2
    cat "$source" >&2
    exit 1
  fi
  echo "driverlib_compiles: $device ($module): $n functions compile"
done
