#!/usr/bin/env python3
"""Click-to-repaint on the real X window while the verdict's search of a slow
deal runs, against the same with the verdict off (no search): the program
(built as corvalen-fixed-deal, which deals a given order) is started under
Xvfb on a Robert deal whose every position the search takes its whole 10 s
budget over, and its stock is clicked, each click a move that cancels the
search running and starts the next. Each click is timed from the XTest event
to the window's next change (bench/click_repaint.c). Runs alternate between
the two settings.

Usage: bench/verdict_click.py BUILD-DIR [CLICKS] [RUNS] [DISPLAY]   (DISPLAY: a free one by default)"""
import os
import re
import statistics
import subprocess
import sys
import time

from fixed_deal import fixed_deal, free_display, xvfb

# Robert: a shuffle (line 85 of bench/deals/Robert.txt) whose every position the
# search takes seconds over; each click on the stock turns a card.
SLOW_DEAL = ("32 7 31 51 23 34 35 6 25 9 19 40 4 48 18 33 14 41 29 52 45 5 17 26 11 43 "
             "47 49 22 8 20 38 24 1 28 13 16 27 2 36 42 39 37 12 46 44 3 30 21 15 10 50")
SLOW_GAME = 18


def run(build, show, clicks, display):
    with fixed_deal(build, SLOW_GAME, SLOW_DEAL, show, display, "Deck") as (app, env):
        at = None
        while at is None:
            line = app.stdout.readline()
            if not line:
                raise RuntimeError("the program ended")
            m = re.match(r"control (\d+) (\d+)", line)
            if m:
                at = (m.group(1), m.group(2))
        wid = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Corvalen$"], env=env,
                             capture_output=True, text=True).stdout.split()[0]
        time.sleep(1.0)
        out = subprocess.run([os.path.join(build, "bench", "click_repaint"), wid, at[0], at[1], str(clicks)], env=env,
                             capture_output=True, text=True).stdout
        fields = out.split()
        return dict(zip(fields[0::2], map(float, fields[1::2])))


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    clicks = int(sys.argv[2]) if len(sys.argv) > 2 else 120
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    display = sys.argv[4] if len(sys.argv) > 4 else free_display()
    with xvfb(display):
        medians = {1: [], 0: []}
        for r in range(runs):
            for show in (1, 0):
                result = run(build, show, clicks, display)
                medians[show].append(result["median_ms"])
                print(f"run {r + 1}, {'search running' if show else 'no search    '}: median {result['median_ms']:.3f} ms, "
                      f"p90 {result['p90_ms']:.3f} ms, max {result['max_ms']:.3f} ms, "
                      f"{int(result['clicks'])} clicks, {int(result['missed'])} missed", flush=True)
        on, off = statistics.median(medians[1]), statistics.median(medians[0])
        print(f"click to repaint, median of run medians: search running {on:.3f} ms, no search {off:.3f} ms, "
              f"ratio {on / off:.3f}")


if __name__ == "__main__":
    main()
