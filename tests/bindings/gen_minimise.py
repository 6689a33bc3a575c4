#!/usr/bin/env python3
"""Shrinks a program kept by gen_programs.py to a few lines that still show one of its failures.

Usage: gen_minimise.py RESOLVE_CORPUS RT7_JAR PROGRAM OUT [--pick N] [--orders K] [--check]

PROGRAM is a folder gen_programs.py kept (src/, lib/). The failure kept is the N-th difference (default the first)
of the first order that fails, or the resolver's refusal of a file: a difference is the same when the file, the
name, the kind and both targets agree with line numbers set aside; a refusal when its message does. Whole files,
member types and the lines that may be dropped (uses, imports, fields, supertypes) are taken away while javac still
compiles the program and the failure stays in some order; the smallest program is written to OUT and printed
with the orders in which it fails.
BM_JDK_BIN: the folder of the JDK's javac and java (default: those on PATH).
"""
import argparse
import os
import re
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import gen_programs  # noqa: E402

MARKER = "//?"


class Checker:
    def __init__(self, args, work):
        self.args = args
        self.work = work
        jdk = os.environ.get("BM_JDK_BIN", "")
        exports = ["--add-exports", "jdk.compiler/com.sun.tools.javac.tree=ALL-UNNAMED"]
        classes = os.path.join(work, "classes")
        subprocess.run([os.path.join(jdk, "javac") if jdk else "javac"] + exports +
                       ["-d", classes, os.path.join(HERE, "JavacBindings.java"), os.path.join(HERE, "GenJavac.java")],
                       check=True)
        self.javac = subprocess.Popen([os.path.join(jdk, "java") if jdk else "java"] + exports +
                                      ["-cp", classes, "GenJavac", "7", "-"], stdin=subprocess.PIPE,
                                      stdout=subprocess.PIPE, text=True)
        self.count = 0

    def close(self):
        self.javac.stdin.close()
        self.javac.wait()

    def failures(self, files):
        """{order: [symptom...]} of the program given as {relative path: lines}, None when javac refuses it."""
        self.count += 1
        folder = os.path.join(self.work, "try")
        shutil.rmtree(folder, ignore_errors=True)
        for path, lines in files.items():
            full = os.path.join(folder, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write("\n".join(lines) + "\n")
        self.javac.stdin.write(folder + "\n")
        self.javac.stdin.flush()
        if self.javac.stdout.readline().strip() != "compiled":
            return None
        sources = [os.path.join(folder, p) for p in files if p.startswith("src/")]
        result = {}
        for name, order in gen_programs.orders(sources, self.args.orders, 1):
            result[name] = symptoms(self.args, folder, name, order)
        return result, folder


def normal(text, folder):
    text = text.replace(folder + "/", "")
    return re.sub(r":\d+", "", text)


def symptoms(args, folder, name, order):
    outcome = gen_programs.run_resolver(args, folder, name, order)
    if outcome is None:
        return []
    found = []
    for line in outcome.splitlines():
        m = re.match(r"(\S+?):\d+: (.*)$", line)
        if line.startswith("JavaResolverMessage"):
            found.append("warning: " + normal(re.sub(r"\S+\.java:\d+: ", "", line), folder))
        elif "JavaParserMessage" in line or "Unable to parse" in line:
            found.append("refused: " + normal(re.sub(r"\S+\.java:\d+: ", "", line), folder))
        elif m and " (" in m.group(2):
            found.append(normal(m.group(1), folder) + ": " + normal(m.group(2), folder))
    if not found:
        differences = os.path.join(folder, "differences.%s" % name)
        if os.path.exists(differences):
            with open(differences) as f:
                for line in f:
                    m = re.match(r"(\S+?):\d+: (.*)$", line.strip())
                    if m:
                        found.append(normal(m.group(1), folder) + ": " + normal(m.group(2), folder))
    return found or ["other: " + normal(outcome.strip().splitlines()[-1], folder)]


def read_program(folder):
    files = {}
    for part in ("lib", "src"):
        for dirpath, _, names in os.walk(os.path.join(folder, part)):
            for n in names:
                if n.endswith(".java"):
                    path = os.path.join(dirpath, n)
                    with open(path, encoding="utf-8") as f:
                        files[os.path.relpath(path, folder)] = f.read().rstrip("\n").split("\n")
    return files


def blocks(lines):
    """(first, last) line indexes of every member type declaration and of every marked line."""
    found = []
    for i, line in enumerate(lines):
        if line.endswith(MARKER):
            found.append((i, i))
        m = re.match(r"^(\s+)public (static )?(class|interface) ", line)
        if m:
            for j in range(i + 1, len(lines)):
                if lines[j] == m.group(1) + "}":
                    found.append((i, j))
                    break
    return found


def cleaned(files):
    """The files without blank lines left by dropped ones."""
    return {p: [line for line in lines if line.strip()] for p, lines in files.items()}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("resolve_corpus")
    parser.add_argument("rt7")
    parser.add_argument("program")
    parser.add_argument("out")
    parser.add_argument("--pick", type=int, default=0)
    parser.add_argument("--orders", type=int, default=4)
    parser.add_argument("--check", action="store_true", help="only show how each order of PROGRAM fails")
    args = parser.parse_args()
    args.resolve_corpus = os.path.abspath(args.resolve_corpus)
    args.rt7 = os.path.abspath(args.rt7)
    out = os.path.abspath(args.out)
    work = out + ".work"
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    checker = Checker(args, work)
    files = cleaned(read_program(os.path.abspath(args.program)))
    if not any(p.startswith("src/") for p in files):
        sys.exit("no sources in %s/src" % args.program)
    first = checker.failures(files)
    if first is None:
        sys.exit("javac refuses the program")
    result, _ = first
    if args.check:
        checker.close()
        for name, found in result.items():
            print("order %s: %s" % (name, "; ".join(found) if found else "as javac"))
        shutil.rmtree(work, ignore_errors=True)
        return 0
    failing = [s for order in result.values() for s in order]
    if not failing:
        sys.exit("the program does not fail")
    wanted = failing[min(args.pick, len(failing) - 1)]
    print("keeping: " + wanted)

    def still(candidate):
        outcome = checker.failures(candidate)
        if outcome is None:
            return False
        return any(wanted in found for found in outcome[0].values())

    changed = True
    while changed:
        changed = False
        for path in sorted(files):
            if len([p for p in files if p.startswith("src/")]) <= 1 and path.startswith("src/"):
                continue
            candidate = {p: l for p, l in files.items() if p != path}
            if still(candidate):
                files, changed = candidate, True
        for path in sorted(files):
            at = 0
            while at < len(blocks(files[path])):
                first_line, last_line = blocks(files[path])[at]
                lines = files[path]
                candidate = dict(files)
                candidate[path] = lines[:first_line] + lines[last_line + 1:]
                if still(cleaned(candidate)):
                    files, changed = cleaned(candidate), True
                else:
                    at += 1
    outcome, folder = checker.failures(files)
    checker.close()
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    for path, lines in files.items():
        full = os.path.join(out, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write("\n".join(line.replace(" " + MARKER, "") for line in lines) + "\n")
    gen_programs.show_program(out)
    for name, found in outcome.items():
        print("order %s: %s" % (name, "; ".join(found) if found else "as javac"))
    print("%d variants tried" % checker.count)
    shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
