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
}

INSTANTIATE_TEST_SUITE_P(Rows, E2eCraftedShapes, testing::ValuesIn(shapes()),
                         [](const testing::TestParamInfo<Shape>& row) { return std::string(row.param.name); });
