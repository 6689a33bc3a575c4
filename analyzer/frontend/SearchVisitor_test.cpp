// The default tree walk: which children it visits in which order, the ancestor stack, and the walk
// states that keep it from wandering through a resolved tree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Identifier.h"
#include "SearchVisitor.h"
#include "TreeTestSupport.h"

namespace {

// Plain helpers for building trees by hand: the walk needs only the node links, so the file name
// and line numbers passed to the constructors are filler unless a test reads them back.
const Identifier* id(const char* text) { return Identifier::create(text, false); }
Node* name(const char* text) { return new UnresolvedFieldDecl(id(text)); }
IntConstant* number(int value) { return new IntConstant(value, nullptr, "W.java", 1); }

// Records the int literals and names it meets, and the depth of the stack at each literal.
class Recorder : public SearchVisitor {
public:
    std::vector<std::string> seen;
    // One entry per literal, while seen also holds names and labels, so the two vectors do not
    // share indexes. In a walk that meets the literals 0 to 5 in order, depths[4] belongs to the
    // literal 4 whatever stands at seen[4].
    std::vector<int> depths;
    void visitIntConstant(IntConstant* node) override
    {
        seen.push_back(std::to_string(node->getValue()));
        // The index of an empty stack is -1, so the sum is the number of ancestors. It is read
        // before the default hook runs, so the literal itself is not counted.
        depths.push_back(getContextIndex() + 1);
        SearchVisitor::visitIntConstant(node);
    }
    void visitUnresolvedFieldDecl(UnresolvedFieldDecl* node) override
    {
        // Only the first character is kept, which is why the trees here use one-letter names.
        seen.push_back(std::string(1, static_cast<char>(node->getName()[0])));
        SearchVisitor::visitUnresolvedFieldDecl(node);
    }
    void visitLabelNode(LabelNode* node) override
    {
        seen.push_back("label");
        SearchVisitor::visitLabelNode(node);
    }
};

std::string joined(const std::vector<std::string>& parts)
{
    std::string out;
    for (const std::string& part : parts)
        out += (out.empty() ? "" : " ") + part;
    return out;
}

TEST(TreeSearchVisitor, StackGrowsInStepsOf256AndKeepsEntries)
{
    SearchVisitor walker;
    EXPECT_EQ(walker.getContextStack(), nullptr);
    EXPECT_EQ(walker.popContext(), nullptr);
    EXPECT_EQ(walker.getContextIndex(), -1);
    std::vector<Node*> nodes;
    // One node more than the first capacity of 256, so that the last of them forces a growth.
    for (int i = 0; i < 257; ++i)
        nodes.push_back(number(i));
    // With no array yet the index is -1 and the size 0, so the test -1 >= 0 - 1 already holds and
    // this push allocates the first 256 entries.
    walker.pushContext(nodes[0]);
    EXPECT_EQ(walker.getContextSize(), 256);
    EXPECT_EQ(walker.getContextIndex(), 0);
    Node** firstArray = walker.getContextStack();
    // The last push of this loop finds index 254, and 254 >= 255 is false: entry 255 still fits,
    // and the array must stay where it is.
    for (int i = 1; i < 256; ++i)
        walker.pushContext(nodes[i]);
    EXPECT_EQ(walker.getContextStack(), firstArray);
    EXPECT_EQ(walker.getContextSize(), 256);
    // The index is now 255, the last slot, so this push has to grow the array before it stores.
    walker.pushContext(nodes[256]);
    EXPECT_EQ(walker.getContextSize(), 512);
    // Entries 257 to 511 fill the array of 512 and the push of entry 512 doubles it to 1024. The
    // modulo reuses the first nodes, as i = 257 gives node 0, because only the number of pushes
    // matters here.
    for (int i = 257; i < 513; ++i)
        walker.pushContext(nodes[i % 257]);
    EXPECT_EQ(walker.getContextSize(), 1024);
    // Takes off the 256 reused entries, which leaves the first 257 on top for the comparison
    // below.
    for (int i = 257; i < 513; ++i)
        walker.popContext();
    // These entries were carried over by two growths, from 256 to 512 and from 512 to 1024, so
    // their order shows that both kept the old content.
    for (int i = 256; i >= 0; --i)
        EXPECT_EQ(walker.popContext(), nodes[i]);
    EXPECT_EQ(walker.popContext(), nullptr);
    EXPECT_EQ(walker.getContextSize(), 1024);
}

TEST(TreeSearchVisitor, FieldInitializerWalkedOnlyOutsideBinaryExpressions)
{
    auto* field = new FieldDecl(id("f"), IntType::theInt, "W.java", 1);
    field->setInitializer(number(5));
    // A sum is a binary expression, so forbidDecls() is true while its operands are visited: the
    // field is reached, but its initializer 5 is left out and only the name on the right is
    // recorded.
    Recorder inSum;
    (new PlusExpr(field, name("y")))->visit(inSum);
    EXPECT_EQ(joined(inSum.seen), "y");
    // A negation is not a binary expression and does not raise the count, so the same field now
    // has its initializer walked.
    Recorder negated;
    (new NegateExpr(field))->visit(negated);
    EXPECT_EQ(joined(negated.seen), "5");
    EXPECT_EQ(negated.depths, std::vector<int>({2}));  // the negation and the field
    EXPECT_EQ(negated.getContextIndex(), -1);
    EXPECT_FALSE(negated.forbidDecls());
}

TEST(TreeSearchVisitor, OneCodeBodyAtATime)
{
    auto* cls = new LocalClass(nullptr, id("K"), "W.java", 1);
    // The body of this method is the literal 2, which serves as the marker that tells whether the
    // walk went into it.
    auto* callee = new NamedFunctionDecl(cls, id("g"), VoidType::theVoid, nullptr,
                                         new CompoundStmt(number(2), "W.java", 5), nullptr, "W.java", 5);
    auto* body = new BlockStmt(new StmtList(new CompoundStmt(new ExplicitCallExpr(callee, nullptr), "W.java", 3),
                                            new StmtList(new CompoundStmt(number(1), "W.java", 4), nullptr)),
                               "W.java", 2);
    auto* caller = new NamedFunctionDecl(cls, id("f"), VoidType::theVoid, nullptr, body, nullptr, "W.java", 2);
    // The call in the first statement leads to the callee's declaration, since references are
    // followed by default. The caller's body is open at that moment, so inFunction() is true and
    // the callee's body is not entered: 2 is missing and only the second statement's 1 is seen.
    Recorder walker;
    caller->visit(walker);
    EXPECT_EQ(joined(walker.seen), "1");
    // The flag has to be cleared when the body ends, or a later walk with the same walker would
    // skip every method body.
    EXPECT_FALSE(walker.inFunction());
    // A fresh walker that starts at the callee has no body open, so the same method now yields its
    // 2.
    Recorder alone;
    callee->visit(alone);
    EXPECT_EQ(joined(alone.seen), "2");
}

TEST(TreeSearchVisitor, NewExpressionWalksArgumentsConstructorAndType)
{
    auto* cls = new LocalClass(nullptr, id("K"), "W.java", 1);
    // Each part of the creation carries its own number, so the result shows which parts were
    // walked and in which order: 1 for the argument, 9 for the constructor's body, 7 for the field
    // initializer of the class.
    auto* constructor =
        new ExplicitConstructorDecl(cls, new NodeList(new ParmDecl(id("p"), IntType::theInt, "W.java", 2), nullptr),
                                    new CompoundStmt(number(9), "W.java", 3), nullptr, "W.java", 2);
    auto* field = new FieldDecl(id("k"), IntType::theInt, "W.java", 4);
    field->setInitializer(number(7));
    cls->setFields(new NodeList(field, nullptr));
    auto* creation =
        new NewExpr(new NodeList(number(1), nullptr), cls, new AnonymousLocalClass(nullptr, id("1"), "W.java", 5));
    creation->setConstructor(constructor);
    Recorder outside;
    creation->visit(outside);
    // arguments, then the constructor's body, then the class's field initializer; never the body
    EXPECT_EQ(joined(outside.seen), "1 9 7");

    Recorder inside;
    // With the flag set as if a method body were open, the constructor's body 9 is skipped. The
    // field initializer 7 is not a code body and is still walked.
    inside.enterFunction();
    creation->visit(inside);
    EXPECT_EQ(joined(inside.seen), "1 7");
}

// A walker that keeps to declarations at their place: inside an expression a declaration (the created
// class, its constructor, a used field, a variable in its own initializer) goes to visitReference, and
// nothing behind it is walked; the default walker follows them all.
class ReferenceRecorder : public Recorder {
public:
    // The flag must be set before the walk starts, because visitChild and visitExpression read it
    // at each child.
    explicit ReferenceRecorder(bool follow) { followReferences = follow; }
    std::vector<std::string> references;
    // Keeps the node code as a number and does not walk on, so nothing behind the declaration can
    // reach seen.
    void visitReference(Node* node) override { references.push_back(std::to_string(node->getCode())); }
};

TEST(TreeSearchVisitor, ReferencesInsideExpressionsAreNotFollowedOnRequest)
{
    auto* cls = new LocalClass(nullptr, id("K"), "W.java", 1);
    auto* constructor =
        new ExplicitConstructorDecl(cls, nullptr, new CompoundStmt(number(9), "W.java", 3), nullptr, "W.java", 2);
    auto* field = new FieldDecl(id("k"), IntType::theInt, "W.java", 4);
    field->setInitializer(number(7));
    cls->setFields(new NodeList(field, nullptr));
    auto* creation = new NewExpr(new NodeList(number(1), nullptr), cls, nullptr);
    creation->setConstructor(constructor);
    // int v = -v; followed by v = new K(...) + k;
    auto* variable = new VarDecl(id("v"), IntType::theInt, "W.java", 6);
    // The variable refers to itself here. In the declaration statement it stands at its own place
    // and is visited; inside its own negation it is an expression child and goes to
    // visitReference.
    variable->setInitializer(new NegateExpr(variable));
    auto* statements = new StmtList(
        new DeclStmt(new NodeList(variable, nullptr), "W.java", 6),
        new StmtList(new CompoundStmt(new ModifyExpr(variable, new PlusExpr(creation, field)), "W.java", 7), nullptr));

    ReferenceRecorder kept(false);
    statements->visit(kept);
    // The argument 1 is a literal and not a declaration, so it is walked as usual. The 9 and 7 lie
    // behind the constructor and the class and stay unseen.
    EXPECT_EQ(joined(kept.seen), "1");
    EXPECT_EQ(joined(kept.references), "29 29 26 11 30");  // v, v, the constructor, the class, k
    EXPECT_EQ(kept.getContextIndex(), -1);

    ReferenceRecorder followed(true);
    creation->visit(followed);
    EXPECT_EQ(joined(followed.seen), "1 9 7");
    EXPECT_TRUE(followed.references.empty());
}

// Walkers that follow no reference: one with an expression hook (inherited) and one with statement
// hooks only, which gets past the expressions it has nothing to do in to every statement after them.
class QuietRecorder : public Recorder {
public:
    // Recorder overrides the literal and name hooks, both of which an expression can reach, so the
    // shortcut in visitExpression does not apply and expressions are walked in full.
    QuietRecorder() { followReferences = false; }
};
class StatementRecorder : public SearchVisitor {
public:
    // The only hook changed below is one for statements, which cannot stand directly inside an
    // expression. The walker therefore counts as leaving no trace there, and visitExpression
    // returns at once.
    StatementRecorder() { followReferences = false; }
    std::vector<std::string> lines;
    void visitCompoundStmt(CompoundStmt* node) override
    {
        lines.push_back(std::to_string(node->getLine()) + "@" + std::to_string(getContextIndex() + 1));
        SearchVisitor::visitCompoundStmt(node);
    }
};

TEST(TreeSearchVisitor, WalkersWithoutReferencesStillSeeWhatTheirHooksAskFor)
{
    auto* variable = new VarDecl(id("v"), IntType::theInt, "W.java", 1);
    auto* statements = new StmtList(
        new CompoundStmt(new ModifyExpr(variable, new PlusExpr(number(4), number(5))), "W.java", 2),
        new StmtList(new CompoundStmt(new NewExpr(new NodeList(number(6), nullptr), nullptr, nullptr), "W.java", 3),
                     nullptr));

    QuietRecorder quiet;
    statements->visit(quiet);
    // The assigned variable is a declaration and goes to the default visitReference, which does
    // nothing, while the literals around it are recorded.
    EXPECT_EQ(joined(quiet.seen), "4 5 6");
    EXPECT_EQ(quiet.getContextIndex(), -1);

    StatementRecorder plain;
    statements->visit(plain);
    // Both statements have one ancestor, their own list cell: the first cell is off the stack
    // again before the second statement is visited.
    EXPECT_EQ(joined(plain.lines), "2@1 3@1");
    EXPECT_EQ(plain.getContextIndex(), -1);
}

TEST(TreeSearchVisitor, ClassCreatingItselfIsNotReentered)
{
    // class A { A a = new A(); int n = 3; }
    auto* cls = new LocalClass(nullptr, id("A"), "W.java", 1);
    auto* self = new FieldDecl(id("a"), cls, "W.java", 2);
    // The created type is the class being walked. Without the check against the ancestors, class,
    // field and creation would lead to each other without end.
    self->setInitializer(new NewExpr(nullptr, cls, nullptr));
    auto* n = new FieldDecl(id("n"), IntType::theInt, "W.java", 3);
    n->setInitializer(number(3));
    cls->setFields(new NodeList(self, new NodeList(n, nullptr)));
    Recorder walker;
    cls->visit(walker);
    // The walk has to turn back at the inner creation and still go on to the next field, whose 3
    // is recorded exactly once.
    EXPECT_EQ(joined(walker.seen), "3");
    EXPECT_EQ(walker.getContextIndex(), -1);
}

TEST(TreeSearchVisitor, SwitchGroupWalksStatementsBeforeLabels)
{
    auto* labels = new LabelList(new CaseLabel(number(4)), new LabelList(new DefaultLabel(), nullptr));
    auto* group =
        new SwitchLabelStmt(labels, new StmtList(new CompoundStmt(number(8), "W.java", 2), nullptr), "W.java", 2);
    auto* labelled = new LabelStmt(new LabelList(new TextLabel(id("L")), nullptr),
                                   new CompoundStmt(number(6), "W.java", 3), "W.java", 3);
    auto* sw = new SwitchStmt(name("s"), new BlockStmt(new StmtList(group, nullptr), "W.java", 1), "W.java", 1);
    Recorder walker;
    sw->visit(walker);
    labelled->visit(walker);
    // The 8 is the group's statement and the 4 its case value, so the statements come first
    // although the label stands before them in the source. Both visits use one walker, so the 6 of
    // the labelled statement is appended.
    EXPECT_EQ(joined(walker.seen), "s 8 label 4 label 6");
}

TEST(TreeSearchVisitor, StatementsInOrderWithAncestors)
{
    // for (i = 0; i < 1; i++) { if (c) 2; else 3; } inside try { } catch (E e) { 4; } finally { 5; }
    auto* forLoop = new ForStmt(new ModifyExpr(name("i"), number(0)), new LTExpr(name("i"), number(1)),
                                new PostIncrementExpr(name("i")),
                                new IfStmt(name("c"), new CompoundStmt(number(2), "W.java", 2),
                                           new CompoundStmt(number(3), "W.java", 3), "W.java", 2),
                                "W.java", 1);
    auto* handler = new CatchStmt(new ParmDecl(id("e"), IntType::theInt, "W.java", 4),
                                  new CompoundStmt(number(4), "W.java", 4), "W.java", 4);
    auto* tryBlock =
        new TryBlockStmt(forLoop, new StmtList(handler, nullptr),
                         new FinallyStmt(new CompoundStmt(number(5), "W.java", 5), "W.java", 5), "W.java", 1);
    Recorder walker;
    tryBlock->visit(walker);
    // The loop's increment, the third i, comes before the loop body, unlike the order of
    // execution. Then both branches of the if, the handler and the finally block follow.
    EXPECT_EQ(joined(walker.seen), "i 0 i 1 i c 2 3 4 5");
    // 0 sits under try, for, assignment: three ancestors.
    EXPECT_EQ(walker.depths[0], 3);
    // 4 sits under try, the catches' list cell, catch and the expression statement.
    EXPECT_EQ(walker.depths[4], 4);
}

TEST(TreeSearchVisitor, InitializerCellsNestAndEmptyCellsArePushed)
{
    auto* init = new InitializerList(number(1), new InitializerList(nullptr, new InitializerList(number(3), nullptr)));
    Recorder walker;
    init->visit(walker);
    EXPECT_EQ(joined(walker.seen), "1 3");
    // Initializer cells stay on the stack while the following ones are walked: the 1 has one
    // ancestor and the 3 has three, the empty middle cell included.
    EXPECT_EQ(walker.depths, std::vector<int>({1, 3}));

    class CellCounter : public SearchVisitor {
    public:
        int pushes = 0;
        void visitStmtList(StmtList* node) override
        {
            // Counts calls of the hook; the push itself happens in the default hook called next.
            ++pushes;
            SearchVisitor::visitStmtList(node);
        }
    } counter;
    (new StmtList(nullptr, new StmtList(nullptr, nullptr)))->visit(counter);
    EXPECT_EQ(counter.pushes, 2);
    // The array is allocated by the first push, so a capacity of 256 shows that cells without a
    // statement are pushed too.
    EXPECT_EQ(counter.getContextSize(), 256);
    EXPECT_EQ(counter.getContextIndex(), -1);
}

TEST(TreeSearchVisitor, BinaryHookInterceptsEveryBinaryKind)
{
    class BinaryCounter : public SearchVisitor {
    public:
        int count = 0;
        void visitBinaryExpr(BinaryExprNode* node) override
        {
            ++count;
            SearchVisitor::visitBinaryExpr(node);
        }
    } counter;
    // One name serves as both operands everywhere. It is not a binary expression, so each node
    // adds exactly one to the count.
    Node* x = name("x");
    Node* nodes[] = {
        new ArrayRef(x, x),         new ComponentRef(x, x),     new CompoundExpr(x, x),
        new ModifyExpr(x, x),       new PlusModifyExpr(x, x),   new MinusModifyExpr(x, x),
        new MultModifyExpr(x, x),   new DivModifyExpr(x, x),    new ModModifyExpr(x, x),
        new AndModifyExpr(x, x),    new XorModifyExpr(x, x),    new IorModifyExpr(x, x),
        new LShiftModifyExpr(x, x), new RShiftModifyExpr(x, x), new ZeroRShiftModifyExpr(x, x),
        new ExplicitCallExpr(x, x), new ThisCallExpr(x, x),     new SuperCallExpr(x, x),
        new PlusExpr(x, x),         new MinusExpr(x, x),        new MultExpr(x, x),
        new DivExpr(x, x),          new ModExpr(x, x),          new LShiftExpr(x, x),
        new RShiftExpr(x, x),       new ZeroRShiftExpr(x, x),   new InstanceOfExpr(x, x),
        new BitIorExpr(x, x),       new BitXorExpr(x, x),       new BitAndExpr(x, x),
        new TruthAndExpr(x, x),     new TruthOrExpr(x, x),      new LTExpr(x, x),
        new LEExpr(x, x),           new GTExpr(x, x),           new GEExpr(x, x),
        new EQExpr(x, x),           new NEExpr(x, x),
    };
    for (Node* node : nodes)
        node->visit(counter);
    EXPECT_EQ(counter.count, 38);
}

}  // namespace

namespace {

TEST(TreeSearchVisitor, CopyContextTakesOverAnotherWalkersPosition)
{
    SearchVisitor outer;
    Node* a = number(1);
    Node* b = number(2);
    outer.pushContext(a);
    outer.pushContext(b);
    SearchVisitor inner;
    inner.copyContext(outer);
    EXPECT_EQ(inner.getContextSize(), outer.getContextSize());
    EXPECT_EQ(inner.getContextIndex(), 1);
    // The copy has its own array, so the pops on the inner walker below must leave the outer index
    // at 1.
    EXPECT_NE(inner.getContextStack(), outer.getContextStack());
    EXPECT_EQ(inner.popContext(), b);
    EXPECT_EQ(inner.popContext(), a);
    EXPECT_EQ(outer.getContextIndex(), 1);
    SearchVisitor empty;
    // Copying from a walker that never pushed also takes over its missing array, so the earlier
    // one does not remain behind an index of -1.
    inner.copyContext(empty);
    EXPECT_EQ(inner.getContextStack(), nullptr);
    EXPECT_EQ(inner.getContextIndex(), -1);
}

}  // namespace

namespace {

// Counts the cells its list hooks see; optionally walks another list first, or stops at a cell.
class ListHookCounter : public SearchVisitor {
public:
    int nodeCells = 0;
    int stmtCells = 0;
    long literals = 0;
    NodeList* detour = nullptr;
    Node* stopAt = nullptr;
    void visitNodeList(NodeList* node) override
    {
        ++nodeCells;
        // Returning without the default hook stops the list, because it is the default hook that
        // takes the walk on to the next cell.
        if (node == stopAt)
            return;
        if (detour != nullptr && node != detour) {
            NodeList* other = detour;
            // Cleared before the visit, so the cells of the other list do not start the detour
            // again.
            detour = nullptr;
            other->visit(*this);
        }
        SearchVisitor::visitNodeList(node);
    }
    void visitStmtList(StmtList* node) override
    {
        ++stmtCells;
        SearchVisitor::visitStmtList(node);
    }
    void visitIntConstant(IntConstant*) override { ++literals; }
};

NodeList* numbers(int count)
{
    NodeList* list = nullptr;
    // Built from the back, so the list reads 1 to count from its head; a count of 0 gives null,
    // the empty list.
    for (int i = count; i > 0; --i)
        list = new NodeList(number(i), list);
    return list;
}

TEST(TreeSearchVisitor, LongListsWalkEveryCellThroughTheHooks)
{
    // Long enough that a walk nesting one or more calls per cell would risk running out of call
    // stack. The hook must nevertheless be called for every cell.
    const int count = 100000;
    StmtList* statements = nullptr;
    for (int i = 0; i < count; ++i)
        statements = new StmtList(new CompoundStmt(number(i), "W.java", i), statements);
    ListHookCounter walker;
    (new BlockStmt(statements, "W.java", 1))->visit(walker);
    EXPECT_EQ(walker.stmtCells, count);
    EXPECT_EQ(walker.literals, count);
    EXPECT_EQ(walker.getContextIndex(), -1);

    ListHookCounter nodes;
    numbers(count)->visit(nodes);
    EXPECT_EQ(nodes.nodeCells, count);
    EXPECT_EQ(nodes.literals, count);

    InitializerList* init = nullptr;
    for (int i = 0; i < count; ++i)
        init = new InitializerList(number(i), init);
    ListHookCounter initializer;
    // Initializer cells nest on the ancestor stack, so the last literal has 100000 ancestors and
    // the array doubles up to 131072 entries.
    init->visit(initializer);
    EXPECT_EQ(initializer.literals, count);
    EXPECT_EQ(initializer.getContextIndex(), -1);
}

TEST(TreeSearchVisitor, ListHookThatStopsEndsTheChain)
{
    NodeList* list = numbers(5);
    ListHookCounter walker;
    walker.stopAt = list->getNext()->getNext();  // the third cell
    list->visit(walker);
    // The third cell is counted before the hook returns early, so three cells are seen but only
    // the literals 1 and 2.
    EXPECT_EQ(walker.nodeCells, 3);
    EXPECT_EQ(walker.literals, 2);
}

TEST(TreeSearchVisitor, ListHookThatWalksAnotherListFirstStillSeesEveryCell)
{
    NodeList* list = numbers(4);
    ListHookCounter walker;
    // The other list is walked from start to end inside the hook of the first cell, before that
    // cell's default hook runs. Its hand-over must not disturb the outer list: 4 + 3 cells and as
    // many literals.
    walker.detour = numbers(3);
    list->visit(walker);
    EXPECT_EQ(walker.nodeCells, 7);
    EXPECT_EQ(walker.literals, 7);
    EXPECT_EQ(walker.getContextIndex(), -1);
}

}  // namespace

namespace {

TEST(TreeSearchVisitor, ClassHookThatPushesItsClassStillWalksTheMembers)
{
    // class A { int n = 3; A a = new A(); }, walked by a hook that pushes the class and calls the default.
    class PushingWalker : public Recorder {
    public:
        int classes = 0;
        void visitLocalClass(LocalClass* node) override
        {
            ++classes;
            // The default hook refuses a class that is already among the ancestors, but it does
            // not count a top entry that is the class itself. This push is therefore no obstacle
            // to walking the members.
            pushContext(node);
            SearchVisitor::visitLocalClass(node);
            popContext();
        }
    } walker;
    auto* cls = new LocalClass(nullptr, id("A"), "W.java", 1);
    auto* n = new FieldDecl(id("n"), IntType::theInt, "W.java", 2);
    n->setInitializer(number(3));
    auto* self = new FieldDecl(id("a"), cls, "W.java", 3);
    self->setInitializer(new NewExpr(nullptr, cls, nullptr));
    cls->setFields(new NodeList(n, new NodeList(self, nullptr)));
    cls->visit(walker);
    EXPECT_EQ(joined(walker.seen), "3");
    // The second call comes from the creation in field a. The class is then on top again but also
    // further down the stack, so the default hook stops and the 3 is not recorded twice.
    EXPECT_EQ(walker.classes, 2);
    EXPECT_EQ(walker.getContextIndex(), -1);
}

}  // namespace
