// The Java vocabulary and property tables: the engine's table check, every word's node kinds, and every
// (kind, name) pair's property kind and accessor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "AbstractInterface.h"
#include "ConstantNode.h"
#include "DocNode.h"
#include "Identifier.h"
#include "JavaClients.h"
#include "JavaNodeVocabulary.h"
#include "JavaRuleEnforcer.h"
#include "NodeClient.h"
#include "NodeCodes.h"
#include "PropertyTestComponents.h"

namespace {

// Compares the tables a JavaRuleEnforcer builds with expected rows written in these structs, and
// then exercises the accessors the tables hold. The words are read through the enforcer's public
// lookup calls, while the property lists are read through TablesView, which opens the inherited
// table. Accessors of different signatures are brought to one pointer type by acc so that they can
// be compared. The last test stops comparing and calls each accessor on sample nodes.
struct WordRow {
    const char* word;
    std::vector<int> kinds;
    const char* filter;
};

struct PropertyRow {
    const char* name;
    int kind;
    GenericAccessor accessor;
};

struct KindRow {
    int kind;
    std::vector<PropertyRow> properties;
};

// The cast serves comparison: two function pointers of the same original type stay equal or
// unequal after it. A pointer cast this way must be cast back to its real signature before it is
// called.
template <typename F> GenericAccessor acc(F f) { return reinterpret_cast<GenericAccessor>(f); }

#include "JavaTablesExpected.h"

// The using-declaration republishes propertyTable as public, so a test can walk whole lists in
// their order, which lookupProperty, answering one name at a time, can't show.
class TablesView : public JavaRuleEnforcer {
public:
    TablesView() : JavaRuleEnforcer(false, true) { }
    using RuleEnforcer::propertyTable;
};

// Flattens both forms of a row into one list: a single kind in code, or an array in codes ended by
// -1. A row with code -1 and codes {3, 7, -1} gives {3, 7}; a null codes adds nothing.
std::vector<int> kindsOf(const NodeLookup& row)
{
    std::vector<int> kinds;
    if (row.code >= 0)
        kinds.push_back(row.code);
    for (const int* code = row.codes; code != nullptr && *code != -1; ++code)
        kinds.push_back(*code);
    return kinds;
}

// The capture must be closed by GetCapturedStdout before another one starts, so nothing between
// the two calls may return early.
std::string verifyOutput(JavaRuleEnforcer& enforcer)
{
    testing::internal::CaptureStdout();
    enforcer.verify();
    return testing::internal::GetCapturedStdout();
}

// What the engine's table check finds in the Java tables: kinds that two plain rows claim (a shared kind
// with no filter to tell them apart) and the two kinds no word reaches.
const char* const kVerifyOutput = "+++ overlapping node with no match: bool\n"
                                  "+++ overlapping node with no match: boolean\n"
                                  "+++ overlapping node with no match: bool constant\n"
                                  "+++ overlapping node with no match: boolean constant\n"
                                  "+++ overlapping node with no match: method\n"
                                  "+++ overlapping node with no match: zzz\n"
                                  "+++ overlapping node with no match: method\n"
                                  "+++ overlapping node with no match: zzz\n"
                                  "+++ overlapping node with no match: method\n"
                                  "+++ overlapping node with no match: zzz\n"
                                  "+++ overlapping node with no match: declaration statement\n"
                                  "+++ overlapping node with no match: zzz\n"
                                  "+++ overlapping node with no match: tags\n"
                                  "+++ overlapping node with no match: zzz\n"
                                  "Inaccessible codes: 10, 48\n"
                                  "***\n*** 2 errors total.\n***\n";

TEST(JavaTables, VerifyPrintsTheOverlapsAndInaccessibleCodes)
{
    JavaRuleEnforcer enforcer(false, true);
    std::string out = verifyOutput(enforcer);
    std::vector<std::string> lines;
    size_t start = 0;
    // Cuts the output at each newline; text after the last newline would not become a line. With
    // "a\nb\n" the loop takes "a" and "b", then find returns npos and it stops.
    for (size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(out.substr(start, end - start));
    // The rfind with position 0 can match at the start of the line alone, so it works as a prefix
    // test.
    size_t overlaps = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.rfind("+++ overlapping node with no match: ", 0) == 0;
    });
    // Overlaps are reported but not totalled: 14 such lines stand beside a total of 2, which
    // equals the number of inaccessible codes.
    EXPECT_EQ(overlaps, 14u) << out;
    EXPECT_NE(out.find("Inaccessible codes: 10, 48"), std::string::npos) << out;
    EXPECT_NE(out.find("***\n*** 2 errors total.\n***\n"), std::string::npos) << out;
    // The full comparison also fixes the order of the lines; the narrower checks before it show
    // which part changed.
    EXPECT_EQ(out, kVerifyOutput);
}

TEST(JavaTables, EveryWordSelectsItsKinds)
{
    JavaRuleEnforcer enforcer(false, true);
    // Both sizes are asserted, not just expected, because the loop indexes the two tables with the
    // same i.
    ASSERT_EQ(enforcer.getLookupCount(), 110);
    ASSERT_EQ(std::size(kWords), 110u);
    for (size_t i = 0; i < std::size(kWords); ++i) {
        const NodeLookup& row = enforcer.getLookupTable()[i];
        const WordRow& expected = kWords[i];
        SCOPED_TRACE(expected.word);
        EXPECT_STREQ(row.word, expected.word);
        EXPECT_EQ(kindsOf(row), expected.kinds);
        // Exactly one form may be in use: a row with a single code has no array, and a row with an
        // array has a negative code.
        EXPECT_EQ(row.code >= 0, row.codes == nullptr);
        // The expected filter is a name, turned into a function here. Any text other than the two
        // names means no filter, so a new filter needs its own branch or its rows will be expected
        // to have none.
        bool (*filter)(void*) = std::strcmp(expected.filter, "isClass") == 0       ? javavocabulary::isClass
                                : std::strcmp(expected.filter, "isInterface") == 0 ? javavocabulary::isInterface
                                                                                   : nullptr;
        EXPECT_EQ(row.filter, filter);
        // Compares addresses: the lookup must return this very row of the table, not an equal one.
        EXPECT_EQ(enforcer.lookup(expected.word), &row);
        // Strictly ascending strcmp order from row to row also rules out a word listed twice.
        if (i > 0) {
            EXPECT_LT(std::strcmp(enforcer.getLookupTable()[i - 1].word, row.word), 0);
        }
    }
    // The engine lower-cases rule words before it looks them up; the table holds no other form.
    EXPECT_EQ(enforcer.lookup("While"), nullptr);
    // Two spaces between the words: the lookup doesn't collapse blanks, so the text must match the
    // table's spelling exactly.
    EXPECT_EQ(enforcer.lookup("do  while"), nullptr);
}

TEST(JavaTables, EveryKindHasItsPropertiesInOrder)
{
    TablesView enforcer;
    // The table has one list for each code below NodeCode::Count, which keeps the indexing by
    // expected.kind in range.
    ASSERT_EQ(enforcer.propertyTable.size(), static_cast<size_t>(NodeCode::Count));
    size_t records = 0;
    std::map<int, int> byKind;
    std::set<int> kindsWithOwn;
    for (const KindRow& expected : kKinds) {
        const std::vector<Property*>& actual = enforcer.propertyTable[static_cast<size_t>(expected.kind)];
        SCOPED_TRACE(expected.kind);
        // A length mismatch ends the test here, before the loop could index past the shorter list.
        ASSERT_EQ(actual.size(), expected.properties.size());
        for (size_t i = 0; i < actual.size(); ++i) {
            EXPECT_STREQ(actual[i]->name, expected.properties[i].name);
            EXPECT_EQ(actual[i]->kind, expected.properties[i].kind) << expected.properties[i].name;
            EXPECT_EQ(actual[i]->accessor, expected.properties[i].accessor) << expected.properties[i].name;
            // The first four records of a list are left out of the tallies, so byKind and
            // kindsWithOwn describe what a kind has beyond them.
            if (i >= 4) {
                ++byKind[actual[i]->kind];
                kindsWithOwn.insert(expected.kind);
            }
        }
        records += actual.size();
    }
    // The totals tie together: byKind adds up to 59 + 33 + 29 + 146 + 8 = 275, and 803 - 275 =
    // 528, which is four records for each of 132 kinds. Adding a property beyond the first four
    // changes both this total and one byKind entry.
    EXPECT_EQ(records, 803u);
    EXPECT_EQ(byKind, (std::map<int, int>{{0, 59}, {1, 33}, {2, 29}, {5, 146}, {6, 8}}));
    EXPECT_EQ(kindsWithOwn.size(), 87u);
}

// Lookups as rules make them: case ignored, the first record of a name wins ("line" is the common one).
TEST(JavaTables, PropertyLookup)
{
    JavaRuleEnforcer enforcer(false, true);
    struct Case {
        int kind;
        const char* name;
        int propertyKind;  // -1: not found
        GenericAccessor accessor;
    } cases[] = {
        {NodeCode::NamedFunctionDecl, "Is Synchronized", 0, acc(&JavaClients::isFuncSynchronized)},
        {NodeCode::NamedFunctionDecl, "issynchronized", -1, nullptr},
        {NodeCode::FieldDecl, "line", 1, acc(&JavaClients::getLine)},
        {NodeCode::WhileStmt, "LINE", 1, acc(&JavaClients::getLine)},
        {NodeCode::LocalClass, "line", 1, acc(&JavaClients::getLine)},
        {NodeCode::CastExpr, "right hand side", 5, acc(&JavaClients::getUnaryOp)},
        {NodeCode::CastExpr, "left hand side", -1, nullptr},
        {NodeCode::BooleanConstant, "value", 0, acc(&JavaClients::getBooleanValue)},
        {NodeCode::StringConstant, "value", 2, acc(&JavaClients::getConstantRepresentation)},
        {NodeCode::ReturnStmt, "value", 5, acc(&JavaClients::getReturnValue)},
        {NodeCode::LongConstant, "value", 1, acc(&JavaClients::getLongValue)},
        {NodeCode::NodeList, "name", -1, nullptr},
        {NodeCode::NodeList, "Context", 5, acc(&JavaClients::getContext)},
        {NodeCode::LocalInterface, "extends", 5, acc(&JavaClients::getInterfaceAncestors)},
        {NodeCode::LocalClass, "extends", 5, acc(&JavaClients::getClassAncestors)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " of kind " + std::to_string(c.kind));
        // Case is ignored but blanks count: "Is Synchronized" is found and "issynchronized" is
        // not. The kind matters too, as "value" is a property of kind 1 on LongConstant and of
        // kind 2 on StringConstant.
        Property* found = enforcer.lookupProperty(c.kind, c.name);
        // An expected miss ends its case here, since there is no record whose fields could be
        // compared.
        if (c.propertyKind < 0) {
            EXPECT_EQ(found, nullptr);
            continue;
        }
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->kind, c.propertyKind);
        EXPECT_EQ(found->accessor, c.accessor);
    }
}
// Every accessor checks its node's class: handed a node of another class (a rule for several node words
// reads each kind through that kind's own accessor, but nothing else guards an accessor), it answers
// without reading the node as something it is not (the sanitizers check every cast).
TEST(JavaTables, EveryAccessorCopesWithNodesOfEveryOtherClass)
{
    JavaRuleEnforcer driver(true, true);
    TablesView tables;
    LocalClass type(nullptr, Identifier::create("Sample"), "T.java", 1);
    DocTagNode tag("@see", nullptr, "T.java", 2);
    DocTagList cell(&tag, nullptr);
    IntConstant constant(7, L"7", "T.java", 3);
    // One class, one list cell and one constant, so an accessor written for one sort of node also
    // meets others. They are locals that outlive the loops.
    Node* const samples[] = {&type, &cell, &constant};
    ChoiceComponent choice(nullptr);
    for (size_t kind = 0; kind < tables.propertyTable.size(); ++kind) {
        for (Property* property : tables.propertyTable[kind]) {
            for (Node* node : samples) {
                SCOPED_TRACE(std::string(property->name) + " of kind " + std::to_string(kind) + " on node " +
                             std::to_string(node->getCode()));
                bool valid = false;
                // The typed getters are tried in turn and the first non-null one is called.
                // Results are dropped, because the call itself is what is tested; the enumeration
                // is deleted since its accessor leaves it to the caller. A property that offers
                // none of the five forms fails the test.
                if (auto b = property->booleanAccessor())
                    b(node);
                else if (auto n = property->numberAccessor())
                    n(node, valid);
                else if (auto t = property->textAccessor())
                    t(node);
                else if (auto e = property->enumerationAccessor())
                    delete e(node);
                else if (auto c = property->choiceAccessor())
                    c(&choice, node);
                else
                    ADD_FAILURE() << "no accessor";
            }
        }
    }
}

}  // namespace
