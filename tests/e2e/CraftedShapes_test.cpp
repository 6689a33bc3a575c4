// End-to-end runs over small crafted inputs whose shape once made the analyser's work grow far faster than
// the input: each row writes one input, and the run must end normally within a processor-time bound that
// is far above what the input now costs (even under the sanitizers) and far below what it once cost.
#include "AnalyserSandbox.h"
#include "CapturedRun.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Processor seconds a row's run may use. The shapes below cost a few seconds under the sanitizers; before
// they were mended, each took minutes.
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
};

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
        // overloads along a chain 8,000 deep. About 4 s under the sanitizers; once over 10 s in a release
        // build, when the rules walked each class's whole superclass chain anew (for every class and every
        // variable) instead of keeping what they learnt of it for the file.
        {"OverloadChain",
         [](const AnalyserSandbox& box) {
             const int n = 8000;
             std::string text = "class T { }\n";
             for (int i = 0; i < n; ++i)
                 text += "class T" + std::to_string(i) + " extends " + (i == 0 ? "T" : "T" + std::to_string(i - 1)) +
                         " { }\n";
             for (int i = 0; i < n; ++i)
                 text += "class C" + std::to_string(i) + " extends " +
                         (i == 0 ? "Object" : "C" + std::to_string(i - 1)) + " { void m(T" + std::to_string(i) +
                         " x) { } }\n";
             text += "class P extends C" + std::to_string(n - 1) + " { void k() { T" + std::to_string(n - 1) +
                     " t = null; " + repeated("m(t); ", n) + "} }\n";
             box.write("P.java", text);
         },
         {"-Znk", "P.java"}},
        // The same chains, 4,000 deep, with P.k taking 17 parameters of 17 of the T classes: 16 calls m(aj),
        // each with an argument of another type, then 4,000 calls m(a16). Every call has thousands of
        // applicable overloads. About 3 s under the sanitizers; 5 to 15 s in a release build when only the
        // choices for the first 16 argument types were kept and each later call weighed all overloads again.
        {"OverloadChainManyArgumentTypes",
         [](const AnalyserSandbox& box) {
             const int n = 4000;
             const int types = 17;
             std::string text = "class T { }\n";
             for (int i = 0; i < n; ++i)
                 text += "class T" + std::to_string(i) + " extends " + (i == 0 ? "T" : "T" + std::to_string(i - 1)) +
                         " { }\n";
             for (int i = 0; i < n; ++i)
                 text += "class C" + std::to_string(i) + " extends " +
                         (i == 0 ? "Object" : "C" + std::to_string(i - 1)) + " { void m(T" + std::to_string(i) +
                         " x) { } }\n";
             text += "class P extends C" + std::to_string(n - 1) + " { void k(";
             for (int j = 0; j < types; ++j)
                 text += (j == 0 ? "T" : ", T") + std::to_string(n - 1 - j) + " a" + std::to_string(j);
             text += ") {\n";
             for (int j = 0; j + 1 < types; ++j)
                 text += "m(a" + std::to_string(j) + "); ";
             text += "\n" + repeated("m(a" + std::to_string(types - 1) + "); ", n) + "\n} }\n";
             box.write("P.java", text);
         },
         {"-Znk", "P.java"}},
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
    };
    return rows;
}

}  // namespace

class E2eCraftedShapes : public testing::TestWithParam<Shape> { };

TEST_P(E2eCraftedShapes, EndsWithinABound)
{
    const Shape& shape = GetParam();
    AnalyserSandbox box;
    box.cpuSecondsLimit = kCpuSecondsBound;
    shape.write(box);
    AnalyserResult result = box.run(shape.args);
    EXPECT_EQ(result.signal, 0) << result.err.substr(0, 2000);
    EXPECT_EQ(result.status, 0) << result.err.substr(0, 2000);
    EXPECT_EQ(occurrences(result.err, "Unable to parse"), 0u) << result.err.substr(0, 2000);
    if (shape.check)
        shape.check(box, result);
}

INSTANTIATE_TEST_SUITE_P(Rows, E2eCraftedShapes, testing::ValuesIn(shapes()),
                         [](const testing::TestParamInfo<Shape>& row) { return std::string(row.param.name); });
