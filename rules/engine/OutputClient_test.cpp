// Violation text: property references and paths, "$$", numbers as messages show them, choices with text
// twins, and set references (LIST, COUNT, MIN, MAX, AVERAGE, MEDIAN, ANY, EACH) with their fallbacks.
#include <gtest/gtest.h>

#include <cmath>

#include "EvalHost.h"
#include "OutputClient.h"

using namespace toyeval;
using namespace toyhost;
using Texts = std::vector<std::string>;

namespace {

// The rows cover both ends of the 32-bit range, the step to "%f" beyond it, a value too small for
// six decimals, and infinity, whose text has no point to trim at.
TEST(FormatNumber, WholeNumbersPlainOthersTrimmed)
{
    const struct {
        double value;
        const char* text;
    } rows[] = {
        {7, "7"},
        {2.5, "2.5"},
        {-0.25, "-0.25"},
        {0, "0"},
        {-0.0, "0"},
        {-2147483648.0, "-2147483648"},
        {2147483647.0, "2147483647"},
        {3000000000.0, "3000000000.0"},
        {0.1, "0.1"},
        {1e-7, "0.0"},
        {1.0 / 0.0, "inf"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(formatNumber(row.value), row.text) << row.value;
    // Sized to the output, however long; a point beyond the first 64 characters keeps its zeros.
    EXPECT_EQ(formatNumber(1e300).size(), 301u + 7u);
    // 1e70 has 71 digits before the point, so the point is at index 71 and all six zeros stay.
    EXPECT_EQ(formatNumber(1e70).substr(71), ".000000");
    // The double nearest to 1e60 lies just below it. The point is at index 61, still under 64, so
    // the zeros are trimmed to one.
    EXPECT_EQ(formatNumber(-1e60).substr(61), ".0");  // a sign and 60 digits
}

class OutputTest : public testing::Test {
protected:
    // One class with four methods, the first of which holds a statement. The line counts are
    // whole, fractional, negative and marked as not valid, and the last method's name itself
    // contains set references.
    OutputTest()
    {
        top = tree.add(nullptr, ClassKind, "Top");
        top->lines = 7;
        top->modifiers = {"static"};
        top->wideName = L"w";
        ToyNode* half = tree.add(top, MethodKind, "half");
        half->lines = 2.5;
        tree.add(half, StatementKind, "inner");
        tree.add(top, MethodKind, "quarter")->lines = -0.25;
        ToyNode* big = tree.add(top, MethodKind, "big");
        big->lines = 3e9;
        big->linesValid = false;
        tree.add(top, MethodKind, "COUNT(a) of LIST(a)");
    }

    // The reports of a class rule with this template (and a per-tree set a of the method names).
    Texts classMessage(const std::string& body)
    {
        // The set sits on the test of the children while the output belongs to the class, so there
        // is one report, with a filled from the four methods.
        return evaluate(
            {node({"class"},
                  {when("children", node({"method"}, {}, std::nullopt, "children", true, collector("a", 2)))},
                  output(body))},
            top);
    }

    Tree tree;
    ToyNode* top;
};

TEST_F(OutputTest, NodeTemplates)
{
    // An empty template still gives one report. The paths show where a chain stops:
    // "$first.first.first.name" finds no third child and gives "", while "$first.nosuch" reaches a
    // node and fails on the name, which gives "null". The set a holds nodes, so it has a count of
    // 4 but nothing to list.
    const struct {
        const char* body;
        const char* text;
    } rows[] = {
        {"plain text", "plain text"},
        {"", ""},
        {"Costs $$5", "Costs $5"},
        {"end $", "end null"},
        {"$name has $lines lines", "Top has 7 lines"},
        {"$nosuch", "null"},
        {"$name.x", "Top"},
        {"$first.name", "half"},
        {"$first.lines", "2.5"},
        {"$first.first.name!", "inner!"},
        {"$first.first.first.name", ""},
        {"$first", ""},
        {"$first.nosuch", "null"},
        {"$children.name", "half"},
        {"$parent.name", ""},
        {"$widename", "unknown"},
        {"$public $abstract", "false false"},
        {"$modifiers", "static"},
        {"$access", "unknown"},
        {"$name-$lines", "Top-7"},
        {"COUNT(a) and LIST(a)", "4 and [empty]"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(classMessage(row.body), Texts({row.text})) << row.body;
}

TEST_F(OutputTest, NumbersAndMissingValuesOfNodes)
{
    // This rule has no set, so the references in the last method's name stay as written. The
    // method "big" has a line count marked as not valid, which shows as "null" despite its 3e9.
    Texts reports = evaluate({node({"method"}, {}, output("$name=$lines"))}, top);
    EXPECT_EQ(reports, Texts({"half=2.5", "quarter=-0.25", "big=null", "COUNT(a) of LIST(a)=0"}));
}

TEST_F(OutputTest, SetReferencesInTextAPropertySupplied)
{
    // A method named "COUNT(a) of LIST(a)": its name is expanded again for the set references. A text test
    // with a set accepts every node.
    Texts reports = evaluate(
        {node({"method"}, {when("name", text("name", "^C", false, false, collector("a", 0)))}, output("$name"))}, top);
    // Only the last name matches "^C", so the set is empty for the first three nodes. For the
    // fourth, COUNT(a) becomes 1 and LIST(a) becomes the name itself; the references inside that
    // inserted name are not expanded again, or the text would never stop growing.
    EXPECT_EQ(reports, Texts({"half", "quarter", "big", "1 of COUNT(a) of LIST(a)"}));
}

// A set of the line counts of the methods under a class, with a message for the whole set.
Texts numberSetMessage(const std::vector<double>& values, const std::string& body)
{
    Tree tree;
    ToyNode* owner = tree.add(nullptr, ClassKind, "C");
    for (double value : values)
        tree.add(owner, MethodKind, "m")->lines = value;
    // The expression compares the value with itself, so each of the numbers in the table passes
    // and goes into the set. The output hangs on the collector, which makes the template expand
    // against the set and not against a node.
    return evaluate(
        {node({"class"}, {when("children", node({"method"},
                                                {when("lines", number("lines", expr(op("EQ", var("$$"), var("$$"))),
                                                                      collector("n", 2, {}, output(body))))},
                                                std::nullopt, "children", true))})},
        owner);
}

TEST(SetReferences, ExpansionTable)
{
    // The values 2, 2, 3 count as 2 because the set holds an equal number once. The long row
    // gathers what must stay untouched: an unknown label, ANY and EACH, a label of two characters,
    // a lower-case word and a missing parenthesis. "$count" and "$COUNT" give the same, and
    // "$$COUNT(n)" becomes "$COUNT(n)" first and then "$1".
    const struct {
        std::vector<double> values;
        const char* body;
        const char* text;
    } rows[] = {
        {{3, 1, 2}, "MEDIAN(n)", "2"},
        {{4, 1, 3, 2}, "MEDIAN(n)", "3"},
        {{1, 2}, "AVERAGE(n)", "1.5"},
        {{7}, "MIN(n) MAX(n)", "7 7"},
        {{2.5, -0.25}, "MIN(n) MAX(n)", "-0.25 2.5"},
        {{2.5, 1}, "LIST(n)", "2.500000, 1.000000"},
        {{2, 2, 3}, "COUNT(n) LIST(n)", "2 2.000000, 3.000000"},
        {{1},
         "COUNT(z) ANY(n) EACH(n) COUNT(nn) count(n) COUNT(n",
         "COUNT(z) ANY(n) EACH(n) COUNT(nn) count(n) COUNT(n"},
        {{1}, "$count $COUNT $name", "1 1 null"},
        {{1}, "COUNT(n)COUNT(n)", "11"},
        {{1}, "$$COUNT(n)", "$1"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(numberSetMessage(row.values, row.body), Texts({row.text})) << row.body;
}

// MIN and MAX stay as written for sets of texts and of nodes, while COUNT works on the texts. LIST
// shows the texts but has nothing to show for nodes.
TEST(SetReferences, StatisticsOfSetsWithoutNumbers)
{
    Tree tree;
    ToyNode* owner = tree.add(nullptr, ClassKind, "C");
    tree.add(owner, MethodKind, "x");
    tree.add(owner, MethodKind, "y");
    Texts texts = evaluate(
        {node({"class"},
              {when("children", node({"method"},
                                     {when("name", text("name", ".", false, false,
                                                        collector("s", 2, {}, output("LIST(s) | MIN(s) COUNT(s)"))))},
                                     std::nullopt, "children", true))})},
        owner);
    EXPECT_EQ(texts, Texts({"x, y | MIN(s) 2"}));
    Texts nodes = evaluate({node({"class"}, {when("children", node({"method"}, {}, std::nullopt, "children", true,
                                                                   collector("s", 1, {}, output("LIST(s) MAX(s)"))))})},
                           owner);
    EXPECT_EQ(nodes, Texts({"[empty] MAX(s)"}));
}

TEST(SetReferences, ReaderFindsOneCharacterLabelsOnly)
{
    // Notes each reference and returns the position unchanged, so the reader replaces nothing and
    // goes on with the next character.
    struct Recorder : SetReferenceReader {
        using SetReferenceReader::SetReferenceReader;
        int action(int position, int type, std::string label) override
        {
            seen.push_back(std::to_string(position) + getTypeName(type) + label);
            return position;
        }
        std::vector<std::string> seen;
    };
    Recorder reader("LIST(a) MEDIAN(b)COUNT(cd) MAX(e EACH(f)");
    EXPECT_EQ(reader.resolve(), "LIST(a) MEDIAN(b)COUNT(cd) MAX(e EACH(f)");
    // The entries join position, word and label. EACH starts at 33, after "COUNT(cd)" and the
    // unclosed "MAX(e" have been passed over.
    EXPECT_EQ(reader.seen, Texts({"0LISTa", "8MEDIANb", "33EACHf"}));
    EXPECT_EQ(Recorder("").resolve(), "");
    // 3 is no single type, so it has no word.
    EXPECT_EQ(SetReferenceReader::getTypeName(3), nullptr);
}

}  // namespace
