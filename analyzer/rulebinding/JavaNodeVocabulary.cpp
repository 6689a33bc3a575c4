// The Java node vocabulary: 110 words, 21 lists of node kinds and the class / interface filters.
#include "JavaNodeVocabulary.h"

#include "NodeCodes.h"
#include "UserType.h"

namespace javavocabulary {

namespace {

namespace nc = NodeCode;

// Maps the words a rule can use for Java nodes to node codes. A word stands either for one code or
// for a list of codes, and the words "class" and "interface" add a filter function, because a code
// alone cannot tell the two apart for a remote type. The lists are plain int arrays ended by -1,
// so they are passed around as pointers without a length. Groups used in more than one list are
// macros, which keeps a combined list equal to the sum of its parts. Everything here is constant
// data; only the two filters look at a node.
const int constantTable[] = {nc::BooleanConstant, nc::CharacterConstant, nc::IntConstant,
                             nc::LongConstant,    nc::FloatConstant,     nc::DoubleConstant,
                             nc::NullConstant,    nc::StringConstant,    -1};
// Takes in constructors and unresolved functions besides named methods, so the word "method"
// matches more than declarationTable, whose only function kind is the named one.
const int fdTable[] = {nc::NamedFunctionDecl, nc::UnresolvedFunctionDecl, nc::ExplicitConstructorDecl,
                       nc::ImplicitConstructorDecl, -1};
// Locals and fields only. Parameters have their own word, "parameter", and are reached as a group
// only through declarationTable.
const int varTable[] = {nc::VarDecl, nc::FieldDecl, -1};
// Includes the this and super declarations, which are also reachable through the words "this" and
// "super".
const int declarationTable[] = {
    nc::NamedFunctionDecl, nc::ParmDecl, nc::SuperDecl, nc::ThisDecl, nc::VarDecl, nc::FieldDecl, -1};
// The same three call kinds are written out again in BM_MISC, so a new call kind has to be added
// in both places to be found as "a(b)" and as an expression.
const int callTable[] = {nc::ExplicitCallExpr, nc::ThisCallExpr, nc::SuperCallExpr, -1};
// A remote type may be a class or an interface under the same code, so this list lets both through
// and isClass makes the final choice.
const int classTable[] = {nc::LocalClass, nc::RemoteUserType, -1};
// Increments and decrements count as assignments because they change their operand; they are not
// repeated among the numerical operators.
#define BM_ASSIGNMENTS                                                                                                 \
    nc::ModifyExpr, nc::PlusModifyExpr, nc::MinusModifyExpr, nc::DivModifyExpr, nc::MultModifyExpr, nc::ModModifyExpr, \
        nc::AndModifyExpr, nc::XorModifyExpr, nc::IorModifyExpr, nc::LShiftModifyExpr, nc::RShiftModifyExpr,           \
        nc::ZeroRShiftModifyExpr, nc::PreDecrementExpr, nc::PreIncrementExpr, nc::PostDecrementExpr,                   \
        nc::PostIncrementExpr
// The plain bit operators only. Shifts are listed as numerical, and the compound forms such as
// a&=b as assignments.
#define BM_BITWISE nc::BitNotExpr, nc::BitIorExpr, nc::BitAndExpr, nc::BitXorExpr
#define BM_COMPARISONS nc::EQExpr, nc::NEExpr, nc::LTExpr, nc::LEExpr, nc::GTExpr, nc::GEExpr
// These are the operators on truth values; their bitwise counterparts are different node kinds, so
// a&&b and a&b never fall in the same group.
#define BM_LOGICAL nc::TruthNotExpr, nc::TruthAndExpr, nc::TruthOrExpr
// Expressions that fit none of the operator groups, such as member access, indexing, calls, casts
// and object creation.
#define BM_MISC                                                                                                        \
    nc::ComponentRef, nc::ArrayRef, nc::InstanceOfExpr, nc::CompoundExpr, nc::ExplicitCallExpr, nc::ThisCallExpr,      \
        nc::SuperCallExpr, nc::CondExpr, nc::CastExpr, nc::NewExpr
// Holds the unary signs as well as the binary arithmetic operators, and all three plain shifts.
#define BM_NUMERICAL                                                                                                   \
    nc::UnaryPlusExpr, nc::NegateExpr, nc::PlusExpr, nc::MinusExpr, nc::MultExpr, nc::DivExpr, nc::ModExpr,            \
        nc::LShiftExpr, nc::RShiftExpr, nc::ZeroRShiftExpr
// Types that are not primitive. Both the class and the interface codes are here, so no filter is
// needed to take them together.
#define BM_COMPLEX nc::ArrayType, nc::LocalClass, nc::LocalInterface, nc::RemoteUserType
#define BM_PRIMITIVES                                                                                                  \
    nc::BooleanType, nc::CharType, nc::ByteType, nc::ShortType, nc::IntType, nc::LongType, nc::FloatType, nc::DoubleType
const int assignmentTable[] = {BM_ASSIGNMENTS, -1};
const int bitwiseTable[] = {BM_BITWISE, -1};
const int comparisonTable[] = {BM_COMPARISONS, -1};
// Shares the remote type code with classTable; isInterface removes the remote classes.
const int interfaceTable[] = {nc::LocalInterface, nc::RemoteUserType, -1};
const int logicalTable[] = {BM_LOGICAL, -1};
const int miscTable[] = {BM_MISC, -1};
const int numericalTable[] = {BM_NUMERICAL, -1};
// Put together from the six operator groups, so a code added to one of the macros shows up here
// without a further change. A group that is not a macro would have to be added by hand.
const int expressionTable[] = {BM_ASSIGNMENTS, BM_BITWISE, BM_COMPARISONS, BM_LOGICAL, BM_MISC, BM_NUMERICAL, -1};
const int packageTable[] = {nc::PackageDecl, nc::ImportDecl, -1};
// Case labels and declaration statements count as statements here, next to the control flow and
// block kinds.
const int stmtTable[] = {nc::BreakStmt,    nc::CaseLabel, nc::ContinueStmt, nc::DoWhileStmt,  nc::DeclStmt,
                         nc::ForStmt,      nc::IfStmt,    nc::ReturnStmt,   nc::SwitchStmt,   nc::ThrowStmt,
                         nc::TryBlockStmt, nc::WhileStmt, nc::BlockStmt,    nc::CompoundStmt, -1};
const int complexTable[] = {BM_COMPLEX, -1};
const int primitiveTable[] = {BM_PRIMITIVES, -1};
// The union of the two lists above it, built from the same macros so that "types" covers what
// "complex" and "primitive" cover. The void type is in neither.
const int typeTable[] = {BM_COMPLEX, BM_PRIMITIVES, -1};
// A list of one code, which still needs the closing -1 because readers have no other way to find
// the end.
const int javadocTable[] = {nc::DocNode, -1};
// Belonging to this list does not keep a code out of the others: constructors are also in fdTable,
// DeclStmt in stmtTable and DocNode in javadocTable. Do not take it as the set of codes that no
// word reaches.
const int unusedCodes[] = {nc::DefaultLabel,
                           nc::LabelList,
                           nc::NullType,
                           nc::AnonymousType,
                           nc::UnknownType,
                           nc::UnresolvedUserType,
                           nc::ScopedType,
                           nc::VoidType,
                           nc::ClassObjectDecl,
                           nc::BuiltinFieldDecl,
                           nc::ExplicitConstructorDecl,
                           nc::ImplicitConstructorDecl,
                           nc::TextLabel,
                           nc::UnresolvedFieldDecl,
                           nc::UnresolvedFunctionDecl,
                           nc::PlaceholderNode,
                           nc::NodeList,
                           nc::InitializerList,
                           nc::StmtList,
                           nc::IdentifierList,
                           nc::UserTypeList,
                           nc::CatchStmt,
                           nc::DeclStmt,
                           nc::FinallyStmt,
                           nc::ClassDeclStmt,
                           nc::LabelStmt,
                           nc::SwitchLabelStmt,
                           nc::DocNode,
                           nc::DocTagNode,
                           nc::DocTagList,
                           nc::DocStringNode,
                           nc::StringType,
                           nc::DeleteExpr,
                           nc::TypeofExpr,
                           nc::VoidExpr,
                           nc::NumberType,
                           nc::EcmaObjectType,
                           nc::NumberConstant,
                           -1};
#undef BM_ASSIGNMENTS
#undef BM_BITWISE
#undef BM_COMPARISONS
#undef BM_LOGICAL
#undef BM_MISC
#undef BM_NUMERICAL
#undef BM_COMPLEX
#undef BM_PRIMITIVES

// Common first step of both filters: returns the node as a user type if it has the wanted code or
// is a remote type, otherwise null. The code is checked before the static cast, since the cast
// itself checks nothing.
const UserType* classPathType(void* node, int wanted)
{
    const Node* n = static_cast<const Node*>(node);
    if (n == nullptr)
        return nullptr;
    int code = n->getCode();
    return code == wanted || code == nc::RemoteUserType ? static_cast<const UserType*>(n) : nullptr;
}

}  // namespace

// A local class is accepted by its code alone, and only a remote type is asked whether it is an
// interface. A null node, a local interface or any other kind gives false.
bool isClass(void* node)
{
    const UserType* type = classPathType(node, nc::LocalClass);
    return type != nullptr && (type->getCode() == nc::LocalClass || !type->isInterface());
}

// The mirror of isClass: for a remote type exactly one of the two returns true, so no remote type
// is matched by both "class" and "interface".
bool isInterface(void* node)
{
    const UserType* type = classPathType(node, nc::LocalInterface);
    return type != nullptr && (type->getCode() == nc::LocalInterface || type->isInterface());
}

// Pairs each list with its own variable name as text, in the order of the definitions above. A new
// list needs a row here as well as a word in lookupTable.
const CodeList codeLists[] = {
    {"constantTable", constantTable},
    {"fdTable", fdTable},
    {"varTable", varTable},
    {"declarationTable", declarationTable},
    {"callTable", callTable},
    {"classTable", classTable},
    {"assignmentTable", assignmentTable},
    {"bitwiseTable", bitwiseTable},
    {"comparisonTable", comparisonTable},
    {"interfaceTable", interfaceTable},
    {"logicalTable", logicalTable},
    {"miscTable", miscTable},
    {"numericalTable", numericalTable},
    {"expressionTable", expressionTable},
    {"packageTable", packageTable},
    {"stmtTable", stmtTable},
    {"complexTable", complexTable},
    {"primitiveTable", primitiveTable},
    {"typeTable", typeTable},
    {"javadocTable", javadocTable},
    {"unusedCodes", unusedCodes},
};

// Each row gives the word, its code, its list and its filter. A row with a list has a negative
// number in place of the code, and each list is used by exactly one word. Rows stand in ascending
// ASCII order, so "a%=b" comes before "a%b" because '=' sorts before 'b'; put a new word at its
// sorted place. Two words may share a code, as "bool" and "boolean" do.
const NodeLookup lookupTable[] = {
    {"!a", nc::TruthNotExpr, nullptr, nullptr},
    {"++a", nc::PreIncrementExpr, nullptr, nullptr},
    {"+a", nc::UnaryPlusExpr, nullptr, nullptr},
    {"--a", nc::PreDecrementExpr, nullptr, nullptr},
    {"-a", nc::NegateExpr, nullptr, nullptr},
    {"a!=b", nc::NEExpr, nullptr, nullptr},
    {"a%=b", nc::ModModifyExpr, nullptr, nullptr},
    {"a%b", nc::ModExpr, nullptr, nullptr},
    {"a&&b", nc::TruthAndExpr, nullptr, nullptr},
    {"a&=b", nc::AndModifyExpr, nullptr, nullptr},
    {"a&b", nc::BitAndExpr, nullptr, nullptr},
    {"a(b)", -1, callTable, nullptr},
    {"a*=b", nc::MultModifyExpr, nullptr, nullptr},
    {"a*b", nc::MultExpr, nullptr, nullptr},
    {"a++", nc::PostIncrementExpr, nullptr, nullptr},
    {"a+=b", nc::PlusModifyExpr, nullptr, nullptr},
    {"a+b", nc::PlusExpr, nullptr, nullptr},
    {"a,b", nc::CompoundExpr, nullptr, nullptr},
    {"a--", nc::PostDecrementExpr, nullptr, nullptr},
    {"a-=b", nc::MinusModifyExpr, nullptr, nullptr},
    {"a-b", nc::MinusExpr, nullptr, nullptr},
    {"a.b", nc::ComponentRef, nullptr, nullptr},
    {"a/=b", nc::DivModifyExpr, nullptr, nullptr},
    {"a/b", nc::DivExpr, nullptr, nullptr},
    {"a<<=b", nc::LShiftModifyExpr, nullptr, nullptr},
    {"a<<b", nc::LShiftExpr, nullptr, nullptr},
    {"a<=b", nc::LEExpr, nullptr, nullptr},
    {"a<b", nc::LTExpr, nullptr, nullptr},
    {"a==b", nc::EQExpr, nullptr, nullptr},
    {"a=b", nc::ModifyExpr, nullptr, nullptr},
    {"a>=b", nc::GEExpr, nullptr, nullptr},
    {"a>>=b", nc::RShiftModifyExpr, nullptr, nullptr},
    {"a>>>=b", nc::ZeroRShiftModifyExpr, nullptr, nullptr},
    {"a>>>b", nc::ZeroRShiftExpr, nullptr, nullptr},
    {"a>>b", nc::RShiftExpr, nullptr, nullptr},
    {"a>b", nc::GTExpr, nullptr, nullptr},
    {"a?b:c", nc::CondExpr, nullptr, nullptr},
    {"a[b]", nc::ArrayRef, nullptr, nullptr},
    {"a^=b", nc::XorModifyExpr, nullptr, nullptr},
    {"a^b", nc::BitXorExpr, nullptr, nullptr},
    {"array", nc::ArrayType, nullptr, nullptr},
    {"assignment", -2, assignmentTable, nullptr},
    {"a|=b", nc::IorModifyExpr, nullptr, nullptr},
    {"a|b", nc::BitIorExpr, nullptr, nullptr},
    {"a||b", nc::TruthOrExpr, nullptr, nullptr},
    {"bitwise", -2, bitwiseTable, nullptr},
    {"block", nc::BlockStmt, nullptr, nullptr},
    {"bool", nc::BooleanType, nullptr, nullptr},
    {"bool constant", nc::BooleanConstant, nullptr, nullptr},
    {"boolean", nc::BooleanType, nullptr, nullptr},
    {"boolean constant", nc::BooleanConstant, nullptr, nullptr},
    {"break", nc::BreakStmt, nullptr, nullptr},
    {"byte", nc::ByteType, nullptr, nullptr},
    {"case", nc::CaseLabel, nullptr, nullptr},
    {"cast", nc::CastExpr, nullptr, nullptr},
    {"char", nc::CharType, nullptr, nullptr},
    {"char constant", nc::CharacterConstant, nullptr, nullptr},
    {"class", -1, classTable, isClass},
    {"comparison", -2, comparisonTable, nullptr},
    {"complex", -2, complexTable, nullptr},
    {"constants", -2, constantTable, nullptr},
    {"continue", nc::ContinueStmt, nullptr, nullptr},
    {"declaration statement", nc::DeclStmt, nullptr, nullptr},
    {"declarations", -2, declarationTable, nullptr},
    {"do while", nc::DoWhileStmt, nullptr, nullptr},
    {"double", nc::DoubleType, nullptr, nullptr},
    {"double constant", nc::DoubleConstant, nullptr, nullptr},
    {"expressions", -2, expressionTable, nullptr},
    {"field", nc::FieldDecl, nullptr, nullptr},
    {"float", nc::FloatType, nullptr, nullptr},
    {"float constant", nc::FloatConstant, nullptr, nullptr},
    {"for", nc::ForStmt, nullptr, nullptr},
    {"if", nc::IfStmt, nullptr, nullptr},
    {"import", nc::ImportDecl, nullptr, nullptr},
    {"instanceof", nc::InstanceOfExpr, nullptr, nullptr},
    {"int", nc::IntType, nullptr, nullptr},
    {"int constant", nc::IntConstant, nullptr, nullptr},
    {"interface", -1, interfaceTable, isInterface},
    {"javadoc", -2, javadocTable, nullptr},
    {"local variable", nc::VarDecl, nullptr, nullptr},
    {"logical", -2, logicalTable, nullptr},
    {"long", nc::LongType, nullptr, nullptr},
    {"long constant", nc::LongConstant, nullptr, nullptr},
    {"method", -1, fdTable, nullptr},
    {"miscellaneous", -2, miscTable, nullptr},
    {"new", nc::NewExpr, nullptr, nullptr},
    {"null", nc::NullConstant, nullptr, nullptr},
    {"numerical", -2, numericalTable, nullptr},
    {"package", nc::PackageDecl, nullptr, nullptr},
    {"packages", -2, packageTable, nullptr},
    {"parameter", nc::ParmDecl, nullptr, nullptr},
    {"primitive", -2, primitiveTable, nullptr},
    {"return", nc::ReturnStmt, nullptr, nullptr},
    {"short", nc::ShortType, nullptr, nullptr},
    {"simple", nc::CompoundStmt, nullptr, nullptr},
    {"statements", -2, stmtTable, nullptr},
    {"static initializer", nc::InitializerDecl, nullptr, nullptr},
    {"string constant", nc::StringConstant, nullptr, nullptr},
    {"super", nc::SuperDecl, nullptr, nullptr},
    {"switch", nc::SwitchStmt, nullptr, nullptr},
    {"synchronized", nc::SynchronizedStmt, nullptr, nullptr},
    {"tags", nc::DocTagList, nullptr, nullptr},
    {"this", nc::ThisDecl, nullptr, nullptr},
    {"throw", nc::ThrowStmt, nullptr, nullptr},
    {"try", nc::TryBlockStmt, nullptr, nullptr},
    {"types", -2, typeTable, nullptr},
    {"variables", -2, varTable, nullptr},
    {"while", nc::WhileStmt, nullptr, nullptr},
    {"zzz", -3, unusedCodes, nullptr},
    {"~a", nc::BitNotExpr, nullptr, nullptr},
};

// The counts are constants kept apart from the arrays, so adding or removing a row without
// changing the count stops the build here instead of leaving readers with a wrong length.
static_assert(sizeof(lookupTable) / sizeof(lookupTable[0]) == lookupCount);
// The same guard for the list table: a new list raises codeListCount, and its word raises
// lookupCount.
static_assert(sizeof(codeLists) / sizeof(codeLists[0]) == codeListCount);

}  // namespace javavocabulary
