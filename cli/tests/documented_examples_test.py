#!/usr/bin/env python3
"""Runs every `$ baud430-cli ...` example of the given Markdown files and compares the lines
shown under it with what the program prints (stdout and stderr as a terminal shows them). A
line "..." stands for any number of lines; an example without lines shown must not be a usage
error.

Usage: documented_examples_test.py BAUD430_CLI FILE.md...
"""
import os
import re
import shlex
import subprocess
import sys

PROMPT = re.compile(r"^(\s+)\$ (baud430-cli\b.*)$")


def examples(path):
    """(line number, command, shown lines) for each example, from indented code blocks."""
    lines = open(path, encoding="utf-8").read().split("\n")
    found = []
    for number, line in enumerate(lines):
        match = PROMPT.match(line)
        if not match:
            continue
        indent, command = match.groups()
        shown = []
        rest = lines[number + 1 :]
        for at, following in enumerate(rest):
            if not following.strip():
                # A blank line inside the block, where the output goes on after it.
                after = next((l for l in rest[at:] if l.strip()), "")
                if after.startswith(indent) and not PROMPT.match(after):
                    shown.append("")
                    continue
                break
            if not following.startswith(indent) or PROMPT.match(following):
                break
            shown.append(following[len(indent) :].rstrip())
        found.append((number + 1, command, shown))
    return found


def matches(shown, printed):
    """Whether `printed` holds `shown`, with "..." for any run of lines."""
    if "..." not in shown:
        return shown == printed
    segments, current = [], []
    for line in shown:
        if line == "...":
            segments.append(current)
            current = []
        else:
            current.append(line)
    segments.append(current)
    first, last = segments[0], segments[-1]
    if printed[: len(first)] != first:
        return False
    at = len(first)
    for segment in segments[1:-1]:
        while at + len(segment) <= len(printed) and printed[at : at + len(segment)] != segment:
            at += 1
        if at + len(segment) > len(printed):
            return False
        at += len(segment)
    return not last or (len(printed) - len(last) >= at and printed[len(printed) - len(last) :] == last)


def main():
    cli, files = sys.argv[1], sys.argv[2:]
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LC_ALL": "C.UTF-8"}
    failed = checked = 0
    for path in files:
        for number, command, shown in examples(path):
            words = shlex.split(command)
            run = subprocess.run([cli] + words[1:], stdout=subprocess.PIPE,
                                 stderr=subprocess.STDOUT, env=env, text=True)
            printed = [line.rstrip() for line in run.stdout.rstrip("\n").split("\n")]
            checked += 1
            if run.returncode == 2 or (shown and not matches(shown, printed)):
                failed += 1
                print(f"FAIL {os.path.basename(path)}:{number}: $ {command} (status {run.returncode})")
                print("  shown:\n    " + "\n    ".join(shown))
                print("  printed:\n    " + "\n    ".join(printed[:40]))
    print(f"{checked} examples, {failed} failed")
    return 1 if failed or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
