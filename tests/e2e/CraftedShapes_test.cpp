// End-to-end runs over small crafted inputs whose shape once made the analyser's work grow far faster than
// the input: each row writes one input, and the run must end normally within a processor-time bound that
// is far above what the input now costs (even under the sanitizers) and far below what it once cost.
#include "AnalyserSandbox.h"
#include "CapturedRun.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// Processor seconds a row's run may use. The shapes below cost a few seconds under the sanitizers; before
// they were mended, each took minutes. A row's bounds (this one or its own) are at least four times what the
// row costs alone under the sanitizers: on a busy machine every processor second does less work (shared
// cores and caches), and the run must still end within them. Each row's input is large enough that what it
// once cost passes them many times over.
const int kCpuSecondsBound = 60;

// text repeated count times.
std::string repeated(const std::string& text, int count)
{
    std::string out;
    out.reserve(text.size() * static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        out += text;
    return out;
}

struct Shape {
    const char* name;
    std::function<void(const AnalyserSandbox&)> write;  // writes the input into the working folder
    std::vector<std::string> args;
    // Checks the run's result further, when set.
    std::function<void(const AnalyserSandbox&, const AnalyserResult&)> check = nullptr;
    // A tighter processor-time bound than kCpuSecondsBound, when set.
    int cpuSeconds = 0;
    // A bound on the run's peak resident memory in KiB, when set.
    long peakKilobytes = 0;
    // Variables for the run's environment, beside the sandbox's.
    std::map<std::string, std::string> environment = {};
};

// For a row whose memory bound tells the input's cost: the address sanitizer keeps freed memory back (256 MB by
// default), which would count as the run's.
const std::map<std::string, std::string> kLiveMemoryOnly = {{"ASAN_OPTIONS", "detect_leaks=0:quarantine_size_mb=0"}};

// Classes of the class library, one name a line (tests/e2e/findings/rt-classes.txt): each first use of one
// loads its class file.
std::vector<std::string> libraryClasses()
{
    std::ifstream in(std::string(BM_SOURCE_DIR) + "/tests/e2e/findings/rt-classes.txt");
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            names.push_back(line);
    return names;
}

// A class P whose method f calls q(c) count times, q overloaded for the interface I0 and for Object, c of
// class bottom; each call is followed by the first use of another class of the class library.
std::string questionsWithLoads(const std::string& bottom, int count)
{
    static const std::vector<std::string> library = libraryClasses();
    std::string text = "class P {\n    static void q(I0 x) { }\n    static void q(Object x) { }\n    void f(" + bottom +
                       " c, Object o) {\n";
    for (int i = 0; i < count && !library.empty(); ++i)
        text += "        q(c);\n        ((" + library[static_cast<size_t>(i) % library.size()] + ") o).hashCode();\n";
    return text + "    }\n}\n";
}

// Interfaces prefix0..prefix{count-1}, each extending what extended names (nothing when empty).
std::string interfaces(const std::string& prefix, int count, const std::string& extended = "")
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "interface " + prefix + std::to_string(i) + (extended.empty() ? "" : " extends " + extended) + " { }\n";
    return text;
}

// Classes C0..C{n-1} in a chain, Ci implementing what named(i) names (nothing when empty).
std::string classChain(int n, const std::function<std::string(int)>& named)
{
    std::string text;
    for (int i = 0; i < n; ++i) {
        std::string implemented = named(i);
        text += "class C" + std::to_string(i) + (i > 0 ? " extends C" + std::to_string(i - 1) : "") +
                (implemented.empty() ? "" : " implements " + implemented) + " { }\n";
    }
    return text;
}

// Classes C0..C{n-1} in a chain, each implementing an interface of its own, and count questions.
std::string interfaceChain(int n, int count)
{
    return interfaces("I", n) + classChain(n, [](int i) { return "I" + std::to_string(i); }) +
           questionsWithLoads("C" + std::to_string(n - 1), count);
}

// Classes T0..T{n-1} in a chain below T, and classes C0..C{n-1} in a chain, each Ci declaring m(Ti): a
// subclass of the last C sees n overloads of m along a chain n deep. With cycle, T hangs below a cyclic
// pair of classes (erroneous input).
std::string overloadChains(int n, bool cycle)
{
    std::string text =
        cycle ? "class T extends Cy1 { }\nclass Cy0 extends Cy1 { }\nclass Cy1 extends Cy0 { }\n" : "class T { }\n";
    for (int i = 0; i < n; ++i)
        text += "class T" + std::to_string(i) + " extends " + (i == 0 ? "T" : "T" + std::to_string(i - 1)) + " { }\n";
    for (int i = 0; i < n; ++i)
        text += "class C" + std::to_string(i) + " extends " + (i == 0 ? "Object" : "C" + std::to_string(i - 1)) +
                " { void m(T" + std::to_string(i) + " x) { } }\n";
    return text;
}

// A class P whose method f calls q(c) count times, q overloaded for the interface X, which nothing
// implements, and for Object, c of class bottom: every question whether bottom derives from X is answered no.
std::string negativeQuestions(const std::string& bottom, int count)
{
    return "class P {\n    static void q(X x) { }\n    static void q(Object x) { }\n    void f(" + bottom + " c) {\n" +
           repeated("        q(c);\n", count) + "    }\n}\n";
}

// A class P where q is overloaded for X and Object, and one question for each of prefix0..prefix{count-1}:
// whether it derives from X, asked once.
std::string oneQuestionEach(const std::string& prefix, int count)
{
    std::string text = "class P {\n    static void q(X x) { }\n    static void q(Object x) { }\n";
    for (int i = 0; i < count; ++i)
        text += "    void f" + std::to_string(i) + "(" + prefix + std::to_string(i) + " c) { q(c); }\n";
    return text + "}\n";
}

// A class P whose method f<i> takes an Object o and a prefix<i> c and holds statement(prefix<i>): one
// question about each type, in the form statement writes. P's q takes an X or an Object, its r a J0 or an
// Object.
std::string questionEach(const std::string& prefix, int count,
                         const std::function<std::string(const std::string&)>& statement)
{
    std::string text = "class P {\n    static void q(X x) { }\n    static void q(Object x) { }\n"
                       "    static void r(J0 x) { }\n    static void r(Object x) { }\n";
    for (int i = 0; i < count; ++i) {
        const std::string type = prefix + std::to_string(i);
        text += "    void f" + std::to_string(i) + "(Object o, " + type + " c) { " + statement(type) + " }\n";
    }
    return text + "}\n";
}

// "prefix0, prefix1, ..., prefix{count-1}".
std::string names(const std::string& prefix, int count)
{
    std::string list;
    for (int i = 0; i < count; ++i)
        list += (i > 0 ? ", " : "") + prefix + std::to_string(i);
    return list;
}

// Interfaces J0..J{depth-1}, each extending the one before.
std::string interfaceChainOnly(int depth)
{
    std::string text = "interface J0 { }\n";
    for (int i = 1; i < depth; ++i)
        text += "interface J" + std::to_string(i) + " extends J" + std::to_string(i - 1) + " { }\n";
    return text;
}

// An interface chain of 20,000, an interface X, and classes C0..C{count-1} that each implement the chain's
// bottom.
std::string classesBelowAChain(int count)
{
    std::string text = interfaceChainOnly(20000) + "interface X { }\n";
    for (int i = 0; i < count; ++i)
        text += "class C" + std::to_string(i) + " implements J19999 { }\n";
    return text;
}

// A class P where r is overloaded for J0, returning an R, and for Object: r(c).j() (c of class bottom)
// compiles only when r(c) is bound to r(J0).
std::string callThroughJ0(const std::string& bottom)
{
    return "class R { int j() { return 3; } }\nclass P {\n    static R r(J0 x) { return new R(); }\n"
           "    static Object r(Object x) { return x; }\n    int f(" +
           bottom + " c) { return r(c).j(); }\n}\n";
}

// The run bound r(c) to r(J0): with parser warnings on, the analyser reports no name it could not resolve.
void expectBoundToJ0(const AnalyserSandbox&, const AnalyserResult& result)
{
    EXPECT_EQ(occurrences(result.err, "\"P.java:"), 0u) << result.err.substr(0, 2000);
}

// The overload chains, n long, called with 16 argument types and then n times with a 17th.
std::string overloadChain(int n, bool cycle)
{
    std::string text = overloadChains(n, cycle) + "class P extends C" + std::to_string(n - 1) + " { void k(";
    for (int j = 0; j < 17; ++j)
        text += (j > 0 ? ", T" : "T") + std::to_string(n - 1 - j) + " a" + std::to_string(j);
    text += ") {\n";
    for (int j = 0; j < 16; ++j)
        text += "m(a" + std::to_string(j) + "); ";
    return text + "\n" + repeated("m(a16); ", n) + "\n} }\n";
}

// An interface chain of depth, targets interfaces X0..X{targets-1}, a class C0 below the chain, and a class P
// whose f makes calls calls q<i % targets>(c), each q overloaded for its X and for Object: each call asks
// whether C0 derives from one of the targets in turn, none of which it does.
std::string targetsInTurn(int depth, int targets, int calls)
{
    std::string text = interfaceChainOnly(depth) + interfaces("X", targets) + "class C0 implements J" +
                       std::to_string(depth - 1) + " { }\nclass P {\n";
    for (int i = 0; i < targets; ++i) {
        const std::string n = std::to_string(i);
        text += "    static void q" + n + "(X" + n + " x) { }\n    static void q" + n + "(Object x) { }\n";
    }
    text += "    void f(C0 c) {\n";
    for (int i = 0; i < calls; ++i)
        text += "        q" + std::to_string(i % targets) + "(c);\n";
    return text + "    }\n}\n";
}

// The list of files for @list: one name a line.
std::string fileList(const std::vector<std::string>& files)
{
    std::string text;
    for (const std::string& file : files)
        text += file + "\n";
    return text;
}

// Compiles the given sources (names in the working folder) with javac into the folder classes/.
void compileClassPath(const AnalyserSandbox& box, const std::vector<std::string>& sources)
{
    box.write("cp.list", fileList(sources));
    CapturedRun javac = runCaptured(BM_JAVAC, {BM_JAVAC, "-nowarn", "-d", "classes", "@cp.list"},
                                    {{"PATH", "/usr/local/bin:/usr/bin:/bin"}, {"HOME", box.home}}, box.work, box.root);
    EXPECT_EQ(javac.status, 0) << javac.err.substr(0, 2000);
}

// Writes each (name, text) under src/ and names them all in the file list "list", which the shapes below
// give the analyser with the class path src (or src:classes).
void writeSources(const AnalyserSandbox& box, const std::vector<std::pair<std::string, std::string>>& files)
{
    std::vector<std::string> names;
    for (const auto& [name, text] : files) {
        names.push_back("src/" + name);
        box.write(names.back(), text);
    }
    box.write("list", fileList(names));
}

const std::vector<std::string> kSourcesArgs = {"-Znk", "-classpath", "src", "@list"};
const std::vector<std::string> kSourcesAndClassesArgs = {"-Znk", "-classpath", "src:classes", "@list"};

// Member classes A0..A{depth-1}, each nested in the one before, A1 and deeper extending extended (when not
// empty), the innermost holding inner; members are declared first in A0.
std::string nest(int depth, const std::string& inner, const std::string& extended = "", const std::string& members = "")
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "class A" + std::to_string(i) + (i > 0 && !extended.empty() ? " extends " + extended : "") + " {" +
                (i == 0 ? members : "") + "\n";
    return text + inner + std::string(static_cast<size_t>(depth), '}') + "\n";
}

// Classes B1..B{height-1} in a chain below B0 (which top declares), each with a field y<i>.
std::string chainBelow(const std::string& top, int height, const std::string& modifiers = "")
{
    std::string text = top + "\n";
    for (int i = 1; i < height; ++i)
        text += modifiers + "class B" + std::to_string(i) + " extends B" + std::to_string(i - 1) + " { int y" +
                std::to_string(i) + "; }\n";
    return text;
}

// lines(i) for i in 0..count-1, one a line.
std::string eachLine(int count, const std::function<std::string(int)>& line)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += line(i) + "\n";
    return text;
}

// Package a: in U.java, class A0 with a field x around depth nested classes that extend B{height-1} (the
// bottom of a chain in V.java); the innermost class holds body.
void writeNestBelowAChain(const AnalyserSandbox& box, int depth, int height, const std::string& body)
{
    writeSources(box, {{"a/U.java", "package a;\n" + nest(depth, body, "B" + std::to_string(height - 1), " int x;")},
                       {"a/V.java", "package a;\n" + chainBelow("class B0 { }", height)}});
}

// Classes B0..B{height-1} in a chain with no fields; an outer class A0 with fields f0..f{fields-1}, each
// assigned once in A0's member class In, which extends B{height-1}: In's hierarchy holds none of the names.
std::string fieldsPastAChain(int fields, int height)
{
    return "class B0 { }\n" +
           eachLine(
               height - 1,
               [](int i) { return "class B" + std::to_string(i + 1) + " extends B" + std::to_string(i) + " { }"; }) +
           "class A0 {\n" + eachLine(fields, [](int j) { return "int f" + std::to_string(j) + ";"; }) +
           "class In extends B" + std::to_string(height - 1) + " {\nvoid g() {\n" +
           eachLine(fields, [](int j) { return "f" + std::to_string(j) + " = " + std::to_string(j) + ";"; }) +
           "}\n}\n}\n";
}

// Classes B0..B{height-1} in a chain, Bi with a field v<i>, and class U extending the last, whose method
// assigns each v<i> once; U comes after the chain when last, else before it.
std::string fieldsReadUpAChain(int height, bool last)
{
    std::string chain = "class B0 { int v0; }\n" + eachLine(height - 1, [](int i) {
                            const std::string n = std::to_string(i + 1);
                            return "class B" + n + " extends B" + std::to_string(i) + " { int v" + n + "; }";
                        });
    std::string user =
        "class U extends B" + std::to_string(height - 1) + " {\nvoid f() {\n" +
        eachLine(height, [](int i) { return "v" + std::to_string(i) + " = " + std::to_string(i) + ";"; }) + "}\n}\n";
    return last ? chain + user : user + chain;
}

// Classes B0..B{height-1} in a chain, B0 with a method top(), and classes C0..C{count-1} below the last, each
// calling top() once.
std::string topCalledBelowAChain(int height, int count)
{
    return "class B0 { int top() { return 0; } }\n" +
           eachLine(
               height - 1,
               [](int i) { return "class B" + std::to_string(i + 1) + " extends B" + std::to_string(i) + " { }"; }) +
           eachLine(count, [height](int k) {
               return "class C" + std::to_string(k) + " extends B" + std::to_string(height - 1) +
                      " { int f() { return top(); } }";
           });
}

// Class files cp.X0..cp.X{count-1} of the kind given ("class" or "interface"), each with a static m(), and
// sources u/X<k>.java (not listed) that hide them in package u.
void writeHiddenClassFiles(const AnalyserSandbox& box, int count, const std::string& kind)
{
    std::vector<std::string> sources;
    for (int k = 0; k < count; ++k) {
        const std::string n = std::to_string(k);
        sources.push_back("cpsrc/cp/X" + n + ".java");
        box.write(sources.back(), "package cp; public " + kind + " X" + n + " { " + (kind == "class" ? "public " : "") +
                                      "static void m() { } }\n");
        box.write("src/u/X" + n + ".java", "package u; class X" + n + " { static void m() { } }\n");
    }
    compileClassPath(box, sources);
}

// Package u's unit: after import cp.* and header, a class T, and a nest depth deep (extending extended) whose
// innermost method alternates X<k>.m() and a local of type T, count times each.
std::string hidingUnit(const std::string& header, int depth, int count, const std::string& extended)
{
    return "package u;\nimport cp.*;\n" + header + "class T { }\n" +
           nest(depth,
                "void f() {\n" +
                    eachLine(count,
                             [](int k) {
                                 const std::string n = std::to_string(k);
                                 return "X" + n + ".m();\nT t" + n + " = null;";
                             }) +
                    "}\n",
                extended);
}

const std::vector<Shape>& shapes()
{
    static const std::vector<Shape> rows = {
        // Instance creations nested 20,000 deep as arguments of one another.
        {"NestedCreation",
         [](const AnalyserSandbox& box) {
             const int depth = 20000;
             box.write("P.java", "class P { class I { I(Object o) { } } void k() { Object o = " +
                                     repeated("new I(", depth) + "null" + repeated(")", depth) + "; } }\n");
         },
         {"-Znk", "P.java"}},
        // 10,000 suppress entries whose item and file are both patterns, none of them matching the 40,000
        // reports: the reports shown are those of the run without them.
        {"SuppressPatterns",
         [](const AnalyserSandbox& box) {
             std::string options;
             for (int i = 0; i < 10000; ++i)
                 options += "brightmossjava.suppress item 4? file Q" + std::to_string(i) + "*\n";
             box.write("small.ovrc", options);
             box.write("M.java", "class M { void m() { int x = 0;\n" + repeated("x=x+1;\n", 40000) + "} }\n");
         },
         {"-Znk", "-Zop", "small.ovrc", "M.java"},
         [](const AnalyserSandbox& box, const AnalyserResult& result) {
             EXPECT_EQ(occurrences(result.err, "Informational: Velmoria item 44 in class M"), 40000u);
             AnalyserResult without = box.run({"-Znk", "M.java"});
             EXPECT_EQ(without.status, 0);
             EXPECT_TRUE(result.err == without.err) << result.err.substr(0, 2000);
         }},
        // Classes C0..C7999 in a chain, each declaring m of one of the classes T0..T7999 (a chain too); a
        // subclass of the last C calls m(t) 8,000 times with a T7999: every call has 8,000 applicable
        // overloads along a chain 8,000 deep. About 2.5 s under the sanitizers; 20 s when each T<i> named in
        // C<i>, a class declared around it, walked C<i>'s whole super chain for a member type of the name (2.5 s
        // with the name lookups of the release before); once over 10 s in a release build, when the rules walked
        // each class's whole superclass chain anew (for every class and every variable) instead of keeping what
        // they learnt of it for the file.
        {"OverloadChain",
         [](const AnalyserSandbox& box) {
             const int n = 8000;
             std::string text = overloadChains(n, false);
             text += "class P extends C" + std::to_string(n - 1) + " { void k() { T" + std::to_string(n - 1) +
                     " t = null; " + repeated("m(t); ", n) + "} }\n";
             box.write("P.java", text);
         },
         {"-Znk", "P.java"},
         nullptr,
         10},
        // The same chains, 4,000 deep, with P.k taking 17 parameters of 17 of the T classes: 16 calls m(aj),
        // each with an argument of another type, then 4,000 calls m(a16). Every call has thousands of
        // applicable overloads. About 6 s under the sanitizers (1.9 s with the name lookups of the release
        // before); 5 to 15 s in a release build when only the choices for the first 16 argument types were
        // kept and each later call weighed all overloads again.
        {"OverloadChainManyArgumentTypes",
         [](const AnalyserSandbox& box) { box.write("P.java", overloadChain(4000, false)); },
         {"-Znk", "P.java"},
         nullptr,
         28},
        // Qualified instance creations nested 40,000 deep: through a variable, this and P.this, and with
        // class bodies (anonymous classes).
        {"NestedQualifiedCreation",
         [](const AnalyserSandbox& box) {
             const int depth = 40000;
             box.write("P.java", "class P { class I { I(Object o) { } } void k() { P p = this; Object o = " +
                                     repeated("p.new I(", depth) + "null" + repeated(")", depth) + "; } }\n");
         },
         {"-Znk", "P.java"}},
        {"NestedQualifiedCreationThis",
         [](const AnalyserSandbox& box) {
             const int depth = 20000;
             box.write("P.java", "class P { class I { I(Object o) { } } void k() { Object o = " +
                                     repeated("this.new I(P.this.new I(", depth) + "null" + repeated("))", depth) +
                                     "; } }\n");
         },
         {"-Znk", "P.java"}},
        {"NestedQualifiedCreationWithBodies",
         [](const AnalyserSandbox& box) {
             const int depth = 40000;
             box.write("P.java", "class P { class I { I(Object o) { } } void k() { P p = this; Object o = " +
                                     repeated("p.new I(", depth) + "null" + repeated(") { }", depth) + "; } }\n");
         },
         {"-Znk", "P.java"}},
        // One package imported on demand 90,000 times, one class 250,000 times, then classes of it used.
        {"RepeatedOnDemandImports",
         [](const AnalyserSandbox& box) {
             box.write("P.java", repeated("import java.util.*;\n", 90000) +
                                     "class P { List a; Map b; Set c; Object d = new ArrayList(); }\n");
         },
         {"-Znk", "P.java"}},
        {"RepeatedSingleTypeImports",
         [](const AnalyserSandbox& box) {
             box.write("P.java", repeated("import java.util.List;\n", 250000) + "class P { List a; }\n");
         },
         {"-Znk", "P.java"}},
        // A chain of 4,000 classes, each implementing an interface of its own, and 400 questions whether the
        // last derives from I0, each followed by a class-file load. Once 10 to 20 s in a release build, when
        // every class kept a copy of the interfaces its super classes reach and every class-file load
        // dropped what the supertype index held. Now 1.3 s under the sanitizers.
        {"InterfaceChainWithLoads",
         [](const AnalyserSandbox& box) { box.write("P.java", interfaceChain(4000, 400)); },
         {"-Znk", "P.java"},
         nullptr,
         8},
        // The same chain 32,000 classes long, with one question: 16,000 once took 530 MB and 24,000 1.2 GB (the
        // memory grew with the square of the chain: 32,000 would take about 2 GB). Now 150 MB and 5 s under the
        // sanitizers (memory the analyser holds, not what the sanitizer keeps back once freed).
        {"InterfaceChainMemory",
         [](const AnalyserSandbox& box) { box.write("P.java", interfaceChain(32000, 1)); },
         {"-Znk", "P.java"},
         nullptr,
         0,
         640L * 1024,
         kLiveMemoryOnly},
        // One interface extending 16,000 interfaces, implemented at the top of a chain of 40 classes (deeper
        // than a short walk), and 100 questions with class-file loads: once over a minute; now 1.1 s under
        // the sanitizers.
        {"WideInterfaceBelowAChain",
         [](const AnalyserSandbox& box) {
             std::string text;
             std::string list;
             for (int i = 0; i < 16000; ++i) {
                 text += "interface I" + std::to_string(i) + " { }\n";
                 list += (i > 0 ? ", I" : "I") + std::to_string(i);
             }
             text += "interface U extends " + list + " { }\nclass C0 implements U { }\n";
             for (int i = 1; i < 40; ++i)
                 text += "class C" + std::to_string(i) + " extends C" + std::to_string(i - 1) + " { }\n";
             box.write("P.java", text + questionsWithLoads("C39", 100));
         },
         {"-Znk", "P.java"},
         nullptr,
         20},
        // A cyclic pair of classes (erroneous) above a chain of 128, and 16,000 questions from the chain's last
        // class: once 3 to 7 s, while a chain of 127 took 0.03 s (the walk remembered 128 types); now 0.7 s
        // under the sanitizers.
        {"ChainBelowACycle",
         [](const AnalyserSandbox& box) {
             std::string text = "class Cy0 extends Cy1 { }\nclass Cy1 extends Cy0 { }\ninterface X { }\n"
                                "class C0 extends Cy0 { }\n";
             for (int i = 1; i < 128; ++i)
                 text += "class C" + std::to_string(i) + " extends C" + std::to_string(i - 1) + " { }\n";
             box.write("P.java", text + negativeQuestions("C127", 16000));
         },
         {"-Znk", "P.java"},
         nullptr,
         5},
        // The overload chain 500 long with the argument types below a cyclic pair: once over a minute; now
        // 0.4 s under the sanitizers.
        {"OverloadsBelowACycle",
         [](const AnalyserSandbox& box) { box.write("P.java", overloadChain(500, true)); },
         {"-Znk", "P.java"},
         nullptr,
         20},
        // A chain of 4,000 classes, each naming the same 50 interfaces, and 10,000 questions whether the last
        // derives from an interface it does not implement: once 4 s in a release build, when every class of
        // the chain was looked at for its interfaces; a class that names no new interface now shares the
        // answer of its super class. Now 1.8 s and 110 MB under the sanitizers.
        {"ChainNamingTheSameInterfaces",
         [](const AnalyserSandbox& box) {
             const std::string named = names("I", 50);
             box.write("P.java", interfaces("I", 50) + "interface X { }\n" +
                                     classChain(4000, [&](int) { return named; }) + negativeQuestions("C3999", 10000));
         },
         {"-Znk", "P.java"},
         nullptr,
         9,
         500L * 1024,
         kLiveMemoryOnly},
        // The same chain naming two sets of 50 interfaces in turn: once 5.7 s in a release build, when a class
        // shared its super class's answer only when it named the same set; a set named anywhere above is now
        // looked in once. Now 1.9 s and 110 MB under the sanitizers.
        {"ChainNamingTwoSetsInTurn",
         [](const AnalyserSandbox& box) {
             const std::string sets[] = {names("I", 50), names("J", 50)};
             box.write("P.java", interfaces("I", 50) + interfaces("J", 50) + "interface X { }\n" +
                                     classChain(4000, [&](int i) { return sets[i % 2]; }) +
                                     negativeQuestions("C3999", 10000));
         },
         {"-Znk", "P.java"},
         nullptr,
         9,
         500L * 1024,
         kLiveMemoryOnly},
        // 4,000 interfaces Ki, each extending the same 32 interfaces Pj, which all extend one B of 4,000
        // names; a chain of 4,000 classes, Ci implementing Ki, and 200 questions: once 13 s in a release
        // build, when each Ki's names were its 32 bases' names copied, sorted and made unique (284 MB before
        // that); each Ki now holds only what it adds. Now 2.8 s and 115 MB under the sanitizers.
        {"InterfacesSharingLargeBases",
         [](const AnalyserSandbox& box) {
             std::string text = interfaces("G", 4000) + "interface B extends " + names("G", 4000) + " { }\n" +
                                interfaces("P", 32, "B") + interfaces("K", 4000, names("P", 32)) + "interface X { }\n";
             text += classChain(4000, [](int i) { return "K" + std::to_string(i); });
             box.write("P.java", text + negativeQuestions("C3999", 200));
         },
         {"-Znk", "P.java"},
         nullptr,
         13,
         500L * 1024,
         kLiveMemoryOnly},
        // 160 layers of 20 interfaces, each extending the whole layer above; the last class of a chain of 40
        // implements the bottom layer; 200 questions: once 2 s in a release build, when every interface's
        // names were gathered from all 20 above it (the paths of the layers, not their edges). Now 1.1 s and
        // 105 MB under the sanitizers.
        {"LayeredInterfaces",
         [](const AnalyserSandbox& box) {
             auto layer = [](int k) { return "L" + std::to_string(k) + "_"; };
             std::string text = interfaces(layer(0), 20);
             for (int k = 1; k < 160; ++k)
                 text += interfaces(layer(k), 20, names(layer(k - 1), 20));
             const std::string bottom = names(layer(159), 20);
             text += "interface X { }\n" + classChain(40, [&](int i) { return i == 39 ? bottom : ""; });
             box.write("P.java", text + negativeQuestions("C39", 200));
         },
         {"-Znk", "P.java"},
         nullptr,
         6,
         500L * 1024,
         kLiveMemoryOnly},
        // An interface chain of 257, deeper than the supertype index goes, implemented at the top of a chain
        // of 4,000 classes: the walk answers, and must meet all 4,257 types (it once gave up after 4,224 and
        // bound r(c) to r(Object)). javac (given -J-Xss64m, and minutes) compiles the file: it binds r(J0).
        {"InterfaceChainBeyondTheIndexBelowAClassChain",
         [](const AnalyserSandbox& box) {
             std::string text = interfaceChainOnly(257) + classChain(4000, [](int i) { return i == 0 ? "J256" : ""; });
             box.write("P.java", text + callThroughJ0("C3999"));
         },
         {"-Znk", "-Zoi", "suppressparserwarnings off", "P.java"},
         expectBoundToJ0},
        // An interface chain of 20,000 implemented by one class, and 10,000 questions whether the class
        // derives from X: once 11 s in a release build, when every question past the index's bound walked the
        // whole chain; the walk's answer is now kept. Now 1.4 s and 105 MB under the sanitizers.
        {"QuestionsBelowAnInterfaceChainBeyondTheIndex",
         [](const AnalyserSandbox& box) {
             box.write("P.java", interfaceChainOnly(20000) + "interface X { }\nclass C0 implements J19999 { }\n" +
                                     negativeQuestions("C0", 10000));
         },
         {"-Znk", "P.java"},
         nullptr,
         7,
         500L * 1024,
         kLiveMemoryOnly},
        // The same interface chain, below it 6,000 classes implementing its bottom, 6,000 classes in a chain
        // whose top implements it, or 6,000 interfaces extending it, and one question from each whether it
        // derives from X: each 8 to 10 s in a release build, when a walk past the index's bound kept only
        // its own answer and every question walked the whole chain again. A walk that does not meet X now
        // keeps that answer for every type it met, and later walks stop there. Now 3 to 3.5 s and 120 MB each
        // under the sanitizers.
        {"ManyClassesBelowAnInterfaceChainBeyondTheIndex",
         [](const AnalyserSandbox& box) {
             const std::string text = classesBelowAChain(6000);
             box.write("P.java", text + oneQuestionEach("C", 6000));
         },
         {"-Znk", "P.java"},
         nullptr,
         15,
         500L * 1024,
         kLiveMemoryOnly},
        {"ClassChainBelowAnInterfaceChainBeyondTheIndex",
         [](const AnalyserSandbox& box) {
             std::string text = interfaceChainOnly(20000) + "interface X { }\n";
             text += classChain(6000, [](int i) { return i == 0 ? "J19999" : ""; });
             box.write("P.java", text + oneQuestionEach("C", 6000));
         },
         {"-Znk", "P.java"},
         nullptr,
         14,
         500L * 1024,
         kLiveMemoryOnly},
        {"InterfacesBelowAnInterfaceChainBeyondTheIndex",
         [](const AnalyserSandbox& box) {
             box.write("P.java", interfaceChainOnly(20000) + "interface X { }\n" + interfaces("K", 6000, "J19999") +
                                     oneQuestionEach("K", 6000));
         },
         {"-Znk", "P.java"},
         nullptr,
         14,
         500L * 1024,
         kLiveMemoryOnly},
        // The same 5,000 classes below the chain, each asked about in another form: cast from Object and
        // passed to q, cast and assigned to the chain's bottom J0, cast, kept and assigned to Object, or
        // passed to r, which takes a J0 or an Object (hops counted to each). Each 10 s or more in a release
        // build when a walk that met its target (Object, past the whole chain, or J0, at its end) kept only
        // its own answer. Such a walk now keeps "no" for the types whose walks ended before it met target
        // and "yes" for those it met target from, and later walks stop at either. Now 3 to 4.2 s and 120 MB
        // each under the sanitizers.
        {"CastsBelowAnInterfaceChainBeyondTheIndex",
         [](const AnalyserSandbox& box) {
             const std::string text = classesBelowAChain(5000);
             box.write("P.java",
                       text + questionEach("C", 5000, [](const std::string& type) { return "q((" + type + ") o);"; }));
         },
         {"-Znk", "P.java"},
         nullptr,
         18,
         500L * 1024,
         kLiveMemoryOnly},
        {"CastsAssignedToTheChainsBottomBeyondTheIndex",
         [](const AnalyserSandbox& box) {
             const std::string text = classesBelowAChain(5000);
             box.write("P.java", text + questionEach("C", 5000, [](const std::string& type) {
                                     return "J0 j = (" + type + ") o;";
                                 }));
         },
         {"-Znk", "P.java"},
         nullptr,
         18,
         500L * 1024,
         kLiveMemoryOnly},
        {"CastsKeptAndAssignedToObjectBeyondTheIndex",
         [](const AnalyserSandbox& box) {
             const std::string text = classesBelowAChain(5000);
             box.write("P.java", text + questionEach("C", 5000, [](const std::string& type) {
                                     return type + " x = (" + type + ") o; Object y = x;";
                                 }));
         },
         {"-Znk", "P.java"},
         nullptr,
         18,
         500L * 1024,
         kLiveMemoryOnly},
        {"OverloadsWithArgumentsBelowAnInterfaceChainBeyondTheIndex",
         [](const AnalyserSandbox& box) {
             const std::string text = classesBelowAChain(5000);
             box.write("P.java", text + questionEach("C", 5000, [](const std::string& type) { return "r(c);"; }));
         },
         {"-Znk", "P.java"},
         nullptr,
         18,
         500L * 1024,
         kLiveMemoryOnly},
        // The same interface chain named by a class after 4,000 other interfaces: the walk meets 4,259 types.
        // javac compiles it in seconds, so the binding is checked against javac's here.
        {"InterfaceChainBeyondTheIndexAfterManyInterfaces",
         [](const AnalyserSandbox& box) {
             const std::string named = names("K", 4000) + ", J256";
             std::string text = interfaceChainOnly(257) + interfaces("K", 4000) +
                                classChain(2, [&](int i) { return i == 0 ? named : ""; });
             box.write("P.java", text + callThroughJ0("C1"));
         },
         {"-Znk", "-Zoi", "suppressparserwarnings off", "P.java"},
         [](const AnalyserSandbox& box, const AnalyserResult& result) {
             expectBoundToJ0(box, result);
             CapturedRun javac =
                 runCaptured(BM_JAVAC, {BM_JAVAC, "-J-Xss64m", "-d", "classes", "P.java"},
                             {{"PATH", "/usr/local/bin:/usr/bin:/bin"}, {"HOME", box.home}}, box.work, box.root);
             EXPECT_EQ(javac.status, 0) << javac.err.substr(0, 2000);
         }},
        // An interface chain of 20,000, 64 interfaces X0..X63, and 1,000 calls asking in turn whether the class
        // below the chain derives from one of them: 21.6 s in a release build when the walk's kept answers
        // (20,000 per target) were all dropped past 2^20 and every question walked and kept anew. Once full,
        // the table keeps no more answers for the other types a walk met, and never drops any. Now 8.3 s under
        // the sanitizers.
        {"TargetsInTurnBelowAnInterfaceChainBeyondTheIndex",
         [](const AnalyserSandbox& box) { box.write("P.java", targetsInTurn(20000, 64, 1000)); },
         {"-Znk", "P.java"},
         nullptr,
         36},
        // The same below a chain of 1,000 with 1,100 targets and 20,000 calls: once 5.5 s in a release build
        // for 5,000 calls, and four times that for these; now 8.1 s under the sanitizers.
        {"ManyTargetsBelowAnInterfaceChainBeyondTheIndex",
         [](const AnalyserSandbox& box) { box.write("P.java", targetsInTurn(1000, 1100, 20000)); },
         {"-Znk", "P.java"},
         nullptr,
         34},
        // One unit with 2,000 on-demand imports of class files (import pk.Outer<i>.*) and 2,000 fields of types
        // that nothing declares: 71 s and 580 MB in a release build, when each (import, name) pair made the
        // identifier Outer<i>$N<j> and kept its answer. Now 8 s and 100 MB under the sanitizers.
        {"OnDemandImportsOfClassFilesAndUnknownNames",
         [](const AnalyserSandbox& box) {
             const int count = 2000;
             std::vector<std::string> sources;
             std::string unit = "package u;\n";
             for (int i = 0; i < count; ++i) {
                 const std::string n = std::to_string(i);
                 sources.push_back("cpsrc/pk/Outer" + n + ".java");
                 box.write(sources.back(), "package pk; public class Outer" + n + " { }\n");
                 unit += "import pk.Outer" + n + ".*;\n";
             }
             unit += "class U {\n";
             for (int j = 0; j < count; ++j)
                 unit += "    N" + std::to_string(j) + " v" + std::to_string(j) + ";\n";
             box.write("src/u/U.java", unit + "}\n");
             box.write("cp.list", fileList(sources));
             CapturedRun javac =
                 runCaptured(BM_JAVAC, {BM_JAVAC, "-nowarn", "-d", "classes", "@cp.list"},
                             {{"PATH", "/usr/local/bin:/usr/bin:/bin"}, {"HOME", box.home}}, box.work, box.root);
             EXPECT_EQ(javac.status, 0) << javac.err.substr(0, 2000);
         },
         {"-Znk", "-classpath", "src:classes", "src/u/U.java"},
         nullptr,
         34,
         450L * 1024,
         kLiveMemoryOnly},
        // One unit with 2,000 on-demand imports of source packages p<i> and 2,000 fields q<j>.A v<j>, each q<j> a
        // source package (4,001 files named, 2,000 of them A.java and 2,000 B.java): 11.4 s and 191 MB in a
        // release build, when each (import folder, leftmost name) pair kept an answer and every parsed file
        // stat'ed the folders of all its command-line namesakes. 14 s and 130 MB under the sanitizers while
        // each name was looked for in every import's folder (4,000 of each: 1.65 s in a release build); the
        // folders' source names were then gathered once for the unit: 7.7 s (4,000 of each: 0.56 s); now the
        // folders that hold each source name are kept for the run.
        {"OnDemandImportsOfSourcePackagesAndObscuredNames",
         [](const AnalyserSandbox& box) {
             const int count = 2000;
             std::vector<std::string> files;
             std::string unit = "package u;\n";
             for (int i = 0; i < count; ++i) {
                 const std::string n = std::to_string(i);
                 files.push_back("src/p" + n + "/B.java");
                 box.write(files.back(), "package p" + n + "; public class B" + n + " { }\n");
                 files.push_back("src/q" + n + "/A.java");
                 box.write(files.back(), "package q" + n + "; public class A { }\n");
                 unit += "import p" + n + ".*;\n";
             }
             unit += "class U {\n";
             for (int j = 0; j < count; ++j)
                 unit += "    q" + std::to_string(j) + ".A v" + std::to_string(j) + ";\n";
             files.push_back("src/u/U.java");
             box.write(files.back(), unit + "}\n");
             box.write("list", fileList(files));
         },
         {"-Znk", "-classpath", "src", "@list"},
         nullptr,
         32,
         540L * 1024,
         kLiveMemoryOnly},
        // Class A names Z0..Z3999 of another unit; class B has 8,000 fields, then member classes Z0..Z3999,
        // which hide the names the parser found beyond B: each hidden name is noted once, not looked for
        // again at every field. About 2.3 s under the sanitizers.
        {"MemberClassesHidingNamesFoundBeyond",
         [](const AnalyserSandbox& box) {
             const int names = 4000, fields = 8000;
             auto classes = [](int j) { return "class Z" + std::to_string(j) + " { }"; };
             writeSources(
                 box,
                 {{"a/Zs.java", "package a;\n" + eachLine(names, classes)},
                  {"a/U.java",
                   "package a;\nclass A {\n" +
                       eachLine(names, [](int j) { return "Z" + std::to_string(j) + " z" + std::to_string(j) + ";"; }) +
                       "}\nclass B {\n" + eachLine(fields, [](int i) { return "Object o" + std::to_string(i) + ";"; }) +
                       eachLine(names, classes) + "}\n"}});
         },
         kSourcesArgs, nullptr, 11},
        // A class U below a chain of H classes calls Math.abs(1) L times while another class declares a member
        // class Math: each call looks for a field Math along the chain. The cost grows with H squared (both
        // the last release and the one before: 30 s under the sanitizers for H = L = 4,000); about 8 s for H = L =
        // 2,000.
        {"LibraryClassSelectedBelowAChain",
         [](const AnalyserSandbox& box) {
             const int height = 2000, uses = 2000;
             writeSources(box, {{"P.java", chainBelow("class B0 { }", height) +
                                               "class Q { static class Math { } }\nclass U extends B" +
                                               std::to_string(height - 1) + " {\nvoid f() {\n" +
                                               repeated("Math.abs(1);\n", uses) + "}\n}\n"}});
         },
         kSourcesArgs, nullptr, 34},
        // A nest 1,000 deep whose innermost method calls T.m() 4,000 times, with a field named T in another
        // class: each call looks through the 1,000 scopes around it. About 4 s under the sanitizers.
        {"TypeSelectedInADeepNest",
         [](const AnalyserSandbox& box) {
             const int depth = 1000, uses = 4000;
             writeSources(box, {{"P.java", "class T { static void m() { } }\nclass F { int T; }\n" +
                                               nest(depth, "void f() {\n" + repeated("T.m();\n", uses) + "}\n")}});
         },
         kSourcesArgs, nullptr, 17},
        // As above, the calls alternating T.m() and Y<k>.m() of 1,000 class files imported on demand, in a nest
        // 1,000 deep: time and memory grow with the nest's depth times the class files named (2,000 of each
        // take four times as much). About 9 s and 220 MB under the sanitizers.
        {"ClassFilesSelectedInADeepNest",
         [](const AnalyserSandbox& box) {
             const int depth = 1000, classes = 1000;
             std::vector<std::string> sources;
             for (int k = 0; k < classes; ++k) {
                 const std::string n = std::to_string(k);
                 sources.push_back("cpsrc/cp/Y" + n + ".java");
                 box.write(sources.back(), "package cp; public class Y" + n + " { public static void m() { } }\n");
             }
             compileClassPath(box, sources);
             const std::string calls =
                 eachLine(classes, [](int k) { return "T.m();\nY" + std::to_string(k) + ".m();"; });
             writeSources(box, {{"P.java", "import cp.*;\nclass T { static void m() { } }\nclass F { int T; }\n" +
                                               nest(depth, "void f() {\n" + calls + "}\n")}});
         },
         kSourcesAndClassesArgs, nullptr, 38, 900L * 1024, kLiveMemoryOnly},
    };
    return rows;
}

// Package p: classes B0..B{height-1} in a chain, each declaring member(i, j) for j below members (names of its
// own), one class a file B<i>.java.
std::vector<std::pair<std::string, std::string>> chainOfFiles(int height, int members,
                                                              const std::function<std::string(int, int)>& member)
{
    std::vector<std::pair<std::string, std::string>> files;
    for (int i = 0; i < height; ++i) {
        std::string text =
            "package p;\nclass B" + std::to_string(i) + (i > 0 ? " extends B" + std::to_string(i - 1) : "") + " {\n";
        for (int j = 0; j < members; ++j)
            text += member(i, j) + "\n";
        files.push_back({"p/B" + std::to_string(i) + ".java", text + "}\n"});
    }
    return files;
}

// Shapes whose name lookups once walked super chains, scopes or kept names again for every use. Each row's
// bound is at least four times what the row costs now under the sanitizers, far below what it once cost.
const std::vector<Shape>& lookupShapes()
{
    static const std::vector<Shape> rows = {
        // Package a: 80 nested classes, each extending the bottom of a chain of 2,000 classes; the innermost
        // method assigns the outermost class's field x 2,000 times. 275 s under the sanitizers (with 40 nested
        // classes, 5.8 s in a release build) when every use walked again the whole super chain of every class
        // between it and the field; the release before took 9.7 s under the sanitizers, the member tables 0.6 s.
        // 2.2 s when the check of each use asked every class around for its whole hierarchy's fields (the classes
        // all extend one class: one asked is enough); 0.8 s now.
        {"FieldOfAnOuterClassBelowNestedChains",
         [](const AnalyserSandbox& box) {
             writeNestBelowAChain(box, 80, 2000, "void f() {\n" + eachLine(2000, [](int i) {
                                                     return "x = " + std::to_string(i) + ";";
                                                 }) + "}\n");
         },
         kSourcesArgs, nullptr, 4},
        // As above with 40 nested classes and chains of 1,000, the innermost method calling M.g() 1,000 times,
        // M a member class declared below it: 2.6 s in a release build (50 s under the sanitizers) when every
        // use walked the fields of all classes around it and their super classes a second time. The release
        // before took 22 s under the sanitizers here (its cost grew with the square too); the member tables
        // take 0.3 s.
        {"MemberClassPastNestedChains",
         [](const AnalyserSandbox& box) {
             writeNestBelowAChain(box, 40, 1000,
                                  "void f() {\n" + repeated("M.g();\n", 1000) +
                                      "}\nstatic class M { static void g() { } }\n");
         },
         kSourcesArgs, nullptr, 6},
        // A top-level class Z; 16,000 classes that each declare a member class Z (the file is parsed twice); a
        // nest 250 deep whose innermost class has 8,000 fields of type Z. With 4,000 classes and a nest 1,000
        // deep (as many scans) it took 7.6 s in a release build (over 280 s under the sanitizers) when every
        // lookup of the second parse scanned the kept types for each hidden entry (lookups times siblings times
        // depth); the release before took 7.5 s under the sanitizers, the symbol table's count of hiding types
        // 9.8 s (most of it the two parses). Each lookup still steps through the classes around it, so the
        // nest is kept shallow and the siblings many.
        {"TypeHiddenInManySiblings",
         [](const AnalyserSandbox& box) {
             const std::string siblings =
                 eachLine(16000, [](int i) { return "class S" + std::to_string(i) + " { Z z; class Z { } }"; });
             const std::string fields = eachLine(8000, [](int i) { return "Z f" + std::to_string(i) + ";"; });
             writeSources(box, {{"P.java", "class Z { }\n" + siblings + nest(250, fields)}});
         },
         kSourcesArgs, nullptr, 40},
        // A chain of 4,000 classes whose top has a member class M, and 4,000 calls B3999.M.g(): 14.7 s in a
        // release build when each selection walked the chain again to see whether a field obscured M (and
        // the walk's list of classes seen made one walk cost the chain's square); the release before took
        // 42 s under the sanitizers, the member tables 1.2 s.
        {"MemberClassSelectedBelowAChain",
         [](const AnalyserSandbox& box) {
             writeSources(box,
                          {{"P.java", chainBelow("class B0 { static class M { static void g() { } } }", 4000) +
                                          "class U {\nvoid f() {\n" + repeated("B3999.M.g();\n", 4000) + "}\n}\n"}});
         },
         kSourcesArgs, nullptr, 8},
        // 4,000 fields B3999.Entry e<i>, Entry a member class of B0 at the top of a chain of 4,000: from a class
        // file (B0 implements java.util.Map, whose Entry is Map$Entry) or from source. 14.5 s and 7.3 s in a
        // release build when every use walked the chain twice and then looked in the class file; the release
        // before took 35 s under the sanitizers, the member tables 1.4 s.
        {"ClassFileMemberTypeSelectedBelowAChain",
         [](const AnalyserSandbox& box) {
             writeSources(
                 box,
                 {{"P.java",
                   chainBelow("abstract class B0 implements java.util.Map { }", 4000, "abstract ") + "class U {\n" +
                       eachLine(4000, [](int i) { return "B3999.Entry e" + std::to_string(i) + ";"; }) + "}\n"}});
         },
         kSourcesArgs, nullptr, 8},
        {"SourceMemberTypeSelectedBelowAChain",
         [](const AnalyserSandbox& box) {
             writeSources(
                 box, {{"P.java", chainBelow("class B0 { static class Entry { } }", 4000, "abstract ") + "class U {\n" +
                                      eachLine(4000, [](int i) { return "B3999.Entry e" + std::to_string(i) + ";"; }) +
                                      "}\n"}});
         },
         kSourcesArgs, nullptr, 8},
        // A class-path folder p/ holding the class files of a class C with 10,000 member classes (and of D,
        // with a member class A) beside 4,000 sources S<i>.java; a unit extending p.C alternates fields of
        // types p.S<i> and A: 10 s in a release build when each p.S<i> added to the package's names and the
        // next lookup of A built the set of member names (10,000 C$M<k>) anew; the release before took 2.6 s
        // under the sanitizers, the member names kept as they grow 2.5 s.
        {"SourcesBesideClassFilesWithManyMembers",
         [](const AnalyserSandbox& box) {
             const int sources = 4000;
             box.write("cpsrc/p/C.java", "package p; public class C {\n" + eachLine(10000, [](int k) {
                                             return "public static class M" + std::to_string(k) + " { }";
                                         }) + "}\n");
             box.write("cpsrc/p/D.java", "package p; public class D { public static class A { } }\n");
             compileClassPath(box, {"cpsrc/p/C.java", "cpsrc/p/D.java"});
             for (int i = 0; i < sources; ++i)
                 box.write("classes/p/S" + std::to_string(i) + ".java",
                           "package p; public class S" + std::to_string(i) + " { }\n");
             writeSources(
                 box, {{"u/U.java", "package u;\nclass A { }\nclass U extends p.C {\n" + eachLine(sources, [](int i) {
                                        const std::string n = std::to_string(i);
                                        return "p.S" + n + " s" + n + "; A a" + n + ";";
                                    }) + "}\n"}});
         },
         kSourcesAndClassesArgs, nullptr, 12},
        // A chain of 4,000 classes, one a file, each with 5 protected fields of names of its own: the rule on
        // fields that hide an ancestor's finds nothing to report. 12 s in a release build (and 9.2 s for 2,000
        // classes of 20 fields, 2.0 s the release before) when the rules built their index of the ancestors'
        // names, and their answers whether a class derives from Exception, again for every file; each class is
        // recorded once in the run now. About 11 s under the sanitizers.
        {"FieldsAlongAChainOfFiles",
         [](const AnalyserSandbox& box) {
             writeSources(box, chainOfFiles(4000, 5, [](int i, int j) {
                              return "protected int v" + std::to_string(i) + "_" + std::to_string(j) + ";";
                          }));
         },
         kSourcesArgs, nullptr, 46},
        // The same with 5 public static methods a class (the rule on static methods that hide an ancestor's):
        // 13 s in a release build (10.2 s for 2,000 classes of 20, 2.1 s the release before). About 9 s under
        // the sanitizers.
        {"StaticMethodsAlongAChainOfFiles",
         [](const AnalyserSandbox& box) {
             writeSources(box, chainOfFiles(4000, 5, [](int i, int j) {
                              return "public static void m" + std::to_string(i) + "_" + std::to_string(j) + "() { }";
                          }));
         },
         kSourcesArgs, nullptr, 36},
        // A chain of 200 classes with 50 protected fields each in one file, and 2,000 files of one class each
        // below it (the shape of ordinary code, many classes below a few base classes, made large): 3.1 s in a
        // release build when the index of the chain's names was built for every file (a chain of 10 classes and
        // 4,000 files: 0.50 s, 0.20 s the release before). About 5 s under the sanitizers.
        {"FieldsBelowAChainInManyFiles",
         [](const AnalyserSandbox& box) {
             std::string chain = "package p;\n";
             for (int i = 0; i < 200; ++i) {
                 chain += "class B" + std::to_string(i) + (i > 0 ? " extends B" + std::to_string(i - 1) : "") + " {";
                 for (int j = 0; j < 50; ++j)
                     chain += " protected int v" + std::to_string(i) + "_" + std::to_string(j) + ";";
                 chain += " }\n";
             }
             std::vector<std::pair<std::string, std::string>> files = {{"p/Chain.java", chain}};
             for (int k = 0; k < 2000; ++k)
                 files.push_back({"p/L" + std::to_string(k) + ".java",
                                  "package p;\nclass L" + std::to_string(k) + " extends B199 { protected int z; }\n"});
             writeSources(box, files);
         },
         kSourcesArgs, nullptr, 20},
        // For each i, M<i> extends L<i> extends B<i> (B<i> extends B<i-1>), M<i> and L<i> listed before every
        // B<i>, so that a class below each level is met before the level below it: 64 protected fields in M<i>, 32
        // in L<i> and B<i>, none hidden. 47 s in a release build when the ancestors' names were kept in runs of
        // classes and each own name climbed them one run after another (a run for each level here; 240 s under
        // the sanitizers); one look in the superclass's map now: 2.9 s. About 20 s under the sanitizers.
        {"FieldsOfAChainMetBelowEachLevel",
         [](const AnalyserSandbox& box) {
             const int height = 4000;
             auto fields = [](const std::string& prefix, int count) {
                 std::string text = " protected int " + prefix + "0 = 1";
                 for (int j = 1; j < count; ++j)
                     text += ", " + prefix + std::to_string(j) + " = 1";
                 return text + ";";
             };
             std::string text = "package p;\n";
             for (int i = 0; i < height; ++i) {
                 const std::string n = std::to_string(i);
                 text += "class M" + n + " extends L" + n + " {" + fields("m" + n + "_", 64) + " }\n";
                 text += "class L" + n + " extends B" + n + " {" + fields("l" + n + "_", 32) + " }\n";
             }
             for (int i = 0; i < height; ++i)
                 text += "class B" + std::to_string(i) + (i > 0 ? " extends B" + std::to_string(i - 1) : "") + " {" +
                         fields("b" + std::to_string(i) + "_", 32) + " }\n";
             writeSources(box, {{"p/P.java", text}});
         },
         kSourcesArgs, nullptr, 80},
        // Large classes: a chain of 200 classes of 300 protected fields each, every class a file, and below each
        // level a class of 300 fields of its own and one that hides a field of two ancestors, those files listed
        // first. The maps of the chain's names hold up to 60,000 names, each class's shares its superclass's with
        // the paths of its own 300 copied; an own name none holds is one look. About 12 s under the
        // sanitizers.
        {"LargeClassesMetBelowEachLevel",
         [](const AnalyserSandbox& box) {
             const int height = 200, width = 300;
             std::vector<std::pair<std::string, std::string>> files;
             for (int i = 0; i < height; ++i) {
                 const std::string n = std::to_string(i);
                 std::string own = "package p;\nclass N" + n + " extends B" + n + " {";
                 std::string hiding = "package p;\nclass H" + n + " extends B" + n + " {";
                 for (int j = 0; j < width; ++j)
                     own += " protected int n" + n + "_" + std::to_string(j) + " = 1;";
                 hiding += " protected int b" + n + "_0 = 1, b" + std::to_string(i / 2) + "_1 = 1;";
                 files.push_back({"p/A" + n + "N.java", own + " }\n"});
                 files.push_back({"p/A" + n + "H.java", hiding + " }\n"});
             }
             for (int i = 0; i < height; ++i) {
                 const std::string n = std::to_string(i);
                 std::string text =
                     "package p;\nclass B" + n + (i > 0 ? " extends B" + std::to_string(i - 1) : "") + " {";
                 for (int j = 0; j < width; ++j)
                     text += " protected int b" + n + "_" + std::to_string(j) + " = 1;";
                 files.push_back({"p/B" + n + ".java", text + " }\n"});
             }
             writeSources(box, files);
         },
         kSourcesArgs,
         [](const AnalyserSandbox&, const AnalyserResult& result) {
             // H<i> hides a field of B<i> and one of B<i/2>.
             EXPECT_EQ(occurrences(result.err, "hides a field in ancestor class"), 400u);
         },
         50},
        // A top-level class T and a chain of 16,000 classes, each declaring a field of type T: each use of T,
        // declared around the class, asked whether the class inherits a member type T, walking the whole super
        // chain (5.7 s in a release build, 12.1 s the release before). What the types inherit is kept by name:
        // a name no super type bears is one look. About 3.3 s under the sanitizers.
        {"TypeDeclaredAroundAChain",
         [](const AnalyserSandbox& box) {
             std::string text = "class T { }\nclass B0 { T f0; }\n";
             for (int i = 1; i < 16000; ++i)
                 text += "class B" + std::to_string(i) + " extends B" + std::to_string(i - 1) + " { T f" +
                         std::to_string(i) + "; }\n";
             writeSources(box, {{"P.java", text}});
         },
         kSourcesArgs, nullptr, 14},
        // A nest 4,000 deep whose innermost class has 40,000 fields of a top-level type T: each use asked the 4,000
        // classes around it whether they inherit a T (4.0 s in a release build, 4.3 s the release before); the nest's
        // classes inherit nothing named T, known for all of them at once. About 1.1 s under the sanitizers.
        {"TypeDeclaredAroundADeepNest",
         [](const AnalyserSandbox& box) {
             writeSources(box, {{"P.java", "class T { }\n" + nest(4000, eachLine(40000, [](int i) {
                                                                      return "T t" + std::to_string(i) + ";";
                                                                  }))}});
         },
         kSourcesArgs, nullptr, 5},
        // As above with 40,000 calls T.m() in the innermost method, a field named T in another class (5.0 s in a
        // release build, 4.3 s the release before). About 1.0 s under the sanitizers.
        {"TypeSelectedInANestFourThousandDeep",
         [](const AnalyserSandbox& box) {
             writeSources(box, {{"P.java", "class T { static void m() { } }\nclass F { int T; }\n" +
                                               nest(4000, "void f() {\n" + repeated("T.m();\n", 40000) + "}\n")}});
         },
         kSourcesArgs, nullptr, 4},
        // A nest 3,000 deep whose classes extend G, declared after it (the parser leaves their names to the
        // resolver), and 20,000 locals of type A5 in the innermost method, a member class 2,995 classes out, each
        // used once: 9.5 s in a release build when each use walked out through the nest (the member tables answer
        // what a class declares and inherits, not what the classes around it do); kept per name and class, 0.1 s.
        // About 3 s under the sanitizers. Every use binds: with parser warnings on, nothing is reported.
        {"MemberTypeNamedOftenDeepInANest",
         [](const AnalyserSandbox& box) {
             writeSources(box, {{"P.java", nest(3000,
                                                "void f() {\n" +
                                                    eachLine(20000,
                                                             [](int i) {
                                                                 const std::string v = "v" + std::to_string(i);
                                                                 return "A5 " + v + " = null; " + v + ".hashCode();";
                                                             }) +
                                                    "}\n",
                                                "G") +
                                               "class G { }\n"}});
         },
         {"-Znk", "-Zoi", "suppressparserwarnings off", "-classpath", "src", "@list"},
         [](const AnalyserSandbox&, const AnalyserResult& result) {
             EXPECT_EQ(occurrences(result.err, "\"P.java:"), 0u) << result.err.substr(0, 2000);
         },
         12},
        // A nest 4,000 deep whose innermost method calls java.util.Collections.emptyList() 40,000 times: each use of
        // java (a package, unless a field or member type in scope bears its name) walked every class around it (9.3 s
        // in a release build, 9.9 s the release before); the answer is kept per name and class. About 1.7 s under the
        // sanitizers.
        {"PackageNameInANestFourThousandDeep",
         [](const AnalyserSandbox& box) {
             writeSources(
                 box, {{"P.java",
                        nest(4000, "void f() {\n" + repeated("java.util.Collections.emptyList();\n", 40000) + "}\n")}});
         },
         kSourcesArgs, nullptr, 7},
        // A class U below a chain of 8,000 classes calls Math.abs(1) 8,000 times while another class declares a
        // member class Math: each call walked the chain for a member Math (2.3 s in a release build, 3.6 s the
        // release before). About 1.9 s under the sanitizers.
        {"LibraryClassSelectedBelowALongChain",
         [](const AnalyserSandbox& box) {
             writeSources(box,
                          {{"P.java", chainBelow("class B0 { }", 8000) +
                                          "class Q { static class Math { } }\nclass U extends B7999 {\nvoid f() {\n" +
                                          repeated("Math.abs(1);\n", 8000) + "}\n}\n"}});
         },
         kSourcesArgs, nullptr, 8},
        // A class U below a chain of 8,000 classes declares 8,000 locals of type Entry (imported: the name of a
        // class file's member class): each use walked the chain asking at every class for a class-file member
        // type Entry (4.0 s in a release build, 2.3 s the release before). About 1.7 s under the sanitizers.
        {"ImportedMemberTypeNameBelowALongChain",
         [](const AnalyserSandbox& box) {
             writeSources(
                 box, {{"P.java", "import java.util.Map.Entry;\n" + chainBelow("class B0 { }", 8000) +
                                      "class U extends B7999 {\nvoid f() {\n" +
                                      eachLine(8000, [](int i) { return "Entry e" + std::to_string(i) + " = null;"; }) +
                                      "}\n}\n"}});
         },
         kSourcesArgs, nullptr, 7},
        // The member tables' answers kept and dropped. In's 4,000 field names, none of them in its hierarchy
        // (a chain of 4,000 classes), then a class U that alternates 2,000 times a local of a class S<k>
        // declared further down (whose header, S<k> extends Z, the resolver binds late) with a use of its own
        // field y. 22 s and 1.25 GB in a release build (the release before: 0.85 s), 110 s and 2 GB under the
        // sanitizers, when a name a hierarchy lacks kept an answer for every class of it (16 million) and every
        // header bound cleared the whole table, each time at the cost of the most it ever held; now no answer
        // is kept per class and a binding drops only what was kept for the class it touches. 5.3 s and 116 MB
        // under the sanitizers, most of it the parser's own look through the chain for each use of a field.
        {"HeadersBoundLateBesideAFullTable",
         [](const AnalyserSandbox& box) {
             const int fields = 4000, height = 4000, uses = 2000;
             writeSources(box,
                          {{"P.java",
                            fieldsPastAChain(fields, height) + "class Y { int y; }\nclass U extends Y {\nvoid f() {\n" +
                                eachLine(uses,
                                         [](int k) {
                                             const std::string n = std::to_string(k);
                                             return "S" + n + " s" + n + " = null;\ny = " + n + ";";
                                         }) +
                                "}\n}\n" +
                                eachLine(uses, [](int k) { return "class S" + std::to_string(k) + " extends Z { }"; }) +
                                "class Z { }\n"}});
         },
         kSourcesArgs, nullptr, 21, 470L * 1024, kLiveMemoryOnly},
        // As above, U alternating 500 calls cp.F.m<k>() of a class file whose methods return q<k>.R, each from a
        // package nothing else names (its first read loads the package, and each class file it holds is a
        // change), with uses of y. 10.5 s and 1.25 GB in a release build (the release before: 0.85 s), 61 s and
        // 2 GB under the sanitizers; now 3.6 s and 118 MB under the sanitizers.
        {"PackagesLoadedBesideAFullTable",
         [](const AnalyserSandbox& box) {
             const int fields = 4000, height = 4000, calls = 500;
             std::vector<std::string> sources{"cpsrc/cp/F.java"};
             box.write(sources[0], "package cp; public class F {\n" + eachLine(calls, [](int k) {
                                       const std::string n = std::to_string(k);
                                       return "public static q" + n + ".R m" + n + "() { return null; }";
                                   }) + "}\n");
             for (int k = 0; k < calls; ++k) {
                 const std::string n = std::to_string(k);
                 sources.push_back("cpsrc/q" + n + "/R.java");
                 box.write(sources.back(), "package q" + n + "; public class R { }\n");
             }
             compileClassPath(box, sources);
             writeSources(box, {{"P.java", fieldsPastAChain(fields, height) +
                                               "class Y { int y; }\nclass U extends Y {\nvoid f() {\n" +
                                               eachLine(calls,
                                                        [](int k) {
                                                            const std::string n = std::to_string(k);
                                                            return "cp.F.m" + n + "();\ny = " + n + ";";
                                                        }) +
                                               "}\n}\n"}});
         },
         kSourcesAndClassesArgs, nullptr, 15, 470L * 1024, kLiveMemoryOnly},
        // In's 4,000 field names alone, in a chain of 4,000 classes none of which declares them: 7 s and 1.25 GB
        // in a release build (the release before: 0.75 s), 72 s and 2 GB under the sanitizers, when each name
        // kept an answer for every class of the hierarchy (16 million); now the names the hierarchy holds are
        // one look per name. 3.5 s and 113 MB under the sanitizers, most of it the parser's own look through the
        // chain for each use.
        {"NamesAHierarchyLacks",
         [](const AnalyserSandbox& box) {
             writeSources(box, {{"P.java", fieldsPastAChain(4000, 4000)}});
         },
         kSourcesArgs, nullptr, 14, 460L * 1024, kLiveMemoryOnly},
        // Classes B0..B5999 in a chain, each with a field v<i>, and U below the last reading every one of them
        // once: 20 s and 810 MB in a release build, when each answer was kept for every class between the class
        // asked and the one that declares the name (18 million answers); then 0.9 s and 28 MB once the nearest
        // class up the chain that declares the name answered and only U kept its answers, nearly all of it the
        // parser's walk up the chain for each use, a class at a time (7 s under the sanitizers). Past the first
        // few classes that walk now goes at once to the nearest class that could offer the name: 0.09 s and 29 MB,
        // 1.05 s and 138 MB under the sanitizers.
        {"FieldsReadUpALongChain",
         [](const AnalyserSandbox& box) {
             writeSources(box, {{"P.java", fieldsReadUpAChain(6000, true)}});
         },
         kSourcesArgs, nullptr, 5, 560L * 1024, kLiveMemoryOnly},
        // The same with U first in the file, its uses resolved before the classes of the chain: 29 s and 810 MB
        // in a release build; now 0.2 s and 31 MB, 2.8 s and 147 MB under the sanitizers.
        {"FieldsReadUpALongChainBeforeItsClasses",
         [](const AnalyserSandbox& box) {
             writeSources(box, {{"P.java", fieldsReadUpAChain(6000, false)}});
         },
         kSourcesArgs, nullptr, 12, 590L * 1024, kLiveMemoryOnly},
        // A chain of 6,000 classes, B0 declaring top(), and 6,000 classes below the last each calling it: 2.9 s in
        // a release build when the parser and the resolver walked the chain a class at a time for each call; now
        // past the first few classes the walk goes at once to the nearest class that could offer the name: 0.06 s
        // and 26 MB, 1.2 s and 133 MB under the sanitizers.
        {"MethodCalledBelowALongChainByManyClasses",
         [](const AnalyserSandbox& box) {
             writeSources(box, {{"P.java", topCalledBelowAChain(6000, 6000)}});
         },
         kSourcesArgs, nullptr, 5, 540L * 1024, kLiveMemoryOnly},
        // A chain of 6,000 classes (field y at the top), class U at its bottom with a method f(U o) that
        // alternates 6,000 times u.S<k> (sources of U's package not in the list, each extending B0: the
        // resolver reads and binds each header) with o.y (a selection, which the member tables answer). 4.5 s
        // in a release build (the release before: over 7 s for 4,000), 100 s under the sanitizers, when each
        // header bound dropped every answer and the next o.y walked the chain again; now the binding touches
        // only S<k>. 2.9 s under the sanitizers.
        {"HeadersBoundBetweenSelections",
         [](const AnalyserSandbox& box) {
             const int height = 6000, uses = 6000;
             for (int k = 0; k < uses; ++k)
                 box.write("src/u/S" + std::to_string(k) + ".java",
                           "package u; class S" + std::to_string(k) + " extends B0 { static int q; }\n");
             writeSources(box,
                          {{"u/U.java", "package u;\nclass B0 { int y; }\n" +
                                            eachLine(height - 1,
                                                     [](int i) {
                                                         return "class B" + std::to_string(i + 1) + " extends B" +
                                                                std::to_string(i) + " { }";
                                                     }) +
                                            "class U extends B" + std::to_string(height - 1) + " {\nvoid f(U o) {\n" +
                                            eachLine(uses,
                                                     [](int k) {
                                                         const std::string n = std::to_string(k);
                                                         return "u.S" + n + " s" + n + " = null;\no.y = " + n + ";";
                                                     }) +
                                            "}\n}\n"}});
         },
         kSourcesArgs, nullptr, 12},
        // 20,000 classes that each use String and declare a member class String (the file is parsed twice):
        // 2.4 s in a release build (0.64 s for 10,000), over 100 s under the sanitizers; the release before
        // took 8.9 s under the sanitizers, the symbol table's count of hiding types 10.2 s.
        {"ManyClassesHidingALibraryClass",
         [](const AnalyserSandbox& box) {
             writeSources(box, {{"P.java", eachLine(20000, [](int i) {
                                     return "class C" + std::to_string(i) +
                                            " { String s; void f() { String t = null; } class String { } }";
                                 })}});
         },
         kSourcesArgs, nullptr, 42},
        // Package u imports cp.*, whose 4,000 class files X<k> sources u/X<k>.java (not listed) hide; a nest 3,000
        // deep extends a class B0, and its innermost method alternates X<k>.m() and a local of a type T declared
        // at unit level. 3.1 s in a release build (a nest 2,000 deep below a chain of 2,000: 2.99 s, 0.95 s the
        // release before), when each class file found hidden dropped every answer whether a class inherits a
        // super type not found (the next use of T asked the whole nest and chain again), and each name X<k> was
        // looked for as a field in every class around; now a hidden class file no type inherits changes
        // nothing kept, and a name no field bears is one look once the classes around are read: 0.48 s, 7.8 s
        // under the sanitizers.
        {"ClassFilesHiddenInADeepNest",
         [](const AnalyserSandbox& box) {
             const int depth = 3000, count = 4000;
             writeHiddenClassFiles(box, count, "class");
             writeSources(box, {{"u/U.java", hidingUnit("class B0 { }\n", depth, count, "B0")}});
         },
         kSourcesAndClassesArgs, nullptr, 32},
        // Interface v.Y extends the 2,000 class files cp.X<k>, which in package u sources u/X<k>.java (not listed)
        // hide one by one: a nest 1,000 deep implements Y, and its innermost method alternates X<k>.m() and a
        // local of a type T declared at unit level. Over 300 s in a release build for 4,000 and a nest 2,000
        // deep, when each class file found hidden dropped every answer kept and the next use of T walked Y's
        // super types again for each class of the nest; now the class file turns the answers of the types
        // that inherit it, once: 0.62 s in a release build for that size, 5.6 s under the sanitizers for this.
        {"InheritedClassFilesHiddenOneByOne",
         [](const AnalyserSandbox& box) {
             const int depth = 1000, count = 2000;
             writeHiddenClassFiles(box, count, "interface");
             std::string supers;
             for (int k = 0; k < count; ++k)
                 supers += (k > 0 ? ", X" : "X") + std::to_string(k);
             writeSources(box,
                          {{"v/Y.java", "package v;\nimport cp.*;\npublic interface Y extends " + supers + " { }\n"},
                           {"u/U.java", hidingUnit("import v.Y;\n", depth, count, "Object implements Y")}});
         },
         kSourcesAndClassesArgs, nullptr, 24},
    };
    return rows;
}

// Units u/U<i> (count of them) each naming java.util.List after the on-demand imports imports(i) gives (of
// packages q<k>, each folder src/q<k> holding perFolder sources, never parsed).
void writeImportingUnits(const AnalyserSandbox& box, int count, int packages, int perFolder,
                         const std::function<std::vector<int>(int)>& imports)
{
    for (int k = 0; k < packages; ++k)
        for (int j = 0; j < perFolder; ++j)
            box.write("src/q" + std::to_string(k) + "/X" + std::to_string(k) + "_" + std::to_string(j) + ".java", "");
    std::vector<std::pair<std::string, std::string>> units;
    for (int i = 0; i < count; ++i) {
        std::string unit = "package u;\n";
        for (int k : imports(i))
            unit += "import q" + std::to_string(k) + ".*;\n";
        units.push_back(
            {"u/U" + std::to_string(i) + ".java", unit + "class U" + std::to_string(i) + " { java.util.List l; }\n"});
    }
    writeSources(box, units);
}

// The arguments of a run over src and the class-path folders f0..f{folders-1}.
std::vector<std::string> writePackageInFoldersArgs(int folders)
{
    std::string classPath = "src";
    for (int i = 0; i < folders; ++i)
        classPath += ":f" + std::to_string(i);
    return {"-Znk", "-classpath", classPath, "@list"};
}

// Class-path folders f0..f{folders-1}, each holding package p (a source p/X<i>.java), and one unit naming
// p.Y0..p.Y{names-1}, which none holds: as field types (the parser binds them) or, with leftToResolver, as
// calls in a class whose super class is parsed later (the parser leaves them to the resolver).
void writePackageInFolders(const AnalyserSandbox& box, int folders, int names, bool leftToResolver)
{
    for (int i = 0; i < folders; ++i) {
        const std::string n = std::to_string(i);
        box.write("f" + n + "/p/X" + n + ".java", "package p; public class X" + n + " { }\n");
    }
    std::string unit = leftToResolver ? "package u;\nclass U extends W {\nvoid f() {\n" : "package u;\nclass U {\n";
    for (int j = 0; j < names; ++j)
        unit += leftToResolver ? "p.Y" + std::to_string(j) + ".m();\n"
                               : "p.Y" + std::to_string(j) + " y" + std::to_string(j) + ";\n";
    unit += leftToResolver ? "}\n}\n" : "}\n";
    if (leftToResolver)
        writeSources(box, {{"u/U.java", unit}, {"u/W.java", "package u;\nclass W { }\n"}});
    else
        writeSources(box, {{"u/U.java", unit}});
}

// Shapes of the sources the run looks for in the folders of on-demand imports and of class-path packages.
const std::vector<Shape>& folderShapes()
{
    static const std::vector<Shape> rows = {
        // 2,000 units each importing q0..q9 on demand, each folder holding 4,000 sources, and naming java.util.List:
        // 2000 units and 10 folders of 4,000 took 31 s in a release build when each unit gathered the source names
        // of its imported folders anew; now the folders holding each name are kept for the run: 0.64 s. This row:
        // 0.44 s in a release build, 10 s under the sanitizers.
        {"ManyOnDemandImportsInEveryUnit",
         [](const AnalyserSandbox& box) {
             writeImportingUnits(box, 2000, 10, 4000, [](int) {
                 std::vector<int> all;
                 for (int k = 0; k < 10; ++k)
                     all.push_back(k);
                 return all;
             });
         },
         kSourcesArgs, nullptr, 40},
        // 2,000 units each importing another set of 9 to 12 of 40 packages of 1,000 sources each: nothing is kept
        // for a set of folders, each unit numbers its own: 13 s under the sanitizers.
        {"ManyDistinctSetsOfOnDemandImports",
         [](const AnalyserSandbox& box) {
             writeImportingUnits(box, 2000, 40, 1000, [](int i) {
                 std::vector<int> set;
                 int step = 1 + (i / 40) % 4, size = 9 + (i / 160) % 4;
                 for (int k = 0; k < size; ++k)
                     set.push_back((i + k * step) % 40);
                 return set;
             });
         },
         kSourcesArgs, nullptr, 54},
        // Package p in 3,200 class-path folders, and 40,000 names p.Y<j> none holds that the parser leaves to the
        // resolver: the resolver looked for each in every folder (800 folders and 20,000 names: 1.44 s in a
        // release build); now the folders holding a source of each name are kept for the run: 0.18 s. This row:
        // 0.53 s in a release build, 7.8 s under the sanitizers.
        {"PackageInManyFoldersNamesLeftToTheResolver",
         [](const AnalyserSandbox& box) { writePackageInFolders(box, 3200, 40000, true); },
         writePackageInFoldersArgs(3200), nullptr, 32},
        // The same, 3,200 folders and 40,000 names the parser binds: 800 folders and 20,000 names took 4.05 s in a
        // release build, when each name was looked up in every folder's classes and sources; now 0.43 s. This
        // row: 1.5 s in a release build, 9.9 s under the sanitizers.
        {"PackageInManyFoldersNamesTheParserBinds",
         [](const AnalyserSandbox& box) { writePackageInFolders(box, 3200, 40000, false); },
         writePackageInFoldersArgs(3200), nullptr, 40},
        // 10 class-path folders each holding packages p0..p999 (a source apiece), and one unit naming p<k>.Y once
        // for each k: each package's folders and names are listed once, on the one look that needs them (3.4 s
        // under the sanitizers).
        {"ManyPackagesOfManyFoldersEachAskedOnce",
         [](const AnalyserSandbox& box) {
             const int folders = 10, packages = 1000;
             for (int i = 0; i < folders; ++i)
                 for (int k = 0; k < packages; ++k)
                     box.write("f" + std::to_string(i) + "/p" + std::to_string(k) + "/X" + std::to_string(i) + ".java",
                               "package p" + std::to_string(k) + "; public class X" + std::to_string(i) + " { }\n");
             std::string unit = "package u;\nclass U {\n";
             for (int k = 0; k < packages; ++k)
                 unit += "p" + std::to_string(k) + ".Y y" + std::to_string(k) + ";\n";
             writeSources(box, {{"u/U.java", unit + "}\n"}});
         },
         writePackageInFoldersArgs(10), nullptr, 14},
        // pc.Base extends J (listed after it) and calls pa.C<i>.k() of 8,000 sources pa/C<i>.java that are not
        // listed: the parser leaves each name to the resolver, which finds the source and parses it then; 16 more
        // units declare 10,000 member classes each. 250 s under the sanitizers (4 s in a release build) when each
        // source parsed late walked the nodes of every unit (the 160,000 member classes) and those of pa's
        // package declarations; each enters its own now: 14 s under the sanitizers, 0.7 s in a release build.
        // Rules off: the cost is the resolver's. Every call binds: with parser warnings on, nothing is reported
        // in Base.
        {"ManySourcesParsedLateBesideManyUnits",
         [](const AnalyserSandbox& box) {
             const int late = 8000, units = 16, members = 10000;
             for (int i = 0; i < late; ++i)
                 box.write("src/pa/C" + std::to_string(i) + ".java", "package pa;\npublic class C" + std::to_string(i) +
                                                                         " { public static int k() { return " +
                                                                         std::to_string(i) + "; } }\n");
             std::vector<std::pair<std::string, std::string>> files = {
                 {"pc/Base.java", "package pc;\npublic class Base extends J {\nint t() {\nint s = 0;\n" +
                                      eachLine(late, [](int i) { return "s += pa.C" + std::to_string(i) + ".k();"; }) +
                                      "return s;\n}\n}\n"},
                 {"pc/J.java", "package pc;\npublic class J { }\n"}};
             for (int k = 0; k < units; ++k)
                 files.push_back({"pm/D" + std::to_string(k) + ".java",
                                  "package pm;\nclass D" + std::to_string(k) + " {\n" + eachLine(members, [](int j) {
                                      return "class In" + std::to_string(j) + " { }";
                                  }) + "}\n"});
             writeSources(box, files);
         },
         {"-Znk", "-Zoff", "-Zoi", "suppressparserwarnings off", "-classpath", "src", "@list"},
         [](const AnalyserSandbox&, const AnalyserResult& result) {
             EXPECT_EQ(occurrences(result.err, "\"Base.java:"), 0u) << result.err.substr(0, 2000);
         },
         56},
    };
    return rows;
}

// A ladder of diamonds h rungs high: interfaces A<i> and B<i> each extend A<i-1> and B<i-1> and declare a
// constant; with bottomFirst the rungs are declared from the bottom up, each constant read from the rung above.
// Class U implements the bottom rung and reads a0.
std::string diamondLadder(int h, bool bottomFirst)
{
    std::vector<std::string> rungs = {"interface A0 { int a0 = 0; }\ninterface B0 { int b0 = 0; }\n"};
    for (int i = 1; i < h; ++i) {
        const std::string n = std::to_string(i), above = std::to_string(i - 1);
        const std::string supers = " extends A" + above + ", B" + above + " { int ";
        rungs.push_back("interface A" + n + supers + "a" + n + " = " + (bottomFirst ? "b" + above : n) + "; }\n" +
                        "interface B" + n + supers + "b" + n + " = " + (bottomFirst ? "a" + above : n) + "; }\n");
    }
    std::string text;
    for (size_t i = 0; i < rungs.size(); ++i)
        text += rungs[bottomFirst ? rungs.size() - 1 - i : i];
    const std::string bottom = std::to_string(h - 1);
    return text + "class U implements A" + bottom + ", B" + bottom + " { int f() { return a0; } }\n";
}

// Where the names of ladderWithNamesDeclaredTwice are declared a second time: in one interface Z apart from the
// ladder; in Z below the ladder's first rung, with a line of interfaces below Z that a class implements (types
// below the second declarer, none of them below the rung that asks); or each name's pair in its own interface of a
// line Z0..Z{h-1} below the first rung, the line continued below its last interface the same way.
enum class SecondDeclarer { Apart, BelowTheFirstRung, AlongALine };

// The ladder of diamondLadder declared from the bottom up, each rung reading a name of the rung above, that an
// interface apart from the ladder declares as well (second): constants, or with memberTypes member classes (each
// rung names the member class of the rung above as a field's type). No name is the only one of its kind.
std::string ladderWithNamesDeclaredTwice(int h, bool memberTypes, SecondDeclarer second = SecondDeclarer::Apart,
                                         int below = 0)
{
    auto member = [&](const std::string& name) {
        return memberTypes ? "class K" + name + " { } " : "int " + name + " = 0; ";
    };
    auto read = [&](const std::string& name, const std::string& field) {
        return memberTypes ? "K" + name + " " + field + " = null; " : "int " + field + " = " + name + "; ";
    };
    std::vector<std::string> rungs = {"interface A0 { " + member("a0") + "}\ninterface B0 { " + member("b0") + "}\n"};
    std::string z = second == SecondDeclarer::Apart ? "interface Z { " : "interface Z extends A0 { ";
    std::string line;
    for (int i = 0; i < h; ++i) {
        const std::string n = std::to_string(i), above = std::to_string(i - 1);
        if (second == SecondDeclarer::AlongALine)
            line += "interface Z" + n + " extends " + (i == 0 ? "A0" : "Z" + above) + " { " + member("a" + n) +
                    member("b" + n) + "}\n";
        else
            z += member("a" + n) + member("b" + n);
        if (i == 0)
            continue;
        const std::string supers = " extends A" + above + ", B" + above + " { ";
        rungs.push_back("interface A" + n + supers + member("a" + n) + read("b" + above, "f" + n) + "}\n" +
                        "interface B" + n + supers + member("b" + n) + read("a" + above, "g" + n) + "}\n");
    }
    std::string text;
    for (size_t i = rungs.size(); i-- > 0;)
        text += rungs[i];
    text += second == SecondDeclarer::AlongALine ? line : z + "}\n";
    if (second != SecondDeclarer::Apart && below > 0) {
        text += std::string("interface Y0 extends ") +
                (second == SecondDeclarer::AlongALine ? "Z" + std::to_string(h - 1) : std::string("Z")) + " { }\n";
        for (int i = 1; i < below; ++i)
            text += "interface Y" + std::to_string(i) + " extends Y" + std::to_string(i - 1) + " { }\n";
        text += "class V implements Y" + std::to_string(below - 1) + " { " + read("a0", "v") + "}\n";
    }
    const std::string bottom = std::to_string(h - 1);
    return text + "class U implements A" + bottom + ", B" + bottom + " { }\n";
}

// Interface prefix<k> with constants prefix<k>_0..prefix<k>_{count-1}.
std::string constants(const std::string& prefix, int k, int count)
{
    const std::string name = prefix + std::to_string(k);
    return "interface " + name + " { " +
           eachLine(count,
                    [&](int j) { return "int " + name + "_" + std::to_string(j) + " = " + std::to_string(j) + ";"; }) +
           "}\n";
}

// Uses of names read in a method body: count lines "x = <j>;" (a field of the class around) and count lines
// "T t<j> = null;" (a class of the unit).
std::string fieldAndTypeUses(int count)
{
    return eachLine(count, [](int j) { return "x = " + std::to_string(j) + ";"; }) +
           eachLine(count, [](int j) { return "T t" + std::to_string(j) + " = null;"; });
}

// class T; a chain B0..B{height-1} whose every class implements iface (B0 declares y), and O { int x; class V
// extends the bottom, whose f holds uses (fieldAndTypeUses) and reads y }.
std::string chainNamingOneInterface(const std::string& prefix, int height, const std::string& iface, int uses)
{
    std::string text = "class " + prefix + "0 implements " + iface + " { int y; }\n";
    for (int i = 1; i < height; ++i)
        text += "class " + prefix + std::to_string(i) + " extends " + prefix + std::to_string(i - 1) + " implements " +
                iface + " { }\n";
    return text + "class " + prefix + "O {\nint x;\nclass V extends " + prefix + std::to_string(height - 1) +
           " {\nvoid f() {\ny = 1;\n" + fieldAndTypeUses(uses) + "}\n}\n}\n";
}

// O { int x; class V implements names { void f() { uses } } } (fieldAndTypeUses), named prefix O.
std::string classImplementing(const std::string& prefix, const std::string& names, int uses)
{
    return "class " + prefix + "O {\nint x;\nclass V implements " + names + " {\nvoid f() {\n" +
           fieldAndTypeUses(uses) + "}\n}\n}\n";
}

// The names prefix0, ..., prefix{count-1}, separated by commas.
std::string namesOf(const std::string& prefix, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += (i > 0 ? ", " : "") + prefix + std::to_string(i);
    return text;
}

// A chain B0 (declaring int y) .. B{height-1}, each Bi implementing the class file cp.Ii (a constant ci), whose
// sources it compiles onto the class path.
std::string chainOfClassFileInterfaces(const AnalyserSandbox& box, int height)
{
    std::vector<std::string> sources;
    std::string text = "class B0 implements cp.I0 { int y; }\n";
    for (int i = 0; i < height; ++i) {
        const std::string n = std::to_string(i);
        sources.push_back("cpsrc/cp/I" + n + ".java");
        box.write(sources.back(), "package cp; public interface I" + n + " { int c" + n + " = " + n + "; }\n");
        if (i > 0)
            text += "class B" + n + " extends B" + std::to_string(i - 1) + " implements cp.I" + n + " { }\n";
    }
    compileClassPath(box, sources);
    return text;
}

// What a hierarchy has of a name, found by walks that pass in one step the types that offer nothing of it:
// nothing is copied per class, and what is kept grows with what the program declares.
const std::vector<Shape>& hierarchyNameShapes()
{
    static const std::vector<Shape> rows = {
        // Chains of 2,000 classes whose every class implements java.io.Serializable, a source interface J
        // extending two, or the class file cp.K; a class below each reads a field of the class around it and a
        // unit's class 2,000 times: a class naming an interface whose members the map of nearest declarers
        // cannot hold was a stop of the chain's jump, so each use climbed the chain one class at a time (3.8 s
        // for 8,000 uses in a release build); a class naming one met above is passed now: 1.8 s under the
        // sanitizers.
        {"NamesReadBelowChainsOfClassesNamingOneInterface",
         [](const AnalyserSandbox& box) {
             const int height = 2000, uses = 2000;
             box.write("cpsrc/cp/K.java", "package cp; public interface K { }\n");
             compileClassPath(box, {"cpsrc/cp/K.java"});
             writeSources(
                 box, {{"P.java", "class T { }\n" + chainNamingOneInterface("B", height, "java.io.Serializable", uses)},
                       {"Q.java", "interface J1 { }\ninterface J2 { }\ninterface J extends J1, J2 { }\n" +
                                      chainNamingOneInterface("D", height, "J", uses)},
                       {"R.java", chainNamingOneInterface("E", height, "cp.K", uses)}});
         },
         kSourcesAndClassesArgs, nullptr, 8},
        // A chain of 1,000 classes B<i> extends B<i-1> implements the class file cp.I<i>; U extends the bottom
        // and declares 4,000 locals of a unit's class T (also the name of a member class): each use walked the
        // chain and asked each class file (3.9 s for a chain of 2,000 in a release build); the answer is kept
        // now: 1.4 s under the sanitizers.
        {"TypeNamesUsedBelowAChainOfClassFileInterfaces",
         [](const AnalyserSandbox& box) {
             const int height = 1000, uses = 4000;
             std::string text =
                 "class T { }\nclass Q { static class T { } }\n" + chainOfClassFileInterfaces(box, height);
             text += "class U extends B" + std::to_string(height - 1) + " {\nvoid f() {\n" +
                     eachLine(uses, [](int j) { return "T t" + std::to_string(j) + " = null;"; }) + "}\n}\n";
             writeSources(box, {{"P.java", text}});
         },
         kSourcesAndClassesArgs, nullptr, 6},
        // A class implementing the bottom pair of a ladder of 1,000 diamonds of interfaces, and one implementing
        // the last level of a grid of 25 levels of 25 interfaces (each extending every interface of the level
        // above), each reading a field of the class around it and a unit's class 2,000 times: an interface with
        // several super interfaces may hold any name, so each use walked the whole ladder or grid again (0.4 s
        // for the grid and 4.3 s for a ladder of 2,000 and 8,000 uses in a release build); the answer is kept
        // now: 1.4 s under the sanitizers.
        {"NamesReadBelowGraphsOfInterfaces",
         [](const AnalyserSandbox& box) {
             const int rungs = 1000, width = 25, levels = 25, uses = 2000;
             std::string ladder = "class T { }\ninterface A0 { int a0 = 0; }\ninterface B0 { int b0 = 0; }\n";
             for (int i = 1; i < rungs; ++i) {
                 const std::string n = std::to_string(i), above = std::to_string(i - 1);
                 ladder += "interface A" + n + " extends A" + above + ", B" + above + " { int a" + n + " = 0; }\n" +
                           "interface B" + n + " extends A" + above + ", B" + above + " { int b" + n + " = 0; }\n";
             }
             const std::string bottom = std::to_string(rungs - 1);
             std::string grid;
             for (int level = 0; level < levels; ++level)
                 for (int k = 0; k < width; ++k) {
                     const std::string n = std::to_string(level) + "_" + std::to_string(k);
                     grid += "interface G" + n +
                             (level > 0 ? " extends " + namesOf("G" + std::to_string(level - 1) + "_", width) : "") +
                             " { int g" + n + " = 0; }\n";
                 }
             writeSources(
                 box, {{"P.java", ladder + classImplementing("L", "A" + bottom + ", B" + bottom, uses)},
                       {"Q.java",
                        grid + classImplementing("G", namesOf("G" + std::to_string(levels - 1) + "_", width), uses)}});
         },
         kSourcesArgs, nullptr, 6},
        // A class implementing 2,000 interfaces, and 400 classes each implementing the same 100, reading a field
        // of the class around them and a unit's class (4,000 uses in the first, 50 in each of the others): each
        // use asked every interface (2.1 s for 8,000 uses of 2,000 interfaces in a release build); the answer is
        // kept now: 2.9 s under the sanitizers.
        {"NamesReadInClassesNamingManyInterfaces",
         [](const AnalyserSandbox& box) {
             const int many = 2000, classes = 400, each = 100;
             std::string wide = "class T { }\n" + eachLine(many, [](int i) {
                                    const std::string n = std::to_string(i);
                                    return "interface I" + n + " { int c" + n + " = " + n + "; }";
                                });
             std::string text = "class O {\nint x;\n";
             for (int c = 0; c < classes; ++c)
                 text += "class V" + std::to_string(c) + " implements " + namesOf("I", each) + " {\nvoid f() {\n" +
                         eachLine(25,
                                  [](int j) {
                                      return "x = " + std::to_string(j) + "; T t" + std::to_string(j) + " = null;";
                                  }) +
                         "}\n}\n";
             writeSources(
                 box, {{"P.java", wide + classImplementing("W", namesOf("I", many), 2000)}, {"Q.java", text + "}\n"}});
         },
         kSourcesArgs, nullptr, 12},
        // A ladder of 4,000 diamonds of interfaces: 8.5 s in a release build when what each type inherits was
        // joined key by key; now 2.2 s under the sanitizers.
        {"DiamondLadderOfInterfaces",
         [](const AnalyserSandbox& box) {
             writeSources(box, {{"P.java", diamondLadder(4000, false)}});
         },
         kSourcesArgs, nullptr, 9},
        // The same ladder declared from the bottom up, each constant read from the rung above: each body that
        // ends drops what was kept for the types below it: 3.3 s under the sanitizers.
        {"DiamondLadderDeclaredBottomFirst",
         [](const AnalyserSandbox& box) {
             writeSources(box, {{"P.java", diamondLadder(4000, true)}});
         },
         kSourcesArgs, nullptr, 14},
        // The same ladder, each name read from the rung above declared in an interface apart too: a name met
        // through interfaces that is not the only one of its kind is decided by a walk of the ladder in javac's
        // order, which must not take the whole ladder below at each rung (0.1 s in a release build, 1.5 s when it
        // did; 1 and 2 s under the sanitizers).
        {"ConstantsOfALadderDeclaredTwice",
         [](const AnalyserSandbox& box) {
             writeSources(box, {{"P.java", ladderWithNamesDeclaredTwice(4000, false)}});
         },
         kSourcesArgs, nullptr, 5},
        {"MemberClassesOfALadderDeclaredTwice",
         [](const AnalyserSandbox& box) {
             writeSources(box, {{"P.java", ladderWithNamesDeclaredTwice(4000, true)}});
         },
         kSourcesArgs, nullptr, 8},
        // The second declarer of each member class below the first rung, with 2,000 interfaces below it (in one
        // interface, or each name's in its own along a line): that a rung does not reach it is told from the types
        // below it, worked out once, and from the order and level of the records (the first took 2.1 s in a
        // release build while the types below were looked at anew at each rung, and the ladder walked after).
        {"MemberClassesOfALadderContestedBelowTheFirstRung",
         [](const AnalyserSandbox& box) {
             writeSources(
                 box, {{"P.java", ladderWithNamesDeclaredTwice(4000, true, SecondDeclarer::BelowTheFirstRung, 2000)}});
         },
         kSourcesArgs, nullptr, 8},
        {"MemberClassesOfALadderContestedAlongALine",
         [](const AnalyserSandbox& box) {
             writeSources(box,
                          {{"P.java", ladderWithNamesDeclaredTwice(4000, true, SecondDeclarer::AlongALine, 2000)}});
         },
         kSourcesArgs, nullptr, 8},
        // A chain of 4,000 classes in package pa below C0, whose field x is of package access, the bottom
        // implementing an interface with a constant x; 16,000 reads of x through the bottom class from package pb:
        // the walk from pb, which does not reach C0.x and goes on to the interface, climbed the chain one class at
        // a time at each read (2.3 s in a release build); it jumps as the class's own walk does now (1 s under the
        // sanitizers).
        {"FieldNotReachedAtTheTopOfALongChainReadFromAnotherPackage",
         [](const AnalyserSandbox& box) {
             const int height = 4000, uses = 16000;
             std::string chain = "package pa;\n";
             for (int i = 1; i < height; ++i)
                 chain += "class C" + std::to_string(i) + " extends C" + std::to_string(i - 1) + " { }\n";
             writeSources(box,
                          {{"pa/C0.java", "package pa;\npublic class C0 { int x; }\n"},
                           {"pa/I.java", "package pa;\npublic interface I { int x = 1; }\n"},
                           {"pa/Chain.java", chain},
                           {"pa/Bottom.java", "package pa;\npublic class Bottom extends C" +
                                                  std::to_string(height - 1) + " implements I { }\n"},
                           {"pb/U.java", "package pb;\nclass U {\nint f(pa.Bottom c) {\nint s = 0;\n" +
                                             eachLine(uses, [](int) { return "s += c.x;"; }) + "return s;\n}\n}\n"}});
         },
         kSourcesArgs, nullptr, 4},
        // Class chain C<i> extends C<i-1> implements A<i>, beside the interface chain A<i> extends A<i-1>, one
        // constant or field each: 9.7 s in a release build for 8,000 when both chains were walked anew for each
        // class; each interface is now counted once along the chain.
        {"ClassChainBesideItsInterfaceChain",
         [](const AnalyserSandbox& box) {
             const int h = 8000;
             std::string text = "interface A0 { int a0 = 0; }\nclass C0 implements A0 { int c0; }\n";
             for (int i = 1; i < h; ++i) {
                 const std::string n = std::to_string(i), above = std::to_string(i - 1);
                 text += "interface A" + n + " extends A" + above + " { int a" + n + " = " + n + "; }\n" + "class C" +
                         n + " extends C" + above + " implements A" + n + " { int c" + n + "; }\n";
             }
             writeSources(box, {{"P.java", text + "class U extends C" + std::to_string(h - 1) +
                                               " { int f() { return a0 + c0; } }\n"}});
         },
         kSourcesArgs, nullptr, 15},
        // Two interfaces of 4,000 constants each and 4,000 classes implementing both, each reading one: 455 MB
        // in a release build when each class kept a copy of the second interface's names; none now: 4.5 s
        // and 120 MB under the sanitizers.
        {"ClassesImplementingTwoLargeInterfaces",
         [](const AnalyserSandbox& box) {
             const int count = 4000;
             writeSources(box,
                          {{"P.java", constants("I", 1, count) + constants("I", 2, count) + eachLine(count, [](int i) {
                                          return "class C" + std::to_string(i) +
                                                 " implements I1, I2 { int f() { return I2_0; } }";
                                      })}});
         },
         kSourcesArgs, nullptr, 20, 240L * 1024, kLiveMemoryOnly},
        // 40 interfaces of 1,000 constants and 700 classes, each implementing a pair of them no other class
        // implements: no two classes share their parents.
        {"ClassesImplementingDistinctPairs",
         [](const AnalyserSandbox& box) {
             const int pool = 40, count = 700;
             std::string text;
             for (int k = 0; k < pool; ++k)
                 text += constants("I", k, 1000);
             int made = 0;
             for (int i = 0; i < pool && made < count; ++i)
                 for (int j = i + 1; j < pool && made < count; ++j, ++made)
                     text += "class C" + std::to_string(made) + " implements I" + std::to_string(i) + ", I" +
                             std::to_string(j) + " { int f() { return I" + std::to_string(i) + "_0 + x; } int x; }\n";
             writeSources(box, {{"P.java", text}});
         },
         kSourcesArgs, nullptr, 10, 300L * 1024, kLiveMemoryOnly},
        // A nest of 10 classes A<k> extends G<k> (4,000 fields each) and 16,000 member classes K<i> extends A9
        // in the innermost, each with a field of a type declared at unit level: 5.2 s in a release build when
        // what the nest inherits together was joined anew below each sibling.
        {"SiblingsBelowANestOfClasses",
         [](const AnalyserSandbox& box) {
             const int depth = 10, siblings = 16000, fields = 4000;
             std::string text = "class T { }\n";
             for (int k = 0; k < depth; ++k)
                 text += "class G" + std::to_string(k) + " { " +
                         eachLine(fields,
                                  [k](int j) { return "int g" + std::to_string(k) + "_" + std::to_string(j) + ";"; }) +
                         "}\n";
             for (int k = 0; k < depth; ++k)
                 text += "class A" + std::to_string(k) + " extends G" + std::to_string(k) + " {\n";
             text += eachLine(siblings, [](int i) { return "class K" + std::to_string(i) + " extends A9 { T t; }"; });
             writeSources(box, {{"P.java", text + std::string(depth, '}') + "\n"}});
         },
         kSourcesArgs, nullptr, 52},
        // A chain of 6,000 classes B<i> extends B<i-1> implements the class file cp.I<i>; U extends the bottom
        // and reads a field of B0 and a constant of cp.I0: 207 MB in a release build for 4,000 when each class
        // copied its super class's list of class files; each list now holds what its class adds: 3.0 s and
        // 183 MB under the sanitizers.
        {"ClassFileInterfacesAddedAlongAChain",
         [](const AnalyserSandbox& box) {
             const int h = 6000;
             std::string text = "package u;\n" + chainOfClassFileInterfaces(box, h);
             writeSources(box, {{"u/U.java", text + "class U extends B" + std::to_string(h - 1) +
                                                 " { int f() { return y + c0; } }\n"}});
         },
         kSourcesAndClassesArgs, nullptr, 13, 300L * 1024, kLiveMemoryOnly},
        // 4,000 classes C<i> extends M<i> (one field each) extends an abstract Base of 1,000 methods, each
        // C<i> implementing an interface of 1,000 constants and calling b0() and reading a constant: what M<i> and
        // the interface hold, once kept together per class, cost about 29 KB a class (128 MB in a release build).
        {"DistinctParentsBesideOneLargeInterface",
         [](const AnalyserSandbox& box) {
             const int count = 4000, size = 1000;
             std::string text =
                 "abstract class Base { " +
                 eachLine(size, [](int j) { return "void b" + std::to_string(j) + "() { }"; }) + "}\ninterface I { " +
                 eachLine(size, [](int j) { return "int c" + std::to_string(j) + " = " + std::to_string(j) + ";"; }) +
                 "}\n";
             text += eachLine(count, [](int i) {
                 const std::string n = std::to_string(i);
                 return "abstract class M" + n + " extends Base { int m" + n + "; }\nclass C" + n + " extends M" + n +
                        " implements I { int f() { b0(); return c" + std::to_string(i % 1000) + " + m" + n + "; } }";
             });
             writeSources(box, {{"P.java", text}});
         },
         kSourcesArgs, nullptr, 12, 170L * 1024, kLiveMemoryOnly},
        // 200 top-level classes, each holding a nest of 10 member classes A<k> extends G<k> (1,000 fields each)
        // whose innermost declares a local of a type declared at unit level: what the levels inherit, once kept
        // per nest, cost 205 MB in a release build.
        {"NestsOfClassesExtendingLargeClasses",
         [](const AnalyserSandbox& box) {
             const int nests = 200, depth = 10, size = 1000;
             std::string text = "class T { }\nclass Q { static class T { } }\n";
             for (int k = 0; k < depth; ++k)
                 text += "class G" + std::to_string(k) + " { " +
                         eachLine(size,
                                  [k](int j) { return "int g" + std::to_string(k) + "_" + std::to_string(j) + ";"; }) +
                         "}\n";
             for (int i = 0; i < nests; ++i) {
                 const std::string n = std::to_string(i);
                 text += "class R" + n + " { int r" + n + "; }\nclass P" + n + " extends R" + n + " {\n" +
                         eachLine(depth,
                                  [](int k) {
                                      return "class A" + std::to_string(k) + " extends G" + std::to_string(k) + " {";
                                  }) +
                         "void f() { T t = null; }\n" + std::string(static_cast<size_t>(depth), '}') + "}\n";
             }
             writeSources(box, {{"P.java", text}});
         },
         kSourcesArgs, nullptr, 8, 160L * 1024, kLiveMemoryOnly},
        // A source interface J extending 1,000 class-file interfaces, and 800 classes implementing it, each with
        // a local of a type named like a member class elsewhere: the class-file roots were merged again for
        // each class (0.86 s and 62 MB in a release build).
        {"ClassesImplementingAnInterfaceOfManyClassFiles",
         [](const AnalyserSandbox& box) {
             const int roots = 1000, count = 800;
             std::vector<std::string> sources;
             for (int i = 0; i < roots; ++i) {
                 const std::string n = std::to_string(i);
                 sources.push_back("cpsrc/cp/I" + n + ".java");
                 box.write(sources.back(), "package cp; public interface I" + n + " { int c" + n + " = " + n + "; }\n");
             }
             compileClassPath(box, sources);
             std::string text = "class T { }\nclass Q { static class T { } }\ninterface J extends ";
             for (int i = 0; i < roots; ++i)
                 text += (i > 0 ? ", cp.I" : "cp.I") + std::to_string(i);
             text += " { }\n" + eachLine(count, [](int c) {
                         return "class C" + std::to_string(c) + " implements J { void f() { T t0 = null; } }";
                     });
             writeSources(box, {{"P.java", text}});
         },
         kSourcesAndClassesArgs, nullptr, 16, 140L * 1024, kLiveMemoryOnly},
        // A nest of 2,000 classes each extending the one around it, each declaring after its inner class a field
        // and a method that reads the outermost class's field 4 times: each member added to an open class
        // dropped what every level kept (0.48 s in a release build, and quadratic).
        {"NestOfClassesExtendingTheOnesAround",
         [](const AnalyserSandbox& box) {
             const int depth = 2000;
             std::string text;
             for (int i = 0; i < depth; ++i)
                 text += "class A" + std::to_string(i) + (i > 0 ? " extends A" + std::to_string(i - 1) : "") + " {" +
                         (i == 0 ? " int x;" : "") + "\n";
             for (int i = depth - 1; i >= 0; --i) {
                 const std::string n = std::to_string(i);
                 text += "int y" + n + "; void g" + n + "() { x = y" + n + "; x = y" + n + "; x = y" + n + "; x = y" +
                         n + "; }\n}\n";
             }
             writeSources(box, {{"P.java", text}});
         },
         kSourcesArgs, nullptr, 5},
        // A chain of 4,000 classes whose B1 hides B0's 800 fields with private ones, and an inner class below the
        // chain reading each of them (the fields of the class around it); then the same chain with D0
        // implementing an interface of 800 constants, read below the chain: the member table walked class by
        // class and kept an answer for every class between (about 2 s and 150 MB each in a release build).
        {"PrivateAndAbsentNamesReadBelowALongChain",
         [](const AnalyserSandbox& box) {
             const int height = 4000, fields = 800;
             auto names = [fields](const std::string& before, const std::string& after) {
                 return eachLine(fields, [&](int j) { return before + std::to_string(j) + after; });
             };
             std::string hidden = "class B0 { " + names("int v", ";") + "}\nclass B1 extends B0 { " +
                                  names("private int v", ";") + "}\n";
             std::string absent = "interface I { " + names("int c", " = 1;") + "}\nclass D0 implements I { }\n";
             for (int i = 2; i < height; ++i)
                 hidden += "class B" + std::to_string(i) + " extends B" + std::to_string(i - 1) + " { }\n";
             for (int i = 1; i < height; ++i)
                 absent += "class D" + std::to_string(i) + " extends D" + std::to_string(i - 1) + " { }\n";
             hidden += "public class P {\n" + names("int v", ";") + "class U extends B" + std::to_string(height - 1) +
                       " {\nvoid f() {\n" + names("v", " = 1;") + "}\n}\n}\n";
             absent += "class V extends D" + std::to_string(height - 1) + " {\nint f() {\nint s = 0;\n" +
                       names("s += c", ";") + "return s;\n}\n}\n";
             writeSources(box, {{"P.java", hidden}, {"Q.java", absent}});
         },
         kSourcesArgs, nullptr, 5, 160L * 1024, kLiveMemoryOnly},
        // Walks out through the classes around a use. A nest of 1,000 member classes whose neighbouring levels
        // extend different classes; the innermost method assigns the outermost class's field 10,000 times. Each
        // use asked every class around whether it inherits the name (quadratic: 6.8 s in a release build at 4,000
        // and 40,000); the first class around that holds anything of the name is now kept for the class asked.
        // 2.2 s under the sanitizers.
        {"FieldOfTheOutermostClassReadInANestOfAlternatingSuperClasses",
         [](const AnalyserSandbox& box) {
             const int depth = 1000, uses = 10000;
             std::string text = "class G0 { int g0; }\nclass G1 { int g1; }\n";
             for (int i = 0; i < depth; ++i)
                 text += "class A" + std::to_string(i) + " extends G" + std::to_string(i % 2) + " {" +
                         (i == 0 ? " int x;" : "") + "\n";
             text += "void f() {\n" + eachLine(uses, [](int j) { return "x = " + std::to_string(j) + ";"; }) + "}\n";
             writeSources(box, {{"P.java", text + std::string(static_cast<size_t>(depth), '}') + "\n"}});
         },
         kSourcesArgs, nullptr, 10},
        // A nest of 500 local classes, each in a method of the one around it and extending G0 or G1 in turn; the
        // innermost method reads a local of the outermost method 5,000 times (2 s in a release build at 1,000
        // and 40,000, when each use asked every class around whether it inherits the name). About 1.5 s under
        // the sanitizers.
        {"LocalOfTheOutermostMethodReadInANestOfLocalClasses",
         [](const AnalyserSandbox& box) {
             const int depth = 500, uses = 5000;
             std::string text = "class G0 { int g0; void m() { } }\nclass G1 { int g1; void m() { } }\nclass O {\n"
                                "void m0() {\nfinal int a0 = 0;\n";
             for (int i = 1; i < depth; ++i)
                 text += "class L" + std::to_string(i) + " extends G" + std::to_string(i % 2) + " { void m" +
                         std::to_string(i) + "() {\n";
             text += "int s = 0;\n" + repeated("s += a0;\n", uses) + repeated("} }\n", depth - 1) + "}\n}\n";
             writeSources(box, {{"P.java", text}});
         },
         kSourcesArgs, nullptr, 8},
        // A nest of 3,000 member classes extending a class declared after it; the innermost method selects a
        // static field of the sixth class around and of a top-level class 5,000 times each (3.3 s in a release
        // build at 3,000 and 20,000 in every release before: each selection walked every class around). 0.9 to
        // 1.3 s under the sanitizers.
        {"StaticFieldsSelectedInANestOfClassesExtendingALaterOne",
         [](const AnalyserSandbox& box) {
             const int depth = 3000, uses = 5000;
             std::string text;
             for (int i = 0; i < depth; ++i)
                 text += "class A" + std::to_string(i) + (i > 0 ? " extends G" : "") + " {" +
                         (i == 5 ? " static int s5;" : "") + "\n";
             text +=
                 "void f() {\n" +
                 eachLine(uses,
                          [](int j) { return "A5.s5 = " + std::to_string(j) + "; Q.q = " + std::to_string(j) + ";"; }) +
                 "}\n" + std::string(static_cast<size_t>(depth), '}') + "\nclass G { }\nclass Q { static int q; }\n";
             writeSources(box, {{"P.java", text}});
         },
         kSourcesArgs, nullptr, 6},
        // A private method of the outermost class called 10,000 times from a nest 2,000 deep (1.2 s in a release
        // build at 2,000 and 20,000 in every release before). 0.5 s under the sanitizers.
        {"PrivateMethodOfTheOutermostClassCalledInADeepNest",
         [](const AnalyserSandbox& box) {
             const int depth = 2000, uses = 10000;
             std::string text = "class A0 { private int x; private void p() { } public void q() { }\n";
             for (int i = 1; i < depth; ++i)
                 text += "class A" + std::to_string(i) + " {\n";
             text += "void f() {\n" + repeated("p();\n", uses) + "}\n" + std::string(static_cast<size_t>(depth), '}');
             writeSources(box, {{"P.java", text + "\n"}});
         },
         kSourcesArgs, nullptr, 3},
    };
    return rows;
}

}  // namespace

class E2eCraftedShapes : public testing::TestWithParam<Shape> { };

TEST_P(E2eCraftedShapes, EndsWithinABound)
{
    const Shape& shape = GetParam();
    AnalyserSandbox box;
    box.cpuSecondsLimit = shape.cpuSeconds > 0 ? shape.cpuSeconds : kCpuSecondsBound;
    shape.write(box);
    AnalyserResult result = box.run(shape.args, shape.environment);
    // The run's cost, to set a row's bounds by and to see how near them a run came.
    std::printf("%s: %.2f processor seconds (bound %d), peak %ld KiB\n", shape.name, result.processorSeconds,
                box.cpuSecondsLimit, result.peakKilobytes);
    EXPECT_EQ(result.signal, 0) << result.err.substr(0, 2000);
    EXPECT_EQ(result.status, 0) << result.err.substr(0, 2000);
    EXPECT_EQ(occurrences(result.err, "Unable to parse"), 0u) << result.err.substr(0, 2000);
    if (shape.peakKilobytes > 0) {
        EXPECT_LT(result.peakKilobytes, shape.peakKilobytes);
    }
    if (shape.check)
        shape.check(box, result);
}

INSTANTIATE_TEST_SUITE_P(Rows, E2eCraftedShapes, testing::ValuesIn(shapes()),
                         [](const testing::TestParamInfo<Shape>& row) { return std::string(row.param.name); });
INSTANTIATE_TEST_SUITE_P(Lookups, E2eCraftedShapes, testing::ValuesIn(lookupShapes()),
                         [](const testing::TestParamInfo<Shape>& row) { return std::string(row.param.name); });
INSTANTIATE_TEST_SUITE_P(Folders, E2eCraftedShapes, testing::ValuesIn(folderShapes()),
                         [](const testing::TestParamInfo<Shape>& row) { return std::string(row.param.name); });
INSTANTIATE_TEST_SUITE_P(HierarchyNames, E2eCraftedShapes, testing::ValuesIn(hierarchyNameShapes()),
                         [](const testing::TestParamInfo<Shape>& row) { return std::string(row.param.name); });

namespace {

// Anonymous pages this process writes and holds for a scope, unmapped with it.
class HeldPages {
public:
    explicit HeldPages(size_t bytes) : bytes_(bytes)
    {
        void* pages = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pages == MAP_FAILED)
            return;
        pages_ = static_cast<char*>(pages);
        std::memset(pages_, 1, bytes);
    }
    ~HeldPages()
    {
        if (pages_)
            ::munmap(pages_, bytes_);
    }
    HeldPages(const HeldPages&) = delete;
    HeldPages& operator=(const HeldPages&) = delete;
    bool held() const { return pages_ != nullptr; }

private:
    size_t bytes_;
    char* pages_ = nullptr;
};

// This process's resident memory now, in KiB.
long residentKilobytes()
{
    long size = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> size >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace

// A run's peak memory is the program's own, however much the test process holds when it starts the run (the
// sanitizer build's holds hundreds of megabytes after many rows): a row's memory bound holds whether the row
// runs alone or after all the others. A plain program and the analyser over one small class (about 100 MB
// under the sanitizers) each peak far below what this process holds, which a copy of it would count.
TEST(E2eCraftedShapesMeasure, PeakIsTheProgramsOwnWhateverTheTestHolds)
{
    HeldPages held(512UL << 20);
    ASSERT_TRUE(held.held());
    const long holding = residentKilobytes();
    ASSERT_GT(holding, 512L * 1024);

    bmtest::TempDir folder("bm-e2e-measure-");
    CapturedRun plain = runCaptured("/bin/true", {"true"}, {}, folder.path(), folder.path());
    AnalyserSandbox box;
    writeSources(box, {{"P.java", "class P {\n    int f() { return 1; }\n}\n"}});
    AnalyserResult analysed = box.run(kSourcesArgs, kLiveMemoryOnly);
    std::printf("test process %ld KiB; /bin/true peak %ld KiB, %.2f s; analyser peak %ld KiB, %.2f s\n", holding,
                plain.peakKilobytes, plain.processorSeconds, analysed.peakKilobytes, analysed.processorSeconds);

    EXPECT_EQ(plain.status, 0) << plain.err;
    EXPECT_GT(plain.peakKilobytes, 0);
    EXPECT_LT(plain.peakKilobytes, holding / 16);
    EXPECT_EQ(analysed.status, 0) << analysed.err.substr(0, 2000);
    EXPECT_GT(analysed.peakKilobytes, 0);
    EXPECT_LT(analysed.peakKilobytes, holding / 2);
}
