#!/usr/bin/env python3
"""Compares the resolver's bindings (resolve_corpus --bindings) with javac's (JavacBindings) for the same sources.

Usage: compare.py RESOLVER_LIST JAVAC_LIST [--show N] [--all FILE] [--allowed FILE] [--min N]

The resolver's listing places an expression at the line of the innermost statement or declaration around it; javac's
gives the expression's own line and the lines of that statement. The two lists are matched per file and name, in
walk order, pairing entries of the same kind whose resolver line lies within javac's statement. Two differences are
allowed: the line a source declaration is recorded at (anywhere in its header), and a method or field of an interface
nested in a class recorded under that class. Every other difference is printed with the file, line, name and both
targets; the run fails when there is one, or when fewer than --min bindings (default 1) were compared or fewer
than nine tenths of javac's bindings found a partner (a listing that stayed empty or was cut short).
"""
import argparse
import os
import sys
from collections import defaultdict

_real = {}


def real(path):
    if path not in _real:
        _real[path] = os.path.realpath(path)
    return _real[path]


def read_resolver(path):
    rows = []
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, text in enumerate(f, 1):
            parts = text.rstrip("\n").split("\t")
            if len(parts) != 5:
                sys.exit(f"{path}:{number}: not a resolver binding line")
            rows.append({"file": real(parts[0]), "line": int(parts[1]), "kind": parts[2], "name": parts[3],
                         "target": parts[4]})
    return rows


def read_javac(path):
    rows = []
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, text in enumerate(f, 1):
            parts = text.rstrip("\n").split("\t")
            if len(parts) not in (7, 9):
                sys.exit(f"{path}:{number}: not a javac binding line")
            row = {"file": real(parts[0]), "line": int(parts[1]), "first": int(parts[2]), "last": int(parts[3]),
                   "kind": parts[4], "name": parts[5], "target": parts[6], "header": None, "parsed_owner": None}
            if len(parts) == 9:
                low, _, high = parts[7].partition("-")
                row["header"] = (int(low), int(high))
                row["parsed_owner"] = parts[8]
            rows.append(row)
    return rows


def source_target(target):
    """(file, line, owner, member) of a "src FILE:LINE OWNER.MEMBER" target, else None."""
    if not target.startswith("src "):
        return None
    place, _, member = target[4:].rpartition(" ")
    file, _, line = place.rpartition(":")
    owner, _, name = member.rpartition(".")
    try:
        return real(file), int(line), owner, name
    except ValueError:
        return None


def normal_target(target):
    """Targets naming files compare by real path."""
    if target.startswith("default "):
        _, file, owner = target.split(" ", 2)
        return "default " + real(file) + " " + owner
    return target


def verdict(ours, javac):
    """'same', 'allowed' or 'different'."""
    if normal_target(ours["target"]) == normal_target(javac["target"]):
        return "same"
    mine, theirs = source_target(ours["target"]), source_target(javac["target"])
    if mine is None or theirs is None or javac["header"] is None:
        return "different"
    if mine[0] != theirs[0] or mine[3] != theirs[3]:
        return "different"
    low, high = javac["header"]
    if not (mine[1] == theirs[1] or low <= mine[1] <= high):
        return "different"
    # Only a method or field of a member interface may be recorded under the class around the interface.
    if not (mine[2] == theirs[2] or (javac["kind"] in ("call", "field") and mine[2] == javac["parsed_owner"])):
        return "different"
    return "allowed"


def compatible(ours, javac):
    return ours["kind"] == javac["kind"] and javac["first"] <= ours["line"] <= javac["last"]


def align(mine, theirs):
    """Pairs of indexes (i, j) matching the two walk-ordered lists of one file and name."""
    n, m = len(mine), len(theirs)
    if n * m <= 400000:
        # Longest common subsequence, preferring pairs whose targets agree.
        score = [[0] * (m + 1) for _ in range(n + 1)]
        for i in range(n - 1, -1, -1):
            row, below = score[i], score[i + 1]
            for j in range(m - 1, -1, -1):
                best = max(below[j], row[j + 1])
                if compatible(mine[i], theirs[j]):
                    gain = 3 if verdict(mine[i], theirs[j]) != "different" else 2
                    best = max(best, below[j + 1] + gain)
                row[j] = best
        pairs, i, j = [], 0, 0
        while i < n and j < m:
            if compatible(mine[i], theirs[j]):
                gain = 3 if verdict(mine[i], theirs[j]) != "different" else 2
                if score[i][j] == score[i + 1][j + 1] + gain:
                    pairs.append((i, j))
                    i, j = i + 1, j + 1
                    continue
            if score[i][j] == score[i + 1][j]:
                i += 1
            else:
                j += 1
        return pairs
    # Too long for the table: walk both lists, dropping the entry that lies before the other.
    pairs, i, j = [], 0, 0
    while i < n and j < m:
        if compatible(mine[i], theirs[j]):
            pairs.append((i, j))
            i, j = i + 1, j + 1
        elif mine[i]["line"] < theirs[j]["first"]:
            i += 1
        else:
            j += 1
    return pairs


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("resolver")
    parser.add_argument("javac")
    parser.add_argument("--show", type=int, default=200, help="differences printed (all go to --all)")
    parser.add_argument("--all", help="file receiving every difference")
    parser.add_argument("--allowed", help="file receiving every allowed difference")
    parser.add_argument("--min", type=int, default=1, help="fewest bindings that must be compared")
    args = parser.parse_args(argv)
    ours, theirs = read_resolver(args.resolver), read_javac(args.javac)
    files = {row["file"] for row in theirs}
    groups = defaultdict(lambda: ([], []))
    for row in ours:
        groups[(row["file"], row["name"])][0].append(row)
    for row in theirs:
        groups[(row["file"], row["name"])][1].append(row)
    compared = 0
    differences, allowed = [], []
    for (file, name), (mine, javac) in groups.items():
        pairs = align(mine, javac)
        paired_mine = {i for i, _ in pairs}
        paired_javac = {j for _, j in pairs}
        for i, j in pairs:
            compared += 1
            outcome = verdict(mine[i], javac[j])
            if outcome == "allowed":
                allowed.append(f"{file}:{javac[j]['line']}: {name}: javac {javac[j]['target']}, "
                               f"resolver {mine[i]['target']}")
            elif outcome == "different":
                differences.append((file, javac[j]["line"], name, javac[j]["kind"], javac[j]["target"],
                                    mine[i]["target"]))
        for j, row in enumerate(javac):
            if j not in paired_javac:
                differences.append((file, row["line"], name, row["kind"], row["target"], "none"))
        for i, row in enumerate(mine):
            # Sources javac was not given are not compared.
            if i not in paired_mine and file in files:
                differences.append((file, row["line"], name, row["kind"], "none", row["target"]))
    differences.sort()
    lines = [f"{file}:{line}: {name} ({kind}): javac {target}, resolver {bound}"
             for file, line, name, kind, target, bound in differences]
    if args.allowed:
        with open(args.allowed, "w", encoding="utf-8") as out:
            out.writelines(text + "\n" for text in sorted(allowed))
    if args.all:
        with open(args.all, "w", encoding="utf-8") as out:
            out.writelines(text + "\n" for text in lines)
    for text in lines[:args.show]:
        print(text)
    if len(lines) > args.show:
        print(f"... {len(lines) - args.show} more differences")
    print(f"compared {compared}, allowed differences {len(allowed)}, differences {len(differences)}")
    if compared < args.min or compared < 0.9 * len(theirs):
        print(f"too few bindings compared: {compared} of javac's {len(theirs)} (at least {args.min} and nine "
              "tenths needed)")
        return 1
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main())
