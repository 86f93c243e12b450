#!/usr/bin/env python3
"""The deal search beside the outside solver, on the same deals in one batch:
one process per deal for each, alternating; our CPU time (user + system)
from wait4, the solver's as its wrapper reports it (the solver process's own,
from wait4 too), start-up included for both. Prints per game both medians and 99th
percentiles, and counts where the verdicts differ (undecided ones aside).

Usage: peer_side_by_side.py SOLVE PEER-SOLVE [GAME...] [--deals N] [--file F]
  GAME: Golf, "Easy Golf", "Black Hole" (default: all three). Deals: the
  oracle deals (tests/data/oracles) and the fixed deals (bench/deals), or F.
"""
import os, subprocess, sys

HERE = os.path.dirname(os.path.abspath(__file__))
ORACLE = {"Golf": "golf.tsv", "Easy Golf": "easy-golf.tsv", "Black Hole": "black-hole.tsv"}


def deals_of(game, limit, file):
    if file:
        paths = [file]
    else:
        paths = [os.path.join(HERE, "..", "tests", "data", "oracles", ORACLE[game]), os.path.join(HERE, "deals", game + ".txt")]
    out = []
    for p in paths:
        for line in open(p):
            if not line.strip() or line.startswith("#"): continue
            out.append(line.rstrip("\n").split("\t")[-1])
    return out[:limit] if limit else out


def timed(argv, deal):
    p = subprocess.Popen(argv, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    p.stdin.write(deal + "\n")
    p.stdin.close()
    out = p.stdout.read()
    _, _, usage = os.wait4(p.pid, 0)
    return out.split("\t"), 1000.0 * (usage.ru_utime + usage.ru_stime)


def quantile(values, q):
    v = sorted(values)
    return v[min(len(v) - 1, int(q * (len(v) - 1) + 0.5))]


def main(argv):
    args, limit, file = [], 0, None
    i = 0
    while i < len(argv):
        if argv[i] == "--deals": limit = int(argv[i + 1]); i += 2; continue
        if argv[i] == "--file": file = argv[i + 1]; i += 2; continue
        args.append(argv[i]); i += 1
    if len(args) < 2:
        sys.stderr.write(__doc__); return 2
    solve, peer, games = args[0], args[1], args[2:] or list(ORACLE)
    print("%-11s %6s %12s %12s %12s %12s %9s %8s" % ("game", "deals", "ours median", "peer median", "ours p99",
                                                  "peer p99", "ours >1s", "differ"))
    for game in games:
        ours, theirs, differ, slow = [], [], 0, 0
        for deal in deals_of(game, limit, file):
            f1, t1 = timed([solve, game, "--nodes", "18446744073709551615", "--time-limit", "10000"], deal)
            f2, _ = timed([peer, game], deal)
            v1, v2, t2 = f1[0].strip(), f2[0].strip(), float(f2[1])
            ours.append(t1); theirs.append(t2)
            slow += t1 > 1000
            if v1 != v2 and "undecided" not in (v1, v2): differ += 1
        print("%-11s %6d %10.1f ms %10.1f ms %10.1f ms %10.1f ms %9d %8d" % (
            game, len(ours), quantile(ours, .5), quantile(theirs, .5), quantile(ours, .99), quantile(theirs, .99),
            slow, differ))
        sys.stdout.flush()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
