#!/usr/bin/env python3
"""CPU used by the program at rest once the verdict panel has answered,
against the same with Options > Show Whether Winnable off: the program (built
as corvalen-fixed-deal, which deals a given order) is started under Xvfb on a
deal, left alone until the panel shows its verdict (at once when the option is
off), then its user + system time is read from /proc over a window. Runs
alternate between the two settings; each setting's figure is the median of its
runs. Deals: one winnable Golf deal, and a Robert deal the search gives up on
(its whole 10 s budget), so that the idle time after "Too hard to tell" is
measured too.

Usage: bench/verdict_idle.py BUILD-DIR [SECONDS] [RUNS] [DISPLAY]"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

DEALS = {
    "Golf": (11, "34 16 20 38 3 7 5 33 23 52 9 21 4 37 39 1 19 6 8 15 42 14 35 47 10 25 2 51 24 11 29 40 32 18 31 "
             "13 45 48 28 36 41 22 12 44 30 26 49 43 17 27 50 46"),
    "Robert (too hard)": (18, "52 12 20 21 19 23 11 18 42 22 24 41 7 8 16 27 44 14 34 48 31 26 3 37 32 47 36 51 15 "
                          "17 1 33 2 13 45 5 10 9 38 39 30 40 46 28 29 35 25 49 6 43 50 4"),
}
VERDICTS = ("Can be won", "Cannot be won", "Too hard to tell")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def run(build, game, order, show, seconds, display):
    home = tempfile.mkdtemp(prefix="corvalen-vidle-")
    app = None
    try:
        os.makedirs(os.path.join(home, ".config", "Corvalen"))
        with open(os.path.join(home, ".config", "Corvalen", "Corvalen.ini"), "w") as f:
            f.write(f"[Defaults]\nGame={game}\nShowWinnable={show}\n")
        with open(os.path.join(home, "deal.txt"), "w") as f:
            f.write(order + "\n")
        env = {k: v for k, v in os.environ.items() if k != "XDG_CONFIG_HOME"}
        env.update(HOME=home, DISPLAY=display, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=home)
        app = subprocess.Popen([os.path.join(build, "corvalen-fixed-deal"), os.path.join(home, "deal.txt")], env=env,
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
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
    finally:
        if app:
            app.kill()
            app.wait()
        shutil.rmtree(home, ignore_errors=True)


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 30.0
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    display = sys.argv[4] if len(sys.argv) > 4 else next(
        f":{n}" for n in range(200, 260) if not os.path.exists(f"/tmp/.X{n}-lock"))
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(0.5)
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
    finally:
        xvfb.terminate()
        xvfb.wait()


if __name__ == "__main__":
    main()
