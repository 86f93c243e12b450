#!/usr/bin/env python3
"""Start-up to the first painted table under Xvfb, each run with a fresh home
directory: the program's start-up path (startup_probe) against an empty Qt 6
main window (empty_window), median wall time and peak resident memory.

Usage: bench/startup.py BUILD-DIR [RUNS]"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def free_display():
    for n in range(140, 200):
        if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"):
            return f":{n}"
    raise SystemExit("no free X display")


def run_once(binary, display):
    home = tempfile.mkdtemp(prefix="corvalen-bench-")
    env = {k: v for k, v in os.environ.items() if k not in ("XDG_CONFIG_HOME", "QT_QPA_PLATFORM")}
    env.update(HOME=home, DISPLAY=display, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=home)
    begin = time.perf_counter()
    proc = subprocess.Popen([binary], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env)
    line = proc.stdout.readline()
    elapsed = (time.perf_counter() - begin) * 1000.0
    _, status, usage = os.wait4(proc.pid, 0)
    proc.stdout.close()
    shutil.rmtree(home, ignore_errors=True)
    if line.strip() != b"painted" or status != 0:
        raise SystemExit(f"{binary} did not paint (status {status})")
    return elapsed, usage.ru_maxrss / 1024.0


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 21
    display = free_display()
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        for _ in range(100):
            if subprocess.run(["xdpyinfo", "-display", display], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL).returncode == 0:
                break
            time.sleep(0.05)
        binaries = {"empty Qt window": os.path.join(build, "bench", "empty_window"),
                    "Corvalen": os.path.join(build, "bench", "startup_probe")}
        results = {name: [] for name in binaries}
        for name, binary in binaries.items():  # warm the file cache
            run_once(binary, display)
        for _ in range(runs):
            for name, binary in binaries.items():
                results[name].append(run_once(binary, display))
        base = statistics.median(t for t, _ in results["empty Qt window"])
        print(f"start-up to first paint, {runs} runs each, fresh home directory, Xvfb")
        for name, samples in results.items():
            median = statistics.median(t for t, _ in samples)
            peak = max(m for _, m in samples)
            print(f"  {name:16s} median {median:6.1f} ms  peak RSS {peak:5.1f} MB  ratio {median / base:4.2f}")
    finally:
        xvfb.terminate()
        xvfb.wait()


if __name__ == "__main__":
    main()
