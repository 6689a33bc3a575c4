// Shared placeholders: one per name and kind while the node arena lives, none handed out from a released
// arena or for ended identifiers, and the own copies that resolved trees keep for unbound uses.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "Identifier.h"
#include "SearchVisitor.h"
#include "SharedPlaceholders.h"
#include "TreeTestSupport.h"

namespace {

const Identifier* id(const char* text) { return Identifier::create(text, false); }

// Arena and identifiers held for the test, each by this one user, so that a disconnect releases it.
class SharedPlaceholdersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(ParseTreeComponent::getUserCount(), 0);
        ASSERT_EQ(Identifier::id_dictionary().getUsers(), 0);
        ParseTreeComponent::connect();
        Identifier::connect();
    }
    void TearDown() override
    {
        Identifier::disconnect();
        ParseTreeComponent::disconnect();
    }
};

// Every placeholder a walk meets inside an expression.
class PlaceholderWalk : public SearchVisitor {
public:
    void visitUnresolvedFieldDecl(UnresolvedFieldDecl* node) override { met.push_back(node); }
    void visitUnresolvedFunctionDecl(UnresolvedFunctionDecl* node) override { met.push_back(node); }
    std::vector<Node*> met;
};

TEST_F(SharedPlaceholdersTest, OnePerNameAndKind)
{
    const Identifier* x = id("x");
    const Identifier* y = id("y");
    size_t before = SharedPlaceholders::count();
    UnresolvedFieldDecl* field = SharedPlaceholders::field(x);
    UnresolvedFunctionDecl* function = SharedPlaceholders::function(x);
    EXPECT_EQ(SharedPlaceholders::field(x), field);
    EXPECT_EQ(SharedPlaceholders::function(x), function);
    EXPECT_NE(static_cast<Node*>(field), static_cast<Node*>(function));
    EXPECT_NE(SharedPlaceholders::field(y), field);
    EXPECT_EQ(SharedPlaceholders::count(), before + 3);

    struct Row {
        Node* node;
        int code;
    } rows[] = {{field, NodeCode::UnresolvedFieldDecl}, {function, NodeCode::UnresolvedFunctionDecl}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        auto* decl = static_cast<DeclNode*>(row.node);
        EXPECT_EQ(decl->getCode(), row.code);
        EXPECT_EQ(decl->getId(), x);
        EXPECT_EQ(decl->getFile(), FileUnknown);
        EXPECT_EQ(decl->getLine(), -1);
        EXPECT_EQ(decl->getType(), UnknownType::theUnknown);
        EXPECT_TRUE(SharedPlaceholders::isShared(decl));
    }
    // A node made directly, and one without a name, are nobody's shared placeholder.
    EXPECT_FALSE(SharedPlaceholders::isShared(new UnresolvedFieldDecl(x)));
    UnresolvedFieldDecl* unnamed = SharedPlaceholders::field(nullptr);
    EXPECT_NE(SharedPlaceholders::field(nullptr), unnamed);
    EXPECT_FALSE(SharedPlaceholders::isShared(unnamed));
    EXPECT_FALSE(SharedPlaceholders::isShared(nullptr));
}

TEST_F(SharedPlaceholdersTest, TableGrowsAndKeepsItsNodes)
{
    std::vector<UnresolvedFieldDecl*> made;
    for (int i = 0; i < 5000; ++i)
        made.push_back(SharedPlaceholders::field(id(("name" + std::to_string(i)).c_str())));
    for (int i = 0; i < 5000; ++i)
        EXPECT_EQ(SharedPlaceholders::field(id(("name" + std::to_string(i)).c_str())), made[static_cast<size_t>(i)]);
    EXPECT_EQ(std::set<UnresolvedFieldDecl*>(made.begin(), made.end()).size(), made.size());
}

TEST_F(SharedPlaceholdersTest, ReleasedArenaGivesNewNodes)
{
    const Identifier* x = id("x");
    SharedPlaceholders::field(x);
    SharedPlaceholders::function(x);
    unsigned generation = ParseTreeComponent::generation();
    ParseTreeComponent::disconnect();  // the last user: every node is gone
    EXPECT_NE(ParseTreeComponent::generation(), generation);
    ParseTreeComponent::connect();
    EXPECT_EQ(SharedPlaceholders::count(), 0u);
    // The node comes from the new arena (a piece handed out now), not from the forgotten table.
    size_t pieces = ParseTreeComponent::getPieceCount();
    UnresolvedFieldDecl* fresh = SharedPlaceholders::field(x);
    EXPECT_EQ(ParseTreeComponent::getPieceCount(), pieces + 1);
    EXPECT_EQ(fresh->getId(), x);
    EXPECT_TRUE(SharedPlaceholders::isShared(fresh));
    EXPECT_EQ(SharedPlaceholders::field(x), fresh);
}

TEST_F(SharedPlaceholdersTest, EndedIdentifiersGiveNewNodes)
{
    UnresolvedFieldDecl* old = SharedPlaceholders::field(id("x"));
    Identifier::disconnect();  // ends every identifier; the arena and the old node live on
    Identifier::connect();
    const Identifier* x = id("x");
    UnresolvedFieldDecl* fresh = SharedPlaceholders::field(x);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(fresh->getId(), x);
    EXPECT_FALSE(SharedPlaceholders::isShared(old));
    EXPECT_EQ(SharedPlaceholders::count(), 1u);
}

TEST_F(SharedPlaceholdersTest, OwnCopies)
{
    const Identifier* x = id("x");
    Node* shared[] = {SharedPlaceholders::field(x), SharedPlaceholders::function(x)};
    for (Node* node : shared) {
        Node* own = SharedPlaceholders::ownCopy(node);
        EXPECT_NE(own, node);
        EXPECT_EQ(own->getCode(), node->getCode());
        EXPECT_EQ(own->getId(), x);
        EXPECT_FALSE(SharedPlaceholders::isShared(own));
        EXPECT_EQ(SharedPlaceholders::ownCopy(own), own);
        EXPECT_NE(SharedPlaceholders::ownCopy(node), own);  // every unbound use gets a node of its own
    }
    Node* other = new IntConstant(1, L"1", "A.java", 1);
    EXPECT_EQ(SharedPlaceholders::ownCopy(other), other);
    EXPECT_EQ(SharedPlaceholders::ownCopy(nullptr), nullptr);
}

TEST_F(SharedPlaceholdersTest, OwnNamesReachEveryOperand)
{
    auto name = [](const char* text) { return SharedPlaceholders::field(id(text)); };
    // x + f(x, c ? x : y) + (x = new int[] {x, y}) + v.m, with v a declared variable (not entered).
    auto* variable = new VarDecl(id("v"), IntType::theInt, "A.java", 1);
    auto* condition = new CondExpr(name("c"), name("x"), name("y"));
    auto* call = new ExplicitCallExpr(SharedPlaceholders::function(id("f")),
                                      new NodeList(name("x"), new NodeList(condition, nullptr)));
    auto* initializer = new InitializerList(name("x"), new InitializerList(name("y"), nullptr));
    auto* array = new NewExpr(new ArrayType(nullptr, IntType::theInt), initializer);
    Node* root = new PlusExpr(new PlusExpr(new PlusExpr(name("x"), call), new ModifyExpr(name("x"), array)),
                              new ComponentRef(variable, SharedPlaceholders::function(id("m"))));
    EXPECT_EQ(SharedPlaceholders::ownNames(root), root);
    PlaceholderWalk walk;
    root->visit(walk);
    ASSERT_EQ(walk.met.size(), 10u);
    for (Node* node : walk.met)
        EXPECT_FALSE(SharedPlaceholders::isShared(node));
    EXPECT_EQ(std::set<Node*>(walk.met.begin(), walk.met.end()).size(), walk.met.size());

    // A placeholder alone is replaced; an operator chain far deeper than the native stack is walked.
    Node* alone = name("x");
    EXPECT_NE(SharedPlaceholders::ownNames(alone), alone);
    Node* chain = name("x");
    for (int i = 0; i < 200000; ++i)
        chain = new PlusExpr(chain, name("y"));
    SharedPlaceholders::ownNames(chain);
    Node* leftmost = chain;
    while (leftmost->isA(BinaryExprMeta)) {
        EXPECT_FALSE(SharedPlaceholders::isShared(static_cast<BinaryExprNode*>(leftmost)->getOp2()));
        leftmost = static_cast<BinaryExprNode*>(leftmost)->getOp1();
    }
    EXPECT_FALSE(SharedPlaceholders::isShared(leftmost));
}

}  // namespace
