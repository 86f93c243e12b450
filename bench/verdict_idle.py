#!/usr/bin/env python3
"""CPU used by the program at rest once the verdict panel has answered,
against the same with Options > Show Whether Winnable off: the program (built
as corvalen-fixed-deal, which deals a given order) is started under Xvfb on a
deal, left alone until the panel shows its verdict (at once when the option is
off), then its user + system time is read from /proc over a window. Runs
alternate between the two settings; each setting's figure is the median of its
runs. Deals: one winnable Golf deal, and a Double Auld Lang Syne deal the search gives up on
(its whole 10 s budget), so that the idle time after "Too hard to tell" is
measured too.

Usage: bench/verdict_idle.py BUILD-DIR [SECONDS] [RUNS] [DISPLAY]"""
import os
import statistics
import subprocess
import sys
import time

from fixed_deal import fixed_deal, free_display, xvfb

DEALS = {
    "Golf": (11, "34 16 20 38 3 7 5 33 23 52 9 21 4 37 39 1 19 6 8 15 42 14 35 47 10 25 2 51 24 11 29 40 32 18 31 "
             "13 45 48 28 36 41 22 12 44 30 26 49 43 17 27 50 46"),
    "Double Auld Lang Syne (too hard)": (5, "87 78 19 101 64 69 85 34 43 56 90 18 38 17 36 15 45 26 33 30 42 59 76 65 10 12 98 13 2 51 35 83 52 60 86 11 102 80 74 20 16 88 75 32 7 49 103 27 84 14 29 1 "
                                         "37 94 53 77 23 81 6 61 91 62 22 25 31 96 70 21 5 8 93 39 40 95 47 50 89 66 97 100 68 71 72 44 4 55 48 46 24 63 92 82 57 9 79 67 99 41 73 3 58 28 104 54"),
}
VERDICTS = ("Can be won", "Cannot be won", "Too hard to tell")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def run(build, game, order, show, seconds, display):
    with fixed_deal(build, game, order, show, display) as (app, env):
        answered = None
        for line in app.stdout:
            if line.startswith("panel "):
                if not show:
                    break
            elif line.startswith("verdict ") and line.split(" ", 2)[2].strip() in VERDICTS:
                answered = line.split(" ", 2)[2].strip()
                if show:
                    break
        time.sleep(1.0)  # the last repaint done
        before = cpu_seconds(app.pid)
        time.sleep(seconds)
        return cpu_seconds(app.pid) - before, answered


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 30.0
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    display = sys.argv[4] if len(sys.argv) > 4 else free_display()
    with xvfb(display):
        for name, (game, order) in DEALS.items():
            used = {1: [], 0: []}
            for _ in range(runs):
                for show in (1, 0):
                    cpu, answer = run(build, game, order, show, seconds, display)
                    used[show].append(100 * cpu / seconds)
                    if show and answer is None:
                        print(f"{name}: no verdict shown", flush=True)
            on, off = statistics.median(used[1]), statistics.median(used[0])
            print(f"{name}: idle over {seconds:.0f} s after the verdict {on:.3f} % of one core, option off "
                  f"{off:.3f} %, difference {on - off:+.3f} % (runs: on {used[1]}, off {used[0]})", flush=True)


if __name__ == "__main__":
    main()
