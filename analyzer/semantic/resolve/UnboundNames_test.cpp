// The placeholders of unbound names through a real parse and resolution (tests/resolve/UnboundNames.java):
// the parser shares one per name, the resolved tree holds a node of its own for every unbound use, and
// the parse of a later engine (after the node arena's release) gets new shared ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Identifier.h"
#include "JavaParseEngine.h"
#include "ResolveTestSupport.h"
#include "ResolveVisitor.h"
#include "SearchVisitor.h"
#include "SharedPlaceholders.h"
#include "SyntaxTree.h"
#include "WideText.h"

namespace fs = std::filesystem;

namespace {

// Walks a tree as the rules do and gathers the placeholders it meets, by name ("f()" for a method).
class PlaceholderWalk : public SearchVisitor {
public:
    PlaceholderWalk() { followReferences = false; }
    void visitUnresolvedFieldDecl(UnresolvedFieldDecl* node) override
    {
        uses[wcsToString(node->getName())].push_back(node);
    }
    void visitUnresolvedFunctionDecl(UnresolvedFunctionDecl* node) override
    {
        uses[wcsToString(node->getName()) + "()"].push_back(node);
    }

    std::map<std::string, std::vector<Node*>> uses;
};

// What the observing resolver saw of the fixture's tree, before and after resolving it.
struct Observation {
    std::map<std::string, std::vector<Node*>> parsed;
    std::map<std::string, std::vector<Node*>> resolved;
    std::set<std::string> sharedWhenParsed;  // names whose parsed uses were the name's shared placeholder
    std::vector<Node*> sharedAfterResolution;
    unsigned arenaGeneration = 0;
};
// Resolves each unit with the resolution pass, and notes in its observation the placeholders of the
// unit's tree before and after.
class ObservingResolver : public TreeResolver {
public:
    explicit ObservingResolver(Observation& observation) : observation_(observation) { }

    void resolve(ResolverServices& engine, ImportDictionary& imports, const std::string& file, NodeList* top) override
    {
        PlaceholderWalk parsed;
        top->visit(parsed);
        for (const auto& [name, nodes] : parsed.uses)
            if (SharedPlaceholders::isShared(nodes.front()))
                observation_.sharedWhenParsed.insert(name);
        resolveCompilationUnit(engine, imports, file, top);
        PlaceholderWalk resolved;
        top->visit(resolved);
        observation_.parsed = parsed.uses;
        observation_.resolved = resolved.uses;
        for (const auto& [name, nodes] : resolved.uses)
            for (Node* node : nodes)
                if (SharedPlaceholders::isShared(node))
                    observation_.sharedAfterResolution.push_back(node);
        observation_.arenaGeneration = ParseTreeComponent::generation();
    }

private:
    Observation& observation_;
};

// Parses and resolves the fixture with an engine of its own (its release ends the arena's trees).
Observation parseFixture()
{
    Observation seen;
    ObservingResolver observing(seen);
    RecordingSink sink;
    JavaMessageStrategy channel(&sink);
    {
        JavaParseEngine engine(channel, observing, false);
        engine.appendClassPath(jdkClassJar());
        engine.addFile((fs::path(BM_SOURCE_DIR) / "tests" / "resolve" / "UnboundNames.java").string());
        EXPECT_TRUE(engine.parse());
    }
    return seen;
}

TEST(ResolveUnboundNames, ParsedUsesShareResolvedUsesDoNot)
{
    ASSERT_EQ(ParseTreeComponent::getUserCount(), 0);
    Observation first = parseFixture();

    // Every parsed use of a name is its one shared placeholder, of each kind apart.
    const std::vector<Node*>& later = first.parsed["later"];
    ASSERT_GE(later.size(), 10u);
    for (Node* use : later)
        EXPECT_EQ(use, later.front());
    EXPECT_EQ(later.front()->getCode(), NodeCode::UnresolvedFieldDecl);
    EXPECT_EQ(first.sharedWhenParsed.count("later"), 1u);
    ASSERT_EQ(first.parsed["thing()"].size(), 1u);
    EXPECT_EQ(first.parsed["thing()"].front()->getCode(), NodeCode::UnresolvedFunctionDecl);

    // After resolution each unbound use is a node of its own, also in the parts that faults left
    // unresolved (the arguments of an unknown method, the index of a non-array).
    EXPECT_TRUE(first.sharedAfterResolution.empty());
    std::set<Node*> distinct;
    size_t uses = 0;
    for (const auto& [name, nodes] : first.resolved) {
        uses += nodes.size();
        distinct.insert(nodes.begin(), nodes.end());
    }
    EXPECT_EQ(distinct.size(), uses);
    EXPECT_GE(first.resolved["later"].size(), 10u);
    // Nowhere.Inner.class: the literal's qualifier is a type name, bound (or reported) like any other, and
    // holds no placeholder of an unbound field.
    EXPECT_TRUE(first.resolved["Nowhere"].empty());
    EXPECT_TRUE(first.resolved["Inner"].empty());

    // The engine's end released the arena: no shared placeholder is left, and the next parse makes new ones.
    EXPECT_EQ(ParseTreeComponent::getUserCount(), 0);
    EXPECT_EQ(SharedPlaceholders::count(), 0u);
    Observation second = parseFixture();
    EXPECT_NE(second.arenaGeneration, first.arenaGeneration);
    ASSERT_FALSE(second.parsed["later"].empty());
    EXPECT_EQ(second.sharedWhenParsed.count("later"), 1u);
    EXPECT_TRUE(second.sharedAfterResolution.empty());
    EXPECT_EQ(SharedPlaceholders::count(), 0u);
}

}  // namespace
