#!/usr/bin/env bash
# Runs baud430-cli's bash completion as bash does after a TAB, with COMP_WORDS, and checks what it
# offers: each subcommand's options as its --help lists them, the values of the options that
# take one, and operands after a flag.
# Usage: completion_test.sh COMPLETION_FILE BAUD430_CLI
set -u
source /usr/share/bash-completion/bash_completion
source "$1"
cli=$2
passed=0 failed=0

# Offered WORDS...: what the completion offers for the last word of the command line.
offered() {
  COMP_WORDS=(baud430-cli "$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE="${COMP_WORDS[*]}"
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  _baud430_cli
  [ ${#COMPREPLY[@]} -eq 0 ] || printf '%s\n' "${COMPREPLY[@]}" | sort -u | tr '\n' ' '
}

expect() {  # expect WHAT EXPECTED ACTUAL
  if [ "$2" = "$3" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL $1: expected '$2', got '$3'"
  fi
}

# The subcommands as --help lists them, from the command line's one list of them.
subcommands=$("$cli" --help | sed -n '/^Subcommands:/,/^$/p' | awk 'NR > 1 && NF > 1 {print $1}')
[ -n "$subcommands" ] || { echo "FAIL: --help lists no subcommands"; exit 1; }

# Every option of each command's --help is offered after "--".
for sub in "" $subcommands; do
  help_options=$("$cli" $sub --help | grep -oE -- '--[a-z0-9-]+' | sort -u)
  completion=$(offered $sub --)
  for option in $help_options; do
    case " $completion " in
      *" $option "*) passed=$((passed + 1)) ;;
      *) failed=$((failed + 1)); echo "FAIL ${sub:-plain form}: $option is not offered" ;;
    esac
  done
done

expect "bits --code" "usart0 usart1 " "$(offered bits --code '')"
expect "plain --code" "usart0 usart1 " "$(offered --code '')"
expect "--instance" "A0 A1 A2 A3 " "$(offered usci --instance '')"
expect "--module" "eusci timer-a usart usci " "$(offered table --module '')"
expect "--frame" "7E1 7E2 7N1 7N2 7O1 7O2 8E1 8E2 8N1 8N2 8O1 8O2 " "$(offered eusci --frame '')"
clocks="1000000 1048576 16000000 32768 4000000 8000000 "
rates="110 115200 1200 14400 150 19200 230400 2400 28800 300 38400 460800 4800 57600 600 75 76800 921600 9600 "
# usci's and eusci's --code is a flag: the word after it is the clock, then the baud rate.
expect "usci --code CLOCK" "$clocks" "$(offered usci --code '')"
expect "eusci --code BAUD" "$rates" "$(offered eusci --code 8000000 '')"
expect "bits --code usart0 BAUD" "$rates" "$(offered bits --code usart0 32768 '')"
expect "table after the clock" "" "$(offered table 32768 '')"
expect "a subcommand or a clock" \
  "$(printf '%s\n' 1000000 1048576 32768 4000000 8000000 $subcommands | sort -u | tr '\n' ' ')" \
  "$(offered '')"
expect "init --instance" "0 1 A0 A1 A2 A3 " "$(offered init --device msp430fg4618 --instance '')"
expect "--clock-source" "aclk smclk uclk " "$(offered init --clock-source '')"
expect "clocks BAUD" "$rates" "$(offered clocks --module eusci '')"
expect "clocks after the rate" "" "$(offered clocks 9600 '')"
expect "device PART" "" "$(offered device '')"
expect "init --device PART BRCLK" "$clocks" "$(offered init --device msp430g2553 '')"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
