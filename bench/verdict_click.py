#!/usr/bin/env python3
"""Click-to-repaint on the real X window while the verdict's search of a slow
deal runs, against the same with the verdict off (no search): the program
(built as corvalen-fixed-deal, which deals a given order) is started under
Xvfb on a Double Auld Lang Syne deal whose every position the search takes its whole 10 s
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

# Double Auld Lang Syne: a shuffle the search cannot decide within its 10 seconds.
SLOW_DEAL = ("87 78 19 101 64 69 85 34 43 56 90 18 38 17 36 15 45 26 33 30 42 59 76 65 10 12 98 13 2 51 35 83 52 60 86 11 102 80 74 20 16 88 75 32 7 49 103 27 84 14 29 1 "
             "37 94 53 77 23 81 6 61 91 62 22 25 31 96 70 21 5 8 93 39 40 95 47 50 89 66 97 100 68 71 72 44 4 55 48 46 24 63 92 82 57 9 79 67 99 41 73 3 58 28 104 54")
SLOW_GAME = 5


def run(build, show, clicks, display):
    home = tempfile.mkdtemp(prefix="corvalen-click-")
    app = None
    try:
        os.makedirs(os.path.join(home, ".config", "Corvalen"))
        with open(os.path.join(home, ".config", "Corvalen", "Corvalen.ini"), "w") as f:
            f.write(f"[Defaults]\nGame={SLOW_GAME}\nShowWinnable={show}\n")
        with open(os.path.join(home, "deal.txt"), "w") as f:
            f.write(SLOW_DEAL + "\n")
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
