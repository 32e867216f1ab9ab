#!/usr/bin/env bash
# run_lines answers each command line as baud430-cli started on it does: the exit status, then
# the results and messages with their line breaks as spaces. Command lines of every form, with
# results, notes on stderr, refusals and usage errors, in English and Chinese.
# With --json, the same answers with results and messages apart and exact.
# Usage: run_lines_test.sh RUN_LINES BAUD430_CLI
set -euo pipefail
run_lines=$1 cli=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tab=$'\t'
cat > "$work/lines" <<LINES
plain${tab}--json${tab}--${tab}32768${tab}9600
plain${tab}32768${tab}9600
plain${tab}8e6${tab}0
plain${tab}--frame
bits${tab}--json${tab}--${tab}1048576${tab}1200
bits${tab}--ubr${tab}3${tab}--umctl${tab}0x6B${tab}--code${tab}usart0${tab}32768${tab}9600
bits${tab}--json${tab}--device${tab}msp430f149${tab}--${tab}8000000${tab}115200
eusci${tab}--device${tab}msp430fr2999${tab}8000000${tab}115200
usci${tab}--json${tab}--${tab}1048576${tab}31250
eusci${tab}8000000${tab}115200
eusci${tab}--code${tab}driverlib${tab}8000000${tab}115200
usci${tab}--ucbrf${tab}1${tab}1000000${tab}9600
table${tab}--csv${tab}32768
init${tab}--device${tab}msp430fg4618${tab}--instance${tab}1${tab}--${tab}1048576${tab}9600
clocks${tab}--json${tab}--${tab}115200
device${tab}msp430xyz
explain${tab}32768${tab}9600
nonsense
LINES
for locale in C.UTF-8 zh_CN.UTF-8; do
  LC_ALL=$locale "$run_lines" < "$work/lines" > "$work/batch"
  LC_ALL=$locale "$here/started_lines.sh" "$cli" < "$work/lines" > "$work/started"
  if ! diff "$work/started" "$work/batch"; then
    echo "run_lines answers otherwise than baud430-cli under $locale (< the program, > run_lines)" >&2
    exit 1
  fi
  # --json: the same answers, their results and messages apart and exact.
  LC_ALL=$locale "$run_lines" --json < "$work/lines" > "$work/batch.json"
  LC_ALL=$locale /usr/bin/python3 - "$cli" "$work/lines" "$work/batch.json" <<'PYTHON'
import json, subprocess, sys
cli, lines, answers = sys.argv[1], open(sys.argv[2]).read().splitlines(), open(sys.argv[3])
for line, answer in zip(lines, answers, strict=True):
    label, *words = line.split("\t")
    run = subprocess.run([cli, *words], capture_output=True, encoding="utf-8")
    expected = {"label": label, "status": run.returncode, "out": run.stdout, "err": run.stderr}
    if json.loads(answer) != expected:
        sys.exit(f"run_lines --json answers otherwise than baud430-cli on {line!r}:\n"
                 f"  program:   {expected}\n  run_lines: {answer}")
PYTHON
done
echo "run_lines: $(wc -l < "$work/lines") command lines answered as the program does, in two locales"
