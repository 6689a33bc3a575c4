// Tests of the parse driver over the whole grammar: acceptance of every statement and expression form,
// exactly one "syntax error" at the right line for bad input, and stack growth for deep nesting.
#include "JavaParser.h"
#include "ParserTestSink.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// The outcome of parsing one source twice: driverResult, messages and stackSize come from a parser
// driven through yyparse, accepted from a second parser run through parse().
struct ParseResult {
    bool accepted;
    int driverResult;
    std::string messages;
    int stackSize;
};

// Runs the source through yyparse itself and then, with a new parser and a new stream, through
// parse(), since the first run uses up its input. The second run reports to a sink of its own, so
// its diagnostics do not double those in messages.
ParseResult parseText(const std::string& source, bool docComments = false)
{
    RecordingSink handler;
    JavaParser parser(handler, JavaParserSettings{docComments, true});
    std::istringstream in(source);
    // yyparse takes no stream, so the lexer is pointed at one beforehand. It gets the address of a
    // local, which must stay alive until yyparse returns.
    parser.getLexer().yyrestart(&in);
    // 0 means the end of input was accepted, 1 that the parse gave up after an error or could not
    // grow its stack.
    int driverResult = parser.yyparse();
    std::istringstream again(source);
    RecordingSink secondHandler;
    JavaParser second(secondHandler, JavaParserSettings{docComments, true});
    bool accepted = second.parse(again);
    return {accepted, driverResult, parserMessages(handler), parser.getStackSize()};
}

const char* const compilationUnit = R"java(
/** The unit's leading comment. */
package org.example.tools;;

import java.util.*;
import java.io.File;
import java.util.Map.Entry;;

/**
 * A class with one of each member.
 * @author someone
 */
public abstract class Sample extends java.lang.Object implements Runnable, java.io.Serializable {
    ;
    private static final long serialVersionUID = 1L;
    protected transient volatile int a, b[] = {1, 2,}, c = -5;
    int[] d = new int[] {1}, e[] = {}, f[][] = {{1}, {2, 3}};
    String[] names;
    static { a0 = 1; }
    { b0 = 2; }
    /** Doc on a constructor. */
    public Sample() { this(1); }
    Sample(int x) { super(); }
    Sample(Outer o) { o.super(); }
    Sample(String s, final int n) throws java.io.IOException, RuntimeException { new Outer().super(); }
    Missing() {}
    abstract void run2();
    native synchronized int nat(int x);
    int f()[] { return null; }
    int g[](int a, long b) { return new int[a][]; }
    void h(, int x) {}
    static class Nested extends Sample implements Cloneable { void run() {} }
    interface Inner { int K = 1; void m(); }
    void run() {}
    Sample(char c) { Sample.this.super(c); }
    Sample(long l) { outer().super(); }
    Sample(byte b) { (o).super(); }
    Sample(short s) { os[0].super(s, 1); }
    Sample(float f) { this.o.super(); }
    Sample(double d) { new Outer().o.super(); }
    Sample(boolean b) { o.p.super(); }
}

interface Api extends Runnable, Comparable {
    int CONSTANT = 3;
    String NAME = "api";
    void call(int x) throws Exception;
    class Impl { }
};
;
class Second { }
)java";

// Statement forms with their edge cases: switch bodies that are empty, that end in a label or that
// have no label at all, and a catch followed by a semicolon in place of a block. The last two are
// not Java, so tightening the grammar there fails this source. The nested if with one else checks
// that the form is accepted, not which if the else belongs to.
const char* const statements = R"java(
class Statements {
    void all(int[] xs, String s) {
        ;
        int i = 0, j, k[] = {1};
        final int fin = 1;
        final String[] fs = null;
        class Local { int q; }
        /** A doc comment between statements. */
        label: outer: for (i = 0, j = 0; i < 10; i++, j++) {
            if (i == 2) continue label; else if (i == 3) break outer; else break;
        }
        for (;;) ;
        for (int m = 0; m < 3; m++) { }
        for (final int m = 0; ; ) { break; }
        for (Local l = null; l != null; ) { }
        while (i > 0) i--;
        do { i++; } while (i < 5);
        do i--; while (i > 0);
        switch (i) { case 1: case 2: i = 3; break; case -1: { } default: }
        switch (i) { }
        switch (i) { case 1: }
        switch (i) { i++; }
        synchronized (this) { notify(); }
        try { s.length(); } catch (RuntimeException e) { throw e; } catch (final Error e) { } finally { }
        try { } finally { }
        try { } catch (Exception e);
        if (i > 0) if (j > 0) run(); else stop();
        return;
    }
    int value() { return 1; }
    Object thrown() throws Exception { throw new Exception("x"); }
}
)java";

const char* const expressions = R"java(
class Expressions extends Base {
    Object all(int a, int b, Object o, int[][] m) {
        a = b = 3;
        a += 1; a -= 1; a *= 2; a /= 2; a %= 2; a &= 1; a |= 1; a ^= 1; a <<= 1; a >>= 1; a >>>= 1;
        a = a + b - a * b / a % b;
        a = a << 1 >> 2 >>> 3;
        boolean t = a < b || a > b && a <= b | a >= b & a == b ^ a != b;
        t = !t; a = ~a; a = -a; a = +a; a = - -a; a = -(-5); long l = -5L + +5L;
        a = t ? a : b; a = t ? t ? 1 : 2 : 3;
        ++a; --a; a++; a--; ++m[0][1]; this.x++;
        t = o instanceof String; t = o instanceof final Object; t = o instanceof int[];
        a = (int) 1.5; a = (int) +a; o = (String) o; o = (String[]) o; o = (int[]) o; o = (int[][]) o;
        o = (java.lang.String) o; a = (a) + b; o = (Object) (String) o; a = (int) (long) -a;
        o = new Object(); o = new java.util.ArrayList(10); o = new int[3]; o = new int[a][b][];
        o = new String[] {"a", "b"}; o = new int[][] {{1}, {2}}; o = new Base.Inner[2];
        o = new Runnable() { public void run() { } };
        o = new Base(1, 2) { int extra; };
        o = outer.new Inner(); o = outer.new Inner() { };
        o = new Outer().new Inner();
        o = Expressions.this.new Inner(); o = Expressions.this.new Inner(1) { }; o = xs().new Inner();
        o = (o).new Inner(a) { int y; }; o = m[0].new Inner().new Deeper(); o = outer.new Inner().z;
        o = outer.new Inner().f(); o = xs()[0].new Inner()[0]; this.f(1).new Inner(); (o).new Inner();
        o = int.class; o = String.class; o = String[].class; o = int[].class; o = java.lang.String.class;
        o = Expressions.this; o = Expressions.this.x; o = this.x; o = super.toString();
        o = Expressions.super.y; o = this.new Inner(); o = this.new Inner().z;
        o = new Outer().field; o = "s".length(); o = ("s").length(); o = m[0][1]; o = m[a + b];
        o = xs()[0]; o = call(1, "two", 'c', 3.0, 4f, 0x5, 06, true, false, null);
        o = z.b.c.d(); o = z.b.c.d; o = this.f(1).g(2).h; o = new int[1].length;
        char c = '\n'; c = '\u0041'; c = '\''; double d = 1e10 + .5 + 1.5e-3d;
        1;
        (o).hashCode();
        super.method();
        new Base();
        return (o);
    }
}
)java";

TEST(ParserParseDriver, AcceptsTheWholeGrammar)
{
    // The only message: the tree builder's warning on a declaration without return type.
    const struct {
        const char* source;
        const char* messages;
    } rows[] = {
        {compilationUnit, "26: warning: Method 'Missing' missing return type"}, {statements, ""}, {expressions, ""}};
    for (const auto& row : rows) {
        const char* source = row.source;
        // The messages must be the same with doc comments on and off. When they are on, the driver
        // has to pass over one that stands where no rule takes it, instead of ending the parse
        // with a syntax error.
        for (bool docComments : {false, true}) {
            ParseResult result = parseText(source, docComments);
            EXPECT_EQ(result.messages, row.messages) << source;
            EXPECT_EQ(result.driverResult, 0) << source;
            EXPECT_TRUE(result.accepted) << source;
        }
    }
}

// None of these sources declares a type: a package or import line may stand alone, and the end of
// input may follow a comment directly, without a line break. The row with a warning must be
// accepted like the others.
TEST(ParserParseDriver, AcceptsEmptyAndCommentOnlyFiles)
{
    // Without a class path a package is not found; the import warnings need a class path to be shown.
    const struct {
        const char* source;
        const char* messages;
    } rows[] = {{"", ""},
                {"\n\n", ""},
                {"// only a comment", ""},
                {"/* block */\n// line\n", ""},
                {"/** a doc comment */", ""},
                {"/** one */ /** two */", ""},
                {";", ""},
                {"package a;", "1: warning: Unable to find package, check classpath"},
                {"import a.b;", ""},
                {"import a.*;", ""}};
    for (const auto& row : rows)
        for (bool docComments : {false, true}) {
            const char* source = row.source;
            ParseResult result = parseText(source, docComments);
            EXPECT_EQ(result.driverResult, 0) << source;
            EXPECT_EQ(result.messages, row.messages) << source;
            EXPECT_TRUE(result.accepted) << source;
        }
}

// messages is the whole text expected, not a part of it, so a second diagnostic after the first
// fails the row.
struct RejectRow {
    const char* source;
    const char* messages;
};

TEST(ParserParseDriver, OneSyntaxErrorAtTheFailingToken)
{
    // goto, const and byvalue are refused, while inner and outer pass as type names: the row that
    // uses them gets as far as 08. That row and the one with # expect the message about the number
    // or the character alone, with no syntax error after it.
    const RejectRow rows[] = {
        {"class A {\n  void f() { }\n}\n}\n", "4: syntax error"},
        {"class A { }\nint x;\n", "2: syntax error"},
        {"class A {\n void f() {\n  goto x;\n }\n}", "3: syntax error"},
        {"class A {\n const int x = 1;\n}", "2: syntax error"},
        {"class A { byvalue int x; }", "1: syntax error"},
        {"class A {\n int x = ;\n int y = ;\n}", "2: syntax error"},  // only the first error
        {"class A { void f() { int x = 1 } }", "1: syntax error"},
        {"class", "1: syntax error"},
        {"class A {", "1: syntax error"},
        {"import a;\npackage b;", "2: syntax error"},
        {"class A { inner x; outer y; void f() { x = 08; } }", "1: invalid octal number"},
        {"class A { # }", "1: Invalid character: \\u0023 '#'"},
        // A qualified creation names a class by a simple identifier and needs its argument list.
        {"class A { Object a = x().new; }", "1: syntax error"},
        {"class A { Object a = x().new 5(); }", "1: syntax error"},
        {"class A { Object a = x().new Inner; }", "1: syntax error"},
        {"class A { Object a = x().new p.Inner(); }", "1: syntax error"},
        {"class A { Object a = x().new int(); }", "1: syntax error"},
        {"class A { Object a = x().new Inner[1]; }", "1: syntax error"},
        {"class A {\n Object a = A.this.new;\n}", "2: syntax error"},
        {"class A {\n Object a = A.this.new Inner(;\n}", "2: syntax error"},
        {"class A { Object a = o.new; }", "1: syntax error"},
        {"class A { Object a = o.new 5(); }", "1: syntax error"},
        {"class A { Object a = o.new Inner; }", "1: syntax error"},
        {"class A { Object a = (o).new Inner() { ; }", "1: syntax error"},
        // A qualified super class constructor call is only the first statement of a constructor.
        {"class A {\n A() { int x; f().super(); }\n}", "2: syntax error"},
        {"class A {\n void f() { f().super(); }\n}", "2: syntax error"},
        {"class A {\n A() { A.this.super(; }\n}", "2: syntax error"},
        {"class A {\n A() { f().super() }\n}", "2: syntax error"},
        {"class A {\n A() { f().super; }\n}", "2: syntax error"},
        {"class A {\n A() { f().this(); }\n}", "2: syntax error"},
    };
    for (const RejectRow& row : rows) {
        ParseResult result = parseText(row.source);
        EXPECT_EQ(result.messages, row.messages) << row.source;
        EXPECT_FALSE(result.accepted) << row.source;
    }
}

TEST(ParserParseDriver, DeepNestingGrowsTheStacks)
{
    // Each open parenthesis stays on the stack until its partner is read, so 2,000 of them need
    // over four times the 500 entries the stack starts with. The stack grows with symbols already
    // on it, and their states and values must survive for the closing parentheses to be matched.
    const int depth = 2000;
    std::string source = "class Deep { int x = " + std::string(depth, '(') + "1" + std::string(depth, ')') + "; }";
    ParseResult result = parseText(source);
    EXPECT_EQ(result.messages, "");
    EXPECT_EQ(result.driverResult, 0);
    EXPECT_GT(result.stackSize, 500);
    EXPECT_EQ(result.stackSize % 500, 0);

    // A parser created afterwards starts again at 500 entries and grows on its own.
    RecordingSink handler;
    JavaParser fresh(handler, JavaParserSettings{});
    EXPECT_EQ(fresh.getStackSize(), 500);
    // 800 open braces wait on the stack in the same way, which takes it past 500 through nested
    // blocks instead of expressions.
    std::string blocks = "class B { void f() " + std::string(800, '{') + std::string(800, '}') + " }";
    std::istringstream in(blocks);
    EXPECT_TRUE(fresh.parse(in));
    EXPECT_GT(fresh.getStackSize(), 500);
}

TEST(ParserParseDriver, VeryDeepNestingStaysLinear)
{
    // Growth in steps of 500 must not copy the whole stack each time: 200,000 levels parse at once.
    const int depth = 200000;
    // 200,000 levels are 400 steps of 500. Copying the whole stack at each step would move 500 +
    // 1,000 + ... + 200,000 entries, about 40 million.
    std::string source = "class Deep { int x = " + std::string(depth, '(') + "1" + std::string(depth, ')') + "; }";
    ParseResult result = parseText(source);
    EXPECT_EQ(result.messages, "");
    EXPECT_EQ(result.driverResult, 0);
    EXPECT_GE(result.stackSize, depth);
    EXPECT_EQ(result.stackSize % 500, 0);
}

TEST(ParserParseDriver, ReparsingStartsFromTheFirstState)
{
    RecordingSink handler;
    JavaParser parser(handler, JavaParserSettings{});
    // The parse stops at the parenthesis with entries still on the stack and the closing brace not
    // yet taken. Neither may reach the next parse: yyparse starts again at the bottom of the stack
    // in state 0, and a leftover brace would be a syntax error there.
    std::istringstream bad("class A { ) }");
    EXPECT_FALSE(parser.parse(bad));
    std::istringstream good("class A { }");
    EXPECT_TRUE(parser.parse(good));
    // Both parses report to one sink, so this also shows that the good one added nothing.
    EXPECT_EQ(parserMessages(handler), "1: syntax error");
}

}  // namespace
