// The node arena: user counting, release of all node memory by the last user, reuse of freed pieces.
#include <gtest/gtest.h>

#include "Identifier.h"
#include "TreeTestSupport.h"

namespace {

// Exercises the arena's life cycle through real tree nodes: connects and disconnects move the user
// count, nodes and their texts are allocated in between, and the counters and node contents show
// what survived. The arena is shared by the whole process, so each test leaves the user count as
// it found it. Nodes are mostly left undeleted, since the last disconnect drops their memory.
TEST(TreeNodeArena, LastDisconnectReleasesEverything)
{
    ASSERT_EQ(ParseTreeComponent::getUserCount(), 0);
    ParseTreeComponent::connect();
    ParseTreeComponent::connect();
    auto* node = new IntConstant(7, L"7", "A.java", 1);
    std::size_t texts = ParseTreeComponent::getTextCount();
    EXPECT_GE(texts, 1u);
    ParseTreeComponent::disconnect();
    // One engine left: the node is still valid.
    EXPECT_EQ(node->getValue(), 7);
    EXPECT_EQ(node->getString(), L"7");
    ParseTreeComponent::disconnect();
    EXPECT_EQ(ParseTreeComponent::getUserCount(), 0);
    EXPECT_EQ(ParseTreeComponent::getTextCount(), 0u);
    EXPECT_EQ(ParseTreeComponent::getPieceCount(), 0u);
    // The arena is usable again at once.
    ParseTreeComponent::connect();
    auto* fresh = new IntConstant(8, L"8", "A.java", 2);
    EXPECT_EQ(fresh->getValue(), 8);
    ParseTreeComponent::disconnect();
}

TEST(TreeNodeArena, UnmatchedDisconnectReleasesNothing)
{
    auto* node = new BreakStmt(nullptr, "A.java", 4);
    ParseTreeComponent::disconnect();
    EXPECT_EQ(ParseTreeComponent::getUserCount(), -1);
    EXPECT_EQ(node->getLine(), 4);
    ParseTreeComponent::disconnect();
    EXPECT_EQ(ParseTreeComponent::getUserCount(), -2);
    // Two connects bring the count from -2 back to 0, so the next test starts balanced.
    ParseTreeComponent::connect();
    ParseTreeComponent::connect();
}

TEST(TreeNodeArena, DeletedPieceIsReusedBySameSizeClass)
{
    auto* first = new ReturnStmt(nullptr, "A.java", 1);
    void* piece = first;
    delete first;
    auto* second = new ThrowStmt(nullptr, "A.java", 2);
    // Holds while both classes round to the same 8-byte size class: the freed piece heads that
    // free list and is popped first.
    EXPECT_EQ(static_cast<void*>(second), piece);
    delete second;
}

TEST(TreeNodeArena, ManyNodesSpanBlocks)
{
    ParseTreeComponent::connect();
    NodeList* list = nullptr;
    // Each cell links to the one before, so the length check below walks through all 20000 pieces.
    for (int i = 0; i < 20000; ++i)
        list = new NodeList(IntType::theInt, list);
    EXPECT_EQ(NodeList::getLength(list), 20000);
    ParseTreeComponent::disconnect();
}

}  // namespace
