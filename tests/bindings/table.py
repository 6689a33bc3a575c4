#!/usr/bin/env python3
"""A table of the figures compare-corpus --counts DIR keeps (compare.py --counts), one row per code base and mode.

Usage: table.py [--kind KIND] DIR...

For the kind (default: type), each row gives the files named, the bindings of that kind compared, the differences
from javac's, and those differences by cause; a last row sums the code bases. Markdown, for a note.
"""
import argparse
import json
import os
import sys
from collections import Counter


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("folders", nargs="+")
    parser.add_argument("--kind", default="type")
    args = parser.parse_args()
    rows = []
    for folder in args.folders:
        for name in sorted(os.listdir(folder)):
            if name.endswith(".json"):
                with open(os.path.join(folder, name), encoding="utf-8") as f:
                    rows.append((name[:-5], json.load(f)))
    if not rows:
        sys.exit("no figures found")
    print(f"| code base | files compared | {args.kind} compared | differences | by cause |")
    print("|---|---:|---:|---:|---|")
    total_files, total_compared, total_differences, total_causes = 0, 0, 0, Counter()
    for name, counts in rows:
        compared = counts["compared"].get(args.kind, 0)
        differences = counts["differences"].get(args.kind, 0)
        causes = Counter(counts["causes"].get(args.kind, {}))
        total_files += counts.get("files", 0)
        total_compared += compared
        total_differences += differences
        total_causes += causes
        shown = "; ".join(f"{cause}: {count}" for cause, count in causes.most_common()) or "-"
        print(f"| {name} | {counts.get('files', 0)} | {compared} | {differences} | {shown} |")
    shown = "; ".join(f"{cause}: {count}" for cause, count in total_causes.most_common()) or "-"
    print(f"| all | {total_files} | {total_compared} | {total_differences} | {shown} |")
    return 0


if __name__ == "__main__":
    sys.exit(main())
