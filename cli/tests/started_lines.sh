#!/usr/bin/env bash
# The program started on each line of standard input (a label and the words of a command line,
# separated by tabs), answering as run_lines does without --json: the label, the exit status and
# what it wrote (its results, then its messages) with its line breaks as spaces and the last ones
# dropped.
# Usage: started_lines.sh COMMAND... < LINES   (the program, after its emulator where it has one)
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
while IFS= read -r line; do
  readarray -d $'\t' -t words < <(printf '%s' "$line")
  status=0
  "$@" "${words[@]:1}" < /dev/null > "$work/out" 2> "$work/err" || status=$?
  written=$(cat "$work/out" "$work/err")
  printf '%s %s %s\n' "${words[0]}" "$status" "${written//$'\n'/ }"
done
