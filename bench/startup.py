#!/usr/bin/env python3
"""Start-up of the real program as a player sees it, against a yardstick.

Under Xvfb, with a session bus as on a desktop, bench/first_frame starts a
program with a fresh home directory and times it from the fork to the first
complete frame the X server shows (for Corvalen: the window with the first
table's cards); then it kills the program and reads its peak resident memory.
The program timed is the one a player starts: the run command's Release build,
build-run/corvalen, brought up to date first by scripts/build-program.sh. The
yardstick (bench/frame_window) is a bare Qt 6 main window with the same frame
around an empty table. After one warm-up run of each, the two are run in
turns, RUNS times each.

Usage: bench/startup.py BUILD-DIR [RUNS] [--program PATH]...

BUILD-DIR holds the timer and the yardstick (BUILD-DIR/bench). --program times
another build of the program instead (given more than once, each of them, in
the same turns: to compare two versions in one batch)."""
import argparse
import os
import shutil
import statistics
import subprocess
import tempfile

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

SCREEN = "1920x1080x24"
RATIO_TARGET = 1.25
RSS_TARGET_MB = 40.0


def start_xvfb():
    """Xvfb on a display it picks itself, once it is ready: (process, display)."""
    ready, told = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(told), "-screen", "0", SCREEN, "-nolisten", "tcp"],
                            pass_fds=(told,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(told)
    with os.fdopen(ready) as answer:
        number = answer.readline().strip()
    if not number:
        xvfb.wait()
        raise SystemExit("Xvfb did not start")
    return xvfb, f":{number}"


def start_session_bus():
    """A session bus for the batch, as a desktop session has: (process, address)."""
    ready, told = os.pipe()
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", f"--print-address={told}"],
                           pass_fds=(told,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(told)
    with os.fdopen(ready) as answer:
        address = answer.readline().strip()
    if not address:
        bus.wait()
        raise SystemExit("dbus-daemon did not start")
    return bus, address


def run_once(timer, command, check, display, bus):
    """One start: (ms to the first complete frame, peak RSS in MB, processor ms)."""
    home = tempfile.mkdtemp(prefix="corvalen-bench-")
    env = {k: v for k, v in os.environ.items() if k not in ("XDG_CONFIG_HOME", "QT_QPA_PLATFORM")}
    env.update(HOME=home, DISPLAY=display, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=home,
               DBUS_SESSION_BUS_ADDRESS=bus)
    try:
        done = subprocess.run([timer, "-c", check, "--", command], env=env, capture_output=True, text=True)
    finally:
        shutil.rmtree(home, ignore_errors=True)
    if done.returncode != 0:
        raise SystemExit(f"{command}: {done.stderr.strip() or 'no frame'}")
    fields = done.stdout.split()
    values = dict(zip(fields[::2], fields[1::2]))
    return float(values["frame_ms"]), int(values["rss_kb"]) / 1024.0, float(values["cpu_ms"])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", nargs="?", default="build")
    parser.add_argument("runs", nargs="?", type=int, default=15)
    parser.add_argument("--program", action="append",
                        help="a program to time (default: build-run/corvalen, the run command's build)")
    args = parser.parse_args()
    if args.runs < 9:
        raise SystemExit("at least 9 runs")
    timer = os.path.join(args.build, "bench", "first_frame")
    # What each must show: the yardstick its table's colour over most of the
    # table, Corvalen the white of the first table's cards.
    yardstick = "frame yardstick"
    subjects = {yardstick: (os.path.join(args.build, "bench", "frame_window"), "004080:150000")}
    if not args.program:
        subprocess.run(["bash", os.path.join(SOURCE, "scripts", "build-program.sh")], check=True,
                       stdout=subprocess.DEVNULL)
    for program in args.program or [os.path.join(SOURCE, "build-run", "corvalen")]:
        name = "Corvalen" if not args.program or len(args.program) == 1 else program
        subjects[name] = (program, "ffffff:20000")
    xvfb, display = start_xvfb()
    bus_process, bus = start_session_bus()
    try:
        results = {name: [] for name in subjects}
        for command, check in subjects.values():  # warm the file and font caches
            run_once(timer, command, check, display, bus)
        for _ in range(args.runs):
            for name, (command, check) in subjects.items():
                results[name].append(run_once(timer, command, check, display, bus))
    finally:
        bus_process.terminate()
        bus_process.wait()
        xvfb.terminate()
        xvfb.wait()

    print(f"start-up to the first complete frame on the X server (Xvfb {SCREEN}), session bus, fresh home directory,")
    print(f"1 warm-up + {args.runs} runs each, interleaved")
    medians = {}
    width = max(len(name) for name in results)
    for name, samples in results.items():
        times = sorted(t for t, _, _ in samples)
        medians[name] = statistics.median(times)
        peak = max(m for _, m, _ in samples)
        cpu = statistics.median(c for _, _, c in samples)
        print(f"  {name:{width}s}  median {medians[name]:6.1f} ms  (fastest {times[0]:6.1f}, slowest {times[-1]:6.1f})"
              f"  peak RSS {peak:5.1f} MB  processor {cpu:5.1f} ms")
    for name, samples in results.items():
        if name == yardstick:
            continue
        ratio = medians[name] / medians[yardstick]
        peak = max(m for _, m, _ in samples)
        print(f"  {name}: ratio {ratio:4.2f} (target at most {RATIO_TARGET:.2f}), "
              f"peak RSS {peak:.1f} MB (target at most {RSS_TARGET_MB:.0f} MB)")


if __name__ == "__main__":
    main()
