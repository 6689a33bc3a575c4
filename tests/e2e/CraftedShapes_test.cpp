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
