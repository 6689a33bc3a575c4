// The node code table, the categories and the visitor dispatch of every concrete node class.
#include <gtest/gtest.h>

#include <bitset>
#include <set>
#include <string>

#include "Identifier.h"
#include "TreeTestSupport.h"

namespace {

using Categories = std::initializer_list<int>;

// One expectation per concrete class: a live node plus what it must answer. The dispatch test
// walks these rows and compares getCode, isA and visit against them, so a new node class is
// covered by adding a row rather than a new test.
struct Row {
    // Label for SCOPED_TRACE alone. It is the class name, which the code cannot always replace:
    // LocalClass and AnonymousLocalClass both expect C::LocalClass.
    std::string name;
    // Some rows point at shared singletons such as IntType::theInt and others at nodes made for
    // the table, so a row must not delete what it points at.
    Node* node;
    int code;
    // The exact set of categories, not a minimum: isA has to be true for each number listed and
    // false for every other number the test probes.
    std::set<int> categories;
    int slot;  // -1: dispatch reaches no operation
};

// Tests compare the returned pointer with getId(), for instance id("C") against the identifier of
// a class that was built with a separate id("C") call. That works because asking for the same text
// again yields the same Identifier object.
const Identifier* id(const char* text) { return Identifier::create(text, false); }

// Builds the nodes afresh on each call, apart from the singleton types and constants. Constructor
// arguments are the smallest that give a usable node, with null for bodies, lists and scopes that
// the checks do not need, so these nodes are no model of a realistic tree.
std::vector<Row> everyConcreteClass()
{
    const std::string f = "A.java";
    // x and y serve as operands for nearly all the expression rows. The same two nodes therefore
    // hang below many parents at once, and no row may be treated as the sole owner of its
    // children.
    Node* x = new UnresolvedFieldDecl(id("x"));
    Node* y = new UnresolvedFieldDecl(id("y"));
    // Built before the table because many rows take it: as the owner of functions and
    // constructors, as the type of ThisDecl and NewExpr, and as a row of its own.
    auto* cls = new LocalClass(nullptr, id("C"), f, 1);
    const Identifier* name = id("n");
    // Categories nest, and a node answers to each enclosing one too. IntType uses integral, so isA
    // must be true for 1, 2 and 5; a class type uses named and answers 1, 3 and 4. NullType takes
    // user, which has 3 but lacks 4.
    std::set<int> type{1}, prim{1, 2}, integral{1, 2, 5}, real{1, 2, 6}, user{1, 3}, named{1, 3, 4};
    // Every declaration has 7. Functions add 8 and constructors add 9 on top of that, while
    // variables, fields, parameters, this and super add 10 instead. PackageDecl is the one
    // declaration with 17, so its set is written in its row. Constants have 11 alone and do not
    // count as category 12.
    std::set<int> decl{7}, typed{7, 10}, function{7, 8}, ctor{7, 8, 9}, constant{11};
    // Calls have 14 as well as 15, so code that asks for a binary expression also gets calls.
    // CondExpr has three operands and is listed as plain {12}, neither 13 nor 14. Mind the
    // difference between label, which holds the category number 0, and none, which is empty and is
    // used for the list classes.
    std::set<int> unary{12, 13}, binary{12, 14}, call{12, 14, 15}, stmt{16}, label{0}, none{}, doc{19};
    namespace S = VisitorSlot;
    namespace C = NodeCode;
    // Code and slot usually carry the class's own name, but not in every row. CaseLabel,
    // DefaultLabel and TextLabel keep distinct codes yet all dispatch to S::LabelNode, LabelList
    // goes to S::NodeList, and AnonymousLocalClass shares both code and slot with LocalClass. Row
    // order is free, since the test collects the codes in a set.
    std::vector<Row> rows = {
        {"ArrayType", new ArrayType(nullptr, IntType::theInt), C::ArrayType, type, S::ArrayType},
        {"BooleanType", BooleanType::theBoolean, C::BooleanType, prim, S::BooleanType},
        {"ByteType", ByteType::theByte, C::ByteType, integral, S::ByteType},
        {"CaseLabel", new CaseLabel(x), C::CaseLabel, label, S::LabelNode},
        {"CharType", CharType::theChar, C::CharType, integral, S::CharType},
        {"DefaultLabel", new DefaultLabel(), C::DefaultLabel, label, S::LabelNode},
        {"DoubleType", DoubleType::theDouble, C::DoubleType, real, S::DoubleType},
        {"FloatType", FloatType::theFloat, C::FloatType, real, S::FloatType},
        {"IntType", IntType::theInt, C::IntType, integral, S::IntType},
        {"LabelList", new LabelList(new DefaultLabel(), nullptr), C::LabelList, none, S::NodeList},
        {"LabelNode", new LabelNode(), C::LabelNode, label, S::LabelNode},
        {"LocalClass", cls, C::LocalClass, named, S::LocalClass},
        {"AnonymousLocalClass", new AnonymousLocalClass(nullptr, id("1"), f, 2), C::LocalClass, named, S::LocalClass},
        {"LocalInterface", new LocalInterface(nullptr, id("I"), f, 1), C::LocalInterface, named, S::LocalInterface},
        {"LongType", LongType::theLong, C::LongType, integral, S::LongType},
        {"NullType", NullType::theNullType, C::NullType, user, S::NullType},
        {"RemoteUserType", new RemoteUserType(nullptr, id("R"), id("R.class")), C::RemoteUserType, named,
         S::RemoteUserType},
        {"ScopedType", new ScopedType(x, cls), C::ScopedType, user, S::ScopedType},
        {"AnonymousType", new AnonymousType(), C::AnonymousType, type, S::AnonymousType},
        {"ShortType", ShortType::theShort, C::ShortType, integral, S::ShortType},
        {"UnknownType", UnknownType::theUnknown, C::UnknownType, type, S::UnknownType},
        {"UnresolvedUserType", new UnresolvedUserType(name), C::UnresolvedUserType, named, S::UnresolvedUserType},
        {"VoidType", VoidType::theVoid, C::VoidType, type, S::VoidType},
        {"ImportDecl", new ImportDecl(name, f, 1), C::ImportDecl, decl, S::ImportDecl},
        {"PackageDecl", new PackageDecl(nullptr, name, f, 1), C::PackageDecl, {7, 17}, S::PackageDecl},
        {"ClassObjectDecl", new ClassObjectDecl(nullptr, cls, f, 1), C::ClassObjectDecl, decl, S::ClassObjectDecl},
        {"NamedFunctionDecl", new NamedFunctionDecl(cls, name, VoidType::theVoid, nullptr, nullptr, nullptr, f, 1),
         C::NamedFunctionDecl, function, S::NamedFunctionDecl},
        {"ExplicitConstructorDecl", new ExplicitConstructorDecl(cls, nullptr, nullptr, nullptr, f, 1),
         C::ExplicitConstructorDecl, ctor, S::ExplicitConstructorDecl},
        {"ImplicitConstructorDecl", new ImplicitConstructorDecl(cls), C::ImplicitConstructorDecl, ctor,
         S::ImplicitConstructorDecl},
        {"InitializerDecl", new InitializerDecl(cls, nullptr, f, 1), C::InitializerDecl, decl, S::InitializerDecl},
        {"VarDecl", new VarDecl(name, IntType::theInt, f, 1), C::VarDecl, typed, S::VarDecl},
        {"FieldDecl", new FieldDecl(name, IntType::theInt, f, 1), C::FieldDecl, typed, S::FieldDecl},
        {"ParmDecl", new ParmDecl(name, IntType::theInt, f, 1), C::ParmDecl, typed, S::ParmDecl},
        {"TextLabel", new TextLabel(name), C::TextLabel, label, S::LabelNode},
        {"ThisDecl", new ThisDecl(cls), C::ThisDecl, typed, S::ThisDecl},
        {"SuperDecl", new SuperDecl(cls), C::SuperDecl, typed, S::SuperDecl},
        {"BuiltinFieldDecl", new BuiltinFieldDecl(name), C::BuiltinFieldDecl, decl, S::BuiltinFieldDecl},
        {"UnresolvedFieldDecl", new UnresolvedFieldDecl(name), C::UnresolvedFieldDecl, decl, S::UnresolvedFieldDecl},
        {"UnresolvedFunctionDecl", new UnresolvedFunctionDecl(name), C::UnresolvedFunctionDecl, decl,
         S::UnresolvedFunctionDecl},
        {"BooleanConstant", BooleanConstant::theTrue, C::BooleanConstant, constant, S::BooleanConstant},
        {"IntConstant", new IntConstant(1, L"1", f, 1), C::IntConstant, constant, S::IntConstant},
        {"LongConstant", new LongConstant(L"1L"), C::LongConstant, constant, S::LongConstant},
        {"NullConstant", NullConstant::theNull, C::NullConstant, constant, S::NullConstant},
        {"FloatConstant", new FloatConstant(L"1f"), C::FloatConstant, constant, S::FloatConstant},
        {"DoubleConstant", new DoubleConstant(L"1.0"), C::DoubleConstant, constant, S::DoubleConstant},
        {"CharacterConstant", new CharacterConstant(L'a', L"'a'"), C::CharacterConstant, constant,
         S::CharacterConstant},
        {"StringConstant", new StringConstant(L"\"s\"", cls), C::StringConstant, constant, S::StringConstant},
        {"NodeList", new NodeList(x, nullptr), C::NodeList, none, S::NodeList},
        {"PackageDictList", new PackageDictList(nullptr, nullptr), C::PackageDictList, none, -1},
        {"InitializerList", new InitializerList(x, nullptr), C::InitializerList, none, S::InitializerList},
        {"StmtList", new StmtList(nullptr, nullptr), C::StmtList, none, S::StmtList},
        {"IdentifierList", new IdentifierList(name, nullptr), C::IdentifierList, none, S::IdentifierList},
        {"UserTypeList", new UserTypeList(cls, nullptr), C::UserTypeList, none, S::UserTypeList},
        {"ArrayRef", new ArrayRef(x, y), C::ArrayRef, binary, S::ArrayRef},
        {"ComponentRef", new ComponentRef(x, y), C::ComponentRef, binary, S::ComponentRef},
        {"CompoundExpr", new CompoundExpr(x, y), C::CompoundExpr, binary, S::CompoundExpr},
        {"ModifyExpr", new ModifyExpr(x, y), C::ModifyExpr, binary, S::ModifyExpr},
        {"CondExpr", new CondExpr(x, y, x), C::CondExpr, {12}, S::CondExpr},
        {"PlusModifyExpr", new PlusModifyExpr(x, y), C::PlusModifyExpr, binary, S::PlusModifyExpr},
        {"MinusModifyExpr", new MinusModifyExpr(x, y), C::MinusModifyExpr, binary, S::MinusModifyExpr},
        {"MultModifyExpr", new MultModifyExpr(x, y), C::MultModifyExpr, binary, S::MultModifyExpr},
        {"DivModifyExpr", new DivModifyExpr(x, y), C::DivModifyExpr, binary, S::DivModifyExpr},
        {"ModModifyExpr", new ModModifyExpr(x, y), C::ModModifyExpr, binary, S::ModModifyExpr},
        {"AndModifyExpr", new AndModifyExpr(x, y), C::AndModifyExpr, binary, S::AndModifyExpr},
        {"XorModifyExpr", new XorModifyExpr(x, y), C::XorModifyExpr, binary, S::XorModifyExpr},
        {"IorModifyExpr", new IorModifyExpr(x, y), C::IorModifyExpr, binary, S::IorModifyExpr},
        {"LShiftModifyExpr", new LShiftModifyExpr(x, y), C::LShiftModifyExpr, binary, S::LShiftModifyExpr},
        {"RShiftModifyExpr", new RShiftModifyExpr(x, y), C::RShiftModifyExpr, binary, S::RShiftModifyExpr},
        {"ZeroRShiftModifyExpr", new ZeroRShiftModifyExpr(x, y), C::ZeroRShiftModifyExpr, binary,
         S::ZeroRShiftModifyExpr},
        {"ExplicitCallExpr", new ExplicitCallExpr(x, y), C::ExplicitCallExpr, call, S::ExplicitCallExpr},
        {"ThisCallExpr", new ThisCallExpr(x, y), C::ThisCallExpr, call, S::ThisCallExpr},
        {"SuperCallExpr", new SuperCallExpr(x, y), C::SuperCallExpr, call, S::SuperCallExpr},
        {"PlusExpr", new PlusExpr(x, y), C::PlusExpr, binary, S::PlusExpr},
        {"MinusExpr", new MinusExpr(x, y), C::MinusExpr, binary, S::MinusExpr},
        {"MultExpr", new MultExpr(x, y), C::MultExpr, binary, S::MultExpr},
        {"DivExpr", new DivExpr(x, y), C::DivExpr, binary, S::DivExpr},
        {"ModExpr", new ModExpr(x, y), C::ModExpr, binary, S::ModExpr},
        {"CastExpr", new CastExpr(IntType::theInt, x), C::CastExpr, unary, S::CastExpr},
        {"UnaryPlusExpr", new UnaryPlusExpr(x), C::UnaryPlusExpr, unary, S::UnaryPlusExpr},
        {"NegateExpr", new NegateExpr(x), C::NegateExpr, unary, S::NegateExpr},
        {"LShiftExpr", new LShiftExpr(x, y), C::LShiftExpr, binary, S::LShiftExpr},
        {"RShiftExpr", new RShiftExpr(x, y), C::RShiftExpr, binary, S::RShiftExpr},
        {"InstanceOfExpr", new InstanceOfExpr(x, cls), C::InstanceOfExpr, binary, S::InstanceOfExpr},
        {"ZeroRShiftExpr", new ZeroRShiftExpr(x, y), C::ZeroRShiftExpr, binary, S::ZeroRShiftExpr},
        {"BitIorExpr", new BitIorExpr(x, y), C::BitIorExpr, binary, S::BitIorExpr},
        {"BitXorExpr", new BitXorExpr(x, y), C::BitXorExpr, binary, S::BitXorExpr},
        {"BitAndExpr", new BitAndExpr(x, y), C::BitAndExpr, binary, S::BitAndExpr},
        {"BitNotExpr", new BitNotExpr(x), C::BitNotExpr, unary, S::BitNotExpr},
        {"TruthAndExpr", new TruthAndExpr(x, y), C::TruthAndExpr, binary, S::TruthAndExpr},
        {"TruthOrExpr", new TruthOrExpr(x, y), C::TruthOrExpr, binary, S::TruthOrExpr},
        {"TruthNotExpr", new TruthNotExpr(x), C::TruthNotExpr, unary, S::TruthNotExpr},
        {"LTExpr", new LTExpr(x, y), C::LTExpr, binary, S::LTExpr},
        {"LEExpr", new LEExpr(x, y), C::LEExpr, binary, S::LEExpr},
        {"GTExpr", new GTExpr(x, y), C::GTExpr, binary, S::GTExpr},
        {"GEExpr", new GEExpr(x, y), C::GEExpr, binary, S::GEExpr},
        {"EQExpr", new EQExpr(x, y), C::EQExpr, binary, S::EQExpr},
        {"NEExpr", new NEExpr(x, y), C::NEExpr, binary, S::NEExpr},
        {"PreDecrementExpr", new PreDecrementExpr(x), C::PreDecrementExpr, unary, S::PreDecrementExpr},
        {"PreIncrementExpr", new PreIncrementExpr(x), C::PreIncrementExpr, unary, S::PreIncrementExpr},
        {"PostDecrementExpr", new PostDecrementExpr(x), C::PostDecrementExpr, unary, S::PostDecrementExpr},
        {"PostIncrementExpr", new PostIncrementExpr(x), C::PostIncrementExpr, unary, S::PostIncrementExpr},
        {"NewExpr", new NewExpr(nullptr, cls, nullptr), C::NewExpr, unary, S::NewExpr},
        {"BlockStmt", new BlockStmt(nullptr, f, 1), C::BlockStmt, stmt, S::BlockStmt},
        {"BreakStmt", new BreakStmt(nullptr, f, 1), C::BreakStmt, stmt, S::BreakStmt},
        {"CatchStmt", new CatchStmt(nullptr, nullptr, f, 1), C::CatchStmt, stmt, S::CatchStmt},
        {"CompoundStmt", new CompoundStmt(x, f, 1), C::CompoundStmt, stmt, S::CompoundStmt},
        {"ContinueStmt", new ContinueStmt(nullptr, f, 1), C::ContinueStmt, stmt, S::ContinueStmt},
        {"DeclStmt", new DeclStmt(nullptr, f, 1), C::DeclStmt, stmt, S::DeclStmt},
        {"DoWhileStmt", new DoWhileStmt(nullptr, x, f, 1), C::DoWhileStmt, stmt, S::DoWhileStmt},
        {"FinallyStmt", new FinallyStmt(nullptr, f, 1), C::FinallyStmt, stmt, S::FinallyStmt},
        {"ForStmt", new ForStmt(nullptr, nullptr, nullptr, nullptr, f, 1), C::ForStmt, stmt, S::ForStmt},
        {"IfStmt", new IfStmt(x, nullptr, nullptr, f, 1), C::IfStmt, stmt, S::IfStmt},
        {"ClassDeclStmt", new ClassDeclStmt(nullptr, f, 1), C::ClassDeclStmt, stmt, S::ClassDeclStmt},
        {"LabelStmt", new LabelStmt(nullptr, nullptr, f, 1), C::LabelStmt, stmt, S::LabelStmt},
        {"SwitchLabelStmt", new SwitchLabelStmt(nullptr, nullptr, f, 1), C::SwitchLabelStmt, stmt, S::SwitchLabelStmt},
        {"ReturnStmt", new ReturnStmt(nullptr, f, 1), C::ReturnStmt, stmt, S::ReturnStmt},
        {"SwitchStmt", new SwitchStmt(x, nullptr, f, 1), C::SwitchStmt, stmt, S::SwitchStmt},
        {"SynchronizedStmt", new SynchronizedStmt(x, nullptr, f, 1), C::SynchronizedStmt, stmt, S::SynchronizedStmt},
        {"ThrowStmt", new ThrowStmt(x, f, 1), C::ThrowStmt, stmt, S::ThrowStmt},
        {"TryBlockStmt", new TryBlockStmt(nullptr, nullptr, nullptr, f, 1), C::TryBlockStmt, stmt, S::TryBlockStmt},
        {"WhileStmt", new WhileStmt(x, nullptr, f, 1), C::WhileStmt, stmt, S::WhileStmt},
        {"DocNode", new DocNode(nullptr, nullptr, false, f, 1), C::DocNode, doc, S::DocNode},
        {"DocTagNode", new DocTagNode("@param", nullptr, f, 1), C::DocTagNode, doc, S::DocTagNode},
        {"DocTagList", new DocTagList(nullptr, nullptr), C::DocTagList, none, S::DocTagList},
        {"DocStringNode", new DocStringNode("text"), C::DocStringNode, doc, S::DocStringNode},
        {"StringType", StringType::theString, C::StringType, prim, S::StringType},
        {"DeleteExpr", new DeleteExpr(x), C::DeleteExpr, unary, S::DeleteExpr},
        {"TypeofExpr", new TypeofExpr(x), C::TypeofExpr, unary, S::TypeofExpr},
        {"VoidExpr", new VoidExpr(x), C::VoidExpr, unary, S::VoidExpr},
        {"NumberType", NumberType::theNumber, C::NumberType, real, S::NumberType},
        {"EcmaObjectType", new EcmaObjectType(nullptr, id("E"), id("E.class")), C::EcmaObjectType, named,
         S::EcmaObjectType},
        {"NumberConstant", new NumberConstant(L"1"), C::NumberConstant, constant, S::NumberConstant},
    };
    return rows;
}

// Runs each row through four checks (code, categories, the two getType overloads, visitor
// dispatch) and afterwards uses the collected codes to prove that the table itself is complete. A
// new code without a row fails in that last part, even if its class works.
TEST(TreeNodeCodes, EveryConcreteClassAnswersItsCodeCategoriesAndDispatch)
{
    // A set, because two rows answer the same code and should count once.
    std::set<int> codesSeen;
    for (const Row& row : everyConcreteClass()) {
        // The expectations below are shared by all rows, so their line numbers alone would not
        // tell which class failed; the trace adds the row's name to each failure message.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.node->getCode(), row.code);
        // Records what the node answered, not row.code, so the completeness check at the end rests
        // on real behaviour rather than on the table's claims.
        codesSeen.insert(row.node->getCode());
        // Starts two below the first category and ends two past TreeMetaCodeCount, so isA also has
        // to answer false for numbers outside the enumeration. For IntType the whole sweep expects
        // true at 1, 2 and 5 and false everywhere else.
        for (int category = -2; category < TreeMetaCodeCount + 3; ++category)
            EXPECT_EQ(row.node->isA(static_cast<TreeMetaCode>(category)), row.categories.count(category) == 1)
                << "category " << category;
        // Both forms of getType agree, except for constructors (their class, and null when const).
        const Node* constNode = row.node;
        // Decided by the expected code, so both constructor classes are covered; every other class
        // must give the same pointer from both overloads.
        bool constructor =
            row.code == NodeCode::ExplicitConstructorDecl || row.code == NodeCode::ImplicitConstructorDecl;
        // Compares two truth values. For VarDecl both overloads return the same type, giving true
        // == true. For a constructor the non-const call gives cls and the const call gives null,
        // so the pointers differ and the check is false == false. This needs the constructor rows
        // to have a non-null class.
        EXPECT_EQ(row.node->getType() == constNode->getType(), !constructor);
        // A fresh visitor for each row, so that calls holds the dispatch of this node alone and
        // the size check below is meaningful.
        RecordingVisitor visitor;
        row.node->visit(visitor);
        // Only PackageDictList has a negative slot: visiting it must leave the recorder empty.
        if (row.slot < 0) {
            EXPECT_TRUE(visitor.calls.empty());
        } else {
            // Exactly one call also shows that visit does not descend into children: PlusExpr has
            // two operands, yet only PlusExpr itself is recorded. This is an ASSERT because the
            // next lines index calls[0], which must not be read from an empty vector; a failure
            // here ends the test and skips the remaining rows.
            ASSERT_EQ(visitor.calls.size(), 1u);
            EXPECT_EQ(visitor.calls[0].slot, row.slot);
            // The operation must receive the visited node itself, the same pointer, and not an
            // operand or a copy.
            EXPECT_EQ(visitor.calls[0].node, row.node);
        }
    }
    // Every code but the class-file placeholders' (46) has a class in the table above.
    for (int code = 0; code < NodeCode::Count; ++code) {
        // The placeholder code is left out here and is also the one subtracted in the size check
        // after the loop; the two must change together.
        if (code != NodeCode::PlaceholderNode) {
            EXPECT_EQ(codesSeen.count(code), 1u) << "code " << code;
        }
    }
    // The loop proves that no expected code is absent; the size proves that there is nothing
    // extra, such as a code outside the range or the placeholder's. With 132 codes the set must
    // hold 131.
    EXPECT_EQ(codesSeen.size(), static_cast<size_t>(NodeCode::Count - 1));
}

// Checks getId and getType on chosen nodes by pointer identity. Types are compared as objects, so
// an equal but separate type node would not pass.
TEST(TreeNodeCodes, IdentifierAndTypeOfEachKind)
{
    const std::string f = "A.java";
    const Identifier* n = id("n");
    // x is long and b is boolean on purpose: with different operand types, the result shows which
    // operand an expression takes its type from. ModifyExpr(x, b) must give long, so the left side
    // decides, and ComponentRef(cls, x) must give long, so the right side does.
    Node* x = new VarDecl(id("x"), LongType::theLong, f, 1);
    Node* b = new VarDecl(id("b"), BooleanType::theBoolean, f, 1);
    auto* cls = new LocalClass(nullptr, id("C"), f, 1);
    // For an array type, getType means the element type, here char. Other types such as IntType
    // and LocalClass return null, not themselves.
    auto* array = new ArrayType(nullptr, CharType::theChar);
    // The operand is long and the target int, so the expected int can only come from the cast's
    // target.
    auto* cast = new CastExpr(IntType::theInt, x);
    // Null in either expected field is a real expectation, meaning that the node must report no
    // identifier or no type; it does not mean that the check is skipped.
    struct Case {
        const char* what;
        Node* node;
        const Identifier* identifier;
        TypeNode* type;
    };
    // Several rows expect null where a value might seem natural. PlusExpr over two longs, CondExpr
    // with two long branches and a call all have no type from getType, and TextLabel has no
    // identifier although it was built with one. Unresolved names do have a type, the UnknownType
    // singleton, so callers cannot use a null test to spot them.
    const Case cases[] = {
        {"ArrayType", array, nullptr, CharType::theChar},
        {"IntType", IntType::theInt, nullptr, nullptr},
        {"LocalClass", cls, id("C"), nullptr},
        {"UnresolvedUserType", new UnresolvedUserType(n), n, nullptr},
        {"ScopedType", new ScopedType(x, cls), id("C"), cls},
        {"VarDecl", new VarDecl(n, array, f, 1), n, array},
        {"FieldDecl", new FieldDecl(n, IntType::theInt, f, 1), n, IntType::theInt},
        {"ParmDecl", new ParmDecl(n, cls, f, 1), n, cls},
        {"ThisDecl", new ThisDecl(cls), id("this"), cls},
        {"SuperDecl", new SuperDecl(cls), id("super"), cls},
        {"NamedFunctionDecl", new NamedFunctionDecl(cls, n, VoidType::theVoid, nullptr, nullptr, nullptr, f, 1), n,
         VoidType::theVoid},
        {"ExplicitConstructorDecl", new ExplicitConstructorDecl(cls, nullptr, nullptr, nullptr, f, 1), id("C"), cls},
        {"InitializerDecl", new InitializerDecl(cls, nullptr, f, 1), nullptr, nullptr},
        {"ClassObjectDecl", new ClassObjectDecl(nullptr, cls, f, 1), nullptr, cls},
        {"ImportDecl", new ImportDecl(n, f, 1), n, nullptr},
        {"BuiltinFieldDecl", new BuiltinFieldDecl(n), n, IntType::theInt},
        {"UnresolvedFieldDecl", new UnresolvedFieldDecl(n), n, UnknownType::theUnknown},
        {"UnresolvedFunctionDecl", new UnresolvedFunctionDecl(n), n, UnknownType::theUnknown},
        {"PackageDecl", new PackageDecl(nullptr, n, f, 1), n, nullptr},
        {"IntConstant", new IntConstant(3, nullptr, f, 1), nullptr, IntType::theInt},
        {"LongConstant", new LongConstant(L"3L"), nullptr, LongType::theLong},
        {"FloatConstant", new FloatConstant(L"3f"), nullptr, FloatType::theFloat},
        {"DoubleConstant", new DoubleConstant(L"3d"), nullptr, DoubleType::theDouble},
        {"CharacterConstant", new CharacterConstant(L'c', nullptr), nullptr, CharType::theChar},
        {"StringConstant", new StringConstant(L"\"s\"", cls), nullptr, cls},
        {"BooleanConstant", BooleanConstant::theTrue, nullptr, BooleanType::theBoolean},
        {"NullConstant", NullConstant::theNull, nullptr, NullType::theNullType},
        {"CastExpr", cast, nullptr, IntType::theInt},
        {"TruthNotExpr", new TruthNotExpr(b), nullptr, BooleanType::theBoolean},
        {"PreIncrementExpr", new PreIncrementExpr(x), nullptr, LongType::theLong},
        {"ModifyExpr", new ModifyExpr(x, b), nullptr, LongType::theLong},
        {"PlusModifyExpr", new PlusModifyExpr(x, b), nullptr, LongType::theLong},
        {"EQExpr", new EQExpr(x, x), nullptr, BooleanType::theBoolean},
        {"InstanceOfExpr", new InstanceOfExpr(x, cls), nullptr, BooleanType::theBoolean},
        {"ComponentRef", new ComponentRef(cls, x), nullptr, LongType::theLong},
        {"PlusExpr", new PlusExpr(x, x), nullptr, nullptr},
        {"ExplicitCallExpr", new ExplicitCallExpr(x, nullptr), nullptr, nullptr},
        {"CondExpr", new CondExpr(b, x, x), nullptr, nullptr},
        {"NewExpr", new NewExpr(nullptr, cls, nullptr), nullptr, cls},
        {"BlockStmt", new BlockStmt(nullptr, f, 1), nullptr, nullptr},
        {"TextLabel", new TextLabel(n), nullptr, nullptr},
        {"NodeList", new NodeList(x, nullptr), nullptr, nullptr},
    };
    // Calls the non-const getType, since the case holds a plain Node pointer. That matters for
    // ExplicitConstructorDecl, whose expected cls comes from that overload alone.
    for (const Case& c : cases) {
        EXPECT_EQ(c.node->getId(), c.identifier) << c.what;
        EXPECT_EQ(c.node->getType(), c.type) << c.what;
    }
}

// Pins the numbering in three ways: single values as literals, the full order of both lists as
// text, and the gap-free count from zero. Inserting an entry in the middle of a list shifts
// everything after it and fails here, even if the rest of the program still compiles.
TEST(TreeNodeCodes, TablesMatchTheFixedNumbering)
{
    // Plain ints, so that constants from NodeCode, VisitorSlot and TreeMetaCode can share one
    // table.
    struct Sample {
        int value;
        int expected;
    };
    // Spot checks that include the first and last entry of both lists, such as ArrayType at 0 and
    // NumberConstant at 131. The three TreeMetaCode rows matter most: the text and count checks
    // below cover only codes and slots, and the bare category numbers in everyConcreteClass rely
    // on this numbering.
    const Sample samples[] = {
        {NodeCode::ArrayType, 0},
        {NodeCode::LabelList, 9},
        {NodeCode::AnonymousType, 17},
        {NodeCode::PackageDecl, 23},
        {NodeCode::PlaceholderNode, 46},
        {NodeCode::ZeroRShiftModifyExpr, 68},
        {NodeCode::NewExpr, 101},
        {NodeCode::WhileStmt, 120},
        {NodeCode::DocStringNode, 124},
        {NodeCode::NumberConstant, 131},
        {VisitorSlot::NodeList, 0},
        {VisitorSlot::UndefinedType, 6},
        {VisitorSlot::ClassObjectDecl, 100},
        {VisitorSlot::AnonymousType, 102},
        {VisitorSlot::LabelNode, 123},
        {VisitorSlot::TypeofExpr, 126},
        {TreeMetaCode::LabelMeta, 0},
        {TreeMetaCode::CallExprMeta, 15},
        {TreeMetaCode::DocMeta, 19},
    };
    for (const Sample& s : samples)
        EXPECT_EQ(s.value, s.expected);

    // The class of every code and of every visitor slot, written out in number order: the rules and
    // the user-rule binding compare codes directly, and the visitors depend on the slot order.
    std::string codeClasses;
// BM_NODE_CODES applies the macro it is given to each entry. This one turns the class name into
// text, adds a space and ignores the number, so the first two entries append "ArrayType
// BooleanType ". Every name is followed by a space, including the last, which is why the expected
// text ends in one.
#define BM_NAME(Class, n) codeClasses += #Class " ";
    BM_NODE_CODES(BM_NAME)
#undef BM_NAME
    EXPECT_EQ(codeClasses,
              "ArrayType BooleanType ByteType CaseLabel CharType DefaultLabel DoubleType FloatType IntType "
              "LabelList LabelNode LocalClass LocalInterface LongType NullType RemoteUserType ScopedType "
              "AnonymousType ShortType UnknownType UnresolvedUserType VoidType ImportDecl PackageDecl "
              "ClassObjectDecl NamedFunctionDecl ExplicitConstructorDecl ImplicitConstructorDecl "
              "InitializerDecl VarDecl FieldDecl ParmDecl TextLabel ThisDecl SuperDecl BuiltinFieldDecl "
              "UnresolvedFieldDecl UnresolvedFunctionDecl BooleanConstant IntConstant LongConstant NullConstant "
              "FloatConstant DoubleConstant CharacterConstant StringConstant PlaceholderNode NodeList "
              "PackageDictList InitializerList StmtList IdentifierList UserTypeList ArrayRef ComponentRef "
              "CompoundExpr ModifyExpr CondExpr PlusModifyExpr MinusModifyExpr MultModifyExpr DivModifyExpr "
              "ModModifyExpr AndModifyExpr XorModifyExpr IorModifyExpr LShiftModifyExpr RShiftModifyExpr "
              "ZeroRShiftModifyExpr ExplicitCallExpr ThisCallExpr SuperCallExpr PlusExpr MinusExpr MultExpr "
              "DivExpr ModExpr CastExpr UnaryPlusExpr NegateExpr LShiftExpr RShiftExpr InstanceOfExpr "
              "ZeroRShiftExpr BitIorExpr BitXorExpr BitAndExpr BitNotExpr TruthAndExpr TruthOrExpr TruthNotExpr "
              "LTExpr LEExpr GTExpr GEExpr EQExpr NEExpr PreDecrementExpr PreIncrementExpr PostDecrementExpr "
              "PostIncrementExpr NewExpr BlockStmt BreakStmt CatchStmt CompoundStmt ContinueStmt DeclStmt "
              "DoWhileStmt FinallyStmt ForStmt IfStmt ClassDeclStmt LabelStmt SwitchLabelStmt ReturnStmt "
              "SwitchStmt SynchronizedStmt ThrowStmt TryBlockStmt WhileStmt DocNode DocTagNode DocTagList "
              "DocStringNode StringType DeleteExpr TypeofExpr VoidExpr NumberType EcmaObjectType NumberConstant ");
    // The slots have an order of their own, so they need a separate text: ArrayType is code 0 but
    // slot 8, and slot 0 is NodeList. The slot list also has UndefinedType, which has no node
    // code, and lacks classes that share a slot, such as CaseLabel.
    std::string slotClasses;
// Defined again because it must append to slotClasses this time. The #undef above is required:
// redefining a macro with a different body is an error.
#define BM_NAME(Class, n) slotClasses += #Class " ";
    BM_VISITOR_SLOTS(BM_NAME)
#undef BM_NAME
    EXPECT_EQ(slotClasses,
              "NodeList InitializerList StmtList IdentifierList UserTypeList UnknownType UndefinedType "
              "UnresolvedUserType ArrayType ScopedType VoidType BooleanType StringType ByteType ShortType "
              "IntType LongType NullType FloatType DoubleType NumberType CharType LocalClass LocalInterface "
              "EcmaObjectType RemoteUserType ImportDecl PackageDecl VarDecl BuiltinFieldDecl "
              "UnresolvedFieldDecl UnresolvedFunctionDecl FieldDecl ParmDecl NamedFunctionDecl "
              "ExplicitConstructorDecl ImplicitConstructorDecl InitializerDecl ThisDecl SuperDecl IntConstant "
              "LongConstant BooleanConstant FloatConstant DoubleConstant NumberConstant CharacterConstant "
              "StringConstant NullConstant UnaryPlusExpr NegateExpr BitNotExpr TruthNotExpr ArrayRef "
              "ComponentRef CompoundExpr ModifyExpr PlusModifyExpr MinusModifyExpr MultModifyExpr DivModifyExpr "
              "ModModifyExpr AndModifyExpr XorModifyExpr IorModifyExpr LShiftModifyExpr RShiftModifyExpr "
              "ZeroRShiftModifyExpr ExplicitCallExpr ThisCallExpr SuperCallExpr PlusExpr MinusExpr MultExpr "
              "DivExpr ModExpr CastExpr LShiftExpr RShiftExpr ZeroRShiftExpr InstanceOfExpr BitIorExpr "
              "BitXorExpr BitAndExpr TruthAndExpr TruthOrExpr LTExpr LEExpr GTExpr GEExpr EQExpr NEExpr "
              "PreDecrementExpr PostDecrementExpr PreIncrementExpr PostIncrementExpr NewExpr CondExpr LabelStmt "
              "SwitchLabelStmt ClassObjectDecl ClassDeclStmt AnonymousType IfStmt BlockStmt WhileStmt "
              "ReturnStmt ThrowStmt SynchronizedStmt CatchStmt FinallyStmt CompoundStmt DoWhileStmt ForStmt "
              "SwitchStmt DeclStmt TryBlockStmt BreakStmt ContinueStmt DocNode DocTagNode DocTagList "
              "DocStringNode LabelNode DeleteExpr VoidExpr TypeofExpr ");

    // The counts are derived from the lists; pinned here as well, since a code added or dropped changes
    // the rule engine's kind tables and every visitor.
    int count = 0;
// Each entry's number has to equal its position: the first must be 0, the second 1, and so on, so
// gaps, duplicates and swapped numbers all fail. The increment inside EXPECT_EQ is sound because
// gtest evaluates each argument exactly once.
#define BM_COUNT(Class, n) EXPECT_EQ(n, count++);
    // Expands to one expectation per entry and leaves count at the number of entries, which the
    // next line compares with the derived Count.
    BM_NODE_CODES(BM_COUNT)
    EXPECT_EQ(count, NodeCode::Count);
    // A literal, unlike the line above: that one still holds when an entry is appended at the end,
    // while this one fails and forces a deliberate update.
    EXPECT_EQ(NodeCode::Count, 132);
    // The macro keeps using the same variable, so without this reset the first slot would be
    // compared with 132 instead of 0.
    count = 0;
    BM_VISITOR_SLOTS(BM_COUNT)
    EXPECT_EQ(count, VisitorSlot::Count);
    EXPECT_EQ(VisitorSlot::Count, 127);
#undef BM_COUNT
}

// Checks operator precedence and associativity with samples for each level in use, not with every
// operator class. A larger number binds tighter: ModExpr at 22 stands above MinusExpr at 21, so in
// a - b % c the remainder groups first.
TEST(TreeNodeCodes, PrecedenceOfEveryOperatorKind)
{
    // One node is enough for all operands, because the expected values depend on the kind of the
    // parent and not on what lies below it.
    Node* x = new UnresolvedFieldDecl(Identifier::create("x", false));
    struct Case {
        Node* node;
        int precedence;
        Associativity associativity;
    };
    // Level 100 holds whatever is not ranked among the operators below: names, types and
    // statements, but also calls, new and delete, which differ from the others by being
    // RightToLeft. Postfix increment at 26 ranks above the prefix form at 24, a cast sits just
    // below at 23, and the compound assignment shares 11 with the plain one. The comma expression
    // is lowest at 10.
    const Case cases[] = {
        {x, 100, LeftToRight},
        {IntType::theInt, 100, LeftToRight},
        {new BlockStmt(nullptr, "A.java", 1), 100, LeftToRight},
        {new ExplicitCallExpr(x, nullptr), 100, RightToLeft},
        {new SuperCallExpr(x, nullptr), 100, RightToLeft},
        {new NewExpr(nullptr, IntType::theInt, nullptr), 100, RightToLeft},
        {new DeleteExpr(x), 100, RightToLeft},
        {new ArrayRef(x, x), 26, LeftToRight},
        {new ComponentRef(x, x), 26, LeftToRight},
        {new PostIncrementExpr(x), 26, RightToLeft},
        {new PostDecrementExpr(x), 26, RightToLeft},
        {new PreIncrementExpr(x), 24, RightToLeft},
        {new TruthNotExpr(x), 24, RightToLeft},
        {new NegateExpr(x), 24, RightToLeft},
        {new CastExpr(IntType::theInt, x), 23, RightToLeft},
        {new ModExpr(x, x), 22, LeftToRight},
        {new MinusExpr(x, x), 21, LeftToRight},
        {new ZeroRShiftExpr(x, x), 20, LeftToRight},
        {new InstanceOfExpr(x, x), 19, LeftToRight},
        {new GEExpr(x, x), 19, LeftToRight},
        {new NEExpr(x, x), 18, LeftToRight},
        {new BitAndExpr(x, x), 17, LeftToRight},
        {new BitXorExpr(x, x), 16, LeftToRight},
        {new BitIorExpr(x, x), 15, LeftToRight},
        {new TruthAndExpr(x, x), 14, LeftToRight},
        {new TruthOrExpr(x, x), 13, LeftToRight},
        {new CondExpr(x, x, x), 12, RightToLeft},
        {new ModifyExpr(x, x), 11, RightToLeft},
        {new ZeroRShiftModifyExpr(x, x), 11, RightToLeft},
        {new CompoundExpr(x, x), 10, LeftToRight},
    };
    for (const Case& c : cases) {
        // No case expects -1, so a getPrecedence that left its output unset would be caught. Both
        // variables are declared inside the loop, so no value carries over from the previous case.
        int precedence = -1;
        Associativity associativity = LeftToRight;
        // Both results come back through the arguments, so the call must precede the two
        // comparisons.
        c.node->getPrecedence(precedence, associativity);
        // The message gives the node code as a number; look it up in the NodeCode list, where 101
        // for example is NewExpr.
        EXPECT_EQ(precedence, c.precedence) << c.node->getCode();
        EXPECT_EQ(associativity, c.associativity) << c.node->getCode();
    }
}

}  // namespace

// Every node class of the semantic model fits the node arena's largest size class as well.
BM_ASSERT_NODE_SIZE(LocalClass);
// Needs its own check although it answers LocalClass's code: the size belongs to the C++ class,
// not to the code.
BM_ASSERT_NODE_SIZE(AnonymousLocalClass);
BM_ASSERT_NODE_SIZE(LocalInterface);
BM_ASSERT_NODE_SIZE(RemoteUserType);
BM_ASSERT_NODE_SIZE(EcmaObjectType);
BM_ASSERT_NODE_SIZE(ScopedType);
BM_ASSERT_NODE_SIZE(UnresolvedUserType);
BM_ASSERT_NODE_SIZE(NullType);
BM_ASSERT_NODE_SIZE(PackageDecl);
BM_ASSERT_NODE_SIZE(PackageDictList);
BM_ASSERT_NODE_SIZE(DocNode);
BM_ASSERT_NODE_SIZE(DocTagNode);
BM_ASSERT_NODE_SIZE(DocTagList);
// The macro takes one class at a time, so a new node class of this group needs its own line here;
// adding it to the tables above does not check its size.
BM_ASSERT_NODE_SIZE(DocStringNode);
