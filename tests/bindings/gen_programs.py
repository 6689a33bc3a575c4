#!/usr/bin/env python3
"""Generated programs that mix the forms of Java's name classification, bound by the resolver as javac binds them.

Usage: gen_programs.py RESOLVE_CORPUS RT7_JAR OUT [--count N] [--seed S] [--orders K] [--keep] [--known FILE]
                       [--forms FORM,...]

Each program (one seed) is a few packages that reuse simple names (pa, pb, pc, a, a.b) holding top-level classes and
interfaces named like types and like packages, member types (static and inner, declared before or after the code
that uses them, inherited from superclasses and interfaces), fields and locals named like types and packages, and
on-demand and single-type imports of packages and of classes. Some top-level types are given only as class files in
a jar on the class path. The code names types simply and qualified (p.T, T.M, p.T.M, Sub.M, a.b.C) in every place
where the language tells types, packages and variables apart: after new, in casts and declarations, before .this,
.class, a static call and a field access; a type named String competes with java.lang.String. Every class has the
same members (m(), k(), s), so that whatever a name turns out to denote, the code stays valid and javac's choice
shows in the binding.

Some programs also hold class files deep in hierarchies: a source class extends a source class that extends class
files, one of which implements a class-file interface (a member interface of a class file, or one that extends
another) holding a member type with static fields and a constant named like a type; the class around the source
class may declare a member type or field of the same name, or extend a class file that extends the member type; a
source interface extends the class-file interfaces, and a source class extends the class file's member type by a
subtype's name. Others hold class files with member types named like a top-level class file (ja.Node,
ja.Outer.Node, ja.K.Node) and a source class that imports one by name and the class of another, and names
Outer.Node. Class files may sit in a package of their own (ja), and a parameter of u() may be named like a type or
a package. Uses by simple name of what is in scope (inherited member types, M.f and M.N.g, fields used as values,
Object v = Name;) complete the uses of every class. These choices draw from a random stream of their own, so that
the forms an older seed chose stay among its forms.

Later forms, units of their own written beside the types above (their top-level names and packages qa, qb, qa.qc
their own, their choices drawn from a stream of their own), are chosen by --forms (default: all five):
  inner      inner classes that extend the class around them (or its super class, or an inner class around), a
             static member class that does, and an inner class of a subclass in another package, using the fields,
             overloads and member class that they inherit and that the classes around declare;
  secondary  a unit's classes beside its public one (an interface among them), named by their qualified names in
             headers, declarations, creations, casts, class literals and static members, declared before or after
             the names, from the unit and at times from another unit of the package;
  access     members private, package-private, protected and public (else public only, in every form): a long chain
             of classes across packages, its first classes at times class files, an interface of constants that one
             implements, constructors of several accesses, a class inside a class of the names below the chain,
             casts to the chain's classes, their instances and an anonymous subclass;
  nested     local and anonymous classes nested in one another in a method whose parameter or local, and the fields
             of the classes (own, declared after their uses, inherited), share one name;
  members    interfaces and classes of one unit (at times in the jar) naming one another as super types in random
             orders, some declaring a member class MK, named through each of them from another unit and by its
             simple name in each class (a member type met through several super types, an ambiguous branch
             yielding to one met before it).
"none" generates the types above only; --forms inner,secondary leaves out the access rules and the nested local
and anonymous classes.

javac (GenJavac.java) compiles every program; a use that javac refuses is dropped, and a program whose header or
library javac refuses is discarded (the count is printed). The resolver (resolve_corpus --bindings) then runs
over the program's files in the named order, reversed, and K-2 seeded shuffles, and compare.py matches its
bindings with javac's. In about half of the programs (a choice drawn from a stream of its own) only some of the
files are named as well: the others are found through the class path, which holds src/ for javac and the resolver
alike; javac compiles the named files alone (OUT/seed-S/named lists them), and the resolver's bindings of those
files, in K orders of them, are matched with javac's. A program whose named files javac refuses alone is compared
with all its files named only (the count is printed). A failure names the seed and the order (an order of the
named files alone is called named-...); BM_GEN_SEED=S reruns the one program of seed S.
The programs that fail are kept in OUT/seed-S (src/, lib/, lib.jar, the two listings and the differences);
with --keep every program is kept. OUT is removed when every program passes and --keep is not given.
gen_minimise.py shrinks a kept program to the few lines that show one of its failures.
--known FILE lists differences known today, one a line as "seed S: DIFFERENCE" (the difference as compare.py
prints it, paths relative to the program's folder; "#" starts a comment): in every order of all the files of seed
S's program they pass, and one that no longer occurs fails the program (compare.py --known); "seed S named:
DIFFERENCE" is one of the orders of its named files alone.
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
OUTER_NAMES = ["Outer", "K", "A", "L", "M"]
LIB_PACKAGE = "ja"  # a package only the jar holds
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
        self.uses = []  # lines that open the body of u(), before the random ones
        self.parameter = None  # (type text, name) of a parameter of u() before o, named like a type or package
        self.made_late = False  # made by the constructs after the first types: its choices draw from Program.ext
        self.uses_imports = []  # imports the lines of uses need (a top-level type's)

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
        # The choices of the forms added later (class files deep in hierarchies, member types named like top-level
        # types, ...) draw from a stream of their own, so that the first choices of a seed stay as they were.
        self.ext = random.Random(seed * 1000003 + 17)
        self.lib_package = None  # LIB_PACKAGE when some class files are put there
        self.source_packages = []
        # The forms of access, inner classes extending the classes around them, nested local and anonymous classes
        # and a unit's secondary classes (add_later_forms) draw from a stream of their own and are written as text,
        # units of their own: the types above, their names and their uses stay as they were.
        self.more = random.Random(seed * 7368787 + 101)
        self.units = []  # Unit
        self.forms = ()  # the later forms asked for
        # The graphs of member types (add_member_graph), added last, draw from a stream of their own too.
        self.graph = random.Random(seed * 15485863 + 29)

    def rng(self, t):
        return self.ext if t.made_late else self.random

    def pool(self, rng):
        """The types a choice may draw: the first choices draw only among the first types, so that a seed's first
        types keep their content (the later types are used by the later choices)."""
        return self.types if rng is self.ext else [t for t in self.types if not t.made_late]

    def all_top(self):
        return [t for t in self.types if t.outer is None]

    def packages(self):
        return sorted({t.package for t in self.types})


def choose(rng, items):
    return items[rng.randrange(len(items))]


def free_top_names(p, package, names):
    taken = {t.name for t in p.all_top() if t.package == package}
    # A top-level class of package q named like a package q.x would clash with it.
    taken |= {q[len(package) + 1:] for q in PACKAGES if q.startswith(package + ".")}
    return [n for n in names if n not in taken]


def generate(seed, forms=()):
    p = Program(seed)
    rng = p.random
    ext = p.ext
    deep = ext.random() < 0.5
    clash = ext.random() < 0.35
    if (deep or clash) and ext.random() < 0.7:
        p.lib_package = LIB_PACKAGE
    packages = rng.sample(PACKAGES, rng.randint(3, 5))
    p.source_packages = packages
    count = rng.randint(5, 8)
    lib_count = rng.randint(1, 3)
    for i in range(count):
        package = choose(rng, packages)
        names = free_top_names(p, package, TOP_NAMES)
        top = Type(choose(rng, names), package, None, rng.random() < 0.25, True, i < lib_count)
        p.types.append(top)
        add_members(p, top, 2 if rng.random() < 0.4 else 1)
    for t in p.types:
        choose_supertypes(p, t)
    for t in p.types:
        add_fields(p, t, rng)
    if deep:
        add_deep_hierarchy(p)
    if clash:
        add_member_named_like_top(p)
    for t in p.types:
        # A parameter named like a type or a package obscures it in the method's body.
        if not t.lib and not t.interface and ext.random() < 0.15:
            t.parameter = (type_name(p, t, choose(ext, p.types), False, ext),
                           choose(ext, FIELD_NAMES + LOCAL_NAMES + [LIB_PACKAGE]))
    for top in p.all_top():
        p.imports[top] = make_imports(p, top, p.rng(top)) + top.uses_imports
    add_later_forms(p, forms)
    return p


def add_fields(p, t, rng, names=FIELD_NAMES, count=None, canonical=False):
    """Fields of t; with canonical, the field's type is named by its canonical name mostly, so that javac keeps the
    field more often (the fields the later constructs use by name)."""
    for _ in range(rng.randint(0, 2) if count is None else count):
        name = choose(rng, names)
        if name in [f[0] for f in t.fields]:
            continue
        target = choose(rng, [u for u in p.pool(rng) if u.lib or not t.lib])
        static = t.interface or (t.may_hold_static() and rng.random() < 0.5)
        text = target.canonical() if canonical and rng.random() < 0.7 else type_name(p, t, target, False, rng)
        t.fields.append((name, text, static))


def late_top(p, package, names, interface, lib):
    """A top-level type of the later constructs, None when every name is taken in the package."""
    names = free_top_names(p, package, names)
    if not names:
        return None
    t = Type(choose(p.ext, names), package, None, interface, True, lib)
    t.made_late = True
    p.types.append(t)
    return t


def late_member(p, outer, names, interface, static=True):
    """A member type of the later constructs, None when none may be declared with these names."""
    if (interface or static) and not outer.may_hold_static():
        return None
    names = [n for n in names if n not in outer.chain() and n not in [m.name for m in outer.members]]
    if not names:
        return None
    t = Type(choose(p.ext, names), outer.package, outer, interface, static, outer.lib)
    t.made_late = True
    outer.members.append(t)
    # After the type around it and the types made so far, so that every supertype comes earlier.
    p.types.append(t)
    return t


def lib_package(p):
    return p.lib_package or choose(p.ext, p.source_packages)


def add_deep_hierarchy(p):
    """Member types and constants that source types inherit through class files several levels deep:
    A (class file, interface: constant F, member type M with a static field) <- I (member interface of a class
    file O, or A itself) <- L (class file) <- L2 (class file) <- S (source) <- U (source, maybe a member of E, whose
    own member type or field is named like the inherited one), a source interface V extending O and I, and a source
    class X extending the class file's member type M by a subtype's name. U, its member class, V's member class and
    X use the inherited names first."""
    r = p.ext
    package = lib_package(p)
    a = late_top(p, package, TOP_NAMES + OUTER_NAMES, True, True)
    if a is None:
        return
    m = late_member(p, a, MEMBER_NAMES, r.random() < 0.3)
    if m is not None:
        add_fields(p, m, r, count=1, canonical=True)
        if r.random() < 0.5:
            n = late_member(p, m, MEMBER_NAMES, r.random() < 0.4)
            if n is not None:
                add_fields(p, n, r, names=FIELD_NAMES + [LIB_PACKAGE], count=1, canonical=True)
    holder, owner = a, None
    if r.random() < 0.5:
        owner = late_top(p, package, TOP_NAMES + OUTER_NAMES, r.random() < 0.5, True)
        if owner is not None:
            holder = late_member(p, owner, MEMBER_NAMES + [a.name], True) or a
            if holder is not a:
                holder.interfaces.append(a)
    # The constant is named like a type in scope where it is used: the member types, the interfaces, a top-level type.
    constant_names = [t.name for t in (m, holder, a) if t is not None] + [t.name for t in p.all_top()] + FIELD_NAMES
    add_fields(p, a, r, names=constant_names, count=1, canonical=True)
    if r.random() < 0.5:
        add_fields(p, holder, r, names=constant_names, count=1, canonical=True)
    lib_class = late_top(p, lib_package(p), TOP_NAMES + OUTER_NAMES, False, True)
    if lib_class is None:
        return
    lib_class.interfaces.append(holder)
    add_fields(p, lib_class, r, names=constant_names, canonical=True)
    if r.random() < 0.5:
        below = late_top(p, lib_package(p), TOP_NAMES + OUTER_NAMES, False, True)
        if below is not None:
            below.superclass = lib_class
            lib_class = below
    s = late_top(p, choose(r, p.source_packages), TOP_NAMES, False, False)
    if s is None:
        return
    s.superclass = lib_class
    add_fields(p, s, r)
    s.uses = scope_uses(p, s, r, r.randint(1, 3))
    enclosing = None
    if r.random() < 0.6:
        enclosing = late_top(p, choose(r, p.source_packages), TOP_NAMES, False, False)
    if enclosing is not None:
        if m is not None and r.random() < 0.3:
            # The class around U extends a class file that extends the member type (its members are then in scope
            # in U too, behind U's own inherited ones).
            heir = late_top(p, lib_package(p), TOP_NAMES + OUTER_NAMES, False, True)
            if heir is not None:
                if m.interface:
                    heir.interfaces.append(m)
                elif m.static:
                    heir.superclass = m
                enclosing.superclass = heir
        if m is not None and r.random() < 0.7:
            shadow = late_member(p, enclosing, [m.name], r.random() < 0.3, r.random() < 0.7)
            if shadow is not None:
                add_fields(p, shadow, r, count=1)
        if r.random() < 0.4:
            enclosing.fields.append((choose(r, constant_names),
                                     type_name(p, enclosing, choose(r, p.types), False, r), r.random() < 0.5))
        u = late_member(p, enclosing, TOP_NAMES + OUTER_NAMES, False, r.random() < 0.7)
    else:
        u = late_top(p, choose(r, p.source_packages), TOP_NAMES, False, False)
    if u is None:
        return
    u.superclass = s
    u.uses = scope_uses(p, u, r, r.randint(3, 5))
    if r.random() < 0.5:
        inner = late_member(p, u, MEMBER_NAMES + OUTER_NAMES, False, r.random() < 0.5)
        if inner is not None:
            inner.uses = scope_uses(p, inner, r, r.randint(2, 4))
    if r.random() < 0.4:
        v = late_top(p, choose(r, p.source_packages), TOP_NAMES, True, False)
        if v is not None:
            if owner is not None and owner.interface:
                v.interfaces.append(owner)
            v.interfaces.append(holder)
            inner = late_member(p, v, MEMBER_NAMES + OUTER_NAMES, False)
            if inner is not None:
                inner.uses = scope_uses(p, inner, r, r.randint(2, 4))
    if m is not None and not m.interface and r.random() < 0.5:
        x = late_top(p, choose(r, p.source_packages), TOP_NAMES, False, False)
        if x is not None:
            x.superclass = m
            x.uses = scope_uses(p, x, r, r.randint(1, 3))


def add_member_named_like_top(p):
    """Class files with member types named like a top-level class file (ja.Node, ja.Outer.Node, ja.K.Node), and a
    source class that imports one member type by name and the class of another, and names Outer.Node."""
    r = p.ext
    package = lib_package(p)
    name = choose(r, ["Item", "Node", "Key", "C", "a", "b"])
    same = [t for t in p.all_top() if t.package == package and t.name == name]
    if same and not same[0].lib:
        return
    if not same:
        named = late_top(p, package, [name], r.random() < 0.2, True)
        if named is None:
            return
    holders = []
    for _ in range(2):
        outer = late_top(p, package, OUTER_NAMES + TOP_NAMES, r.random() < 0.3, True)
        if outer is None:
            return
        member = late_member(p, outer, [name], r.random() < 0.2, r.random() < 0.8)
        if member is None:
            return
        holders.append(outer)
    first, second = holders
    user = late_top(p, choose(r, p.source_packages), TOP_NAMES, False, False)
    if user is None:
        return
    if r.random() < 0.2 and not first.interface:
        user.superclass = first
    user.uses_imports = [
        choose(r, ["import %s.%s.%s;" % (package, second.name, name), "import %s.%s.*;" % (package, second.name)]),
        choose(r, ["import %s.%s;" % (package, first.name), "import %s.*;" % package])]
    r.shuffle(user.uses_imports)
    forms = ["{ %s v = null; v.m(); }", "new %s().m();", "((%s) o).m();", "%s.k();", "{ int i = %s.s; }",
             "{ Class c = %s.class; }"]
    names = [first.name + "." + name, first.name + "." + name, name, package + "." + name,
             second.name + "." + name]
    user.uses = [choose(r, forms) % choose(r, names) for _ in range(r.randint(3, 5))]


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


def make_imports(p, top, rng=None):
    rng = rng or p.random
    lines = []
    visible = [t for t in p.pool(rng) if t.lib or not top.lib]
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


def type_name(p, here, target, header, rng=None):
    """A name for the type target as code in the type here may write it: simple, qualified by the package, by a
    type around it, or by a subtype that inherits it."""
    rng = rng or p.random
    chain = target.chain()
    forms = ["canonical"]
    if not header or rng.random() < 0.3:
        forms += ["simple", "simple", "outer"]
        if target.outer is not None:
            heirs = [u for u in p.pool(rng) if target.outer in u.supertypes() and (u.lib or not here.lib)]
            if heirs:
                forms.append("heir")
    form = choose(rng, forms)
    if form == "simple":
        return target.name
    if form == "outer":
        return ".".join(chain[rng.randrange(len(chain)):])
    if form == "heir":
        heir = choose(rng, heirs)
        return type_name(p, here, heir, header, rng) + "." + target.name
    return target.canonical()


def expression_forms(p, here, rng=None):
    """One line of uses inside the method u(Object o) of the class here."""
    rng = rng or p.random
    visible = p.pool(rng)
    t = choose(rng, visible)
    name = type_name(p, here, t, header=False, rng=rng)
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
        return "%s.this.m();" % type_name(p, here, target, header=False, rng=rng)
    if form == 7:
        # A local named like a package or a type, and a name that starts with it.
        other = type_name(p, here, choose(rng, visible), header=False, rng=rng)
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
    owners = [u for u in visible if u.fields]
    if owners:
        owner = choose(rng, owners)
        field = choose(rng, owner.fields)[0]
        return "%s.%s.m();" % (type_name(p, here, owner, header=False, rng=rng), field)
    return "%s.k();" % name


def in_scope(here):
    """The member types and fields whose simple names are in scope in the type here: its own and inherited ones,
    then those of each type around it, innermost first."""
    types, fields = [], []
    for t in here.enclosing():
        for s in [t] + t.supertypes():
            types += [m for m in s.members if m not in types]
            fields += [f for f in s.fields if f not in fields]
    return types, fields


def scope_use(p, here, rng):
    """One use of a name in scope in here by its simple name: a member type (inherited through class files, of a
    type around), a field used as a value or a receiver, a member type's field (M.f, M.N.g)."""
    types, fields = in_scope(here)
    form = rng.randrange(4)
    if form == 1 and types:
        t = choose(rng, types)
        name = t.name
        if t.members and rng.random() < 0.4:
            name += "." + choose(rng, t.members).name
        return choose(rng, ["new %s().m();", "{ %s w = null; w.m(); }", "((%s) o).m();", "%s.k();",
                            "{ int i = %s.s; }", "{ Class c = %s.class; }"]) % name
    owners = [(t.name, t) for t in types if t.fields] + \
        [(t.name + "." + n.name, n) for t in types for n in t.members if n.fields]
    if form == 2 and owners:
        name, owner = choose(rng, owners)
        return choose(rng, ["%s.%s.m();", "{ Object v = %s.%s; }", "{ int i = %s.%s.s; }"]) % (
            name, choose(rng, owner.fields)[0])
    if form == 3 and fields:
        return choose(rng, ["%s.m();", "%s.k();", "{ int i = %s.s; }"]) % choose(rng, fields)[0]
    # A name used as a value: a variable in scope, inherited too, obscures a type of the name.
    names = [f[0] for f in fields] * 2 + [t.name for t in types] + [t.name for t in p.all_top()]
    return "{ Object v = %s; }" % choose(rng, names)


def scope_uses(p, here, rng, count):
    return [scope_use(p, here, rng) for _ in range(count)]


def render_type(p, t, indent):
    rng = p.rng(t)
    pad = "  " * indent
    lines = []
    modifiers = "public " + ("static " if t.outer is not None and t.static and not t.interface
                             and not t.outer.interface else "")
    lines.append(pad + modifiers + ("interface " if t.interface else "class ") + t.name)
    # A supertype javac cannot find (a name obscured by a type named like its package) is dropped with its line.
    if t.superclass:
        lines.append(pad + "    extends " + type_name(p, t, t.superclass, header=True, rng=rng) + DROP)
    # Several interfaces share a line: dropped, they go together.
    if t.interfaces:
        lines.append(pad + ("    extends " if t.interface else "    implements ") +
                     ", ".join(type_name(p, t, i, header=True, rng=rng) for i in t.interfaces) + DROP)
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
            if t.parameter:
                # On a line of its own, so that javac may drop it when it cannot find the type.
                lines.append(body + "public void u(Object o")
                lines.append(body + "    , %s %s%s" % (t.parameter + (DROP,)))
                lines.append(body + ") {")
            else:
                lines.append(body + "public void u(Object o) {")
            for use in t.uses:
                lines.append(body + "  " + use + DROP)
            for _ in range(rng.randint(3, 7)):
                lines.append(body + "  " + expression_forms(p, t, rng) + DROP)
            # Names in scope by their simple names, inherited ones above all.
            for _ in range(choose(p.ext, [0, 0, 1, 2])):
                lines.append(body + "  " + scope_use(p, t, p.ext) + DROP)
            lines.append(body + "}")
    if t.members_after:
        lines += members
    lines.append(pad + "}")
    return lines


# ---- The later forms: access across packages, inner classes extending the classes around them, nested local and
# anonymous classes, a unit's secondary classes. Each is a few units written as text; their top-level names are
# their own (no type above is named so), and every use stands on a line of its own that javac may drop.

FORMS = ("access", "inner", "nested", "secondary", "members")
# The forms a run has unless --forms says otherwise: every one.
DEFAULT_FORMS = ("inner", "secondary", "access", "nested", "members")
ACCESS = ["private ", "", "protected ", "public "]
VARIABLES = ["x", "y", "v"]  # the names of the fields, parameters and locals of the later forms
CHAIN_NAMES = ["H0", "H1", "H2", "H3", "H4", "H5", "H6", "H7"]
INTERFACE_NAMES = ["J0", "J1", "J2"]
AROUND_NAMES = ["E0", "E1", "E2", "E3"]
SECONDARY_NAMES = ["K1", "K2", "K3", "K5", "K6", "S1", "S2"]
OWNER_NAMES = ["K4", "K7", "K8"]
LATER_PACKAGES = ["qa", "qb", "qa.qc"]  # packages that only the later units use


class Unit:
    """A file of the later forms: its package, the name of its public type (the file's name), whether the jar holds
    it, and its lines."""

    def __init__(self, package, name, lib):
        self.package = package
        self.name = name
        self.lib = lib
        self.lines = []

    def qualified(self, name=None):
        return self.package + "." + (name or self.name)


def unit_names_taken(p, package):
    """The top-level names package holds: the types above, the later units and their secondary classes, and the
    names of its subpackages."""
    taken = {t.name for t in p.all_top() if t.package == package}
    for u in p.units:
        if u.package == package:
            taken.add(u.name)
            taken |= set(getattr(u, "secondary", []))
    taken |= {q[len(package) + 1:] for q in PACKAGES if q.startswith(package + ".")}
    return taken


def new_unit(p, package, names, lib=False):
    """A unit of package whose public type takes the first free name of names; None when every one is taken."""
    taken = unit_names_taken(p, package)
    free = [n for n in names if n not in taken]
    if not free:
        return None
    u = Unit(package, free[0], lib)
    p.units.append(u)
    return u


def add_later_forms(p, forms):
    p.forms = tuple(forms)
    r = p.more
    # Each form is drawn whether or not it is asked for, so that the forms asked for are the same with others.
    chosen = [(form, r.random() < chance) for form, chance in
              (("access", 0.5), ("inner", 0.4), ("nested", 0.5), ("secondary", 0.4))]
    for form, drawn in chosen:
        if drawn and form in forms:
            {"access": add_access_chain, "inner": add_inner_extending_around, "nested": add_nested_classes,
             "secondary": add_secondary_classes}[form](p)
    if p.graph.random() < 0.5 and "members" in forms:
        add_member_graph(p)


GRAPH_UNITS = ["Graph", "Graphs"]  # the public classes of the graphs' units
GRAPH_USERS = ["GraphUse", "GraphUser"]


def add_member_graph(p):
    """Interfaces and classes of one unit (at times in the jar) naming one another as super types in random orders,
    some declaring a member class MK whose method w() stands on a line of its own; another unit of the package names
    MK through each of them (T.MK, new T.MK()), and each class by its simple name: a member type met through several
    super interfaces and super classes, an ambiguous branch yielding to one met before it, javac's order."""
    r = p.graph
    package = choose(r, later_packages(p))
    unit = new_unit(p, package, GRAPH_UNITS, r.random() < 0.3)
    if unit is None:
        return
    user = new_unit(p, package, GRAPH_USERS)
    if user is None:
        p.units.remove(unit)
        return
    interfaces, classes = r.randint(3, 8), r.randint(1, 5)
    names = ["G%d" % i for i in range(interfaces + classes)]
    lines = ["package %s;" % package, "public class %s { }" % unit.name]
    for i, name in enumerate(names):
        supers = r.sample(names[:min(i, interfaces)], r.randint(0, min(i, interfaces, 3)))
        member = r.random() < 0.35
        if i < interfaces:
            lines.append("interface %s%s {" % (name, " extends " + ", ".join(supers) if supers else ""))
            if member:
                lines += ["  class MK {", "    public void w() { }", "  }"]
            lines.append("}")
            continue
        header = "class " + name
        if i > interfaces and r.random() < 0.6:
            header += " extends " + choose(r, names[interfaces:i])
        if supers:
            header += " implements " + ", ".join(supers)
        lines.append(header + " {")
        if member:
            lines += ["  public static class MK {", "    public void w() { }", "  }"]
        lines += ["  void u() {", "    { MK v = null; v.w(); }" + DROP, "  }", "}"]
    unit.lines = lines
    uses = []
    for name in names:
        uses.append("    { %s.MK v = null; v.w(); }%s" % (name, DROP))
        if r.random() < 0.4:
            uses.append("    new %s.MK().w();%s" % (name, DROP))
    r.shuffle(uses)
    user.lines = ["package %s;" % package, "public class %s {" % user.name, "  void u() {"] + uses + ["  }", "}"]


def later_packages(p):
    """The packages the later units may lie in: those that no top-level type of any of them obscures (a type named
    like the first name of a package, in scope in a unit of the package, would take a qualified name that begins
    with it), and packages of their own."""
    packages = p.source_packages + LATER_PACKAGES
    while True:
        firsts = {t.name for t in p.all_top() if t.package in packages}
        kept = [q for q in packages if q.split(".")[0] not in firsts]
        if kept == packages:
            return packages
        packages = kept


def later_package(p, lib=False):
    r = p.more
    if lib and r.random() < 0.5:
        return p.lib_package or LIB_PACKAGE
    return choose(r, later_packages(p))


def variable_uses(r, names, count, this_ok=True, super_ok=False, around=()):
    """Uses of the variables of names by their simple names, through this and super and through a class around."""
    lines = []
    for _ in range(count):
        name = choose(r, names)
        forms = ["{ Object r0 = %s; }", "%s.hashCode();", "{ Object r0 = %s; r0 = null; }"]
        if this_ok:
            forms.append("{ Object r0 = this.%s; }")
        if super_ok:
            forms.append("{ Object r0 = super.%s; }")
        for outer in around:
            forms.append("{ Object r0 = " + outer + ".this.%s; }")
        lines.append(choose(r, forms) % name)
    return lines


def method_uses(r, count, qualifiers=()):
    """Calls of g with arguments that the overloads g(String), g(Comparable) and g(Object) each take first (no
    argument needs boxing, which the 1.3 language lacks)."""
    lines = []
    for _ in range(count):
        argument = choose(r, ['""', "(Comparable) o", "o"])
        qualifier = choose(r, ["", "", "this."] + [q + "." for q in qualifiers])
        lines.append("%sg(%s);" % (qualifier, argument))
    return lines


def access(p):
    """The access of a member of the later forms: any of the four with the form access, else public (drawn alike
    either way, so that the other choices of a seed stay as they were)."""
    drawn = choose(p.more, ACCESS)
    return drawn if "access" in p.forms else "public "


def members_text(p, pad, names, static_ok=True, types=True):
    """Fields of some of names, overloads of g and a member class T, each with an access drawn; one a line."""
    r = p.more
    lines = []
    for name in names:
        if r.random() < 0.6:
            access_text = access(p)
            static = "static " if static_ok and r.random() < 0.3 else ""
            lines.append(pad + "%s%sObject %s;" % (access_text, static, name))
    for parameter in ("String", "Comparable", "Object"):
        if r.random() < 0.45:
            # Dropped where it would override a method of its super class with less access.
            lines.append(pad + "%svoid g(%s a) { }%s" % (access(p), parameter, DROP))
    if types and static_ok and r.random() < 0.35:
        lines.append(pad + "%sstatic class T { public void t() { } }" % access(p))
    return lines


def type_uses(r, count):
    return [choose(r, ["new T().t();", "{ T w = null; w.t(); }", "{ Class c = T.class; }"]) for _ in range(count)]


def add_access_chain(p):
    """A long chain of classes H0 <- H1 <- ... across packages (its first classes class files in the jar, at
    times) whose classes declare fields x, y, v, overloads of g and a member class T, each private, package-private,
    protected or public; an interface of constants of the names that a class of the chain implements; constructors
    of several accesses. Below the chain, a class S inside a class E of another package, which declares the names
    too, and a top-level class at the end of the chain use the names simply, through this, super, casts to the
    classes of the chain and their instances, and in an anonymous subclass of a class of the chain."""
    r = p.more
    length = r.randint(3, 6)
    lib_levels = r.randint(1, 2) if r.random() < 0.35 else 0
    chain = []
    interface = None
    if r.random() < 0.5:
        interface = new_unit(p, later_package(p), INTERFACE_NAMES)
        if interface is not None:
            interface.lines = ["package %s;" % interface.package, "public interface %s {" % interface.name]
            for name in VARIABLES:
                if r.random() < 0.5:
                    interface.lines.append("  Object %s = null;" % name)
            if r.random() < 0.3:
                interface.lines.append("  class T { public void t() { } }")
            interface.lines.append("}")
    for level in range(length):
        lib = level < lib_levels
        unit = new_unit(p, later_package(p, lib), CHAIN_NAMES, lib)
        if unit is None:
            break
        lines = ["package %s;" % unit.package, "public class %s" % unit.name]
        if chain:
            lines.append("    extends %s%s" % (chain[-1].qualified(), DROP))
        if interface is not None and not lib and r.random() < 0.3:
            lines.append("    implements %s%s" % (interface.qualified(), DROP))
        lines.append("{")
        lines += members_text(p, "  ", VARIABLES)
        # Constructors: the one a subclass's implicit constructor calls, and overloads of several accesses.
        lines.append("  public %s() { }" % unit.name)
        if r.random() < 0.4:
            lines.append("  %s%s(int a) { }" % (access(p), unit.name))
            lines.append("  %s%s(long a) { }" % (choose(r, ["public ", "protected "]), unit.name))
        lines.append("  public void t() { }")
        if not lib and chain:
            # The class's own uses of what it has and inherits.
            lines.append("  public void u(final Object o) {")
            lines += ["    " + use + DROP for use in variable_uses(r, VARIABLES, r.randint(1, 3), super_ok=True)]
            lines += ["    " + use + DROP for use in method_uses(r, r.randint(0, 2))]
            lines.append("  }")
        lines.append("}")
        unit.lines = lines
        chain.append(unit)
    if len(chain) < 2:
        return
    bottom = chain[-1]
    # A class below the chain in a class E around it: what E declares stands where the chain's members are not
    # inherited.
    around = new_unit(p, later_package(p), AROUND_NAMES)
    if around is None:
        return
    lines = ["package %s;" % around.package, "public class %s" % around.name]
    if r.random() < 0.3:
        lines.append("    extends %s%s" % (choose(r, chain).qualified(), DROP))
    lines.append("{")
    lines += members_text(p, "  ", VARIABLES)
    inner_static = r.random() < 0.3
    lines.append("  public %sclass S extends %s {" % ("static " if inner_static else "", bottom.qualified()))
    # An inner class declares no static member.
    lines += ["    " + line for line in members_text(p, "  ", [n for n in VARIABLES if r.random() < 0.3],
                                                      static_ok=inner_static)]
    lines.append("    public void u(final Object o) {")
    uses = variable_uses(r, VARIABLES, r.randint(3, 6), super_ok=True, around=[] if inner_static else [around.name])
    uses += method_uses(r, r.randint(2, 4), ["super"] + ([] if inner_static else [around.name + ".this"]))
    uses += type_uses(r, r.randint(0, 2))
    for _ in range(r.randint(1, 4)):
        target = choose(r, chain)
        name = choose(r, VARIABLES)
        uses.append(choose(r, ["{ Object r0 = ((%s) this).%s; }", "{ Object r0 = new %s().%s; }",
                               "{ Object r0 = %s.%s; }", "{ Object r0 = ((%s) o).%s; }"]) % (target.qualified(), name))
    for _ in range(r.randint(0, 3)):
        target = choose(r, chain)
        uses.append(choose(r, ["new %s(1).t();", "new %s(1L).t();", "((%s) o).g(\"\");", "new %s().g(\"\");"]) %
                    target.qualified())
    # The member class T named through a class of the chain by its qualified name: the chain's own T, one of a
    # class above that is not reached from here, or the interface's.
    for _ in range(r.randint(0, 2)):
        target = choose(r, chain)
        uses.append(choose(r, ["new %s.T().t();", "{ %s.T w = null; w.t(); }", "{ Class c = %s.T.class; }"]) %
                    target.qualified())
    r.shuffle(uses)
    lines += ["      " + use + DROP for use in uses]
    # An anonymous subclass of a class of the chain: what it inherits comes before S's and E's members.
    if r.random() < 0.6:
        lines.append("      Object an = new %s() {" % choose(r, chain).qualified())
        lines.append("        public void t() {")
        inner = variable_uses(r, VARIABLES, r.randint(2, 4), super_ok=True) + method_uses(r, r.randint(1, 2))
        lines += ["          " + use + DROP for use in inner]
        lines.append("        }")
        lines.append("      };")
    lines.append("    }")
    lines.append("  }")
    lines.append("}")
    around.lines = lines
    # The chain goes on below in a top-level class of yet another package.
    end = new_unit(p, later_package(p), CHAIN_NAMES)
    if end is not None:
        end.lines = ["package %s;" % end.package, "public class %s extends %s {" % (end.name, bottom.qualified()),
                     "  public void u(Object o) {"]
        uses = variable_uses(r, VARIABLES, r.randint(2, 4), super_ok=True) + method_uses(r, r.randint(1, 3))
        end.lines += ["    " + use + DROP for use in uses]
        end.lines += ["  }", "}"]


def add_inner_extending_around(p):
    """Inner classes that extend the class around them (or a class around that one, or its super class), and a
    static member class that does: a private member of the class around is no member of the inner class, so its
    name there is the class around's; other members are inherited. The class around may extend a class of another
    package whose members have every access, and a subclass in another package has an inner class of its own."""
    r = p.more
    base = None
    if r.random() < 0.6:
        base = new_unit(p, later_package(p), AROUND_NAMES)
        if base is not None:
            base.lines = ["package %s;" % base.package, "public class %s {" % base.name]
            base.lines += members_text(p, "  ", VARIABLES)
            base.lines.append("  public void t() { }")
            base.lines.append("}")
    outer = new_unit(p, later_package(p), AROUND_NAMES)
    if outer is None:
        return
    name = outer.name
    lines = ["package %s;" % outer.package, "public class %s" % name]
    if base is not None:
        lines.append("    extends %s%s" % (base.qualified(), DROP))
    lines.append("{")
    lines += members_text(p, "  ", VARIABLES)
    lines.append("  public void t() { }")
    supers = [name] + ([base.qualified()] if base is not None else [])
    lines.append("  public class I extends %s {" % choose(r, supers))
    lines += ["    " + line for line in members_text(p, "", [n for n in VARIABLES if r.random() < 0.3],
                                                      static_ok=False)]
    lines.append("    public void u(final Object o) {")
    uses = variable_uses(r, VARIABLES, r.randint(3, 5), super_ok=True, around=[name])
    uses += method_uses(r, r.randint(1, 3), ["super", name + ".this"]) + type_uses(r, r.randint(0, 2))
    lines += ["      " + use + DROP for use in uses]
    lines.append("    }")
    if r.random() < 0.5:
        lines.append("    public class I2 extends %s {" % choose(r, ["I", name]))
        lines.append("      public void u(final Object o) {")
        uses = variable_uses(r, VARIABLES, r.randint(2, 4), super_ok=True, around=["I", name])
        uses += method_uses(r, r.randint(1, 2), ["I.this", name + ".this"])
        lines += ["        " + use + DROP for use in uses]
        lines.append("      }")
        lines.append("    }")
    lines.append("  }")
    if r.random() < 0.5:
        lines.append("  public static class N extends %s {" % name)
        lines.append("    public void u(final Object o) {")
        uses = variable_uses(r, VARIABLES, r.randint(2, 4), super_ok=True) + method_uses(r, r.randint(1, 2))
        lines += ["      " + use + DROP for use in uses]
        lines.append("    }")
        lines.append("  }")
    lines.append("}")
    outer.lines = lines
    if r.random() < 0.5:
        sub = new_unit(p, later_package(p), AROUND_NAMES)
        if sub is not None:
            sub.lines = ["package %s;" % sub.package, "public class %s extends %s {" % (sub.name, outer.qualified())]
            sub.lines += members_text(p, "  ", [n for n in VARIABLES if r.random() < 0.4], types=False)
            sub.lines.append("  public class J extends %s {" % choose(r, [sub.name, outer.qualified()]))
            sub.lines.append("    public void u(final Object o) {")
            uses = variable_uses(r, VARIABLES, r.randint(2, 4), super_ok=True, around=[sub.name])
            uses += method_uses(r, r.randint(1, 2), [sub.name + ".this"]) + type_uses(r, r.randint(0, 1))
            sub.lines += ["      " + use + DROP for use in uses]
            sub.lines += ["    }", "  }", "}"]


def add_nested_classes(p):
    """Local and anonymous classes nested in one another, in a method whose parameter, a local and the fields of
    the classes (own, declared before or after their uses, and inherited from a class of another package with
    every access) share one name: each use is the innermost declaration that the language puts in scope."""
    r = p.more
    name = choose(r, VARIABLES)
    base = new_unit(p, later_package(p), AROUND_NAMES)
    if base is None:
        return
    base.lines = ["package %s;" % base.package, "public class %s {" % base.name]
    base.lines.append("  %sObject %s;" % (access(p), name))
    base.lines.append("  public void t() { }")
    base.lines.append("}")
    unit = new_unit(p, later_package(p), AROUND_NAMES)
    if unit is None:
        return
    supers = ["Object", base.qualified()]
    lines = ["package %s;" % unit.package, "public class %s" % unit.name]
    if r.random() < 0.5:
        lines.append("    extends %s%s" % (base.qualified(), DROP))
    lines.append("{")
    if r.random() < 0.6:
        lines.append("  %sObject %s;" % (access(p), name))

    def uses(depth, around):
        return ["  " * depth + use + DROP for use in variable_uses(r, [name], r.randint(1, 3), around=around)]

    def own_field(depth):
        return ["  " * depth + "Object %s;" % name] if r.random() < 0.5 else []

    def anonymous(depth, around, level):
        """An anonymous class, its field before or after the uses, and at times one more inside it."""
        pad = "  " * depth
        # The lines that open and close the class stay: javac's first rounds may refuse a name there only because
        # of an error elsewhere, and a body without them would not parse.
        body = [pad + "Object an%d = new %s() {" % (level, choose(r, supers))]
        field = own_field(depth + 1)
        after = r.random() < 0.5
        if not after:
            body += field
        body.append(pad + "  public void q() {")
        body += uses(depth + 2, around)
        if level < 2 and r.random() < 0.5:
            body += anonymous(depth + 2, around, level + 1)
        body.append(pad + "  }")
        if after:
            body += field
        body.append(pad + "};")
        return body

    parameter = r.random() < 0.7
    lines.append("  public void u(%sfinal Object o) {" % ("final Object %s, " % name if parameter else ""))
    if not parameter and r.random() < 0.6:
        lines.append("    final Object %s = null;" % name)
    lines += uses(2, [unit.name])
    if r.random() < 0.7:
        lines.append("    class L extends %s {" % choose(r, supers))
        field = own_field(3)
        after = r.random() < 0.5
        if not after:
            lines += field
        inner_parameter = r.random() < 0.4
        lines.append("      void h(%s) {" % ("final Object %s" % name if inner_parameter else ""))
        lines += uses(4, ["L", unit.name])
        if r.random() < 0.6:
            lines += anonymous(4, ["L", unit.name], 1)
        lines.append("      }")
        if after:
            lines += field
        lines.append("    }")
        lines.append("    new L().h(%s);" % ("null" if inner_parameter else ""))
    lines += anonymous(2, [unit.name], 1)
    lines.append("  }")
    lines.append("}")
    unit.lines = lines


def add_secondary_classes(p):
    """A unit that declares classes beside its public one (an interface among them), named by their qualified
    names in headers, declarations, creations, casts, class literals and static members, declared before or after
    the names; at times another unit of the package names them too."""
    r = p.more
    package = later_package(p)
    owner = new_unit(p, package, OWNER_NAMES)
    if owner is None:
        return
    taken = unit_names_taken(p, package)
    names = [n for n in SECONDARY_NAMES if n not in taken]
    r.shuffle(names)
    names = names[:r.randint(2, 4)]
    if len(names) < 2:
        p.units.remove(owner)
        return
    owner.secondary = names

    def q(name):
        return package + "." + name

    interface = names[-1] if r.random() < 0.5 else None
    before = [n for n in names if r.random() < 0.5]

    def declaration(n, i):
        if n == interface:
            return ["interface %s {" % n, "  Object c = null;", "  void m();", "}"]
        lines = ["class %s" % n]
        others = [m for m in names[:i] if m != interface]
        if others and r.random() < 0.6:
            lines.append("    extends %s%s" % (q(choose(r, others)), DROP))
        if interface is not None and r.random() < 0.4:
            lines.append("    implements %s%s" % (q(interface), DROP))
        lines += ["{", "  public Object f;", "  public static Object s;", "  public void m() { }",
                  "  public static void k() { }", "  public static class In { public void i() { } }", "}"]
        return lines

    classes = [n for n in names if n != interface]
    uses = []
    for _ in range(r.randint(4, 8)):
        n = q(choose(r, classes))
        uses.append(choose(r, ["new %s().m();", "%s.k();", "{ Object r0 = %s.s; }", "((%s) o).m();",
                               "{ Class c = %s.class; }", "new %s.In().i();", "{ %s w = null; w.m(); }",
                               "{ Object r0 = new %s().f; }"]) % n)
    if interface is not None:
        uses.append("{ Object r0 = %s.c; }" % q(interface))
    lines = ["package %s;" % package]
    for i, n in enumerate(names):
        if n in before:
            lines += declaration(n, i)
    lines.append("public class %s" % owner.name)
    lines.append("    extends %s%s" % (q(choose(r, classes)), DROP))
    lines.append("{")
    lines.append("  public %s g;%s" % (q(choose(r, classes)), DROP))
    lines.append("  public void u(final Object o) {")
    lines += ["    " + use + DROP for use in uses]
    lines.append("  }")
    lines.append("}")
    for i, n in enumerate(names):
        if n not in before:
            lines += declaration(n, i)
    owner.lines = lines
    if r.random() < 0.3:
        other = new_unit(p, package, OWNER_NAMES)
        if other is not None:
            other.lines = ["package %s;" % package, "public class %s" % other.name,
                           "    extends %s%s" % (q(choose(r, classes)), DROP), "{",
                           "  public void u(Object o) {"]
            other.lines += ["    " + use + DROP for use in r.sample(uses, min(3, len(uses)))]
            other.lines += ["  }", "}"]


def write_program(p, folder):
    """Writes the program's files: the source files of its types, and those of its later units (each list in the
    order written), are returned."""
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
    later = []
    for unit in p.units:
        path = os.path.join(folder, "lib" if unit.lib else "src", *unit.package.split("."), unit.name + ".java")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write("\n".join(unit.lines) + "\n")
        if not unit.lib:
            later.append(path)
    return files, later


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


def read_known(path):
    """The known differences of each seed, of the orders of all its files ("seed S: ...") and of those of its named
    files alone ("seed S named: ..."): {(seed, "all" or "named"): [text, ...]}."""
    known = {}
    if path:
        with open(path, encoding="utf-8") as f:
            for text in f:
                text = text.rstrip("\n")
                if text.startswith("seed ") and ": " in text:
                    head, _, difference = text[5:].partition(": ")
                    seed, _, part = head.partition(" ")
                    known.setdefault((int(seed), part or "all"), []).append(difference)
    return known


def named_subset(files, seed, later=()):
    """The files named alone in the program of this seed (the others found through the class path), or None when the
    program names all of them only. Drawn from a stream of its own, so that a seed's program stays as it was; the
    later units' files (later) are drawn from another one."""
    rng = random.Random(seed * 48271 + 11)
    files = sorted(files)
    if len(files) < 2 or rng.random() < 0.5:
        return None
    chosen = [f for f in files if rng.random() < 0.5]
    if not chosen:
        chosen = [choose(rng, files)]
    if len(chosen) == len(files):
        chosen.remove(choose(rng, chosen))
    more = random.Random(seed * 69997 + 5)
    return chosen + [f for f in sorted(later) if more.random() < 0.5]


def run_resolver(args, folder, name, files, javac="javac.bindings", known=None):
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
            options = ["--show", "30", "--min", "0", "--all", os.path.join(folder, "differences.%s" % name)]
            if known:
                options += ["--known", known, "--root", folder]
            status = compare.main(options + [listing, os.path.join(folder, javac)])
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
    parser.add_argument("--known", help="file of the differences known today, by seed")
    parser.add_argument("--forms", default=",".join(DEFAULT_FORMS),
                        help="the later forms generated, comma-separated, among %s (default %s); \"none\" for none"
                        % (", ".join(FORMS), ",".join(DEFAULT_FORMS)))
    args = parser.parse_args()
    args.forms = [] if args.forms == "none" else args.forms.split(",")
    for form in args.forms:
        if form not in FORMS:
            parser.error("unknown form %s" % form)
    known = read_known(args.known)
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
        files, later = write_program(generate(seed, args.forms), folders[seed])
        named = named_subset(files, seed, later)
        if named:
            with open(os.path.join(folders[seed], "named"), "w", encoding="utf-8") as f:
                f.write("".join(os.path.relpath(path, os.path.join(folders[seed], "src")) + "\n" for path in named))
    if subprocess.run([java] + exports + ["-cp", classes, "GenJavac", "7"] +
                      [folders[s] for s in seeds]).returncode != 0:
        return 1
    failed, discarded, shown = [], [], 0
    compared = partly = named_refused = 0
    for seed in seeds:
        folder = folders[seed]
        if os.path.exists(os.path.join(folder, "discarded")):
            with open(os.path.join(folder, "discarded"), encoding="utf-8") as f:
                discarded.append((seed, f.read().strip().splitlines()[0]))
            if not args.keep:
                shutil.rmtree(folder)
            continue
        files = [os.path.join(d, n) for d, _, names in os.walk(os.path.join(folder, "src")) for n in names]
        known_files = {"all": None, "named": None}
        for part in known_files:
            if (seed, part) in known:
                known_files[part] = os.path.join(folder, "known." + part)
                with open(known_files[part], "w", encoding="utf-8") as f:
                    f.writelines(text + "\n" for text in known[(seed, part)])
        problems = []
        runs = [(name, order, "javac.bindings") for name, order in orders(files, args.orders, seed)]
        if os.path.exists(os.path.join(folder, "named.refused")):
            named_refused += 1
        elif os.path.exists(os.path.join(folder, "named")):
            with open(os.path.join(folder, "named"), encoding="utf-8") as f:
                named = [os.path.join(folder, "src", line.strip()) for line in f if line.strip()]
            # Two files have two orders, one file one.
            named_orders = orders(named, args.orders if len(named) > 2 else 2, seed)[:len(named) if len(named) < 3
                                                                                    else None]
            runs += [("named-" + name, order, "javac.named.bindings") for name, order in named_orders]
            partly += 1
        for name, order, javac in runs:
            outcome = run_resolver(args, folder, name, order, javac,
                                   known_files["named" if javac == "javac.named.bindings" else "all"])
            if outcome is not None:
                problems.append((name, outcome))
        compared += 1
        if not problems:
            if not args.keep:
                shutil.rmtree(folder)
            continue
        failed.append(seed)
        print("FAIL seed %d (BM_GEN_SEED=%d reruns it; files kept in %s): %d of %d orders differ from javac" %
              (seed, seed, folder, len(problems), len(runs)))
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
    print("%d programs: %d compared in %d orders (%d of them with only some files named too, %d whose named files "
          "javac refused alone), %d discarded (javac refused them), %d failed%s" %
          (len(seeds), compared, args.orders, partly, named_refused, len(discarded), len(failed),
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
