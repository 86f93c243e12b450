"""What the verdict benchmarks share: an Xvfb display of their own, and the
program built as corvalen-fixed-deal started on it with a fresh home, a game,
Show Whether Winnable on or off, and a deal order to lay out."""
import contextlib, os, shutil, subprocess, tempfile, time


def free_display():
    return next(f":{n}" for n in range(200, 260) if not os.path.exists(f"/tmp/.X{n}-lock"))


@contextlib.contextmanager
def xvfb(display):
    server = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(0.5)
        yield
    finally:
        server.terminate()
        server.wait()


@contextlib.contextmanager
def fixed_deal(build, game, order, show, display, *args):
    """Yields (app, env): the program with its standard output a text pipe."""
    home = tempfile.mkdtemp(prefix="corvalen-bench-")
    app = None
    try:
        os.makedirs(os.path.join(home, ".config", "Corvalen"))
        with open(os.path.join(home, ".config", "Corvalen", "Corvalen.ini"), "w") as f:
            f.write(f"[Defaults]\nGame={game}\nShowWinnable={show}\n")
        with open(os.path.join(home, "deal.txt"), "w") as f:
            f.write(order + "\n")
        env = {k: v for k, v in os.environ.items() if k != "XDG_CONFIG_HOME"}
        env.update(HOME=home, DISPLAY=display, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=home)
        app = subprocess.Popen([os.path.join(build, "corvalen-fixed-deal"), os.path.join(home, "deal.txt"), *args],
                               env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        yield app, env
    finally:
        if app:
            app.kill()
            app.wait()
        shutil.rmtree(home, ignore_errors=True)
