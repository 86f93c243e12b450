#!/usr/bin/env python3
"""The deal search on the fixed deals of bench/deals/: per game, how many of its
deals are decided, decided within 1 s of CPU, winnable, and the median, 99th
percentile and largest CPU time and peak memory of a deal's search.

Usage: search_deals.py SOLVE [GAME...] [--deals N] [--jobs J] [--time-limit MS] [--old]
  SOLVE: the corvalen-solve binary. GAME: display names (default: every game).
  Each game runs in one corvalen-solve process over its deals (the CPU time
  is the searching thread's, per deal); --jobs runs that many games at once.
  --old: a corvalen-solve without --stats and --time-limit (wall time, its
  own node budget, no memory figure), for figures from before them.
"""
import concurrent.futures, os, subprocess, sys

HERE = os.path.dirname(os.path.abspath(__file__))


def quantile(values, q):
    v = sorted(values)
    return v[min(len(v) - 1, int(q * (len(v) - 1) + 0.5))] if v else 0.0


def run_game(solve, game, deals, limit_ms, old):
    path = os.path.join(HERE, "deals", game + ".txt")
    lines = [l for l in open(path) if l.strip() and not l.startswith("#")][:deals]
    args = [solve, game] if old else [solve, game, "--stats", "--nodes", "18446744073709551615", "--time-limit",
                                      str(limit_ms)]
    out = subprocess.run(args, input="".join(lines), capture_output=True, text=True)
    rows = [l.split("\t") for l in out.stdout.splitlines()]
    if old: rows = [r[:3] + [r[2], "0"] for r in rows]
    if out.returncode != 0 or len(rows) != len(lines):
        return game, None, out.stderr.strip()
    return game, rows, ""


def main(argv):
    solve, games, deals, jobs, limit, old = None, [], 1000, 1, 10000, False
    i = 0
    while i < len(argv):
        a = argv[i]
        if a == "--old":
            old = True
            i += 1
            continue
        if a in ("--deals", "--jobs", "--time-limit"):
            value = int(argv[i + 1])
            i += 2
            if a == "--deals": deals = value
            elif a == "--jobs": jobs = value
            else: limit = value
            continue
        if solve is None: solve = a
        else: games.append(a)
        i += 1
    if solve is None:
        sys.stderr.write(__doc__)
        return 2
    if not games:
        games = subprocess.run([solve, "--list-games"], capture_output=True, text=True).stdout.splitlines()
    print("%-22s %6s %8s %8s %9s %10s %10s %10s %9s" % ("game", "deals", "decided", "in 1 s", "winnable",
                                                       "median ms", "p99 ms", "max ms", "peak MiB"))
    failed = False
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for game, rows, error in pool.map(lambda g: run_game(solve, g, deals, limit, old), games):
            if rows is None:
                print("%-22s failed: %s" % (game, error))
                failed = True
                continue
            cpu = [float(r[3]) for r in rows]
            decided = [r for r in rows if r[0] != "undecided"]
            print("%-22s %6d %8d %8d %9d %10.2f %10.1f %10.1f %9.1f" % (
                game, len(rows), len(decided), sum(1 for r in decided if float(r[3]) <= 1000),
                sum(1 for r in rows if r[0] == "winnable"), quantile(cpu, 0.5), quantile(cpu, 0.99), max(cpu),
                max(int(r[4]) for r in rows) / 1024))
            sys.stdout.flush()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
