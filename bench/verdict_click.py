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
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

# Robert: a shuffle the search cannot decide within its 10 seconds.
SLOW_ROBERT = ("52 12 20 21 19 23 11 18 42 22 24 41 7 8 16 27 44 14 34 48 31 26 3 37 32 47 36 51 15 17 1 33 2 13 "
               "45 5 10 9 38 39 30 40 46 28 29 35 25 49 6 43 50 4")
ROBERT = 18


def run(build, show, clicks, display):
    home = tempfile.mkdtemp(prefix="corvalen-click-")
    app = None
    try:
        os.makedirs(os.path.join(home, ".config", "Corvalen"))
        with open(os.path.join(home, ".config", "Corvalen", "Corvalen.ini"), "w") as f:
            f.write(f"[Defaults]\nGame={ROBERT}\nShowWinnable={show}\n")
        with open(os.path.join(home, "deal.txt"), "w") as f:
            f.write(SLOW_ROBERT + "\n")
        env = {k: v for k, v in os.environ.items() if k != "XDG_CONFIG_HOME"}
        env.update(HOME=home, DISPLAY=display, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=home)
        app = subprocess.Popen([os.path.join(build, "corvalen-fixed-deal"), os.path.join(home, "deal.txt"), "Deck"],
                               env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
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
    finally:
        if app:
            app.kill()
            app.wait()
        shutil.rmtree(home, ignore_errors=True)


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    clicks = int(sys.argv[2]) if len(sys.argv) > 2 else 120
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    display = sys.argv[4] if len(sys.argv) > 4 else next(
        f":{n}" for n in range(200, 260) if not os.path.exists(f"/tmp/.X{n}-lock"))
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(0.5)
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
    finally:
        xvfb.terminate()
        xvfb.wait()


if __name__ == "__main__":
    main()
