// Declarations, literals, expressions, statements, labels and list cells: the answers each node gives
// about itself and the behaviour of the accessors that builders and the resolver rely on.
#include <gtest/gtest.h>

#include <cwchar>
#include <sstream>

#include "Identifier.h"
#include "TreeTestSupport.h"

namespace {

// The tests compare the results with EXPECT_EQ on pointers, as in x->getId() against id("x"), so
// they rely on create handing back the same instance for equal text.
const Identifier* id(const char* text) { return Identifier::create(text, false); }
// Each call allocates a new node, so two calls with the same text still give different addresses;
// the list tests depend on that to tell cells' values apart.
Node* name(const char* text) { return new UnresolvedFieldDecl(id(text)); }

TEST(TreeNode, SharedInstancesAndSourcePositions)
{
    EXPECT_EQ(FileUnknown, "UNKNOWN FILE");
    // Types are compared by address throughout these tests, so the pointer has to lead to the one
    // static object.
    EXPECT_EQ(IntType::theInt, &IntType::_theInt);
    // Node codes are pinned as plain numbers here and below, so renumbering the NodeCode constants
    // shows up as a failure.
    EXPECT_EQ(IntType::theInt->getCode(), 8);
    EXPECT_TRUE(BooleanConstant::theTrue->isTrue());
    EXPECT_FALSE(BooleanConstant::theFalse->isTrue());
    EXPECT_EQ(BooleanConstant::theFalse->getCode(), 38);
    EXPECT_EQ(NullConstant::theNull->getCode(), 41);
    EXPECT_EQ(NullConstant::theNull->getType(), NullType::theNullType);
    std::ostringstream out;
    // Only the line reaches the stream; the file name is dropped.
    out << SourceInfo("Any.java", 12);
    EXPECT_EQ(out.str(), "[12]");
}

TEST(TreeNode, ListCells)
{
    EXPECT_EQ(NodeList::getLength(nullptr), 0);
    Node* a = name("a");
    Node* b = name("b");
    Node* c = name("c");
    Node* d = name("d");
    Node* e = name("e");
    auto* one = new NodeList(a, nullptr);
    EXPECT_EQ(one->getNth(0), a);
    EXPECT_EQ(one->getNth(1), nullptr);
    // A negative index is not an error: the walk takes no step and the first cell answers.
    EXPECT_EQ(one->getNth(-3), a);
    one->append(nullptr);
    EXPECT_EQ(NodeList::getLength(one), 1);
    auto* two = new NodeList(a, new NodeList(b, nullptr));
    // The tail must go behind b, the last cell, giving 2 + 3 = 5 cells. Linking it behind the
    // first cell would lose b and leave 4.
    two->append(new NodeList(c, new NodeList(d, new NodeList(e, nullptr))));
    // ASSERT rather than EXPECT, so a chain of the wrong length ends the test before the values
    // are compared one by one.
    ASSERT_EQ(NodeList::getLength(two), 5);
    Node* expected[] = {a, b, c, d, e};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(two->getNth(i), expected[i]);
    // The first cell holds a null value on purpose: the end of a chain is marked by a null next,
    // not by a null value.
    auto* statements = new StmtList(nullptr, nullptr);
    statements->append(new StmtList(new BreakStmt(nullptr, "A.java", 3), nullptr));
    EXPECT_EQ(statements->getNext()->getValue()->getLine(), 3);
}

TEST(TreeNode, LocalVariableDeclaration)
{
    auto* x = new VarDecl(id("x"), IntType::theInt, "A.java", 7);
    EXPECT_EQ(x->getCode(), 29);
    EXPECT_STREQ(x->getName(), L"x");
    EXPECT_EQ(x->getId(), id("x"));
    EXPECT_EQ(x->getLine(), 7);
    EXPECT_EQ(x->getFile(), "A.java");
    EXPECT_EQ(x->getType(), IntType::theInt);
    // The const getType is a separate overload. For a VarDecl both agree, which does not hold for
    // the constructor in the next test.
    EXPECT_EQ(static_cast<const VarDecl*>(x)->getType(), IntType::theInt);
    EXPECT_TRUE(x->getModifiers().getBits() == 0);
    // Passing a single modifier constant adds it to those already set, so FINAL survives the
    // STATIC that follows.
    x->setModifier(JavaModifiers::FINAL);
    x->setModifier(JavaModifiers::STATIC);
    EXPECT_TRUE(x->hasModifier(JavaModifiers::FINAL));
    EXPECT_TRUE(x->hasModifier(JavaModifiers::STATIC));
    // Passing a JavaModifiers object replaces the whole set instead of adding to it: FINAL is gone
    // afterwards and PUBLIC is present.
    x->setModifier(JavaModifiers(JavaModifiers::PUBLIC));
    EXPECT_FALSE(x->hasModifier(JavaModifiers::FINAL));
    EXPECT_TRUE(x->hasModifier(JavaModifiers::PUBLIC));
    EXPECT_EQ(x->getInitializer(), nullptr);
}

TEST(TreeNode, DeclarationsWithoutSource)
{
    auto* cls = new LocalClass(nullptr, id("Foo"), "Foo.java", 1);
    auto* self = new ThisDecl(cls);
    auto* super = new SuperDecl(cls);
    // Declarations built without a position report line -1 and the unknown file name, so code that
    // prints positions must expect both.
    EXPECT_EQ(self->getLine(), -1);
    EXPECT_EQ(self->getFile(), "UNKNOWN FILE");
    EXPECT_EQ(self->getId(), self->getId());
    EXPECT_EQ(self->getId(), id("this"));
    EXPECT_EQ(super->getId(), id("super"));
    EXPECT_STREQ(self->getName(), L"this");
    EXPECT_EQ(self->getType(), cls);

    auto* implicit = new ImplicitConstructorDecl(cls);
    EXPECT_EQ(implicit->getCode(), 27);
    // The constructor is given no name of its own; it answers with that of its class.
    EXPECT_STREQ(implicit->getName(), L"Foo");
    EXPECT_EQ(implicit->getNumArgs(), 0);
    EXPECT_EQ(implicit->getLine(), -1);
    EXPECT_EQ(implicit->getType(), cls);
    // The cast selects the const getType as seen through ConstructorDecl, which gives null where
    // the call above gives the class. The answer thus depends on the pointer used.
    EXPECT_EQ(static_cast<const ConstructorDecl*>(implicit)->getType(), nullptr);
    EXPECT_EQ(implicit->getClass(), cls);

    EXPECT_STREQ((new InitializerDecl(cls, nullptr, "Foo.java", 3))->getName(), L"");
    // This declaration has no source name, so a fixed text stands in; it must not be taken for an
    // identifier.
    EXPECT_STREQ((new ClassObjectDecl(nullptr, cls, "Foo.java", 3))->getName(), L"It's a ClassObjectDecl!");
    EXPECT_EQ((new BuiltinFieldDecl(id("length")))->getType(), IntType::theInt);
    // Unresolved names answer with the shared unknown type, not null, so their type can be
    // compared before resolution.
    EXPECT_EQ((new UnresolvedFieldDecl(id("u")))->getType(), UnknownType::theUnknown);
    auto* unresolvedFunction = new UnresolvedFunctionDecl(id("f"));
    EXPECT_EQ(unresolvedFunction->getType(), UnknownType::theUnknown);
    EXPECT_EQ(unresolvedFunction->getFile(), "UNKNOWN FILE");
    EXPECT_EQ(unresolvedFunction->getLine(), -1);

    auto* method = new NamedFunctionDecl(cls, id("run"), VoidType::theVoid,
                                         new NodeList(new ParmDecl(id("a"), IntType::theInt, "Foo.java", 4), nullptr),
                                         nullptr, nullptr, "Foo.java", 4);
    EXPECT_EQ(method->getNumArgs(), 1);
    EXPECT_STREQ(method->getName(), L"run");
    // For a method, getType is the return type.
    EXPECT_EQ(method->getType(), VoidType::theVoid);
    EXPECT_EQ(method->getClass(), cls);
}

TEST(TreeNode, ConvertToIntConstantFollowsFinalFields)
{
    auto* literal = new IntConstant(42, L"42", "A.java", 1);
    auto* inner = new FieldDecl(id("INNER"), IntType::theInt, "A.java", 2);
    inner->setModifier(JavaModifiers::FINAL);
    inner->setInitializer(literal);
    // Two steps are needed here: OUTER leads to INNER, and INNER to the literal 42.
    auto* outer = new FieldDecl(id("OUTER"), IntType::theInt, "A.java", 3);
    outer->setModifier(JavaModifiers::FINAL);
    outer->setInitializer(inner);
    int value = -1;
    EXPECT_TRUE(convertToIntConstant(outer, value));
    EXPECT_EQ(value, 42);

    // The success above left 42 behind. Resetting to -1 lets the last check prove that none of the
    // failing calls wrote to the output.
    value = -1;
    auto* notFinal = new FieldDecl(id("N"), IntType::theInt, "A.java", 4);
    notFinal->setInitializer(literal);
    EXPECT_FALSE(convertToIntConstant(notFinal, value));
    // A long literal is refused even though 5 would fit an int; the kind of node decides, not its
    // size.
    EXPECT_FALSE(convertToIntConstant(new LongConstant(L"5L"), value));
    auto* empty = new FieldDecl(id("E"), IntType::theInt, "A.java", 5);
    empty->setModifier(JavaModifiers::FINAL);
    EXPECT_FALSE(convertToIntConstant(empty, value));
    EXPECT_EQ(value, -1);

    // final int A = B; final int B = A; ends instead of recursing for ever.
    auto* a = new FieldDecl(id("A"), IntType::theInt, "A.java", 6);
    auto* b = new FieldDecl(id("B"), IntType::theInt, "A.java", 7);
    // Both fields must be final, otherwise the conversion would stop at the missing modifier and
    // never enter the cycle.
    a->setModifier(JavaModifiers::FINAL);
    b->setModifier(JavaModifiers::FINAL);
    a->setInitializer(b);
    b->setInitializer(a);
    EXPECT_FALSE(convertToIntConstant(a, value));
    EXPECT_EQ(value, -1);
}

TEST(TreeNode, LiteralsKeepTheirTextAndTypes)
{
    EXPECT_EQ((new LongConstant(L"123L"))->getValue(), 123);
    // Digits are read in base ten up to the first other character: "0x10L" stops at the x and
    // gives 0, and "017" gives 17.
    EXPECT_EQ((new LongConstant(L"0x10L"))->getValue(), 0);
    EXPECT_EQ((new LongConstant(L"017"))->getValue(), 17);
    // A value too large for long is clamped to LONG_MAX.
    EXPECT_EQ((new LongConstant(L"99999999999999999999999L"))->getValue(), LONG_MAX);
    EXPECT_FLOAT_EQ((new FloatConstant(L"1.5f"))->getValue(), 1.5f);
    EXPECT_DOUBLE_EQ((new DoubleConstant(L"2.25"))->getValue(), 2.25);
    EXPECT_EQ((new DoubleConstant(L"x"))->getValue(), 0.0);

    // A null text means no text at all: hasString is false, yet getString still returns an empty
    // string.
    auto* empty = new LongConstant(nullptr);
    EXPECT_FALSE(empty->hasString());
    EXPECT_EQ(empty->getString(), L"");
    // Literals created earlier still hold their texts, so only the difference from this count is
    // meaningful. Setting a text twice adds one, because the second replaces the first, and
    // deleting the node gives it back.
    std::size_t before = ParseTreeComponent::getTextCount();
    empty->setString(L"1L");
    empty->setString(L"22L");
    EXPECT_EQ(empty->getString(), L"22L");
    EXPECT_EQ(ParseTreeComponent::getTextCount(), before + 1);
    delete empty;
    EXPECT_EQ(ParseTreeComponent::getTextCount(), before);

    // Texts are kept one byte a code where every code fits a signed char, wide otherwise: either way
    // the same codes come back.
    const std::wstring texts[] = {L"",
                                  L"\"abc\"",
                                  std::wstring(L"\"") + wchar_t(-23) + wchar_t(-128) + L"\"",
                                  std::wstring(L"\"") + wchar_t(127) + wchar_t(128) + L"\"",
                                  L"\"\x00e9\x4e2d\"",
                                  std::wstring(L"x") + wchar_t(-129) + wchar_t(0x10ffff)};
    // The samples sit on both sides of the signed char range: -128 and 127 fit, -129 and 128 do
    // not. The empty text counts as present, unlike null.
    for (const std::wstring& text : texts) {
        StringConstant literal(text.c_str(), nullptr);
        EXPECT_TRUE(literal.hasString());
        EXPECT_EQ(literal.getString(), text);
    }

    EXPECT_EQ(BooleanConstant::theTrue->getType(), BooleanType::theBoolean);
    EXPECT_EQ((new IntConstant(-70000, nullptr, "A.java", 1))->getType(), IntType::theInt);
    EXPECT_EQ((new CharacterConstant(L'a', L"'a'"))->getType(), CharType::theChar);
    EXPECT_EQ((new NumberConstant(L"1"))->getType(), NumberType::theNumber);
    auto* array = new ArrayType(nullptr, IntType::theInt);
    // An array type's getType is its element type, not the array itself.
    EXPECT_EQ(array->getType(), IntType::theInt);
    auto* unresolved = new UnresolvedUserType(id("Later"));
    EXPECT_EQ(unresolved->getParent(), nullptr);
    EXPECT_EQ(unresolved->getId(), id("Later"));
    EXPECT_EQ(unresolved->getModifiers().getBits(), 0);
}

TEST(TreeNode, ExpressionTypesAndPromotions)
{
    // The conversions read only an operand's type, so a variable declared with the wanted type can
    // stand for any expression.
    auto typed = [](TypeNode* t) { return new VarDecl(id("v"), t, "A.java", 1); };
    Node* b = typed(ByteType::theByte);
    Node* s = typed(ShortType::theShort);
    Node* c = typed(CharType::theChar);
    Node* i = typed(IntType::theInt);
    Node* l = typed(LongType::theLong);
    Node* f = typed(FloatType::theFloat);
    Node* d = typed(DoubleType::theDouble);
    Node* z = typed(BooleanType::theBoolean);
    // An operand that exists but has no type yet, as distinct from a null operand; both make the
    // conversions return null.
    Node* untyped = typed(nullptr);
    EXPECT_EQ(UnaryExprNode::unaryConversions(b), IntType::theInt);
    EXPECT_EQ(UnaryExprNode::unaryConversions(s), IntType::theInt);
    EXPECT_EQ(UnaryExprNode::unaryConversions(c), IntType::theInt);
    EXPECT_EQ(UnaryExprNode::unaryConversions(l), LongType::theLong);
    EXPECT_EQ(UnaryExprNode::unaryConversions(untyped), nullptr);
    EXPECT_EQ(BinaryExprNode::binaryConversions(i, d), DoubleType::theDouble);
    EXPECT_EQ(BinaryExprNode::binaryConversions(l, f), FloatType::theFloat);
    // Neither operand is an int, yet the result is: int is the fallback once double, float and
    // long are ruled out. Two booleans reach it as well, so the operands are not checked for being
    // numeric.
    EXPECT_EQ(BinaryExprNode::binaryConversions(c, s), IntType::theInt);
    EXPECT_EQ(BinaryExprNode::binaryConversions(z, z), IntType::theInt);
    EXPECT_EQ(BinaryExprNode::binaryConversions(nullptr, i), nullptr);
    EXPECT_EQ(BinaryExprNode::binaryConversions(untyped, i), nullptr);

    // Negation reports no type, while unary plus and bitwise not promote byte to int; PlusExpr
    // below has none either, so callers must cope with null.
    EXPECT_EQ((new NegateExpr(b))->getType(), nullptr);
    EXPECT_EQ((new UnaryPlusExpr(b))->getType(), IntType::theInt);
    EXPECT_EQ((new BitNotExpr(b))->getType(), IntType::theInt);
    EXPECT_EQ((new ModifyExpr(l, i))->getType(), LongType::theLong);
    // The operand's own type is kept, without promotion to int.
    EXPECT_EQ((new PostIncrementExpr(c))->getType(), CharType::theChar);
    EXPECT_EQ((new LTExpr(i, i))->getType(), BooleanType::theBoolean);
    EXPECT_EQ((new TruthNotExpr(z))->getType(), BooleanType::theBoolean);
    // A component reference takes its type from the right operand, so a missing one means a null
    // type.
    EXPECT_EQ((new ComponentRef(i, nullptr))->getType(), nullptr);
    EXPECT_EQ((new ComponentRef(i, d))->getType(), DoubleType::theDouble);
    auto* cls = new LocalClass(nullptr, id("K"), "K.java", 1);
    // The left operand is returned only if it is a class: the variable and the null operand both
    // give null.
    EXPECT_EQ((new ComponentRef(i, d))->getSpecificOp1(), nullptr);
    EXPECT_EQ((new ComponentRef(cls, d))->getSpecificOp1(), cls);
    EXPECT_EQ((new ComponentRef(nullptr, d))->getSpecificOp1(), nullptr);
    auto* plus = new PlusExpr(i, d);
    EXPECT_EQ(plus->getType(), nullptr);
    EXPECT_EQ(plus->getOp(0), i);
    // The index is not range checked here: 5 gives the second operand, whereas CondExpr answers
    // null past its third.
    EXPECT_EQ(plus->getOp(5), d);
    auto* cond = new CondExpr(z, i, d);
    EXPECT_EQ(cond->getOp(0), z);
    EXPECT_EQ(cond->getOp(2), d);
    EXPECT_EQ(cond->getOp(3), nullptr);
    auto* created = new NewExpr(new ArrayType(name("n"), IntType::theInt), nullptr);
    EXPECT_EQ(created->getOp(), nullptr);
    EXPECT_EQ(created->getConstructor(), nullptr);
}

TEST(TreeNode, StatementsAndLabels)
{
    auto* labelled = new LabelStmt(nullptr, new BreakStmt(nullptr, "A.java", 9), "A.java", 8);
    auto* a = new TextLabel(id("a"));
    auto* b = new TextLabel(id("b"));
    // Labels are added at the front, so the list runs in reverse order of the calls: b, then a.
    labelled->addLabel(a);
    labelled->addLabel(b);
    ASSERT_NE(labelled->getLabels(), nullptr);
    EXPECT_EQ(labelled->getLabels()->getValue(), b);
    EXPECT_EQ(labelled->getLabels()->getNext()->getValue(), a);
    labelled->addLabel(new CaseLabel(name("k")));
    labelled->addLabel(new DefaultLabel());
    EXPECT_TRUE(labelled->containsLabel(id("a")));
    // The name k occurs only inside a case label, and the search matches text labels alone. A null
    // identifier matches nothing, not even the default label.
    EXPECT_FALSE(labelled->containsLabel(id("k")));
    EXPECT_FALSE(labelled->containsLabel(nullptr));
    // The body has to be fetched before the delete, since it is reused afterwards for the loop.
    StmtNode* body = labelled->getBody();
    delete labelled;  // frees the four label cells, not the labels or the body
    EXPECT_EQ(static_cast<BreakStmt*>(body)->getLabel(), nullptr);
    EXPECT_EQ(a->getLabel(), id("a"));

    Node* condition = name("c");
    auto* loop = new DoWhileStmt(body, condition, "A.java", 12);
    EXPECT_EQ(loop->getBody(), body);
    EXPECT_EQ(loop->getCond(), condition);
    EXPECT_EQ(loop->getLine(), 12);
    EXPECT_EQ(loop->getFile(), "A.java");
}

}  // namespace
