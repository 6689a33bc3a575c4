#!/usr/bin/env python3
"""Writes results-store files of older versions, encoded from the stored formats alone (independent of the
C++ writer), into the folder named on the command line.

Object files: the word 0xA74DE3F1, a zero word, the uncompressed size, then the zlib data of one object.
Objects: identity (4 bytes), class code (4), version (1), body; little-endian; texts are counted (-1 for
null); bool is one byte.
"""
import struct
import sys
import zlib
from pathlib import Path


class Stream:
    def __init__(self):
        self.data = bytearray()
        self.next_identity = 1

    def int(self, v):
        self.data += struct.pack('<i', v)
        return self

    def bool(self, v):
        self.data += bytes([1 if v else 0])
        return self

    def long(self, v):
        self.data += struct.pack('<q', v)
        return self

    def float(self, v):
        self.data += struct.pack('<f', v)
        return self

    def text(self, s):
        if s is None:
            return self.int(-1)
        b = s.encode('utf-8')
        self.int(len(b))
        self.data += b
        return self

    def null(self):
        return self.int(0)

    def ref(self, identity):
        """An object already written: its identity alone."""
        return self.int(identity)

    def obj(self, code, version, body):
        """A new object; body(stream) writes the fields. Returns the identity used."""
        identity = self.next_identity
        self.next_identity += 1
        self.int(identity).int(code)
        self.data += bytes([version])
        body(self)
        return identity

    def array(self, members):
        """u_Array (code 0x67): synchronised flag, capacity, count, then the members."""
        def body(s):
            s.int(0).int(max(10, len(members))).int(len(members))
            for member in members:
                member(s)
        return self.obj(0x67, 0, body)

    def table(self, entries):
        """Text-keyed u_HashTable (code 0x66): count, then key and value of each entry."""
        def body(s):
            s.int(len(entries))
            for key, value in entries:
                s.text(key)
                value(s)
        return self.obj(0x66, 0, body)


def object_file(path, stream):
    plain = bytes(stream.data)
    Path(path).write_bytes(struct.pack('<III', 0xA74DE3F1, 0, len(plain)) + zlib.compress(plain))


# --- JBException (252) and its stack trace (253) of frames (254) --------------------------------------

def frame(file, line, method, method_text, signature):
    return lambda s: s.obj(254, 0, lambda b: b.text(file).int(line).text(method).text(method_text).text(signature))


def exception(version, class_name, message, bools, frames=None, state=None, text=None, tag=None):
    """bools: every flag byte the version stores, in stored order, dropped ones included: those before the
    outcome state (version 1: two dropped, then bits 0, 1, 2 and 4; later: bits 0 to 6), then those after
    the outcome text (bit 7 from version 5, the dropped one of version 8, bit 8 from 6, bit 9 from 10)."""
    head = 6 if version == 1 else 7

    def body(s):
        s.text(class_name).text(message)
        if frames is None:
            s.null()
        else:
            s.obj(253, 0, lambda t: t.array(frames))
        s.text(None).int(7)                                       # callingSequenceText, v1Int
        for b in bools[:head]:
            s.bool(b)
        if version >= 3:
            s.int(state or 0)
        if version >= 4:
            s.text(text)
        for b in bools[head:]:
            s.bool(b)
        if version >= 7:
            s.null()                                              # callingSequence
        if version >= 9:
            s.int(tag or 0)
    return lambda s: s.obj(252, version, body)


# --- JB (250) and JBIteration (251) ------------------------------------------------------------------

def iteration(exit_status, exc=None, owner=1):
    def body(s):
        if exc is None:
            s.null()
        else:
            exc(s)
        s.int(exit_status).int(1)
        s.array([])
        s.obj(255, 0, lambda c: c.null().null())
        s.ref(owner)
        s.text("iteration message")
    return lambda s: s.obj(251, 0, body)


def jb(version, class_name, iterations):
    def body(s):
        s.bool(False).bool(True).bool(False).bool(False)        # applet, application, class, package
        s.text(class_name)
        s.array(iterations)
        s.table([])
        s.bool(True).text("x y")                                 # mainArgsGiven, mainArgs
        for t in ("/work", "Default", "cp1", "classpath1", "-Dp=1", "inc", "exc"):
            s.text(t)
        s.int(300).int(200)                                      # applet width, height
        s.bool(True).bool(False).bool(True).bool(False)          # public, protected, private, default
        s.int(5).int(6).long(0x100000002)                        # _mode, v2Int, v2Long
        s.bool(False)                                            # _testingDone
        if version >= 3:
            s.text("v3a").text("v3b").bool(True)
        if version >= 4:
            s.long(44)
        if version in (5, 6):
            s.text("dropped")
        if version >= 6:
            s.long(66)
        if version >= 8:
            s.float(0.5).float(0.25)
        if version >= 9:
            s.int(9)
            for k in range(5):
                s.int(k + 1)
    s = Stream()
    s.obj(250, version, body)
    return s


# --- JBC (257) and JBCSuppression (258) --------------------------------------------------------------

def suppression(cl, method, exc, comment):
    return lambda s: s.obj(258, 0, lambda b: b.text(cl).text(method).text(exc).text(comment))


def jbc(version, bools, suppressions):
    s = Stream()

    def body(b):
        for v in bools:
            b.bool(v)
        b.array(suppressions)
    s.obj(257, version, body)
    return s


# --- test cases: JBTestCases (261), JBMethodTestCases (263), JBTestCase (260), JBOutcomes (262),
# JBOutcome (259) -----------------------------------------------------------------------------------

def outcome(name, value, state):
    return lambda s: s.obj(259, 0, lambda b: b.text(name).text(value).int(state).text(None))


def test_cases_v1(class_name):
    s = Stream()
    case_identity = {}

    def outcomes_v0(b):
        b.table([("r", outcome("r", "Foo@1a2b3c4d", 1)), ("q", outcome("q", "7", 2))])
        b.null()                                                  # no exception

    def case(b):
        def body(c):
            c.text("C c = new C();  \nc.m(1);\t\n").obj(262, 0, outcomes_v0)
            c.text("m").text("m(int)").bool(False)
        case_identity['id'] = b.obj(260, 0, body)

    def group(b):
        def body(g):
            g.table([("    key  \n", case)])
            g.text("m").text("m(int)")
            g.array([lambda a: a.ref(case_identity['id'])])
        b.obj(263, 0, body)

    def cases_body(b):
        b.table([("m(int)", group)])
        b.text(class_name)
        b.array([lambda a: a.ref(case_identity['id'])])
    s.obj(261, 1, cases_body)
    return s


def main(folder):
    out = Path(folder)
    out.mkdir(parents=True, exist_ok=True)
    object_file(out / "jb_v4", jb(4, "a.B", [iteration(2)]))
    object_file(out / "jb_v6", jb(6, "a.B", [iteration(0), iteration(4)]))
    object_file(out / "jb_v1", jb(1, "a.B", []))
    # Exceptions inside a version-9 record: one per iteration, versions 1, 8 and 9.
    frames = [frame("C.java", 12, "p.C.m", "(C.java:12)", "(I)V")]
    ex1 = exception(1, "java.lang.Error", "one", [False, False, True, True, False, True], frames=frames)
    ex8 = exception(8, "java.lang.Error", "eight", [False, False, False, True, False, False, False, True, True, True],
                    state=2, text="why")
    ex9 = exception(9, "fennimart.PreException", None, [False] * 7 + [False, True], state=1, tag=1)
    object_file(out / "jb_exceptions", jb(9, "a.B", [iteration(0, ex1), iteration(0, ex8), iteration(0, ex9)]))
    object_file(out / "exception_v0", _single(exception(0, "x", None, [])))
    # Settings: version 3 lacks entries 4 and 8; version 5 has one more bool after entry 10.
    two = [suppression("p.*", "m", "java.lang.*", "first"), suppression("*", "n(int)", "*", None)]
    object_file(out / "jbc_v3", jbc(3, [False, True, False, True, True, False, False, True, False, True], two))
    object_file(out / "jbc_v5", jbc(5, [True, True, True, False, True, False, True, False, True, True, True,
                                        False, True], []))
    object_file(out / "testcases_v1", test_cases_v1("a.B"))
    # Version 0 of the stub invocation (264), calling sequence (265), failure (268) and uncaught exception
    # (269) records, in one list.
    s = Stream()
    s.array([
        lambda a: a.obj(265, 0, lambda b: b.text("m: returns int").null()),
        lambda a: a.obj(264, 0, lambda b: b.array([lambda c: c.obj(0x23, 0, lambda d: d.text("c.m();"))])),
        lambda a: a.obj(268, 0, lambda b: b.text("t1").text("x > 0")),
        lambda a: a.obj(269, 0, lambda b: b.text("t2").null()),
    ])
    object_file(out / "records_v0", s)


def _single(writer):
    s = Stream()
    writer(s)
    return s


if __name__ == '__main__':
    main(sys.argv[1])
