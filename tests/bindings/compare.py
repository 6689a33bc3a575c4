#!/usr/bin/env python3
"""Compares the resolver's bindings (resolve_corpus --bindings) with javac's (JavacBindings) for the same sources.

Usage: compare.py RESOLVER_LIST JAVAC_LIST [--show N] [--all FILE] [--allowed FILE] [--min N] [--kinds K,...]
                  [--known FILE] [--root DIR]... [--write-known FILE] [--counts FILE]

The resolver's listing places an expression at the line of the innermost statement or declaration around it; javac's
gives the expression's own line and the lines of that statement. The two lists are matched per file and name, in
walk order, pairing entries of the same kind whose resolver line lies within javac's statement. Two differences are
allowed: the line a source declaration is recorded at (anywhere in its header), and a method or field of an interface
nested in a class recorded under that class. Every other difference is printed with the file, line, name and both
targets; the run fails when there is one, or when fewer than --min bindings (default 1) were compared or fewer
than nine tenths of javac's bindings found a partner (a listing that stayed empty or was cut short).

--kinds compares only the kinds named (call, ctor, new, field, type; default every kind). Each difference is given
a cause: for a type, from where it stands and what javac binds it to (the facts of javac's type lines), for
instance "a qualified name in a throws list left unresolved". --known names a file of differences known today,
one a line as printed (paths under a --root folder written relative to it; lines starting with "#" are
comments, the causes written by --write-known among them): these are counted apart and do not fail the run, but a
known difference that no longer occurs does (the file must then be written anew: --write-known FILE writes the
differences found, grouped by cause, in that format). --counts writes the figures as JSON: the files compared,
bindings compared and differences per kind, known differences, and each kind's differences per cause
(tests/bindings/table.py makes a table of them).
"""
import argparse
import json
import os
import sys
from collections import Counter, defaultdict

KINDS = ("call", "ctor", "new", "field", "type")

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
            if len(parts) not in (7, 8, 9):
                sys.exit(f"{path}:{number}: not a javac binding line")
            row = {"file": real(parts[0]), "line": int(parts[1]), "first": int(parts[2]), "last": int(parts[3]),
                   "kind": parts[4], "name": parts[5], "target": parts[6], "header": None, "parsed_owner": None,
                   "facts": parts[7].split() if len(parts) == 8 else []}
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


# Where a type stands, as javac's facts name it, in the words of a cause.
PLACES = {"field": "a field's type", "local": "a local variable's type", "parameter": "a parameter's type",
          "catch": "a catch parameter's type", "return": "a return type", "throws": "a throws list",
          "extends": "extends", "implements": "implements", "cast": "a cast", "instanceof": "instanceof",
          "class-literal": "a class literal", "new": "the class after new", "new-array": "an array creation"}


def last_parameter_is_array(target):
    """Whether the descriptor of a "class OWNER.NAME(...)R" target ends its parameters with an array."""
    start, end = target.find("("), target.find(")")
    if not target.startswith("class ") or start < 0 or end < start:
        return False
    parameters, at, last = target[start + 1:end], 0, ""
    while at < len(parameters):
        begin = at
        while parameters[at] == "[":
            at += 1
        at = parameters.index(";", at) + 1 if parameters[at] == "L" else at + 1
        last = parameters[begin:at]
    return last.startswith("[")


def cause(kind, javac, ours):
    """Why a binding differs, in a few words: for a type, from where it stands and what javac binds it to."""
    if javac is None:
        return f"{kind}: listed by the resolver only"
    if kind == "call" and ours is not None and last_parameter_is_array(javac["target"]):
        # Mostly a call of a method of variable arity (Java 5) without the array the 1.3 language needs.
        return "call: javac binds a method whose last parameter is an array (variable arity?)"
    if kind != "type":
        return f"{kind}: not listed by the resolver" if ours is None else f"{kind}: bound to another declaration"
    facts = javac["facts"]
    place = PLACES.get(facts[0], facts[0]) if facts else "a type position"
    source = "a source class" if "source" in facts else "a class-file class"
    if ours is None:
        if "new-array" in facts and "initializer" in facts and "declaration" in facts:
            return "an array creation with an initializer that initializes a variable: the tree keeps only the list"
        return f"not listed by the resolver: {place}"
    bound = ours["target"]
    if bound == "unresolved":
        written = "a qualified name" if "qualified" in facts else f"{source}, simple name,"
        return f"{written} in {place} left unresolved"
    theirs = javac["target"]
    if (bound.startswith("type java.lang.") and theirs.startswith("type ") and
            theirs.rpartition(".")[2] == bound.rpartition(".")[2]):
        return f"a class of the unit's own package taken for java.lang's, in {place}"
    return f"another class, in {place}"


def relative(text, roots):
    """text with every root folder's prefix left out."""
    for root in roots:
        text = text.replace(root, "")
    return text


def read_known(path):
    known = Counter()
    with open(path, encoding="utf-8") as f:
        for text in f:
            text = text.rstrip("\n")
            if text and not text.startswith("#"):
                known[text] += 1
    return known


def compatible(ours, javac):
    return ours["kind"] == javac["kind"] and javac["first"] <= ours["line"] <= javac["last"]


def align(mine, theirs):
    """Pairs of indexes (i, j) matching the two walk-ordered lists of one file and name."""
    n, m = len(mine), len(theirs)
    if n * m <= 400000:
        # Longest common subsequence, preferring pairs whose targets agree, and among equal choices pairs at
        # the same line (a type of a method's header beside a field's initializer that runs up to it).
        unit = n + m + 1

        def gain(ours, javac):
            return (3 if verdict(ours, javac) != "different" else 2) * unit + (ours["line"] == javac["line"])

        score = [[0] * (m + 1) for _ in range(n + 1)]
        for i in range(n - 1, -1, -1):
            row, below = score[i], score[i + 1]
            for j in range(m - 1, -1, -1):
                best = max(below[j], row[j + 1])
                if compatible(mine[i], theirs[j]):
                    best = max(best, below[j + 1] + gain(mine[i], theirs[j]))
                row[j] = best
        pairs, i, j = [], 0, 0
        while i < n and j < m:
            if compatible(mine[i], theirs[j]):
                if score[i][j] == score[i + 1][j + 1] + gain(mine[i], theirs[j]):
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
    parser.add_argument("--kinds", help="the kinds compared, comma-separated (default: " + ",".join(KINDS) + ")")
    parser.add_argument("--known", help="file of the differences known today: counted apart, they pass")
    parser.add_argument("--root", action="append", default=[], help="folder left out of the paths of --known")
    parser.add_argument("--write-known", help="file receiving the differences found, grouped by cause")
    parser.add_argument("--counts", help="file receiving the figures as JSON")
    args = parser.parse_args(argv)
    kinds = set(args.kinds.split(",")) if args.kinds else set(KINDS)
    unknown_kinds = kinds - set(KINDS)
    if unknown_kinds:
        parser.error("unknown kinds: " + ",".join(sorted(unknown_kinds)))
    roots = sorted({os.path.join(real(root), "") for root in args.root} |
                   {os.path.join(os.path.abspath(root), "") for root in args.root}, key=len, reverse=True)
    ours = [row for row in read_resolver(args.resolver) if row["kind"] in kinds]
    theirs = [row for row in read_javac(args.javac) if row["kind"] in kinds]
    files = {row["file"] for row in theirs}
    groups = defaultdict(lambda: ([], []))
    for row in ours:
        groups[(row["file"], row["name"])][0].append(row)
    for row in theirs:
        groups[(row["file"], row["name"])][1].append(row)
    compared = Counter()
    differences, allowed = [], []
    for (file, name), (mine, javac) in groups.items():
        pairs = align(mine, javac)
        paired_mine = {i for i, _ in pairs}
        paired_javac = {j for _, j in pairs}
        for i, j in pairs:
            compared[javac[j]["kind"]] += 1
            outcome = verdict(mine[i], javac[j])
            if outcome == "allowed":
                allowed.append(f"{file}:{javac[j]['line']}: {name}: javac {javac[j]['target']}, "
                               f"resolver {mine[i]['target']}")
            elif outcome == "different":
                differences.append((file, javac[j]["line"], name, javac[j]["kind"], javac[j]["target"],
                                    mine[i]["target"], cause(javac[j]["kind"], javac[j], mine[i])))
        # A type the resolver's tree lost inside a statement cannot be told by its line from the types around
        # it: where javac's list of the name holds an array creation the tree keeps only the list of, the
        # missing ones are taken to be those.
        lost = sum(1 for row in javac if row["kind"] == "type" and
                   {"new-array", "initializer", "declaration"} <= set(row["facts"]))
        for j, row in enumerate(javac):
            if j not in paired_javac:
                reason = cause(row["kind"], row, None)
                if row["kind"] == "type" and lost > 0:
                    lost -= 1
                    reason = cause("type", dict(row, facts=["new-array", "initializer", "declaration"]), None)
                differences.append((file, row["line"], name, row["kind"], row["target"], "none", reason))
        for i, row in enumerate(mine):
            # Sources javac was not given are not compared.
            if i not in paired_mine and file in files:
                differences.append((file, row["line"], name, row["kind"], "none", row["target"],
                                    cause(row["kind"], None, row)))
    differences.sort()
    lines = [f"{file}:{line}: {name} ({kind}): javac {target}, resolver {bound}"
             for file, line, name, kind, target, bound, _ in differences]
    # Known differences: matched by their text with the roots left out, as often as listed.
    known = read_known(args.known) if args.known else Counter()
    unknown, known_found, by_cause = [], Counter(), defaultdict(list)
    kind_causes = defaultdict(Counter)
    for text, difference in zip(lines, differences):
        short = relative(text, roots)
        by_cause[difference[6]].append(short)
        kind_causes[difference[3]][difference[6]] += 1
        if known[short] > known_found[short]:
            known_found[short] += 1
        else:
            unknown.append((text, difference))
    stale = sorted((known - known_found).elements())
    if args.allowed:
        with open(args.allowed, "w", encoding="utf-8") as out:
            out.writelines(text + "\n" for text in sorted(allowed))
    if args.all:
        with open(args.all, "w", encoding="utf-8") as out:
            out.writelines(text + "\n" for text in lines)
    if args.write_known:
        with open(args.write_known, "w", encoding="utf-8") as out:
            for reason in sorted(by_cause):
                out.write(f"# {reason}: {len(by_cause[reason])}\n")
                out.writelines(text + "\n" for text in by_cause[reason])
    if args.counts:
        kind_differences = Counter(d[3] for d in differences)
        with open(args.counts, "w", encoding="utf-8") as out:
            json.dump({"files": len(files), "compared": dict(compared), "differences": dict(kind_differences),
                       "known": sum(known_found.values()), "unknown": len(unknown), "stale": len(stale),
                       "causes": {kind: dict(causes) for kind, causes in kind_causes.items()}},
                      out, indent=1, sort_keys=True)
    for text, _ in unknown[:args.show]:
        print(text)
    if len(unknown) > args.show:
        print(f"... {len(unknown) - args.show} more differences")
    for text in stale[:args.show]:
        print(f"known but no longer found: {text}")
    by_kind = ", ".join(f"{kind} {compared[kind]}" for kind in KINDS if kind in kinds)
    print(f"compared {sum(compared.values())} ({by_kind}), allowed differences {len(allowed)}, "
          f"differences {len(differences)}" + (f", of them known {sum(known_found.values())}" if args.known else ""))
    if unknown and args.known:
        causes = Counter(difference[6] for _, difference in unknown)
        print(f"{len(unknown)} differences not known in {args.known}: "
              + "; ".join(f"{reason}: {count}" for reason, count in causes.most_common()))
    if stale:
        print(f"{len(stale)} known differences of {args.known} no longer occur: write the file anew (--write-known)")
    total = sum(compared.values())
    if total < args.min or total < 0.9 * len(theirs):
        print(f"too few bindings compared: {total} of javac's {len(theirs)} (at least {args.min} and nine "
              "tenths needed)")
        return 1
    # Writing the known differences anew: what was found is what is known.
    return 1 if (unknown or stale) and not args.write_known else 0


if __name__ == "__main__":
    sys.exit(main())
