// Tests of the resolution pass over trees built through the node constructors, as the parser builds
// them, handed to the real parse engine by a tree source, with real JDK class files on the class path:
// type names, members, overloads, expression types, warnings with their exact texts and lines, and
// cyclic inheritance.
#include "ResolveVisitor.h"

#include <gtest/gtest.h>

#include <memory>

#include "AbstractInterface.h"
#include "GlobalDictionary.h"
#include "Identifier.h"
#include "ImportDictionary.h"
#include "JavaParseEngine.h"
#include "LookupClient.h"
#include "NameOrdered.h"
#include "PackageDecl.h"
#include "ParseTreeComponent.h"
#include "ResolveTestRun.h"
#include "ResolveTestSupport.h"
#include "UserType.h"

namespace {

// The one file name of the suite: addFile receives it and the nodes built here carry it, so the
// unit and its nodes agree.
const char* const File = "T.java";

// Equal texts must yield the same Identifier object, because the tests compare identifiers by
// pointer, as in getId() == id("h").
const Identifier* id(const char* text) { return Identifier::create(text, false); }

// Builds a linked list in the order given and returns null for no nodes, so an empty list and a
// nullptr argument mean the same. Each call makes its own cells, so one node may stand in several
// lists, or twice in one, as in list({i, i}).
NodeList* list(std::initializer_list<Node*> nodes)
{
    NodeList* head = nullptr;
    NodeList* tail = nullptr;
    for (Node* node : nodes) {
        NodeList* cell = new NodeList(node, nullptr);
        // Cells are appended at the tail, since the order of parameters, arguments and members
        // matters to what the tests expect.
        if (tail)
            tail->setNext(cell);
        else
            head = cell;
        tail = cell;
    }
    return head;
}

// The statement counterpart of list, with the same rule: an empty body gives a null list, which is
// what BlockStmt receives for a method written with {}.
StmtList* stmts(std::initializer_list<StmtNode*> nodes)
{
    StmtList* head = nullptr;
    StmtList* tail = nullptr;
    for (StmtNode* node : nodes) {
        StmtList* cell = new StmtList(node, nullptr);
        if (tail)
            tail->setNext(cell);
        else
            head = cell;
        tail = cell;
    }
    return head;
}

// Wraps an expression as a statement. The line given here is the one expected in the warnings
// about the expression, so tests give each statement its own line to tell the messages apart.
CompoundStmt* expr(Node* e, int line) { return new CompoundStmt(e, File, line); }
ParmDecl* parm(const char* name, TypeNode* type) { return new ParmDecl(id(name), type, File, 1); }
// The type may be an UnresolvedUserType, which the resolver replaces in the declaration or, if the
// name is not found, drops to null. The line is the one expected in warnings about the
// declaration.
VarDecl* var(const char* name, TypeNode* type, int line, Node* init = nullptr)
{
    VarDecl* v = new VarDecl(id(name), type, File, line);
    v->setInitializer(init);
    return v;
}
// The statement takes over the variable's line, so the two can't disagree.
DeclStmt* decl(VarDecl* v) { return new DeclStmt(list({v}), File, v->getLine()); }

// Builds the method with cls as its class but does not enter it there. A test must also pass it to
// setFields, otherwise the walk over the class's members does not come across it.
NamedFunctionDecl* method(LocalClass* cls, const char* name, TypeNode* ret, NodeList* params,
                          std::initializer_list<StmtNode*> body, int line, int modifiers = 0)
{
    auto* f =
        new NamedFunctionDecl(cls, id(name), ret, params, new BlockStmt(stmts(body), File, line), nullptr, File, line);
    f->setModifier(JavaModifiers(modifiers));
    return f;
}

// The value matters to conditional expressions: beside a byte operand, the constant 100 keeps the
// type byte, while 1000 does not fit and makes it int.
IntConstant* intConst(int value) { return new IntConstant(value, nullptr, File, 1); }

// One run of the resolver over a unit built by the test; a run of the parse only leaves the unit as built.
class ResolveRun {
public:
    // Resolve runs the real resolution as part of the parse. ParseOnly leaves the names unbound,
    // so that a test can drive a ResolveVisitor itself and look at the states between steps.
    enum class Pass { Resolve, ParseOnly };
    explicit ResolveRun(bool warnings = true, Pass pass = Pass::Resolve)
    {
        // The two resolvers are of different classes, so one arm is cast to the common base to
        // give the conditional expression a single type. The reference binds to a member, not to a
        // temporary.
        TreeResolver& resolver = pass == Pass::Resolve ? static_cast<TreeResolver&>(resolution_) : parseOnly_;
        engine_ = std::make_unique<JavaParseEngine>(channel_, resolver, false);
        engine_->parserWarnings(warnings);
        // The class path must be in place before the parse, because names such as String, Runnable
        // and Map are looked up in the JDK's class files.
        engine_->appendClassPath(jdkClassJar());
    }

    // build makes the unit's top-level classes; they are entered as the unit's classes.
    void run(std::function<NodeList*(JavaParseEngine&)> build)
    {
        // The source holds build by reference, which is sound because both live until run returns
        // and the tree is asked for inside parse.
        BuiltTreeSource source([&build](JavaParseEngine& engine, const std::string&) { return build(engine); });
        engine_->setTreeSource(&source);
        engine_->addFile(File);
        engine_->parse();
        // The engine was given the address of a local object, so it must be cleared before the
        // object goes out of scope. The engine itself lives on, and tests use it after the run.
        engine_->setTreeSource(nullptr);
    }

    JavaParseEngine& engine() { return *engine_; }
    // Each entry has the form "line: text", as in "7: Unable to resolve field size", in the order
    // posted. Tests compare the whole vector, so an extra or a reordered warning fails them too.
    std::vector<std::string> messages() const { return sink_.linesAndTexts(); }

    // A class of the unnamed package extending Object.
    LocalClass* newClass(const char* name, int line)
    {
        auto* cls = new LocalClass(nullptr, id(name), File, line);
        // The superclass is already a resolved type here. Tests that need inheritance by name, or
        // from another class of the unit, replace it with a later setSuper.
        cls->setSuper(engine_->getObjectType());
        return cls;
    }
    UserType* stringType() { return engine_->getStringType(); }

private:
    // The order of the members matters: the channel takes the sink's address, and the engine is
    // built on the channel and one of the resolvers. Being declared last, the engine is destroyed
    // first, while the things it refers to still exist.
    RecordingSink sink_;
    JavaMessageStrategy channel_{&sink_};
    CompilationUnitResolver resolution_;
    NoResolution parseOnly_;
    std::unique_ptr<JavaParseEngine> engine_;
};

// Each call sits on its own line from 12 to 17. The first two must bind without a message, and the
// other four must fail in their different ways: ambiguous, wrong argument type, wrong argument
// count, unknown name.
TEST(ResolveVisitorTest, OverloadsChooseTheFewestWideningSteps)
{
    ResolveRun r;
    // The nodes are declared outside the build function so that they can be inspected after the
    // run. The resolver rewrites the tree in place, so these same nodes show the result.
    NamedFunctionDecl *fInt, *fLong, *fObject, *fString;
    ExplicitCallExpr *callShort, *callString, *callAmbiguous, *callBoolean, *callNone, *callMissing;
    r.run([&](JavaParseEngine& engine) {
        LocalClass* c = r.newClass("C", 1);
        UserType* object = engine.getObjectType();
        fInt = method(c, "f", VoidType::theVoid, list({parm("a", IntType::theInt)}), {}, 2);
        fLong = method(c, "f", VoidType::theVoid, list({parm("a", LongType::theLong)}), {}, 3);
        fObject = method(c, "s", VoidType::theVoid, list({parm("a", object)}), {}, 4);
        // The parameter's type is still a bare name, so it has to be bound before the overloads of
        // s can be compared. This overload also comes after the one taking Object, so taking the
        // first applicable function would give the wrong answer.
        fString = method(c, "s", VoidType::theVoid, list({parm("a", new UnresolvedUserType(id("String")))}), {}, 5);
        auto* g1 =
            method(c, "g", VoidType::theVoid, list({parm("a", LongType::theLong), parm("b", IntType::theInt)}), {}, 6);
        auto* g2 =
            method(c, "g", VoidType::theVoid, list({parm("a", IntType::theInt), parm("b", LongType::theLong)}), {}, 7);
        auto* h = method(c, "h", VoidType::theVoid, list({parm("a", IntType::theInt)}), {}, 8);
        VarDecl* s = var("s", ShortType::theShort, 10);
        VarDecl* i = var("i", IntType::theInt, 11);
        // A short reaches int in one widening step and long in two, so f(int) is chosen over
        // f(long).
        callShort = new ExplicitCallExpr(fInt, list({s}));
        // The method also declares a variable named s. The call names a function, so it must find
        // the methods s and not the variable.
        callString = new ExplicitCallExpr(new UnresolvedFunctionDecl(id("s")),
                                          list({new StringConstant(L"\"x\"", engine.getStringType())}));
        // With two int arguments, g(long, int) widens the first and g(int, long) the second. Each
        // needs one step, so neither wins. The call starts from g1, yet the message lists both
        // functions, so the other overloads of the name are considered as well.
        callAmbiguous = new ExplicitCallExpr(g1, list({i, i}));
        // A boolean does not widen to int, so h is found by name but does not apply.
        callBoolean = new ExplicitCallExpr(h, list({BooleanConstant::theTrue}));
        // A null argument list is a call with no arguments, which cannot match the single
        // parameter of h.
        callNone = new ExplicitCallExpr(h, nullptr);
        // An unknown name gives two warnings on the same line: one for the name, then one for the
        // call whose left side could not be bound.
        callMissing = new ExplicitCallExpr(new UnresolvedFunctionDecl(id("nothere")), nullptr);
        auto* m = method(c, "m", VoidType::theVoid, nullptr,
                         {decl(s), decl(i), expr(callShort, 12), expr(callString, 13), expr(callAmbiguous, 14),
                          expr(callBoolean, 15), expr(callNone, 16), expr(callMissing, 17)},
                         9);
        // The order of the members here is the order in which the ambiguity message lists the two
        // functions g.
        c->setFields(list({fInt, fLong, fObject, fString, g1, g2, h, m}));
        return list({c});
    });
    EXPECT_EQ(callShort->getOp1(), fInt);
    EXPECT_EQ(callShort->getType(), VoidType::theVoid);
    EXPECT_EQ(callString->getOp1(), fString);
    // A call that matches nothing still keeps a function of the name as its operand instead of
    // losing it.
    EXPECT_EQ(callBoolean->getOp1()->getId(), id("h"));
    std::vector<std::string> expected = {
        "14: Call to function g is ambiguous.  Possible matches: \n\tvoid g(long, int)\n\tvoid g(int, long)",
        "15: Call to h doesn't match available functions",
        "16: Call to h doesn't match available functions",
        "17: Unable to resolve function \"nothere\"",
        "17: Left hand side of call expression is bad",
    };
    EXPECT_EQ(r.messages(), expected);
}

// Calls pickMoreSpecificFunction directly on methods that are not entered in any class, while the
// unit is being built. It therefore tests the comparison alone, without name lookup or the
// resolving walk.
TEST(ResolveVisitorTest, PickMoreSpecificComparesClassesAndParameters)
{
    ResolveRun r;
    // The comparison is expected to give 0, 1 or 2, so the starting value of -1 makes the test
    // fail if the build function is never run.
    int32_t result = -1;
    r.run([&](JavaParseEngine& engine) {
        LocalClass* a = r.newClass("A", 1);
        LocalClass* b = r.newClass("B", 2);
        // The superclass is set to the node itself rather than to a name, because the comparison
        // below needs the relation before anything has been resolved.
        b->setSuper(a);
        auto* m1 = method(a, "m", VoidType::theVoid, list({parm("x", a), parm("y", IntType::theInt)}), {}, 3);
        auto* m2 = method(a, "m", VoidType::theVoid, list({parm("x", b), parm("y", IntType::theInt)}), {}, 4);
        // B derives from A, so m2 is the more specific function. The result is 1 when it is the
        // second argument and 2 when it is the first, so the number is not the position of the
        // winner.
        result = pickMoreSpecificFunction(m1, m2);
        EXPECT_EQ(pickMoreSpecificFunction(m2, m1), 2);
        auto* u1 =
            method(a, "u", VoidType::theVoid, list({parm("x", LongType::theLong), parm("y", IntType::theInt)}), {}, 5);
        auto* u2 =
            method(a, "u", VoidType::theVoid, list({parm("x", IntType::theInt), parm("y", LongType::theLong)}), {}, 6);
        // Each function is the narrower one in just one parameter, so neither is more specific and
        // the result is 0.
        EXPECT_EQ(pickMoreSpecificFunction(u1, u2), 0);
        (void)engine;
        return list({a, b});
    });
    EXPECT_EQ(result, 1);
}

// One expression with its expected outcome. The message is written without its line, which the
// test adds.
struct ExprRow {
    const char* name;
    // Runs inside the build function, with the variables already made. It returns a new,
    // unresolved expression over those variable nodes.
    std::function<Node*(ResolveRun&, std::vector<VarDecl*>&)> make;
    int typeCode;         // code of the expression's type after resolution; -1: none
    const char* message;  // expected warning, "" for none
};

// Many rows expect both a warning and a type: int plus boolean is reported and still typed int, so
// that enclosing expressions can go on. Shifts take their type from the left operand alone, so a
// byte shifted by a long is int. Only the type's code is compared, so a String result is checked
// as a class-file type, not by name.
TEST(ResolveVisitorTest, ExpressionTypesAndOperatorWarnings)
{
    // Keeps the rows short. The indices are those of the vars vector built for each row further
    // down, so the two must keep the same order.
    auto v = [](std::vector<VarDecl*>& vars, int i) { return vars[static_cast<size_t>(i)]; };
    // Variables: 0 byte b, 1 short s, 2 int i, 3 long l, 4 double d, 5 boolean z, 6 String str, 7 char c,
    // 8 int[] a.
    std::vector<ExprRow> rows = {
        {"string plus int", [&](ResolveRun&, auto& vs) { return new PlusExpr(v(vs, 6), v(vs, 2)); },
         NodeCode::RemoteUserType, ""},
        {"int plus string", [&](ResolveRun&, auto& vs) { return new PlusExpr(v(vs, 2), v(vs, 6)); },
         NodeCode::RemoteUserType, ""},
        {"int plus boolean", [&](ResolveRun&, auto& vs) { return new PlusExpr(v(vs, 2), v(vs, 5)); }, NodeCode::IntType,
         "Illegal type in '+' expression."},
        {"int times double", [&](ResolveRun&, auto& vs) { return new MultExpr(v(vs, 2), v(vs, 4)); },
         NodeCode::DoubleType, ""},
        {"byte minus short", [&](ResolveRun&, auto& vs) { return new MinusExpr(v(vs, 0), v(vs, 1)); },
         NodeCode::IntType, ""},
        {"byte shifted by long", [&](ResolveRun&, auto& vs) { return new LShiftExpr(v(vs, 0), v(vs, 3)); },
         NodeCode::IntType, ""},
        {"double shifted", [&](ResolveRun&, auto& vs) { return new LShiftExpr(v(vs, 4), v(vs, 2)); }, NodeCode::IntType,
         "Illegal type in '<<' expression."},
        {"int shifted by double", [&](ResolveRun&, auto& vs) { return new RShiftExpr(v(vs, 2), v(vs, 4)); },
         NodeCode::IntType, "Illegal type in '>>' expression."},
        {"long shifted", [&](ResolveRun&, auto& vs) { return new ZeroRShiftExpr(v(vs, 3), v(vs, 2)); },
         NodeCode::LongType, ""},
        {"boolean and", [&](ResolveRun&, auto& vs) { return new BitAndExpr(v(vs, 5), v(vs, 5)); },
         NodeCode::BooleanType, ""},
        {"long or int", [&](ResolveRun&, auto& vs) { return new BitIorExpr(v(vs, 3), v(vs, 2)); }, NodeCode::LongType,
         ""},
        {"double xor", [&](ResolveRun&, auto& vs) { return new BitXorExpr(v(vs, 4), v(vs, 2)); }, NodeCode::IntType,
         "Illegal type in '^' expression."},
        {"negate char", [&](ResolveRun&, auto& vs) { return new NegateExpr(v(vs, 7)); }, NodeCode::IntType, ""},
        {"negate short", [&](ResolveRun&, auto& vs) { return new NegateExpr(v(vs, 1)); }, NodeCode::IntType, ""},
        {"complement double", [&](ResolveRun&, auto& vs) { return new BitNotExpr(v(vs, 4)); }, NodeCode::IntType,
         "Illegal type in '~' expression."},
        {"not int", [&](ResolveRun&, auto& vs) { return new TruthNotExpr(v(vs, 2)); }, NodeCode::BooleanType,
         "Illegal type in '!' expression."},
        {"and with int", [&](ResolveRun&, auto& vs) { return new TruthAndExpr(v(vs, 5), v(vs, 2)); },
         NodeCode::BooleanType, "Illegal type in '&&' expression."},
        {"or with int", [&](ResolveRun&, auto& vs) { return new TruthOrExpr(v(vs, 2), v(vs, 5)); },
         NodeCode::BooleanType, "Illegal type in '||' expression."},
        {"less than string", [&](ResolveRun&, auto& vs) { return new LTExpr(v(vs, 6), v(vs, 2)); },
         NodeCode::BooleanType, "Illegal type in '<' expression."},
        {"string equals int", [&](ResolveRun&, auto& vs) { return new EQExpr(v(vs, 6), v(vs, 2)); },
         NodeCode::BooleanType, "Illegal type in '==' expression."},
        {"string differs from int", [&](ResolveRun&, auto& vs) { return new NEExpr(v(vs, 6), v(vs, 2)); },
         NodeCode::BooleanType, "Illegal type in '!=' expression."},
        {"string equals null", [&](ResolveRun&, auto& vs) { return new EQExpr(v(vs, 6), NullConstant::theNull); },
         NodeCode::BooleanType, ""},
        {"assign string to int", [&](ResolveRun&, auto& vs) { return new ModifyExpr(v(vs, 2), v(vs, 6)); },
         NodeCode::IntType, "Illegal type in '=' expression."},
        {"assign int to long", [&](ResolveRun&, auto& vs) { return new ModifyExpr(v(vs, 3), v(vs, 2)); },
         NodeCode::LongType, ""},
        {"string plus-assign boolean", [&](ResolveRun&, auto& vs) { return new PlusModifyExpr(v(vs, 6), v(vs, 5)); },
         NodeCode::RemoteUserType, ""},
        {"boolean or-assign int", [&](ResolveRun&, auto& vs) { return new IorModifyExpr(v(vs, 5), v(vs, 2)); },
         NodeCode::BooleanType, "Illegal type in '|=' expression."},
        {"cond short byte", [&](ResolveRun&, auto& vs) { return new CondExpr(v(vs, 5), v(vs, 1), v(vs, 0)); },
         NodeCode::ShortType, ""},
        {"cond byte 100", [&](ResolveRun&, auto& vs) { return new CondExpr(v(vs, 5), v(vs, 0), intConst(100)); },
         NodeCode::ByteType, ""},
        {"cond byte 1000", [&](ResolveRun&, auto& vs) { return new CondExpr(v(vs, 5), v(vs, 0), intConst(1000)); },
         NodeCode::IntType, ""},
        {"cond string null",
         [&](ResolveRun&, auto& vs) { return new CondExpr(v(vs, 5), v(vs, 6), NullConstant::theNull); },
         NodeCode::RemoteUserType, ""},
        {"cond on int", [&](ResolveRun&, auto& vs) { return new CondExpr(v(vs, 2), v(vs, 2), v(vs, 2)); },
         NodeCode::IntType, "Condition must be boolean type."},
        {"cond string int", [&](ResolveRun&, auto& vs) { return new CondExpr(v(vs, 5), v(vs, 6), v(vs, 2)); }, -1,
         "Incompatible types in conditional expression."},
        {"array by char", [&](ResolveRun&, auto& vs) { return new ArrayRef(v(vs, 8), v(vs, 7)); }, NodeCode::IntType,
         ""},
        {"array by long", [&](ResolveRun&, auto& vs) { return new ArrayRef(v(vs, 8), v(vs, 3)); }, NodeCode::IntType,
         "Array index must promote to integer type"},
        {"index of int", [&](ResolveRun&, auto& vs) { return new ArrayRef(v(vs, 2), v(vs, 2)); }, -1,
         "Array reference of non-array type"},
        {"cast string to int", [&](ResolveRun&, auto& vs) { return new CastExpr(IntType::theInt, v(vs, 6)); },
         NodeCode::IntType, "Illegal cast."},
        {"cast long to byte", [&](ResolveRun&, auto& vs) { return new CastExpr(ByteType::theByte, v(vs, 3)); },
         NodeCode::ByteType, ""},
        {"instanceof of int",
         [&](ResolveRun&, auto& vs) { return new InstanceOfExpr(v(vs, 2), new UnresolvedUserType(id("String"))); },
         NodeCode::BooleanType, "1st operand of instanceof must be class or interface."},
        {"increment boolean", [&](ResolveRun&, auto& vs) { return new PostIncrementExpr(v(vs, 5)); },
         NodeCode::BooleanType, "Illegal type in '++' expression."},
    };
    for (const ExprRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Every row gets a fresh run, so neither nodes nor messages carry over from one row to the
        // next.
        ResolveRun r;
        Node* e = nullptr;
        r.run([&](JavaParseEngine& engine) {
            LocalClass* c = r.newClass("C", 1);
            std::vector<VarDecl*> vars = {var("b", ByteType::theByte, 2),
                                          var("s", ShortType::theShort, 3),
                                          var("i", IntType::theInt, 4),
                                          var("l", LongType::theLong, 5),
                                          var("d", DoubleType::theDouble, 6),
                                          var("z", BooleanType::theBoolean, 7),
                                          var("str", new UnresolvedUserType(id("String")), 8),
                                          var("c", CharType::theChar, 9),
                                          var("a", new ArrayType(nullptr, IntType::theInt), 10)};
            e = row.make(r, vars);
            auto* m = method(c, "m", VoidType::theVoid, nullptr,
                             {decl(vars[0]), decl(vars[1]), decl(vars[2]), decl(vars[3]), decl(vars[4]), decl(vars[5]),
                              decl(vars[6]), decl(vars[7]), decl(vars[8]), expr(e, 20)},
                             1);
            c->setFields(list({m}));
            (void)engine;
            return list({c});
        });
        TypeNode* type = e->getType();
        // An expression that could not be typed has a null type, which is mapped to the -1 used in
        // the rows, as for indexing an int.
        EXPECT_EQ(type ? type->getCode() : -1, row.typeCode);
        std::vector<std::string> expected;
        // A row with an empty message leaves the expected vector empty, which asserts that nothing
        // at all was posted.
        if (*row.message)
            expected.push_back(std::string("20: ") + row.message);
        EXPECT_EQ(r.messages(), expected);
    }
}

// Looks up members on things that are not ordinary classes: an array, a primitive and an
// interface. Only the member of the int may cause a warning.
TEST(ResolveVisitorTest, MembersOfArraysStringsAndInterfaces)
{
    ResolveRun r;
    ComponentRef *length, *cloneRef, *onInt, *toStringRef;
    ExplicitCallExpr *cloneCall, *toStringCall;
    r.run([&](JavaParseEngine& engine) {
        LocalClass* c = r.newClass("C", 1);
        VarDecl* a = var("a", new ArrayType(nullptr, IntType::theInt), 2);
        VarDecl* i = var("i", IntType::theInt, 3);
        // The trailing underscore keeps the helper function list callable in this scope.
        VarDecl* list_ = var("list", new UnresolvedUserType(id("Runnable")), 4);
        length = new ComponentRef(a, new UnresolvedFieldDecl(id("length")));
        // The kind of the unresolved node decides what is looked for: this one asks for a
        // function, the one above for a field.
        cloneRef = new ComponentRef(a, new UnresolvedFunctionDecl(id("clone")));
        cloneCall = new ExplicitCallExpr(cloneRef, nullptr);
        onInt = new ComponentRef(i, new UnresolvedFieldDecl(id("size")));
        // Runnable does not declare toString itself; the lookup on an interface must also reach
        // the methods of Object.
        toStringRef = new ComponentRef(list_, new UnresolvedFunctionDecl(id("toString")));
        toStringCall = new ExplicitCallExpr(toStringRef, nullptr);
        auto* m = method(
            c, "m", VoidType::theVoid, nullptr,
            {decl(a), decl(i), decl(list_), expr(length, 5), expr(cloneCall, 6), expr(onInt, 7), expr(toStringCall, 8)},
            1);
        c->setFields(list({m}));
        (void)engine;
        return list({c});
    });
    ASSERT_NE(length->getOp2(), nullptr);
    // The length of an array has no declaration in a class file, so it is bound to a built-in
    // field of type int.
    EXPECT_EQ(length->getOp2()->getCode(), NodeCode::BuiltinFieldDecl);
    EXPECT_EQ(length->getOp2()->getType(), IntType::theInt);
    ASSERT_NE(cloneRef->getOp2(), nullptr);
    EXPECT_EQ(cloneRef->getOp2()->getCode(), NodeCode::NamedFunctionDecl);
    ASSERT_NE(toStringRef->getOp2(), nullptr);
    EXPECT_EQ(toStringRef->getOp2()->getCode(), NodeCode::NamedFunctionDecl);
    // The type is tested before use, so a missing type fails the expectation instead of crashing.
    // The identifiers can be compared as pointers.
    EXPECT_TRUE(toStringCall->getType() && toStringCall->getType()->getId() == id("String"));
    std::vector<std::string> expected = {"7: Unable to resolve field size"};
    EXPECT_EQ(r.messages(), expected);
}

// Covers four ways a type name can end: a class from a class file, a nested class reached through
// its outer type, a name found nowhere, and a class declared later in the same unit.
TEST(ResolveVisitorTest, TypeNamesBindToSourcesAndClassFiles)
{
    ResolveRun r;
    VarDecl *list_, *entry, *unknown, *mine;
    LocalClass* other = nullptr;
    r.run([&](JavaParseEngine& engine) {
        LocalClass* c = r.newClass("C", 1);
        other = r.newClass("Other", 30);
        list_ = var("l", new UnresolvedUserType(id("Runnable")), 2);
        // java.util.Map.Entry: a nested class-file type named through its outer type.
        PackageDecl* java = engine.getGlobalDict()->lookupPackage("java");
        PackageDecl* util = engine.getGlobalDict()->lookupPackage("java.util");
        FindFirst map;
        // The test needs Map to be found on the class path, because the node is cast and used
        // right below without a check.
        util->lookup(id("Map"), map);
        // The outer part is given as an already bound type and only Entry is left as a name, so
        // the resolver has to look Entry up inside Map.
        auto* mapType = new ScopedType(new ComponentRef(java, util), static_cast<NamedUserType*>(map.node()));
        entry = var("e", new ScopedType(mapType, new UnresolvedUserType(id("Entry"))), 3);
        unknown = var("u", new UnresolvedUserType(id("Nowhere")), 4);
        mine = var("o", new UnresolvedUserType(id("Other")), 5);
        auto* m = method(c, "m", VoidType::theVoid, nullptr, {decl(list_), decl(entry), decl(unknown), decl(mine)}, 1);
        c->setFields(list({m}));
        return list({c, other});
    });
    ASSERT_NE(list_->getType(), nullptr);
    EXPECT_EQ(list_->getType()->getCode(), NodeCode::RemoteUserType);
    ASSERT_NE(entry->getType(), nullptr);
    ASSERT_EQ(entry->getType()->getCode(), NodeCode::ScopedType);
    NamedUserType* specific = static_cast<ScopedType*>(entry->getType())->getSpecificType();
    ASSERT_NE(specific, nullptr);
    // Nested classes in class files carry their binary name, so the identifier of the bound type
    // is Map$Entry and not Entry.
    EXPECT_EQ(std::wstring(specific->getId()->getFullName()), L"Map$Entry");
    EXPECT_EQ(unknown->getType(), nullptr);
    // A class of the unit binds to its own declaration node, even though it is declared after the
    // class that names it.
    EXPECT_EQ(mine->getType(), other);
    // One bad name gives two warnings, first from the lookup of the type and then from the
    // declaration left without one.
    std::vector<std::string> expected = {"4: Unable to resolve class or interface \"Nowhere\"",
                                         "4: Bad type for declaration"};
    EXPECT_EQ(r.messages(), expected);
}

// Any walk up the superclasses that simply runs until null would never finish on this unit. The
// test passes only if the walks end by themselves, and a hang is as much a failure as a wrong
// result.
TEST(ResolveVisitorTest, CyclicInheritanceEnds)
{
    ResolveRun r;
    ExplicitCallExpr* call = nullptr;
    LocalClass *a = nullptr, *b = nullptr, *self = nullptr;
    r.run([&](JavaParseEngine&) {
        a = r.newClass("A", 1);
        b = r.newClass("B", 2);
        self = r.newClass("S", 3);
        // Two kinds of cycle: A and B are each other's superclass, and S is its own. They are
        // given by name, so the resolver itself closes the circles.
        a->setSuper(new UnresolvedUserType(id("B")));
        b->setSuper(new UnresolvedUserType(id("A")));
        self->setSuper(new UnresolvedUserType(id("S")));
        VarDecl* x = var("x", new UnresolvedUserType(id("A")), 5);
        VarDecl* y = var("y", new UnresolvedUserType(id("B")), 6);
        // No class declares the member, so the search passes through A and B and must notice that
        // it has come back to where it began.
        call = new ExplicitCallExpr(new ComponentRef(x, new UnresolvedFunctionDecl(id("missing"))), list({y}));
        auto* m = method(self, "m", VoidType::theVoid, nullptr,
                         {decl(x), decl(y), expr(new ModifyExpr(x, y), 7), expr(call, 8)}, 4);
        self->setFields(list({m}));
        return list({a, b, self});
    });
    // The cycle is kept in the tree as written rather than broken up, so later code that follows
    // getSuper must guard against it too.
    EXPECT_EQ(a->getSuper(), b);
    EXPECT_EQ(b->getSuper(), a);
    EXPECT_EQ(self->getSuper(), self);
    EXPECT_TRUE(a->derivesFrom(b));
    // The failed lookup is reported in three stages, all on the line of the call: the member, the
    // call's left side, and the overload that can't be chosen.
    std::vector<std::string> expected = {"8: Unable to resolve function missing", "8: CallExpr with bad lhs",
                                         "8: resolveOverloading: unable to identify call"};
    EXPECT_EQ(r.messages(), expected);
}

TEST(ResolveVisitorTest, ThisAndSuperInStaticMethodsAndConstructorChoice)
{
    ResolveRun r;
    NewExpr* creation = nullptr;
    ExplicitConstructorDecl *c0 = nullptr, *c1 = nullptr;
    SuperCallExpr* superCall = nullptr;
    r.run([&](JavaParseEngine& engine) {
        LocalClass* c = r.newClass("C", 1);
        c0 = new ExplicitConstructorDecl(c, nullptr, new BlockStmt(nullptr, File, 2), nullptr, File, 2);
        // There are no arguments, so the call must be bound to the constructor of Object that
        // takes none.
        superCall = new SuperCallExpr(new SuperDecl(engine.getObjectType()), nullptr);
        c1 = new ExplicitConstructorDecl(c, list({parm("n", LongType::theLong)}),
                                         new BlockStmt(stmts({expr(superCall, 4)}), File, 3), nullptr, File, 3);
        // The argument 3 is an int. It cannot go to c0, which has no parameters, but widens to the
        // long of c1, so c1 is the constructor chosen.
        creation = new NewExpr(list({intConst(3)}), new UnresolvedUserType(id("C")), nullptr);
        auto* s = method(c, "s", VoidType::theVoid, nullptr,
                         {expr(new ThisDecl(c), 6), expr(new SuperDecl(engine.getObjectType()), 7), expr(creation, 8)},
                         5, JavaModifiers::STATIC);
        c->setFields(list({c0, c1, s}));
        return list({c});
    });
    EXPECT_EQ(creation->getConstructor(), c1);
    ASSERT_NE(superCall->getOp1(), nullptr);
    // Resolution puts the chosen constructor into the call's first operand, in place of the
    // SuperDecl given above.
    EXPECT_EQ(superCall->getOp1()->getCode(), NodeCode::ExplicitConstructorDecl);
    std::vector<std::string> expected = {"6: \"this\" keyword used in static member function.",
                                         "7: \"super\" keyword used in static member function."};
    EXPECT_EQ(r.messages(), expected);
}

// The tree must come out the same whether or not messages are wanted: the unknown type still
// becomes null and the known one is still bound. Only the posting depends on the switch.
TEST(ResolveVisitorTest, WarningsOffPostNothingButStillRewrite)
{
    ResolveRun r(false);
    VarDecl *unknown = nullptr, *known = nullptr;
    r.run([&](JavaParseEngine&) {
        LocalClass* c = r.newClass("C", 1);
        unknown = var("u", new UnresolvedUserType(id("Nowhere")), 2);
        known = var("k", new UnresolvedUserType(id("String")), 3);
        c->setFields(list({method(c, "m", VoidType::theVoid, nullptr, {decl(unknown), decl(known)}, 1)}));
        return list({c});
    });
    EXPECT_EQ(unknown->getType(), nullptr);
    ASSERT_NE(known->getType(), nullptr);
    EXPECT_EQ(known->getType()->getCode(), NodeCode::RemoteUserType);
    EXPECT_TRUE(r.messages().empty());
}

}  // namespace

namespace {

// The class A, declared first, depends on B and Late, which come after it: as its superclass,
// through an inherited method and in a cast. None of this may cause a warning, so each declaration
// must be resolved far enough when it is first referred to.
TEST(ResolveVisitorTest, DeclarationsResolveInOrderOfFirstReference)
{
    ResolveRun r;
    LocalClass *a = nullptr, *b = nullptr, *late = nullptr;
    NamedFunctionDecl* callee = nullptr;
    FieldDecl *field = nullptr, *ownField = nullptr;
    ParmDecl* parameter = nullptr;
    ExplicitCallExpr* call = nullptr;
    CastExpr* cast = nullptr;
    int stateOfLateAfterCast = -1;
    ReturnStmt* calleeReturn = nullptr;
    AnonymousLocalClass* anonymous = nullptr;
    r.run([&](JavaParseEngine& engine) {
        a = r.newClass("A", 1);
        b = r.newClass("B", 20);
        late = r.newClass("Late", 30);
        a->setSuper(new UnresolvedUserType(id("B")));
        // A method of B called from A before B's body is reached.
        calleeReturn = new ReturnStmt(new UnresolvedFieldDecl(id("count")), File, 22);
        callee = method(b, "get", IntType::theInt, nullptr, {calleeReturn}, 21);
        field = new FieldDecl(id("count"), IntType::theInt, File, 23);
        b->setFields(list({callee, field}));
        // A cast names Late before its declaration is reached.
        VarDecl* o = var("o", engine.getObjectType(), 3);
        cast = new CastExpr(new UnresolvedUserType(id("Late")), o);
        // A has no method get of its own. The call finds it only through the superclass, so the
        // name B must have been bound before the call is resolved.
        call = new ExplicitCallExpr(new UnresolvedFunctionDecl(id("get")), nullptr);
        // An anonymous class in a method declares a field named like the method's parameter.
        parameter = parm("n", IntType::theInt);
        auto* withAnonymous = method(a, "run", VoidType::theVoid, list({parameter}), {}, 10);
        // The enclosing method is passed in, which makes its parameter n visible from inside the
        // class. The class declares a field of the same name, and the two must not be mixed up.
        anonymous = new AnonymousLocalClass(nullptr, id("1"), File, 11, withAnonymous);
        anonymous->setSuper(engine.getObjectType());
        anonymous->setContainer(a);
        ownField = new FieldDecl(id("n"), IntType::theInt, File, 12);
        anonymous->setFields(list({ownField}));
        auto* m = method(a, "m", VoidType::theVoid, nullptr, {decl(o), expr(cast, 4), expr(call, 5)}, 2);
        a->setFields(list({m, withAnonymous, anonymous}));
        return list({a, b, late});
    });
    EXPECT_EQ(a->getSuper(), b);
    EXPECT_EQ(r.messages(), std::vector<std::string>{});
    EXPECT_EQ(call->getOp1(), callee);
    // The name in the return statement has been replaced by the field's own declaration node.
    EXPECT_EQ(calleeReturn->getBody(), field);
    EXPECT_EQ(cast->getType(), late);
    (void)stateOfLateAfterCast;
    // The anonymous class's own field stays in its member list: the parameter of its name does not replace it.
    ASSERT_NE(anonymous->getFields(), nullptr);
    EXPECT_EQ(anonymous->getFields()->getValue(), ownField);
    EXPECT_NE(anonymous->getFields()->getValue(), parameter);
}

// Follows the states a declaration passes through: Unseen, then HeaderResolved once it is referred
// to, then Resolved once its own declaration is visited. Resolving only the header on a reference
// keeps one class from pulling in the bodies of others.
TEST(ResolveVisitorTest, ResolveStatesRiseHeaderFirstThenBody)
{
    ResolveRun r(true, ResolveRun::Pass::ParseOnly);  // the test walks the unit itself
    LocalClass* late = nullptr;
    CastExpr* cast = nullptr;
    NamedFunctionDecl *m = nullptr, *lateMethod = nullptr;
    JavaParseTree* tree = nullptr;
    r.run([&](JavaParseEngine& engine) {
        LocalClass* c = r.newClass("C", 1);
        late = r.newClass("Late", 10);
        lateMethod = method(late, "x", VoidType::theVoid, nullptr, {}, 11);
        late->setFields(list({lateMethod}));
        cast = new CastExpr(new UnresolvedUserType(id("Late")), NullConstant::theNull);
        m = method(c, "m", VoidType::theVoid, nullptr, {expr(cast, 3)}, 2);
        c->setFields(list({m}));
        (void)engine;
        return list({c, late});
    });
    // Only one file was added, so its tree has index 0. Its imports are needed to build the
    // visitor.
    tree = r.engine().getParseTree(0);
    ASSERT_NE(tree, nullptr);
    ResolveVisitor resolver(r.engine(), *tree->imports, File);
    // The unit's walk reaches C's declaration first: Late, named by the cast, gets its header only.
    list({tree->top->getValue()})->visit(resolver);
    // The header is enough to bind the cast, even though the members of Late have not been looked
    // at.
    EXPECT_EQ(cast->getType(), late);
    EXPECT_EQ(resolver.resolveState(late), HeaderResolved);
    EXPECT_EQ(resolver.resolveState(lateMethod), Unseen);
    EXPECT_EQ(resolver.resolveState(m), Resolved);
    // A reference to Late resolves nothing more; its declaration resolves its body.
    late->visit(resolver);
    // Visiting the class node directly counts as a reference, so the state stays where it was.
    EXPECT_EQ(resolver.resolveState(late), HeaderResolved);
    EXPECT_EQ(resolver.resolveState(lateMethod), Unseen);
    // The same node visited through a list counts as a declaration, and that visit takes in the
    // body and the methods.
    list({late})->visit(resolver);
    EXPECT_EQ(resolver.resolveState(late), Resolved);
    EXPECT_EQ(resolver.resolveState(lateMethod), Resolved);
}

// The index of the units enters the units parsed late in batches of their own, and folds them into its ordered
// array once they are many: after every batch each name's run holds the name's nodes of every unit entered, in
// the order of the units and, within a unit, the order entered; a name no unit bears has none.
TEST(ResolveVisitorTest, UnitIndexKeepsEachNamesNodesInTheOrderOfTheUnitsAcrossLateUnits)
{
    // The nodes and names live in the node arena and the identifier dictionary, released at the end.
    struct Connected {
        // This test has no ResolveRun, so it must connect the arena and the dictionary itself
        // before it makes a name or a node. The object is declared first, so it is destroyed last,
        // and it disconnects in the reverse order.
        Connected()
        {
            ParseTreeComponent::connect();
            Identifier::connect();
        }
        ~Connected()
        {
            Identifier::disconnect();
            ParseTreeComponent::disconnect();
        }
    } connected;
    // Names shared by every unit, by some, and by few; one no unit bears.
    std::vector<const Identifier*> names;
    for (int k = 0; k < 12; ++k)
        names.push_back(id(("unitIndexName" + std::to_string(k)).c_str()));
    // A name that no unit uses, for checking that a lookup which finds nothing returns an empty
    // range.
    const Identifier* absent = id("unitIndexNameAbsent");
    // Unit u's nodes: names[0] always, then names chosen from u, one of them twice.
    auto unitNodes = [&](int u) {
        // Each unit gives four nodes. For unit 7 the names are 0, then 1 + 7 % 5 = 3, then 6 + 49
        // % 6 = 7, then 3 again. The middle picks stay within 1 to 5 and 6 to 11, so they never
        // overlap.
        std::vector<ResolveVisitor::UnitNode> entries;
        auto add = [&](const Identifier* name, bool top) {
            // Every call makes new nodes, and the check compares node pointers. Call this once per
            // unit and copy the entries; a second call for the same unit would give nodes that
            // match nothing.
            entries.push_back({name, u, new LocalClass(nullptr, name, File, u + 1), top});
        };
        add(names[0], true);
        add(names[1 + u % 5], u % 2 == 0);
        add(names[6 + (u * 7) % 6], false);
        // The repeated name shows whether the order within a unit is kept, since both entries have
        // the same name and unit and differ in node and top flag.
        add(names[1 + u % 5], true);
        return entries;
    };
    struct Case {
        const char* name;
        int built;                 // units entered when the index is built
        // With no batches, only the built index and the final fold are checked.
        std::vector<int> batches;  // units each later batch brings
    };
    // The cases vary how the late units compare with the built ones: 900 batches of one unit on
    // top of 3, for instance, or 700 units at once after 600. The index starting from 0 units has
    // nothing in its array when the first batch arrives.
    const std::vector<Case> cases = {
        {"NoneLateInOneBatch", 40, {}},
        {"OneAtATimeBelowTheFold", 40, std::vector<int>(30, 1)},
        {"OneAtATimeAcrossSeveralFolds", 3, std::vector<int>(900, 1)},
        {"MixedBatchesFromAnEmptyIndex", 0, {1, 2, 300, 1, 1, 400, 7, 1}},
        {"LargeBatchAfterALargeIndex", 600, {1, 700, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The plain record that the index is measured against. It is never sorted, so filtering it
        // by name gives the expected nodes in the expected order.
        std::vector<ResolveVisitor::UnitNode> all;  // every node entered, in the order of the units
        ResolveVisitor::UnitIndex index;
        for (int u = 0; u < c.built; ++u)
            for (const ResolveVisitor::UnitNode& entry : unitNodes(u))
                all.push_back(entry);
        index.byName = all;
        // Ordering by name must leave the entries of one name in their order of entry, or the
        // check below fails.
        orderByName(index.byName);
        index.built = true;
        // The two counts are equal because no unit is late yet. Units from lateFrom onward are the
        // ones that came after the ordered array was made.
        index.unitsIndexed = index.lateFrom = c.built;
        auto check = [&](const std::string& when) {
            for (size_t k = 0; k < names.size(); ++k) {
                const Identifier* name = names[k];
                std::vector<std::pair<int, const Node*>> expected, got;
                for (const ResolveVisitor::UnitNode& entry : all)
                    if (entry.name == name)
                        expected.emplace_back(entry.unit, entry.node);
                // The result is a half-open range of pointers, empty when both are equal. Late
                // entries must show up in it in unit order, after the built ones of the same name.
                auto [first, last] = index.named(name);
                for (const ResolveVisitor::UnitNode* entry = first; entry != last; ++entry) {
                    EXPECT_EQ(entry->name, name);
                    got.emplace_back(entry->unit, entry->node);
                }
                // Comparing unit and node pairs catches a lost, doubled or misplaced entry. The
                // name's number in the message tells which group of names failed.
                EXPECT_EQ(got, expected) << when << ", name " << k;
            }
            auto [first, last] = index.named(absent);
            EXPECT_EQ(first, last) << when;
        };
        check("built");
        int units = c.built;
        for (size_t b = 0; b < c.batches.size(); ++b) {
            std::vector<ResolveVisitor::UnitNode> added;
            // The units of a batch continue the numbering where the last one stopped, which is
            // what makes them later than every unit entered before.
            for (int u = units; u < units + c.batches[b]; ++u)
                for (const ResolveVisitor::UnitNode& entry : unitNodes(u))
                    added.push_back(entry);
            // The record takes the batch before it is sorted, so it keeps the order of the units.
            all.insert(all.end(), added.begin(), added.end());
            units += c.batches[b];
            // The count is raised to take in the new units before they are entered.
            index.unitsIndexed = units;
            // The batch is ordered by name before it is handed to enterLate, just as the whole
            // array was when the index was built.
            orderByName(added);
            index.enterLate(added);
            check("after batch " + std::to_string(b));
            // Stops after the first bad batch, so a case of 900 batches does not repeat the same
            // failure. The flag holds for the whole test, so later cases then stop after their
            // first batch as well.
            if (::testing::Test::HasFailure())
                break;
        }
        // Folding leaves every run as it was, and every node in the ordered array.
        index.foldLate();
        // This must also hold when there was nothing left to fold, as in the case without batches.
        EXPECT_TRUE(index.lateRuns.empty());
        EXPECT_EQ(index.byName.size(), all.size());
        // After the fold no unit is late any more, so the boundary has moved up to the number of
        // units entered.
        EXPECT_EQ(index.lateFrom, units);
        check("folded");
    }
}

}  // namespace
