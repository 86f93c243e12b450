#!/usr/bin/env python3
"""CPU used by the program at rest: started under Xvfb with a fresh home
directory, left alone, its user + system time read from /proc over a window.

Usage: bench/idle.py BUILD-DIR [SECONDS]"""
import os
import shutil
import subprocess
import sys
import tempfile
import time


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 30.0
    display = next(f":{n}" for n in range(200, 260) if not os.path.exists(f"/tmp/.X{n}-lock"))
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    home = tempfile.mkdtemp(prefix="corvalen-idle-")
    app = None
    try:
        time.sleep(0.5)
        env = {k: v for k, v in os.environ.items() if k != "XDG_CONFIG_HOME"}
        env.update(HOME=home, DISPLAY=display, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=home)
        app = subprocess.Popen([os.path.join(build, "corvalen")], env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(2.0)  # start-up done
        before = cpu_seconds(app.pid)
        time.sleep(seconds)
        used = cpu_seconds(app.pid) - before
        print(f"idle over {seconds:.0f} s: {used * 1000:.0f} ms CPU ({100 * used / seconds:.3f} % of one core)")
    finally:
        if app:
            app.kill()
            app.wait()
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    main()
