#!/usr/bin/env bash
# Runs the Timer_A software UART that init writes on the host (timer_a_uart/harness.c): every
# byte of several frames, settings and capture/compare registers, sent and received in a loop,
# with the capture on the edge's count and one count late.
# Usage: timer_a_uart_runs.sh BAUD430_CLI
set -euo pipefail
cli=$1
here=$(cd "$(dirname "$0")" && pwd)
cc=$(command -v cc || command -v gcc || command -v clang)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0 runs=0
# frame, payload bits (data and address bit), stop bits, parity?, setting, clock, baud, then
# init's own options
while read -r frame payload stops parity setting clock baud options; do
  code=$work/uart.c
  address=()
  [[ $options == *--address* ]] && address=(--address)
  # shellcheck disable=SC2086
  "$cli" init --device msp430g2231 --frame "$frame" --setting "$setting" $options "$clock" "$baud" \
    > "$code" 2> /dev/null || {
    echo "timer_a_uart_runs: init --frame $frame $options $clock $baud failed" >&2
    failed=$((failed + 1))
    continue
  }
  # The counts and half bit that timer-a gives for the same setting: the code must hold them.
  expected=$("$cli" timer-a --json --frame "$frame" "${address[@]}" "$clock" "$baud" |
    python3 -c 'import json, sys
s = [r for r in json.load(sys.stdin) if r["setting"] == sys.argv[1]][0]
print("-DEXPECTED_HALF=%du -DEXPECTED_COUNTS={%s}" % (s["half"], ",".join(map(str, s["counts"]))))' \
    "$setting")
  # shellcheck disable=SC2086
  "$cc" -std=c99 -Wall -Wextra -Werror -Wno-unused-function -DUART_CODE="\"$code\"" \
    -DPAYLOAD_BITS="$payload" -DSTOP_BITS="$stops" -DPARITY="$parity" $expected \
    -o "$work/harness" "$here/timer_a_uart/harness.c"
  for delay in 0 1; do
    runs=$((runs + 1))
    if ! "$work/harness" "$delay" > "$work/out"; then
      echo "timer_a_uart_runs: --frame $frame --setting $setting $options $clock $baud, capture" \
        "$delay count late:" >&2
      cat "$work/out" >&2
      failed=$((failed + 1))
    fi
  done
done <<'CASES'
8N1 8 1 0 search 1000000 9600
8N1 8 1 0 constant 1000000 9600
8E1 8 1 1 search 32768 2400
7O2 7 2 1 search 1000000 9600 --tx-ccr 1 --rx-ccr 0
8N2 9 2 0 constant 8000000 115200 --address
7E1 8 1 1 search 32768 1200 --address --divider 2
CASES
echo "timer_a_uart_runs: $runs runs, $failed failed"
(( failed == 0 ))
