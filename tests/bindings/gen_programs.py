#!/usr/bin/env python3
"""Generated programs that mix the forms of Java's name classification, bound by the resolver as javac binds them.

Usage: gen_programs.py RESOLVE_CORPUS RT7_JAR OUT [--count N] [--seed S] [--orders K] [--keep]

Each program (one seed) is a few packages that reuse simple names (pa, pb, pc, a, a.b) holding top-level classes and
interfaces named like types and like packages, member types (static and inner, declared before or after the code
that uses them, inherited from superclasses and interfaces), fields and locals named like types and packages, and
on-demand and single-type imports of packages and of classes. Some top-level types are given only as class files in
a jar on the class path. The code names types simply and qualified (p.T, T.M, p.T.M, Sub.M, a.b.C) in every place
where the language tells types, packages and variables apart: after new, in casts and declarations, before .this,
.class, a static call and a field access; a type named String competes with java.lang.String. Every class has the same members (m(), k(), s), so that whatever a name
turns out to denote, the code stays valid and javac's choice shows in the binding.

javac (GenJavac.java) compiles every program; a use that javac refuses is dropped, and a program whose header or
library javac refuses is discarded (the count is printed). The resolver (resolve_corpus --bindings) then runs
over the program's files in the named order, reversed, and K-2 seeded shuffles, and compare.py matches its
bindings with javac's. A failure names the seed and the order; BM_GEN_SEED=S reruns the one program of seed S.
The programs that fail are kept in OUT/seed-S (src/, lib/, lib.jar, the two listings and the differences);
with --keep every program is kept. OUT is removed when every program passes and --keep is not given.
gen_minimise.py shrinks a kept program to the few lines that show one of its failures.
BM_JDK_BIN: the folder of the JDK's javac and java (default: those on PATH).
"""
import argparse
import contextlib
import io
import os
import random
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import compare  # noqa: E402

PACKAGES = ["pa", "pb", "pc", "a", "a.b"]
TOP_NAMES = ["Item", "Node", "Key", "Base", "C", "a", "b", "pa", "pc", "String"]
MEMBER_NAMES = ["Item", "Node", "Key", "C", "a", "b", "pa", "In", "String"]
FIELD_NAMES = ["Node", "Item", "a", "b", "pa", "pc", "f"]
LOCAL_NAMES = ["a", "b", "pa", "Node", "Item", "v"]
DROP = " //?"


class Type:
    def __init__(self, name, package, outer, interface, static, lib):
        self.name = name
        self.package = package
        self.outer = outer
        self.interface = interface
        # A member of an interface and every interface are implicitly static.
        self.static = static or interface or (outer is not None and outer.interface)
        self.lib = lib
        self.members = []
        self.fields = []  # (name, type name, static)
        self.superclass = None
        self.interfaces = []
        self.members_after = False

    def top(self):
        return self if self.outer is None else self.outer.top()

    def chain(self):
        """Simple names from the top-level type down to this one."""
        return ([] if self.outer is None else self.outer.chain()) + [self.name]

    def canonical(self):
        return self.package + "." + ".".join(self.chain())

    def enclosing(self):
        """This type and the types around it, innermost first."""
        return [self] + ([] if self.outer is None else self.outer.enclosing())

    def inner(self):
        """Whether code in this type has an instance of every type around it (no static type on the way)."""
        return self.outer is None or (not self.static and self.outer.inner())

    def supertypes(self):
        direct = ([self.superclass] if self.superclass else []) + self.interfaces
        seen = []
        for t in direct:
            for s in [t] + t.supertypes():
                if s not in seen:
                    seen.append(s)
        return seen

    def may_hold_static(self):
        """Static members (methods, fields that are not constants, static member types) are allowed."""
        return self.outer is None or self.static


class Program:
    def __init__(self, seed):
        self.random = random.Random(seed)
        self.types = []  # every type, each after the one around it and after its supertypes
        self.imports = {}  # top-level type -> import lines

    def all_top(self):
        return [t for t in self.types if t.outer is None]

    def packages(self):
        return sorted({t.package for t in self.types})


def choose(rng, items):
    return items[rng.randrange(len(items))]


def generate(seed):
    p = Program(seed)
    rng = p.random
    packages = rng.sample(PACKAGES, rng.randint(3, 5))
    count = rng.randint(5, 8)
    lib_count = rng.randint(1, 3)
    for i in range(count):
        package = choose(rng, packages)
        taken = {t.name for t in p.all_top() if t.package == package}
        # A top-level class of package q named like a package q.x would clash with it.
        taken |= {q[len(package) + 1:] for q in PACKAGES if q.startswith(package + ".")}
        names = [n for n in TOP_NAMES if n not in taken]
        top = Type(choose(rng, names), package, None, rng.random() < 0.25, True, i < lib_count)
        p.types.append(top)
        add_members(p, top, 2 if rng.random() < 0.4 else 1)
    for t in p.types:
        choose_supertypes(p, t)
    for t in p.types:
        for _ in range(rng.randint(0, 2)):
            name = choose(rng, FIELD_NAMES)
            if name in [f[0] for f in t.fields]:
                continue
            target = choose(rng, [u for u in p.types if u.lib or not t.lib])
            static = t.interface or (t.may_hold_static() and rng.random() < 0.5)
            t.fields.append((name, type_name(p, t, target, header=False), static))
    for top in p.all_top():
        p.imports[top] = make_imports(p, top)
    return p


def add_members(p, outer, depth):
    rng = p.random
    outer.members_after = rng.random() < 0.5
    around = set(outer.chain())
    for _ in range(rng.randint(0, 2)):
        names = [n for n in MEMBER_NAMES if n not in around and n not in [m.name for m in outer.members]]
        if not names:
            break
        interface = outer.may_hold_static() and rng.random() < 0.2
        static = outer.may_hold_static() and rng.random() < 0.5
        member = Type(choose(rng, names), outer.package, outer, interface, static, outer.lib)
        outer.members.append(member)
        p.types.append(member)
        if depth > 1:
            add_members(p, member, depth - 1)


def choose_supertypes(p, t):
    """Supertypes among the types made before t, so that no cycle arises; a library type extends library types."""
    rng = p.random
    earlier = [u for u in p.types[:p.types.index(t)] if (u.lib or not t.lib) and u not in t.enclosing()]
    # A class extends a class that needs no enclosing instance; member types of t's own supertypes would cycle.
    classes = [u for u in earlier if not u.interface and u.static]
    interfaces = [u for u in earlier if u.interface]
    if not t.interface and classes and rng.random() < 0.5:
        t.superclass = choose(rng, classes)
    if interfaces and rng.random() < 0.4:
        t.interfaces.append(choose(rng, interfaces))


def make_imports(p, top):
    rng = p.random
    lines = []
    visible = [t for t in p.types if t.lib or not top.lib]
    for _ in range(rng.randint(0, 3)):
        t = choose(rng, visible)
        kind = rng.randrange(3)
        if kind == 0:
            text = "import " + t.package + ".*;"
        elif kind == 1:
            text = "import " + t.canonical() + ";"
        else:
            text = "import " + t.canonical() + ".*;"
        if text not in lines:
            lines.append(text)
    return lines


def type_name(p, here, target, header):
    """A name for the type target as code in the type here may write it: simple, qualified by the package, by a
    type around it, or by a subtype that inherits it."""
    rng = p.random
    chain = target.chain()
    forms = ["canonical"]
    if not header or rng.random() < 0.3:
        forms += ["simple", "simple", "outer"]
        if target.outer is not None:
            heirs = [u for u in p.types if target.outer in u.supertypes() and (u.lib or not here.lib)]
            if heirs:
                forms.append("heir")
    form = choose(rng, forms)
    if form == "simple":
        return target.name
    if form == "outer":
        return ".".join(chain[rng.randrange(len(chain)):])
    if form == "heir":
        heir = choose(rng, heirs)
        return type_name(p, here, heir, header) + "." + target.name
    return target.canonical()


def expression_forms(p, here):
    """One line of uses inside the method u(Object o) of the class here."""
    rng = p.random
    visible = p.types
    t = choose(rng, visible)
    name = type_name(p, here, t, header=False)
    form = rng.randrange(11)
    if form == 10:
        # java.lang.String, unless a type of the program named String is in scope (then only the uses of m stay).
        return choose(rng, ["{ String t = null; t.length(); }", "{ String t = null; t.m(); }",
                            "String.valueOf(1).length();", "String.k();", "new String().m();"])
    if form == 0:
        return "new %s().m();" % name
    if form == 1:
        return "{ %s v = null; v.m(); }" % name
    if form == 2:
        return "((%s) o).m();" % name
    if form == 3:
        return "%s.k();" % name
    if form == 4:
        return "{ int i = %s.s; }" % name
    if form == 5:
        return "{ Class c = %s.class; }" % name
    if form == 6:
        around = here.enclosing()
        target = choose(rng, around)
        return "%s.this.m();" % type_name(p, here, target, header=False)
    if form == 7:
        # A local named like a package or a type, and a name that starts with it.
        other = type_name(p, here, choose(rng, visible), header=False)
        local = other.split(".")[0] if "." in other and rng.random() < 0.6 else choose(rng, LOCAL_NAMES)
        use = choose(rng, ["new %s().m();", "%s.k();", "((%s) o).m();", "{ %s w = null; w.m(); }"]) % other
        return "{ %s %s = null; %s.m(); %s }" % (name, local, local, use)
    if form == 8:
        # A field of this class, an inherited one or one of a type around it, used as a receiver.
        fields = [f for u in here.enclosing() + here.supertypes() for f in u.fields]
        if fields:
            field = choose(rng, fields)[0]
            return choose(rng, ["%s.m();", "%s.k();", "{ int i = %s.s; }"]) % field
        return "%s.k();" % name
    # A qualified field access: a type's static field used as a receiver.
    owners = [u for u in p.types if u.fields]
    if owners:
        owner = choose(rng, owners)
        field = choose(rng, owner.fields)[0]
        return "%s.%s.m();" % (type_name(p, here, owner, header=False), field)
    return "%s.k();" % name


def render_type(p, t, indent):
    rng = p.random
    pad = "  " * indent
    lines = []
    modifiers = "public " + ("static " if t.outer is not None and t.static and not t.interface
                             and not t.outer.interface else "")
    lines.append(pad + modifiers + ("interface " if t.interface else "class ") + t.name)
    # A supertype javac cannot find (a name obscured by a type named like its package) is dropped with its line.
    if t.superclass:
        lines.append(pad + "    extends " + type_name(p, t, t.superclass, header=True) + DROP)
    for i in t.interfaces:
        lines.append(pad + ("    extends " if t.interface else "    implements ") + type_name(p, t, i, header=True) +
                     DROP)
    lines.append(pad + "{")
    body = pad + "  "
    members = []
    for m in t.members:
        members += render_type(p, m, indent + 1)
    if not t.members_after:
        lines += members
    for name, type_text, static in t.fields:
        if t.interface:
            lines.append(body + "%s %s = null;%s" % (type_text, name, DROP))
        else:
            lines.append(body + "public %s%s %s;%s" % ("static " if static else "", type_text, name, DROP))
    if t.interface:
        lines.append(body + "int s = 1;")
        lines.append(body + "void m();")
    else:
        lines.append(body + "public static final int s = 1;")
        lines.append(body + "public void m() {}")
        if t.may_hold_static():
            lines.append(body + "public static void k() {}")
        if not t.lib:
            lines.append(body + "public void u(Object o) {")
            for _ in range(rng.randint(3, 7)):
                lines.append(body + "  " + expression_forms(p, t) + DROP)
            lines.append(body + "}")
    if t.members_after:
        lines += members
    lines.append(pad + "}")
    return lines


def write_program(p, folder):
    files = []
    for top in p.all_top():
        part = "lib" if top.lib else "src"
        path = os.path.join(folder, part, *top.package.split("."), top.name + ".java")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        text = ["package %s;" % top.package] + [line + DROP for line in p.imports[top]] + render_type(p, top, 0)
        with open(path, "w", encoding="utf-8") as f:
            f.write("\n".join(text) + "\n")
        if not top.lib:
            files.append(path)
    return files


def orders(files, count, seed):
    """The named order, reversed, and count-2 shuffles seeded by the program's seed."""
    named = sorted(files)
    result = [("named", named), ("reversed", named[::-1])]
    rng = random.Random(seed * 7919 + 1)
    for i in range(count - 2):
        shuffled = named[:]
        rng.shuffle(shuffled)
        result.append(("shuffle%d" % (i + 1), shuffled))
    return result


def run_resolver(args, folder, name, files):
    classpath = ":".join([args.rt7, os.path.join(folder, "src"), os.path.join(folder, "lib.jar")])
    listing = os.path.join(folder, "resolver.%s" % name)
    run = subprocess.run([args.resolve_corpus, "--bindings", listing, "-classpath", classpath] + files,
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if run.returncode != 0:
        return "resolve_corpus ended with status %d:\n%s" % (run.returncode, run.stdout[-2000:])
    # Compared in this process: a Python start per order would cost more than the resolver.
    report = io.StringIO()
    with contextlib.redirect_stdout(report):
        try:
            status = compare.main(["--show", "30", "--min", "0", "--all",
                                   os.path.join(folder, "differences.%s" % name), listing,
                                   os.path.join(folder, "javac.bindings")])
        except SystemExit as e:
            status = 1
            print(e)
    # javac accepts the program, so every message of the parser or the resolver is a fault as well.
    warnings = [line for line in run.stdout.splitlines()
                if line.startswith(("JavaResolverMessage", "JavaParserMessage"))]
    if status != 0 or warnings:
        return "\n".join(warnings + report.getvalue().splitlines())
    return None


def show_program(folder):
    for part in ("lib", "src"):
        root = os.path.join(folder, part)
        for dirpath, _, names in sorted(os.walk(root)):
            for n in sorted(names):
                path = os.path.join(dirpath, n)
                print("---- %s" % os.path.relpath(path, folder))
                with open(path, encoding="utf-8") as f:
                    for number, line in enumerate(f, 1):
                        print("%3d %s" % (number, line.rstrip("\n")))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("resolve_corpus")
    parser.add_argument("rt7")
    parser.add_argument("out")
    parser.add_argument("--count", type=int, default=40, help="programs generated")
    parser.add_argument("--seed", type=int, default=1, help="seed of the first program")
    parser.add_argument("--orders", type=int, default=4, help="file orders per program (at least 2)")
    parser.add_argument("--keep", action="store_true", help="keep every program, not only those that fail")
    parser.add_argument("--show", type=int, default=1, help="failing programs whose files are printed")
    args = parser.parse_args()
    args.resolve_corpus = os.path.abspath(args.resolve_corpus)
    args.rt7 = os.path.abspath(args.rt7)
    seeds = list(range(args.seed, args.seed + args.count))
    if os.environ.get("BM_GEN_SEED"):
        seeds = [int(os.environ["BM_GEN_SEED"])]
    out = os.path.abspath(args.out)
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    jdk = os.environ.get("BM_JDK_BIN", "")
    javac = os.path.join(jdk, "javac") if jdk else "javac"
    java = os.path.join(jdk, "java") if jdk else "java"
    exports = ["--add-exports", "jdk.compiler/com.sun.tools.javac.tree=ALL-UNNAMED"]
    classes = os.path.join(out, "classes")
    if subprocess.run([javac] + exports + ["-d", classes, os.path.join(HERE, "JavacBindings.java"),
                                           os.path.join(HERE, "GenJavac.java")]).returncode != 0:
        return 1
    folders = {}
    for seed in seeds:
        folders[seed] = os.path.join(out, "seed-%d" % seed)
        write_program(generate(seed), folders[seed])
    if subprocess.run([java] + exports + ["-cp", classes, "GenJavac", "7"] +
                      [folders[s] for s in seeds]).returncode != 0:
        return 1
    failed, discarded, shown = [], [], 0
    compared = 0
    for seed in seeds:
        folder = folders[seed]
        if os.path.exists(os.path.join(folder, "discarded")):
            with open(os.path.join(folder, "discarded"), encoding="utf-8") as f:
                discarded.append((seed, f.read().strip().splitlines()[0]))
            if not args.keep:
                shutil.rmtree(folder)
            continue
        files = [os.path.join(d, n) for d, _, names in os.walk(os.path.join(folder, "src")) for n in names]
        problems = []
        for name, order in orders(files, args.orders, seed):
            outcome = run_resolver(args, folder, name, order)
            if outcome is not None:
                problems.append((name, outcome))
        compared += 1
        if not problems:
            if not args.keep:
                shutil.rmtree(folder)
            continue
        failed.append(seed)
        print("FAIL seed %d (BM_GEN_SEED=%d reruns it; files kept in %s): %d of %d orders differ from javac" %
              (seed, seed, folder, len(problems), args.orders))
        shown_outcomes = {}
        for name, outcome in problems:
            # Timings aside, most orders fail alike: the first one's text stands for the others.
            text = "\n".join(line.replace(folder + "/", "") for line in outcome.rstrip("\n").splitlines()
                             if not line.startswith(("total ", "class bodies ")))
            if text in shown_outcomes:
                print("  order %s: as order %s" % (name, shown_outcomes[text]))
                continue
            shown_outcomes[text] = name
            print("  order %s:" % name)
            for line in text.splitlines():
                print("    " + line)
        if shown < args.show:
            shown += 1
            show_program(folder)
    for seed, reason in discarded:
        print("discarded seed %d: javac refused %s" % (seed, reason.replace(folders[seed] + "/", "")))
    print("%d programs: %d compared in %d orders, %d discarded (javac refused them), %d failed%s" %
          (len(seeds), compared, args.orders, len(discarded), len(failed),
           (": seeds " + " ".join(map(str, failed))) if failed else ""))
    if compared < len(seeds) // 2:
        print("too few programs compiled: the generator makes programs javac refuses")
        return 1
    if failed:
        return 1
    if not args.keep:
        shutil.rmtree(out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
