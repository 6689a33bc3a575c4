// Property tests, logic and output components: each version reads back its fields, and each rejection
// gives its text with the following field still in line.
#include "PropertyTestComponents.h"

#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "Expr.h"
#include "LogicComponent.h"
#include "Query.h"

using namespace enginetest;
using namespace rulefile;

namespace {

using PropertyTestComponentsTest = EngineTest;

// Gives null when the record produced a component of another type. The ComponentRead keeps
// ownership, so the pointer must not outlive it.
template <typename T> T* as(const ComponentRead& r) { return dynamic_cast<T*>(r.component.get()); }

// A null error means the read must succeed; otherwise the rejection text must match exactly.
void expectRead(const ComponentRead& r, const char* error)
{
    if (error) {
        EXPECT_EQ(r.error, error);
    } else {
        EXPECT_FALSE(r.failed) << r.error;
    }
    // Checked for rejected records too: the reader has to stand just past the component, or
    // whatever follows it would be read out of place.
    EXPECT_EQ(r.next, sentinel);
}

TEST_F(PropertyTestComponentsTest, BooleanVersions)
{
    // Both values are needed: false is also the default, so true is the case that proves the byte
    // is read.
    for (bool value : {true, false}) {
        ComponentRead r = readComponent(booleanComponent(1, {}, value));
        expectRead(r, nullptr);
        EXPECT_EQ(as<BooleanComponent>(r)->getValue(), value);
    }
    expectRead(readComponent(booleanComponent(2, {}, true)), "BooleanComponent");
}

TEST_F(PropertyTestComponentsTest, ChoiceVersionsAndWords)
{
    // The capital in "Public" shows that words are lowered while being read; the checks below then
    // show that lookup itself does not fold case.
    ComponentRead r = readComponent(choiceComponent(1, {}, {"Public", "static"}));
    expectRead(r, nullptr);
    auto* choice = as<ChoiceComponent>(r);
    EXPECT_EQ(choice->getValues(), (std::vector<std::string>{"public", "static"}));
    EXPECT_EQ(choice->getNValues(), 2);
    EXPECT_TRUE(choice->contains("public"));
    EXPECT_FALSE(choice->contains("Public"));
    // "stat" is a prefix of "static", so this fails if the lookup compares less than the whole
    // word.
    EXPECT_FALSE(choice->contains("stat"));

    // Zero and a negative count both mean an empty list, not an error. The record ends with the
    // bare count, so a reader that tried to fetch a word would run past it.
    for (int32_t count : {0, -1}) {
        Bytes record = concat({componentName("ChoiceComponent"), DataOut().writeVersion(1).data(), propertyPart({}),
                               countWithoutElements(count)});
        ComponentRead empty = readComponent(record);
        expectRead(empty, nullptr);
        EXPECT_EQ(as<ChoiceComponent>(empty)->getNValues(), 0);
        EXPECT_FALSE(as<ChoiceComponent>(empty)->contains(""));
    }
    // No record could hold this many words. The count must be refused before any word is stored,
    // which the empty list below confirms.
    Bytes huge = concat({componentName("ChoiceComponent"), DataOut().writeVersion(1).data(), propertyPart({}),
                         countWithoutElements(0x7fffffff)});
    ComponentRead tooMany = readComponent(huge);
    expectRead(tooMany, "ChoiceComponent");
    EXPECT_EQ(as<ChoiceComponent>(tooMany)->getNValues(), 0);
    expectRead(readComponent(choiceComponent(2, {}, {"a"})), "ChoiceComponent");
}

TEST_F(PropertyTestComponentsTest, NumberVersions)
{
    // The record carries the expression twice, as text and as a tree. The checks read each back
    // separately: the text unchanged, and a GT at the root of the tree.
    Bytes expr = expression(1, "$$ > 3", binary("GT", variable("$$"), constant(3)));
    ComponentRead r = readComponent(numberComponent(2, {}, expr));
    expectRead(r, nullptr);
    Expr* e = as<NumberComponent>(r)->getExpr();
    EXPECT_STREQ(e->getStrExpr(), "$$ > 3");
    EXPECT_NE(dynamic_cast<GT*>(e->getExpr()), nullptr);

    // The assertion shares NumberComponent's reader and differs in its type, which is why its
    // rejection further down also reads "NumberComponent".
    ComponentRead assertion = readComponent(numberAssertComponent(2, {}, expr));
    expectRead(assertion, nullptr);
    EXPECT_EQ(assertion.component->getType(), NumberAssertComponentType);

    expectRead(readComponent(numberComponent(1, {}, expr)), "NumberComponent");
    expectRead(readComponent(numberAssertComponent(3, {}, expr)), "NumberComponent");
    // The last argument clears the flag that announces the expression. The component keeps the
    // empty expression from its constructor, which evaluates to 1.0.
    ComponentRead absent = readComponent(numberComponent(2, {}, expr, false));
    expectRead(absent, "NumberComponent");
    EXPECT_TRUE(as<NumberComponent>(absent)->getExpr()->isEmpty());
    EXPECT_EQ(as<NumberComponent>(absent)->getExpr()->getValue(), 1.0);
}

TEST_F(PropertyTestComponentsTest, StringVersions)
{
    // Each row gives the fields written and the state expected afterwards, even for rejected
    // records. In "version 1" ignoreCase is set but expected false, because that format has no
    // such flag. "As number" is rejected yet keeps its pattern and negation, since reading goes on
    // after that error. "[Z-a]" compiles as written but not as "[z-a]".
    const struct {
        const char* what;
        StringFields fields;
        const char* error;
        bool hasPattern;
        bool ignoreCase;
        bool negate;
    } rows[] = {
        {"version 1",
         {.version = 1, .ignoreCase = true, .pattern = "^get", .negate = true},
         nullptr,
         true,
         false,
         true},
        {"version 2", {.version = 2, .pattern = "^get"}, nullptr, true, false, false},
        {"version 3", {.version = 3, .ignoreCase = true, .pattern = "^get", .negate = true}, nullptr, true, true, true},
        {"empty pattern", {.version = 3, .ignoreCase = true, .negate = true}, nullptr, false, true, true},
        {"as number",
         {.version = 2, .asNumber = true, .pattern = "x", .negate = true},
         "StringComponent does not support AsNumber",
         true,
         false,
         true},
        {"version 4", {.version = 4, .pattern = "x"}, "StringComponent", false, false, false},
        {"version 0", {.version = 0, .pattern = "x"}, "StringComponent", false, false, false},
        {"pattern that does not compile",
         {.version = 1, .pattern = "(a", .negate = true},
         "StringComponent",
         false,
         false,
         true},
        {"pattern whose lowered form does not compile",
         {.version = 1, .pattern = "[Z-a]"},
         "StringComponent",
         false,
         false,
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ComponentRead r = readComponent(stringComponent(row.fields));
        expectRead(r, row.error);
        // A rejected read still hands back its component, so what was filled in before or after
        // the error can be inspected.
        auto* s = as<StringComponent>(r);
        // One expectation serves both programs because they are set together or not at all.
        EXPECT_EQ(s->getPattern() != nullptr, row.hasPattern);
        EXPECT_EQ(s->getLowerPattern() != nullptr, row.hasPattern);
        EXPECT_EQ(s->getIgnoreCase(), row.ignoreCase);
        EXPECT_EQ(s->getNegatePattern(), row.negate);
    }
}

TEST_F(PropertyTestComponentsTest, PatternsMatchAsWrittenOrIgnoringCase)
{
    // Reads the same pattern twice with just the ignore-case flag changed, so a differing result
    // below comes from that flag.
    auto read = [](bool ignoreCase) {
        return readComponent(stringComponent({.version = 3, .ignoreCase = ignoreCase, .pattern = "^Get[A-Z]"}));
    };
    ComponentRead exact = read(false);
    ComponentRead folded = read(true);
    EXPECT_TRUE(as<StringComponent>(exact)->matches("GetX"));
    EXPECT_FALSE(as<StringComponent>(exact)->matches("getx"));
    EXPECT_TRUE(as<StringComponent>(folded)->matches("getx"));
    // Both sides are lowered: "GETX" becomes "getx" and the class "[A-Z]" becomes "[a-z]", so the
    // final letter still matches.
    EXPECT_TRUE(as<StringComponent>(folded)->matches("GETX"));
    // The "^" anchor survives lowering, so a "get" later in the text is not enough.
    EXPECT_FALSE(as<StringComponent>(folded)->matches("xget"));
    // Default fields hold an empty pattern, which compiles to no program at all. It therefore
    // matches nothing, not even the empty text, unlike an empty regular expression.
    ComponentRead none = readComponent(stringComponent({}));
    EXPECT_FALSE(as<StringComponent>(none)->matches(""));
}

TEST_F(PropertyTestComponentsTest, LogicVersionsAndOperators)
{
    // The four valid operators are stored under the same numbers the record uses.
    for (int32_t op : {0, 1, 2, 3}) {
        SCOPED_TRACE(op);
        ComponentRead r = readComponent(logicComponent(1, {}, {}, op));
        expectRead(r, nullptr);
        EXPECT_EQ(as<LogicComponent>(r)->getLogicType(), op);
    }
    // 7 lies outside the operators 0 to 3. The read is rejected and the component is left with
    // All.
    ComponentRead bad = readComponent(logicComponent(1, {}, {}, 7));
    expectRead(bad, "LogicComponent::readExternal logicType");
    EXPECT_EQ(as<LogicComponent>(bad)->getLogicType(), LogicComponent::All);
    expectRead(readComponent(logicComponent(2, {}, {}, 1)), "LogicComponent::readExternal version");
    // As with choice words, a condition count too large for the record must be refused, here with
    // a text that names neither the version nor the operator.
    Bytes huge = concat({componentName("LogicComponent"), DataOut().writeVersion(1).data(), parentPropertyPart({}),
                         countWithoutElements(0x7fffffff), DataOut().writeInt(0).data()});
    expectRead(readComponent(huge), "LogicComponent::readExternal");
}

TEST_F(PropertyTestComponentsTest, LogicConditionsKeepFileOrder)
{
    // Three different kinds of test with distinct names, so a reordered or dropped condition shows
    // up in the list of names. The final 2 is the operator, read back as NotAll.
    ComponentRead r = readComponent(conditionNode({"method"},
                                                  {{booleanComponent(1, named("abstract"), true), "abstract"},
                                                   {stringComponent({.part = named("name"), .pattern = "x"}), "name"},
                                                   {choiceComponent(1, named("modifiers"), {"final"}), "modifiers"}},
                                                  2));
    expectRead(r, nullptr);
    LogicComponent* logic = static_cast<ParentComponent*>(r.component.get())->getLogicComponent();
    EXPECT_EQ(logic->getLogicType(), LogicComponent::NotAll);
    // An assertion rather than an expectation, so a wrong count ends the test before the
    // conditions are walked.
    ASSERT_EQ(logic->getQueryCount(), 3);
    std::vector<std::string> names;
    for (auto q = logic->getFirstCondition(); q != logic->getLastCondition(); ++q)
        names.push_back((*q)->getProperties()->name);
    EXPECT_EQ(names, (std::vector<std::string>{"abstract", "name", "modifiers"}));
}

TEST_F(PropertyTestComponentsTest, OutputVersions)
{
    // "first" and "second" tell the order of the strings in the record: the body is the later one,
    // although the helper takes it first. In "rule part 5" the error comes from the base part, and
    // the body is read all the same.
    const struct {
        const char* what;
        Bytes record;
        const char* error;
        const char* body;
    } rows[] = {
        {"version 3", outputComponent(3, {}, "Method $name"), nullptr, "Method $name"},
        {"version 4", outputComponent(4, {}, "second", "first"), nullptr, "second"},
        {"version 5", outputComponent(5, {}, "second", "first", false), nullptr, "second"},
        {"version 5 flagged", outputComponent(5, {}, "second", "first", true), "OutputComponent", nullptr},
        {"version 6", outputComponent(6, {}, "x"), "OutputComponent", nullptr},
        {"version 2", outputComponent(2, {}, "x"), "OutputComponent", nullptr},
        {"rule part 5", outputComponent(3, {.version = 5}, "x"), "RuleComponent::readExternal version", "x"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ComponentRead r = readComponent(row.record);
        expectRead(r, row.error);
        const char* body = as<OutputComponent>(r)->getBody();
        // A null in the row means the body was never read, which getBody reports as null and not
        // as an empty string. The two cases are split because a missing body needs a pointer
        // check.
        if (row.body) {
            EXPECT_STREQ(body, row.body);
        } else {
            EXPECT_EQ(body, nullptr);
        }
    }
}

}  // namespace
