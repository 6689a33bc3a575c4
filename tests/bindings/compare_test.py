#!/usr/bin/env python3
"""The matching of compare.py on small made-up listings: kinds chosen, differences known or not, known ones that
no longer occur, and the cause each type difference is given."""
import contextlib
import io
import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import compare  # noqa: E402


class Listings:
    """A resolver list and a javac list of one source file A.java in a folder of its own."""

    def __init__(self, folder):
        self.folder = folder
        self.file = os.path.join(folder, "p", "A.java")
        os.makedirs(os.path.dirname(self.file))
        with open(self.file, "w", encoding="utf-8") as f:
            f.write("package p;\n" * 40)
        self.ours, self.theirs = [], []

    def resolver(self, line, kind, name, target):
        self.ours.append(f"{self.file}\t{line}\t{kind}\t{name}\t{target}\n")

    def javac(self, line, kind, name, target, facts=None, first=None, last=None):
        row = [self.file, str(line), str(first or line), str(last or line), kind, name, target]
        if facts:
            row.append(facts)
        self.theirs.append("\t".join(row) + "\n")

    def run(self, *options):
        paths = []
        for name, rows in (("resolver", self.ours), ("javac", self.theirs)):
            paths.append(os.path.join(self.folder, name))
            with open(paths[-1], "w", encoding="utf-8") as f:
                f.writelines(rows)
        output = io.StringIO()
        with contextlib.redirect_stdout(output):
            status = compare.main(list(options) + ["--root", self.folder] + paths)
        return status, output.getvalue()


class CompareTest(unittest.TestCase):
    def setUp(self):
        self.temp = tempfile.TemporaryDirectory()
        self.folder = self.temp.name
        self.lists = Listings(self.folder)
        # Enough that agree for nine tenths of javac's to find a partner.
        for line in range(20, 30):
            self.lists.resolver(line, "call", "m", "class java.lang.Object.m()V")
            self.lists.javac(line, "call", "m", "class java.lang.Object.m()V")
        self.lists.resolver(4, "type", "IOException", "unresolved")
        self.lists.javac(4, "type", "IOException", "type java.io.IOException", "throws qualified class-file")

    def tearDown(self):
        self.temp.cleanup()

    def write(self, name, text):
        path = os.path.join(self.folder, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def test_a_difference_fails_unless_its_kind_is_left_out(self):
        status, output = self.lists.run()
        self.assertEqual(status, 1)
        self.assertIn("p/A.java:4: IOException (type): javac type java.io.IOException, resolver unresolved", output)
        self.assertIn("compared 11 (call 10, ctor 0, new 0, field 0, type 1)", output)
        status, output = self.lists.run("--kinds", "call,new,field")
        self.assertEqual(status, 0, output)
        self.assertIn("compared 10 (call 10, new 0, field 0)", output)

    def test_a_known_difference_passes_and_one_that_went_fails(self):
        known = self.write("known", "# a cause\n"
                                    "p/A.java:4: IOException (type): javac type java.io.IOException, resolver unresolved\n")
        status, output = self.lists.run("--known", known)
        self.assertEqual(status, 0, output)
        self.assertIn("differences 1, of them known 1", output)
        stale = self.write("stale", "p/A.java:4: IOException (type): javac type java.io.IOException, resolver unresolved\n"
                                    "p/A.java:9: E (type): javac type p.E, resolver unresolved\n")
        status, output = self.lists.run("--known", stale)
        self.assertEqual(status, 1)
        self.assertIn("known but no longer found: p/A.java:9: E (type)", output)
        # A difference listed once passes once.
        self.lists.resolver(4, "type", "IOException", "unresolved")
        self.lists.javac(4, "type", "IOException", "type java.io.IOException", "throws qualified class-file")
        status, output = self.lists.run("--known", known)
        self.assertEqual(status, 1)

    def test_written_known_differences_pass_and_are_grouped_by_cause(self):
        self.lists.resolver(5, "type", "E", "unresolved")
        self.lists.javac(5, "type", "E", "type p.E", "throws simple source")
        self.lists.resolver(6, "type", "Error", "type java.lang.Error")
        self.lists.javac(6, "type", "Error", "type p.Error", "local simple source")
        self.lists.javac(7, "type", "Node", "type p.A$Node", "new-array initializer declaration simple source")
        self.lists.resolver(9, "call", "format", "class java.lang.String.format(Ljava/util/Locale;Ljava/lang/String;"
                                                 "[Ljava/lang/Object;)Ljava/lang/String;")
        self.lists.javac(9, "call", "format", "class java.lang.String.format(Ljava/lang/String;[Ljava/lang/Object;)"
                                              "Ljava/lang/String;")
        self.lists.resolver(8, "type", "Thread", "type java.lang.Thread")
        self.lists.javac(8, "type", "Thread", "type p.Thread", "cast simple source")
        known = os.path.join(self.folder, "written")
        counts = os.path.join(self.folder, "counts")
        status, output = self.lists.run("--write-known", known, "--counts", counts)
        self.assertEqual(status, 0, output)
        with open(known, encoding="utf-8") as f:
            text = f.read()
        for cause in ("a qualified name in a throws list left unresolved: 1",
                      "a source class, simple name, in a throws list left unresolved: 1",
                      "a class of the unit's own package taken for java.lang's, in a local variable's type: 1",
                      "an array creation with an initializer that initializes a variable: the tree keeps only the "
                      "list: 1",
                      "a class of the unit's own package taken for java.lang's, in a cast: 1",
                      "call: javac binds a method whose last parameter is an array (variable arity?): 1"):
            self.assertIn("# " + cause + "\n", text)
        status, output = self.lists.run("--known", known)
        self.assertEqual(status, 0, output)
        with open(counts, encoding="utf-8") as f:
            figures = json.load(f)
        self.assertEqual(figures["compared"], {"call": 11, "type": 4})
        self.assertEqual(figures["differences"], {"call": 1, "type": 5})
        self.assertEqual(sum(figures["causes"]["type"].values()), 5)


if __name__ == "__main__":
    unittest.main()
