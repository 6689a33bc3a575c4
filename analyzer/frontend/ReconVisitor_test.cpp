// The source printer: operator texts and parentheses, statements with their indentation, declarations
// and classes, and nodeToString as the parser uses it for qualified names.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Identifier.h"
#include "ReconVisitor.h"
#include "TreeTestSupport.h"

namespace {

// The node constructors below take Identifier pointers for names and labels, so every literal name
// in these tests passes through this helper.
const Identifier* id(const char* text) { return Identifier::create(text, false); }
// A name with no declaration behind it. It prints as its bare text, which lets the tests build
// operands without declaring them first.
Node* n(const char* text) { return new UnresolvedFieldDecl(id(text)); }
// The null second argument means no source spelling is stored, so the decimal value is printed.
// The case with 12 and the spelling 0xC expects 0xC: a stored spelling takes precedence over the
// value.
IntConstant* number(int value) { return new IntConstant(value, nullptr, "R.java", 1); }

// Each call builds a fresh printer, so indentation, exprDepth and typeDepth start at 0 and no
// expectation depends on an earlier one. The printer holds the stream by reference, so the stream
// is declared first and outlives it. Going through the node's own visit selects the hook for its
// class.
std::string printed(Node* node)
{
    std::ostringstream out;
    ReconVisitor printer(out);
    node->visit(printer);
    return out.str();
}

// Covers expressions, which print without a trailing newline or semicolon. Parentheses come from
// the tree's shape, as the tree has no node for them.
TEST(TreeReconVisitor, ExpressionsAndParentheses)
{
    struct Case {
        Node* node;
        // The complete output. It is compared with a std::string, so the contents are compared and
        // not the pointers.
        const char* text;
    };
    // The first rows pin grouping: an equal-precedence right operand of minus gets parentheses and
    // a left one does not, while assignment groups to the right and a = b = c needs none. A nested
    // prefix minus prints as -(-x), which keeps the two signs from reading as a decrement. A null
    // cell in an initializer still keeps its commas, as in {1, , 3}. A non-ASCII character in a
    // string comes out as a Java unicode escape.
    const Case cases[] = {
        {new MinusExpr(n("a"), new MinusExpr(n("b"), n("c"))), "a - (b - c)"},
        {new MinusExpr(new MinusExpr(n("a"), n("b")), n("c")), "a - b - c"},
        {new ModifyExpr(n("a"), new ModifyExpr(n("b"), n("c"))), "a = b = c"},
        {new MultExpr(n("a"), new PlusExpr(n("b"), n("c"))), "a * (b + c)"},
        {new PlusExpr(new CondExpr(n("a"), n("b"), n("c")), n("d")), "(a ? b : c) + d"},
        {new NegateExpr(new NegateExpr(n("x"))), "-(-x)"},
        {new NegateExpr(new PostIncrementExpr(n("x"))), "-x++"},
        {new ArrayRef(new ArrayRef(n("a"), n("i")), n("j")), "(a[i])[j]"},
        {new ArrayRef(new ComponentRef(n("a"), n("b")), n("i")), "(a.b)[i]"},
        {new CastExpr(IntType::theInt, new PlusExpr(n("a"), n("b"))), "(int) (a + b)"},
        {new CastExpr(IntType::theInt, new CastExpr(LongType::theLong, n("x"))), "(int) (long) x"},
        {new NewExpr(nullptr, new ArrayType(n("n"), IntType::theInt), nullptr), "new int[n]"},
        {new NewExpr(new NodeList(n("a"), new NodeList(n("b"), nullptr)), new UnresolvedUserType(id("Foo")), nullptr),
         "new Foo(a, b)"},
        {new NewExpr(nullptr, new UnresolvedUserType(id("Foo")),
                     new AnonymousLocalClass(nullptr, id("1"), "R.java", 1)),
         "new Foo() {\n1}"},
        {new NewExpr(
             new ArrayType(nullptr, IntType::theInt),
             new InitializerList(number(1), new InitializerList(nullptr, new InitializerList(number(3), nullptr)))),
         "new int[]{1, , 3}"},
        {new ExplicitCallExpr(new ComponentRef(n("o"), n("f")), new NodeList(number(1), new NodeList(n("b"), nullptr))),
         "o.f(1, b)"},
        {new ExplicitCallExpr(n("g"), number(2)), "g(2)"},
        // Qualified creations on a call, an array element, Outer.this and another creation.
        {new ComponentRef(new ExplicitCallExpr(n("m"), nullptr),
                          new NewExpr(new NodeList(n("a"), nullptr), new UnresolvedUserType(id("Inner")), nullptr)),
         "m().new Inner(a)"},
        {new ComponentRef(new ArrayRef(n("a"), number(0)),
                          new NewExpr(nullptr, new UnresolvedUserType(id("Inner")), nullptr)),
         "a[0].new Inner()"},
        {new ComponentRef(new ComponentRef(n("Outer"), new ThisDecl(nullptr)),
                          new NewExpr(nullptr, new UnresolvedUserType(id("Inner")), nullptr)),
         "Outer.this.new Inner()"},
        {new ComponentRef(new ComponentRef(n("o"), new NewExpr(nullptr, new UnresolvedUserType(id("Inner")), nullptr)),
                          new NewExpr(nullptr, new UnresolvedUserType(id("Deeper")), nullptr)),
         "o.new Inner().new Deeper()"},
        {new SuperCallExpr(nullptr, nullptr), "super()"},
        {new ThisCallExpr(nullptr, new NodeList(n("a"), nullptr)), "this(a)"},
        {new InstanceOfExpr(n("a"), new UnresolvedUserType(id("T"))), "a instanceof T"},
        {new TruthOrExpr(new TruthAndExpr(n("a"), n("b")), new TruthNotExpr(n("c"))), "a && b || !c"},
        {new ZeroRShiftModifyExpr(n("a"), new BitXorExpr(n("b"), new BitNotExpr(n("c")))), "a >>>= b ^ ~c"},
        {new PreDecrementExpr(n("i")), "--i"},
        {new ClassObjectDecl(n("Foo"), nullptr, "R.java", 1), "Foo.class"},
        {new IntConstant(12, L"0xC", "R.java", 1), "0xC"},
        {number(-4), "-4"},
        {new StringConstant(L"\"h\u00e9\""), "\"h\\u00e9\""},
        {new CharacterConstant(L'c', L"'c'"), "'c'"},
        {BooleanConstant::theFalse, "false"},
        {NullConstant::theNull, "null"},
        {new ThisDecl(nullptr), "this"},
        {new ScopedType(n("p"), new UnresolvedUserType(id("Q"))), "p.Q"},
        {new ArrayType(nullptr, new ArrayType(nullptr, CharType::theChar)), "char[][]"},
    };
    // EXPECT_EQ does not stop the test, so one run reports every row that differs.
    for (const Case& c : cases)
        EXPECT_EQ(printed(c.node), c.text);
}

TEST(TreeReconVisitor, Statements)
{
    // The same VarDecl is used as declaration and as reference. In the loop header it prints as
    // int i = 0, while in the condition, the update and the call it prints as i alone.
    auto* i = new VarDecl(id("i"), IntType::theInt, "R.java", 1);
    i->setInitializer(number(0));
    // The first part is a DeclStmt and the update a list holding a CompoundStmt. As statements of
    // their own these would end their lines, but inside the header they must print without a
    // newline, and the update without its semicolon.
    auto* loop = new ForStmt(new DeclStmt(new NodeList(i, nullptr), "R.java", 1), new LTExpr(i, n("n")),
                             new NodeList(new CompoundStmt(new PostIncrementExpr(i), "R.java", 1), nullptr),
                             new CompoundStmt(new ExplicitCallExpr(n("f"), i), "R.java", 2), "R.java", 1);
    // A body that is not the statement's own line goes one step of four spaces deeper.
    EXPECT_EQ(printed(loop), "for (int i = 0; i < n; i++)\n    f(i);\n");

    // A null value leaves out the space as well as the expression.
    EXPECT_EQ(printed(new ReturnStmt(nullptr, "R.java", 1)), "return;\n");
    EXPECT_EQ(printed(new ReturnStmt(n("v"), "R.java", 1)), "return v;\n");
    auto* block =
        new BlockStmt(new StmtList(new DoWhileStmt(new CompoundStmt(n("x"), "R.java", 2), n("c"), "R.java", 2),
                                   new StmtList(new BreakStmt(id("out"), "R.java", 3), nullptr)),
                      "R.java", 1);
    EXPECT_EQ(printed(block), "{\n    do\n        x;\nwhile(c);\n    break out;\n}\n");

    // The else branch is a bare statement, so else stands alone on its line at the column of the
    // if. The null label gives a plain continue, where the break above carries its label.
    auto* branch =
        new IfStmt(n("c"), new CompoundStmt(n("a"), "R.java", 1), new ContinueStmt(nullptr, "R.java", 2), "R.java", 1);
    EXPECT_EQ(printed(branch), "if (c)\n    a;\nelse\n    continue;\n");

    // Two labels share one body. Each takes its own line level with the braces of the switch
    // block, and the body goes one step deeper: labels at column 4, break at column 8.
    auto* group =
        new SwitchLabelStmt(new LabelList(new CaseLabel(number(1)), new LabelList(new DefaultLabel(), nullptr)),
                            new StmtList(new BreakStmt(nullptr, "R.java", 3), nullptr), "R.java", 2);
    auto* sw = new SwitchStmt(n("s"), new BlockStmt(new StmtList(group, nullptr), "R.java", 1), "R.java", 1);
    EXPECT_EQ(printed(sw), "switch(s)\n    {\n    case 1:\n    default:\n        break;\n    }\n");

    // The try block, the catch and the finally are all one step in from try, and what belongs to a
    // catch or finally is one step further, at column 8. An empty block still prints both braces
    // on separate lines.
    auto* guarded =
        new TryBlockStmt(new BlockStmt(nullptr, "R.java", 1),
                         new StmtList(new CatchStmt(new ParmDecl(id("e"), new UnresolvedUserType(id("E")), "R.java", 2),
                                                    new BlockStmt(nullptr, "R.java", 2), "R.java", 2),
                                      nullptr),
                         new FinallyStmt(new ThrowStmt(n("t"), "R.java", 3), "R.java", 3), "R.java", 1);
    EXPECT_EQ(printed(guarded),
              "try\n    {\n    }\n    catch (E e)\n        {\n        }\n    finally\n        throw t;\n");

    auto* sync = new SynchronizedStmt(n("lock"), new BlockStmt(nullptr, "R.java", 1), "R.java", 1);
    EXPECT_EQ(printed(sync), "synchronized  (lock)\n    {\n    }\n");
    // A label does not indent what follows: the while stays at column 0 and only its body moves to
    // column 4.
    auto* labelled =
        new LabelStmt(new LabelList(new TextLabel(id("top")), nullptr),
                      new WhileStmt(n("c"), new CompoundStmt(n("x"), "R.java", 2), "R.java", 1), "R.java", 1);
    EXPECT_EQ(printed(labelled), "top:\nwhile (c)\n    x;\n");
}

TEST(TreeReconVisitor, DeclarationsAndClasses)
{
    // The class is created before its members because they take it as their owner, and it receives
    // them through setFields at the end.
    auto* cls = new LocalClass(nullptr, id("Foo"), "R.java", 1);
    cls->setModifier(JavaModifiers(JavaModifiers::PUBLIC | JavaModifiers::FINAL));
    cls->setSuper(new UnresolvedUserType(id("Base")));
    cls->setImplements(
        new UserTypeList(new UnresolvedUserType(id("I")), new UserTypeList(new UnresolvedUserType(id("J")), nullptr)));
    auto* field = new FieldDecl(id("count"), IntType::theInt, "R.java", 2);
    field->setModifier(JavaModifiers(JavaModifiers::PRIVATE | JavaModifiers::STATIC));
    field->setInitializer(number(3));
    // Parameter b has the very class being printed as its type. Printing that type as the name Foo
    // keeps the printer from entering the class again through its own method. The assignment in
    // the body likewise refers to the field node itself and must give only count, without
    // modifiers, type or initializer.
    auto* method = new NamedFunctionDecl(
        cls, id("run"), VoidType::theVoid,
        new NodeList(new ParmDecl(id("a"), IntType::theInt, "R.java", 3),
                     new NodeList(new ParmDecl(id("b"), cls, "R.java", 3), nullptr)),
        new BlockStmt(new StmtList(new CompoundStmt(new ModifyExpr(field, n("a")), "R.java", 4), nullptr), "R.java", 3),
        nullptr, "R.java", 3);
    method->setModifier(JavaModifiers::PUBLIC);
    // A null body ends the declaration with a semicolon where run prints a block.
    auto* abstractMethod =
        new NamedFunctionDecl(cls, id("size"), IntType::theInt, nullptr, nullptr, nullptr, "R.java", 6);
    abstractMethod->setModifier(JavaModifiers::ABSTRACT);
    auto* initializer = new InitializerDecl(cls, new BlockStmt(nullptr, "R.java", 7), "R.java", 7);
    cls->setFields(
        new NodeList(field, new NodeList(method, new NodeList(abstractMethod, new NodeList(initializer, nullptr)))));
    EXPECT_EQ(printed(cls), "public final class Foo extends Base implements I, J {\n"
                            "    private static int count = 3;\n"
                            "    public void run(int a, Foo b)\n"
                            "    {\n"
                            "        count = a;\n"
                            "    }\n"
                            "    abstract int size();\n"
                            "    static     {\n"
                            "    }\n"
                            "}\n");
    // The same node that printed in full above now gives only its name, because nodeToString
    // prints class types as names.
    EXPECT_EQ(nodeToString(cls), "Foo");
    // A dotted name nests to the left and must stay free of parentheses, since the parser uses
    // this text as a qualified name.
    EXPECT_EQ(nodeToString(new ComponentRef(new ComponentRef(n("a"), n("b")), n("c"))), "a.b.c");

    // The list given to setImplements prints after extends here, because the node is an interface;
    // for the class above it printed after implements.
    auto* iface = new LocalInterface(nullptr, id("Shape"), "R.java", 1);
    iface->setImplements(new UserTypeList(new UnresolvedUserType(id("Base")), nullptr));
    auto* inner = new LocalClass(nullptr, id("Inner"), "R.java", 2);
    iface->setFields(new NodeList(inner, nullptr));
    EXPECT_EQ(printed(iface), "interface Shape extends Base{\nInner}\n");

    // Printed directly, a package is a whole declaration with keyword and semicolon; through
    // nodeToString it is only the name.
    auto* pkg = new PackageDecl(nullptr, id("util"), "R.java", 1);
    EXPECT_EQ(printed(pkg), "package util;\n");
    EXPECT_EQ(nodeToString(pkg), "util");
    EXPECT_EQ(printed(new ImportDecl(id("java"), "R.java", 1)), "import java;\n");
    // No name is passed for the constructor, so the text takes the name of its class.
    EXPECT_EQ(printed(new ExplicitConstructorDecl(cls, nullptr, nullptr, nullptr, "R.java", 1)), "Foo();\n");
    // An implicit constructor has no source text, so nothing is printed, not even a newline.
    EXPECT_EQ(printed(new ImplicitConstructorDecl(cls)), "");

    // Two declarators share one type: int is written once, and the array brackets follow the name
    // a, so that they do not apply to b.
    auto* a = new VarDecl(id("a"), new ArrayType(nullptr, IntType::theInt), "R.java", 1);
    auto* b = new VarDecl(id("b"), IntType::theInt, "R.java", 1);
    b->setInitializer(number(2));
    std::ostringstream out;
    ReconVisitor printer(out);
    // Called directly and not through visit, because the list's own hook is visitNodeList. The
    // result has no semicolon or newline.
    printer.visitDeclList(new NodeList(a, new NodeList(b, nullptr)));
    EXPECT_EQ(out.str(), "int a[], b = 2");
}

TEST(TreeReconVisitor, NeedsParens)
{
    // One operand node can stand in several trees here, since needsParens takes its nodes as const
    // and prints nothing.
    Node* x = n("x");
    auto* minus = new MinusExpr(x, x);
    // With the inner minus on the right, grouping changes the value: 8 - (4 - 2) is 6, while 8 - 4
    // - 2 is 2. On the left the plain text already groups that way, so the next line expects
    // false.
    EXPECT_TRUE(needsParens(minus, new MinusExpr(x, x), RightToLeft));
    EXPECT_FALSE(needsParens(minus, new MinusExpr(x, x), LeftToRight));
    // Multiplication binds tighter than minus, so the lower operand needs parentheses even on the
    // left side.
    EXPECT_TRUE(needsParens(new MultExpr(x, x), minus, LeftToRight));
    // A call binds tighter than minus, so it stays bare even on the right, where an
    // equal-precedence operand would not.
    EXPECT_FALSE(needsParens(minus, new ExplicitCallExpr(x, nullptr), RightToLeft));
    EXPECT_FALSE(needsParens(new ExplicitCallExpr(x, nullptr), new ExplicitCallExpr(x, nullptr), LeftToRight));
}

}  // namespace
