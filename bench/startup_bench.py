#!/usr/bin/env python3
"""Start-up benchmark of the window: time from start to the first painted window, and peak
memory, of baud430 and of a minimal Qt Widgets window built in the same tree, side by side
under one Xvfb, several runs each, alternating. Prints medians and the ratios to the empty
minimal window (the goal), to the same window showing one line of Chinese text, and to a
window with baud430's kinds of controls and texts in Qt's default fonts (what Qt itself costs).

Usage: python3 bench/startup_bench.py [BUILD_DIR] [RUNS]
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def start_xvfb():
    for number in range(90, 120):
        if os.path.exists(f"/tmp/.X{number}-lock"):
            continue
        server = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if os.path.exists(f"/tmp/.X11-unix/X{number}"):
                return server, f":{number}"
            time.sleep(0.05)
        server.kill()
    sys.exit("no Xvfb display could be started")


def one_run(command, env):
    """Seconds from spawn to the line "first paint", and the peak RSS in MiB."""
    started = time.perf_counter()
    child = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env)
    line = child.stdout.readline()
    painted = time.perf_counter() - started
    if line.strip() != b"first paint":
        child.kill()
        sys.exit(f"{command} did not report its first paint")
    _, _, usage = os.wait4(child.pid, 0)
    return painted, usage.ru_maxrss / 1024.0


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    minimal = os.path.join(build, "bench", "minimal_window")
    programs = {"baud430": [os.path.join(build, "baud", "baud430")],
                "minimal": [minimal],
                "label": [minimal, "label"],
                "controls": [minimal, "controls"]}
    for command in programs.values():
        if not os.access(command[0], os.X_OK):
            sys.exit(f"{command[0]} is not built")
    if not shutil.which("Xvfb"):
        sys.exit("Xvfb is not installed (Debian package xvfb)")

    server, display = start_xvfb()
    runtime = tempfile.mkdtemp(prefix="baud430-bench-")
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", BAUD430_FIRST_PAINT="quit",
               XDG_RUNTIME_DIR=runtime)
    try:
        results = {name: ([], []) for name in programs}
        for name, path in programs.items():  # one warm-up each: page cache and font cache
            one_run(path, env)
        for _ in range(runs):
            for name, path in programs.items():
                seconds, mib = one_run(path, env)
                results[name][0].append(seconds * 1000.0)
                results[name][1].append(mib)
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(runtime, ignore_errors=True)

    medians = {name: (statistics.median(t), statistics.median(m)) for name, (t, m) in results.items()}
    print(f"{runs} runs each under Xvfb, medians:")
    for name, (ms, mib) in medians.items():
        print(f"  {name:8s} first paint {ms:7.1f} ms   peak RSS {mib:6.1f} MiB")
    ms_b, mib_b = medians["baud430"]
    for yardstick in ("minimal", "label", "controls"):
        ms_y, mib_y = medians[yardstick]
        print(f"  baud430/{yardstick:8s} first paint {ms_b / ms_y:5.2f}   peak RSS {mib_b / mib_y:5.2f}")
    print("  goal: at most 1.12 times the minimal window's first paint and 1.20 times its peak RSS")


if __name__ == "__main__":
    main()
