#!/usr/bin/env python3
"""Wins by real clicks under a window manager, each required to show exactly
one win dialog (and one zoom before it) and to be counted by the next deal.

Usage: win_stress.py BUILD-DIR [--display :73] [--wins 100] [--seed 1]
                     [--load N] [--extra table|dialog|ok ...] [--extra-rate 0.6]

Starts Xvfb on the display, openbox and xwatch (which logs every window shown,
however briefly), then runs sessions of build/corvalen-stress (the program
with its deals printed) on a fresh home each. A session starts with the steps
of the report: Help > Game Rules closed by the window manager's close box, 21
pairs removed in Aces Square, Select Game from the toolbar > Black Hole > Yes,
the winning clicks 0.25 s apart. Further rounds vary it: help opened and
closed, left open behind the table, or not opened; a switch to another game
(Yes or No) by the toolbar or the File menu; clicks from 0.25 s apart down to
none between; and a click on the table, on the dialog's face or where its OK
button appears, 0 to 300 ms after the winning one. --load N runs N busy
processes beside. After each win the dialog is closed (OK clicked, or Return)
and Deal is clicked: the INI file must then count one more game and one more
win.

Prints one line per win and a summary; exits 1 if any win showed no dialog or
more than one, showed it for less than 300 ms (gone before the player could
see it), not on top or without the keyboard focus, or was not counted. Not
part of the test command: run it by hand (about 10 s a win; displays of
their own run side by side).
"""
import argparse
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

NAMES = ["Aces Square", "Auld Lang Syne", "Black Hole", "Block Ten", "Carpet", "Double Auld Lang Syne",
         "Double or Quits", "Doublets", "Easy Golf", "Five Piles", "Fourteen Out", "Golf", "Monte Carlo", "Nestor",
         "Pairs", "Pyramid", "Pyramid 2", "Quadrille", "Robert", "Suits", "Thirteens", "Treasure Trove", "Triangle",
         "Twenty One", "Vertical"]
# Games whose searched lines are clicks (and buttons) only, and are found fast.
GAMES = [2, 2, 2, 0, 7, 8, 10, 12, 20]
# Seconds between clicks; None: none at all.
SPEEDS = [0.25, 0.25, 0.18, 0.12, 0.08, 0.05, 0.03, 0.015, None]
EXTRA_DELAYS = [0.0, 0.01, 0.03, 0.06, 0.1, 0.15, 0.2, 0.3]
TOOLBAR = {"select": 0, "deal": 1, "stats": 2, "music": 3, "help": 4}


def run(*args, check=False):
    return subprocess.run([str(a) for a in args], capture_output=True, text=True, check=check).stdout


def xdo(*args):
    return run("xdotool", *args)


def geometry(wid):
    """Absolute x, y, width, height of a window's client area; None once it is gone."""
    out = run("xwininfo", "-id", wid)
    v = {}
    for line in out.splitlines():
        line = line.strip()
        for key, name in (("Absolute upper-left X:", "x"), ("Absolute upper-left Y:", "y"), ("Width:", "w"),
                          ("Height:", "h")):
            if line.startswith(key):
                v[name] = int(line.split(":")[1])
    if "Map State: IsViewable" not in out or len(v) < 4:
        return None
    return v["x"], v["y"], v["w"], v["h"]


def root_property(name):
    out = run("xprop", "-root", name)
    return [int(w, 16) for w in out.split("#", 1)[1].replace(",", " ").split()] if "#" in out else []


def stacking():
    """The managed windows, bottom to top."""
    return root_property("_NET_CLIENT_LIST_STACKING")


def active_window():
    w = root_property("_NET_ACTIVE_WINDOW")
    return w[0] if w else 0


def frame_extents(wid):
    out = run("xprop", "-id", wid, "_NET_FRAME_EXTENTS")
    if "=" not in out:
        return 1, 1, 20, 5
    return tuple(int(n) for n in out.split("=")[1].split(","))


class Watch:
    """The xwatch log: window maps and unmaps with their times."""

    def __init__(self, path):
        self.path = path

    def events(self, since=0):
        out = []
        with open(self.path) as f:
            for line in f:
                parts = line.rstrip("\n").split(" ", 5)
                if len(parts) < 6 or parts[1] not in ("map", "unmap"):
                    continue
                t, what, wid, override, size, title = parts
                w, h = (int(n) for n in size.split("x"))
                if int(t) >= since:
                    out.append({"t": int(t), "what": what, "wid": int(wid, 16), "override": override == "1",
                                "w": w, "h": h, "title": title})
        return out

    def wait(self, pred, since, timeout):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            for e in self.events(since):
                if pred(e):
                    return e
            time.sleep(0.02)
        return None


def now_ms():
    return int(time.monotonic() * 1000)


class Failure(Exception):
    pass


class Session:
    def __init__(self, rig, home):
        self.rig = rig
        self.home = home
        self.log = os.path.join(home, "app.log")
        self.ini = os.path.join(home, ".config", "Corvalen", "Corvalen.ini")
        self.game = 0
        self.wid = None
        self.deals_seen = 0
        self.deal = None
        self.help_window = None
        env = dict(os.environ, HOME=home, QT_QPA_PLATFORM="xcb")
        env.pop("XDG_CONFIG_HOME", None)
        t = now_ms()
        self.proc = subprocess.Popen([os.path.join(rig.build, "corvalen-stress")], stdout=open(self.log, "w"),
                                     stderr=subprocess.STDOUT, env=env)
        self.wid = self.wait_game_window(t)
        self.wait_deal(why="the start")

    # --- Windows -------------------------------------------------------------
    def wait_game_window(self, since, old=None):
        e = self.rig.watch.wait(lambda e: e["what"] == "map" and not e["override"] and e["title"] == "Corvalen"
                                and e["w"] > 500 and e["wid"] != old, since, 15)
        if not e:
            raise Failure("no game window")
        if self.rig.menu is None:
            self.rig.menu = e["h"] - 523  # the menu bar: the window less its client area
        return e["wid"]

    def click(self, x, y):
        xdo("mousemove", "--window", self.wid, x, y + self.rig.menu, "click", "1")

    def toolbar(self, key):
        self.click(16 + 25 * TOOLBAR[key], 14)

    def menu(self, menu_key, item_key):
        xdo("windowfocus", "--sync", self.wid)
        xdo("key", "alt+" + menu_key)
        time.sleep(0.3)
        xdo("key", item_key)

    def answer(self, since, yes):
        e = self.rig.watch.wait(lambda e: e["what"] == "map" and e["title"] == "Corvalen" and e["w"] < 500, since, 8)
        if not e:
            raise Failure("no question asked")
        time.sleep(0.3)
        # By the access key, or Return for the default button, Yes.
        xdo("key", "alt+n" if not yes else self.rig.rnd.choice(["alt+y", "Return"]))

    # --- Deals ---------------------------------------------------------------
    def deals(self):
        with open(self.log) as f:
            return [line.split()[1:] for line in f if line.startswith("deal ")]

    def wait_deal(self, timeout=10, why="a deal"):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            d = self.deals()
            if len(d) > self.deals_seen:
                self.deals_seen = len(d)
                index = int(d[-1][0])
                if index != self.game:
                    raise Failure(f"a deal of game {index} while {NAMES[self.game]} is on the table")
                self.deal = " ".join(d[-1])
                return self.deal
            time.sleep(0.02)
        raise Failure(f"no deal printed after {why}")

    def winnable_deal(self):
        """Deals until a winnable deal is on the table; returns its points."""
        deal = self.deal
        for _ in range(30):
            plan = self.rig.plan(deal)
            if plan[0] == "winnable":
                return plan[2:]
            self.toolbar("deal")
            deal = self.wait_deal(why="Deal on a deal that cannot be won")
        raise Failure("no winnable deal in 30")

    def ini_value(self, section, key):
        try:
            with open(self.ini) as f:
                inside = False
                for line in f:
                    line = line.rstrip("\n")
                    if line.startswith("["):
                        inside = line == f"[{section}]"
                    elif inside and line.startswith(key + "="):
                        return int(line[len(key) + 1:])
        except FileNotFoundError:
            pass
        return 0

    # --- Steps ---------------------------------------------------------------
    def help(self, stay=False):
        """Help > Game Rules; closed by its close box, or left open behind the
        game window (raised again by a click on its title bar)."""
        t = now_ms()
        if self.help_window is None:
            if self.rig.rnd.random() < 0.5:
                self.menu("h", "g")
            else:
                self.toolbar("help")
            e = self.rig.watch.wait(lambda e: e["what"] == "map" and e["title"] == "Corvalen Help", t, 8)
            if not e:
                raise Failure("no help window")
            self.help_window = e["wid"]
            time.sleep(0.4)
        if stay:
            x, y, w, h = geometry(self.wid)
            xdo("mousemove", x + 40, y - 10, "click", "1")
            time.sleep(0.3)
            return
        xdo("windowactivate", "--sync", self.help_window)  # if the game window covers it
        time.sleep(0.2)
        x, y, w, h = geometry(self.help_window)
        left, right, top, bottom = frame_extents(self.help_window)
        # openbox's close box: the last button of the title bar.
        xdo("mousemove", x + w + right - 12, y - top // 2 - 1, "click", "1")
        if not self.rig.watch.wait(lambda u: u["what"] == "unmap" and u["wid"] == self.help_window, t, 5):
            raise Failure("the help window's close box did not close it")
        self.help_window = None

    def switch(self, index, yes, by_toolbar):
        t = now_ms()
        if by_toolbar:
            self.toolbar("select")
        else:
            self.menu("f", "s")
        if not self.rig.watch.wait(lambda e: e["what"] == "map" and e["title"] == "Select Game", t, 8):
            raise Failure("no Select Game dialog")
        time.sleep(0.3)
        xdo("key", "Home")
        for _ in range(index):
            xdo("key", "Down")
        xdo("key", "Return")
        if index == self.game:
            return
        self.answer(t, yes)
        old = self.wid
        self.game = index
        self.wid = self.wait_game_window(t, old)
        self.wait_deal(why="a switch to " + NAMES[index])

    def play(self, points, interval, stop_after_pairs=None):
        """The xdotool commands that click points, interval seconds apart."""
        chain = []
        pairs = 0
        picks = 0
        for p in points:
            if chain and interval:
                chain += ["sleep", f"{interval * self.rig.rnd.uniform(0.7, 1.3):.3f}"]
            kind, _, xy = p.rpartition(":")
            x, y = (int(n) for n in xy.split(","))
            chain += ["mousemove", "--window", str(self.wid), str(x), str(y + self.rig.menu)]
            chain += ["click", "--repeat", "2", "--delay", "60", "1"] if kind == "d" else ["click", "1"]
            if kind != "b":
                picks += 1
                if picks % 2 == 0:
                    pairs += 1
            if stop_after_pairs is not None and pairs >= stop_after_pairs:
                break
        return chain

    def win(self, interval, extra):
        """Plays a winning line, checks the dialog and the statistics."""
        name = NAMES[self.game]
        points = self.winnable_deal()
        games0 = self.ini_value(name, "Total Games")
        wins0 = self.ini_value(name, "Total Wins")
        chain = self.play(points, interval)
        # A click 0 to 300 ms after the winning one: on the table, away from
        # the dialog, on the dialog's face, or where its OK button appears.
        where = None
        t0 = now_ms()
        xdo(*chain)
        t_last = now_ms()  # about when the winning click went
        if extra is not None:
            delay, where = extra
            after = ["sleep", f"{delay:.3f}"] if delay else []
            if where == "table":
                after += ["mousemove", "--window", str(self.wid), "20", str(300 + self.rig.menu), "click", "1"]
            else:
                # The dialog's client area, centred with its frame on the screen.
                left, right, top, bottom = self.rig.frame
                dx = (self.rig.screen[0] - (276 + left + right)) // 2 + left
                dy = (self.rig.screen[1] - (126 + top + bottom)) // 2 + top
                x, y = (70, 35) if where == "dialog" else (168, 92)  # its face, or its OK button
                after += ["mousemove", str(dx + x), str(dy + y), "click", "1"]
            xdo(*after)

        dialog = self.rig.watch.wait(lambda e: e["what"] == "map" and not e["override"] and e["title"] == name, t0, 8)
        result = {"game": name, "interval": interval, "extra": extra, "clicks": len(points)}
        if not dialog and xdo("search", "--onlyvisible", "--name", f"^{name}$").strip():
            raise Failure(f"{name}: xwatch saw no dialog, but one is on the screen")
        result["on_top"] = result["focused"] = False
        closed_by_extra = False
        if dialog:
            time.sleep(0.6)
            place = geometry(dialog["wid"])
            if place is None and where == "ok":
                # The click after the winning one closed it: OK was clicked.
                closed_by_extra = True
                result["on_top"] = result["focused"] = True
            else:
                # Seen by the player: the topmost window, with the keyboard focus.
                result["on_top"] = stacking()[-1:] == [dialog["wid"]]
                result["focused"] = active_window() == dialog["wid"]
            if place is None:
                pass
            elif self.rig.rnd.random() < 0.75 or not result["focused"]:
                xdo("mousemove", place[0] + 168, place[1] + 92, "click", "1")  # OK
            else:
                xdo("key", "Return")
            if not self.rig.watch.wait(lambda u: u["what"] == "unmap" and u["wid"] == dialog["wid"], t0, 5):
                raise Failure(f"{name}: the win dialog did not close")
            time.sleep(0.5)
        events = self.rig.watch.events(t0)
        shown = [e for e in events if e["what"] == "map" and not e["override"] and e["title"] == name]
        zooms = [e for e in events if e["what"] == "map" and e["override"] and dialog and e["t"] <= dialog["t"]
                 and abs(e["w"] - dialog["w"]) <= 40 and abs(e["h"] - dialog["h"]) <= 60]
        result["dialogs"] = len(shown)
        result["zooms"] = len(zooms)
        result["after_ms"] = dialog["t"] - t_last if dialog else None
        result["closed_by_extra"] = closed_by_extra
        gone = [e for e in events if e["what"] == "unmap" and dialog and e["wid"] == dialog["wid"]]
        result["shown_ms"] = gone[0]["t"] - dialog["t"] if gone else None

        self.toolbar("deal")
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline:
            if self.ini_value(name, "Total Games") == games0 + 1:
                break
            time.sleep(0.05)
        result["counted"] = (self.ini_value(name, "Total Games") == games0 + 1 and
                             self.ini_value(name, "Total Wins") == wins0 + 1)
        self.wait_deal(why="Deal after the win")
        return result

    def exit(self):
        t = now_ms()
        self.menu("f", "x")
        self.answer(t, self.rig.rnd.random() < 0.5)
        for _ in range(100):
            if self.proc.poll() is not None:
                return
            time.sleep(0.1)
        raise Failure("the program did not end")

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()


class Rig:
    def __init__(self, args):
        self.build = os.path.abspath(args.build)
        self.rnd = random.Random(args.seed)
        self.work = tempfile.mkdtemp(prefix="win-stress-")
        self.procs = []
        os.environ["DISPLAY"] = args.display
        self.procs.append(subprocess.Popen(["Xvfb", args.display, "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        for _ in range(100):
            if subprocess.run(["xdpyinfo"], capture_output=True).returncode == 0:
                break
            time.sleep(0.05)
        self.screen = (1024, 768)
        self.procs.append(subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        time.sleep(1)
        self.watch_log = os.path.join(self.work, "xwatch.log")
        self.procs.append(subprocess.Popen([os.path.join(self.build, "xwatch")], stdout=open(self.watch_log, "w")))
        self.watch = Watch(self.watch_log)
        while not open(self.watch_log).read():
            time.sleep(0.02)
        self.planner = subprocess.Popen([os.path.join(self.build, "stress_plan")], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True)
        self.menu = None
        self.frame = (1, 1, 20, 5)  # openbox's frame: left, right, top, bottom
        self.load = [subprocess.Popen([sys.executable, "-c", "while True: pass"]) for _ in range(args.load)]

    def plan(self, deal):
        self.planner.stdin.write(deal + "\n")
        self.planner.stdin.flush()
        return self.planner.stdout.readline().split()

    def close(self):
        for p in self.load:
            p.kill()
            p.wait()
        self.planner.stdin.close()
        self.planner.wait()
        for p in reversed(self.procs):
            p.terminate()
            p.wait()
        shutil.rmtree(self.work, ignore_errors=True)


def unseen(r):
    """Shown too briefly for the player to see it: gone in under 300 ms."""
    return r["shown_ms"] is not None and r["shown_ms"] < 300


def describe(r):
    speed = "none" if r["interval"] is None else f"{r['interval']:.3f}s"
    extra = "-" if r["extra"] is None else f"{r['extra'][1]}+{int(r['extra'][0] * 1000)}ms"
    after = "-" if r["after_ms"] is None else f"{r['after_ms']}ms"
    return (f"{r['game']:<13} clicks={r['clicks']:<3} apart={speed:<6} extra={extra:<14} dialogs={r['dialogs']} "
            f"zooms={r['zooms']} after-last={after:<6} shown={r['shown_ms']}ms{' UNSEEN' if unseen(r) else ''} on-top={'yes' if r['on_top'] else 'NO'} "
            f"focused={'yes' if r['focused'] else 'NO'} counted={'yes' if r['counted'] else 'NO'}")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--display", default=":73")
    ap.add_argument("--wins", type=int, default=100)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--rounds", type=int, default=6, help="wins in one session before it exits")
    ap.add_argument("--extra", choices=["table", "dialog", "ok"], action="append",
                    help="where the click after the winning one may land (by default any of the three)")
    ap.add_argument("--extra-rate", type=float, default=0.6, help="share of wins followed by that click")
    ap.add_argument("--load", type=int, default=0, help="busy processes running beside, to vary the timing")
    args = ap.parse_args()
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))  # a kill still takes down what the rig started
    rig = Rig(args)
    results, faults = [], []
    sessions = 0
    try:
        while len(results) < args.wins:
            sessions += 1
            home = os.path.join(rig.work, f"home{sessions}")
            os.makedirs(home)
            s = Session(rig, home)
            try:
                # The reported steps.
                s.help()
                points = s.winnable_deal()
                xdo(*s.play(points, 0.25, stop_after_pairs=21))
                time.sleep(0.3)
                s.switch(2, True, True)
                r = s.win(0.25, None)
                results.append(r)
                print(describe(r), flush=True)
                for _ in range(args.rounds - 1):
                    if len(results) >= args.wins:
                        break
                    help_open = rig.rnd.random() < 0.15
                    if help_open:
                        s.help(stay=True)
                    elif rig.rnd.random() < 0.3:
                        s.help()
                    if rig.rnd.random() < 0.6:
                        s.switch(rig.rnd.choice(GAMES), rig.rnd.random() < 0.7, rig.rnd.random() < 0.6)
                    extra = None
                    if rig.rnd.random() < args.extra_rate:
                        extra = (rig.rnd.choice(EXTRA_DELAYS), rig.rnd.choice(args.extra or ["table", "dialog", "ok"]))
                    r = s.win(rig.rnd.choice(SPEEDS), extra)
                    results.append(r)
                    print(describe(r), flush=True)
                s.exit()
            except Failure as f:
                faults.append(f"session {sessions}: {f}")
                print(f"FAULT session {sessions}: {f}", flush=True)
                tag = f"{args.display.lstrip(':')}-{sessions}"
                shutil.copy(rig.watch_log, os.path.join(os.getcwd(), f"xwatch-fault-{tag}.log"))
                shutil.copy(s.log, os.path.join(os.getcwd(), f"app-fault-{tag}.log"))
                subprocess.run(["import", "-window", "root", os.path.join(os.getcwd(), f"fault-{tag}.png")])
            finally:
                s.kill()
    finally:
        rig.close()
    bad = [r for r in results if r["dialogs"] != 1 or not r["counted"] or not r["on_top"] or not r["focused"]
           or unseen(r)]
    one = sum(1 for r in results if r["dialogs"] == 1)
    zoom = sum(1 for r in results if r["zooms"] == 1)
    counted = sum(1 for r in results if r["counted"])
    top = sum(1 for r in results if r["on_top"] and r["focused"])
    seen = sum(1 for r in results if r["dialogs"] == 1 and not unseen(r))
    games = sorted({r["game"] for r in results})
    print(f"wins: {len(results)} in {sessions} sessions ({', '.join(games)}); exactly one dialog: {one}; "
          f"shown 300 ms or more: {seen}; "
          f"one zoom before it: {zoom}; dialog on top and focused: {top}; counted by the next deal: {counted}; faults: {len(faults)}")
    print(f"win_stress: {len(results) - len(bad)} passed, {len(bad) + len(faults)} failed")
    return 1 if bad or faults else 0


if __name__ == "__main__":
    sys.exit(main())
