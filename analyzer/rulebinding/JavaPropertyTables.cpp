// The Java property tables: per node kind, the four common properties and then the kind-specific ones,
// each a {name, kind, accessor} record. The records are made once for the process and shared by every
// enforcer that installs the tables.
#include <deque>
#include <vector>

#include "JavaClients.h"
#include "JavaNodeVocabulary.h"
#include "JavaRuleEnforcer.h"
#include "NodeCodes.h"

namespace {

namespace nc = NodeCode;
using Table = std::vector<std::vector<Property*>>;
using J = JavaClients;

// The records themselves, made once for the process; a deque keeps each record where it was made.
std::deque<Property>& records()
{
    // Rows of the property table hold raw pointers into this container, so elements must never
    // move; growing a deque at its end leaves references to existing elements valid, which a
    // vector would not. Nothing may be erased from it while a table is in use.
    static std::deque<Property> made;
    return made;
}

// Appends one record per listed kind, in the order given.
template <typename Accessor>
void add(Table& table, const char* name, Accessor accessor, std::initializer_list<int> kinds)
{
    // A kind list of two, such as VarDecl and FieldDecl, makes two separate records with the same
    // name and accessor, one for each row. The same record is not shared between rows.
    for (int kind : kinds) {
        records().emplace_back(name, accessor);
        // The kind code is the row index and is not checked, so the table must already have
        // nc::Count rows. Taking back() right after emplace_back yields the address of the record
        // just made.
        table[static_cast<size_t>(kind)].push_back(&records().back());
    }
}

// This is a macro because a bare braced list can be passed straight to the initializer_list
// parameter of add. It is expanded twice, for the left and the right operand, so the 38 kinds
// cannot differ between the two; a kind added here gains both properties.
#define BM_BINARY_OPERATORS                                                                                            \
    {                                                                                                                  \
        nc::PlusExpr, nc::MinusExpr, nc::ExplicitCallExpr, nc::ThisCallExpr, nc::SuperCallExpr, nc::ArrayRef,          \
            nc::ComponentRef, nc::ModifyExpr, nc::PlusModifyExpr, nc::MinusModifyExpr, nc::DivModifyExpr,              \
            nc::ModModifyExpr, nc::MultModifyExpr, nc::AndModifyExpr, nc::XorModifyExpr, nc::IorModifyExpr,            \
            nc::LShiftModifyExpr, nc::RShiftModifyExpr, nc::ZeroRShiftModifyExpr, nc::InstanceOfExpr, nc::BitIorExpr,  \
            nc::BitAndExpr, nc::BitXorExpr, nc::EQExpr, nc::NEExpr, nc::LTExpr, nc::LEExpr, nc::GTExpr, nc::GEExpr,    \
            nc::TruthAndExpr, nc::TruthOrExpr, nc::MultExpr, nc::DivExpr, nc::ModExpr, nc::RShiftExpr, nc::LShiftExpr, \
            nc::ZeroRShiftExpr, nc::CompoundExpr                                                                       \
    }

// One property name may be bound to different accessors for different kinds, so a rule can use the
// same word on unlike nodes. Rows must already exist, and the calls append in source order:
// ForStmt gets line, body, condition, init and increment after its four common records, nine in
// all.
void addKindSpecific(Table& t)
{
    add(t, "isdecl", J::isDeclDecl,
        {nc::NamedFunctionDecl, nc::ExplicitConstructorDecl, nc::ImplicitConstructorDecl, nc::VarDecl, nc::FieldDecl,
         nc::ParmDecl, nc::LocalClass, nc::LocalInterface});
    // For these kinds the answer follows from the kind alone, so a constant accessor stands in and
    // the node is not examined.
    add(t, "isdecl", J::alwaysFalse, {nc::UnresolvedFunctionDecl, nc::SuperDecl, nc::RemoteUserType});
    // Methods and constructors are separate node kinds, so the kind settles the answer.
    // UnresolvedFunctionDecl gets no such record.
    add(t, "isconstructor", J::alwaysFalse, {nc::NamedFunctionDecl});
    add(t, "isconstructor", J::alwaysTrue, {nc::ExplicitConstructorDecl, nc::ImplicitConstructorDecl});
    // The accessor depends on the literal kind, which is why add takes the accessor as a template
    // parameter. ReturnStmt shares the word value with the constants although it is a statement.
    add(t, "value", J::getBooleanValue, {nc::BooleanConstant});
    add(t, "value", J::getReturnValue, {nc::ReturnStmt});
    add(t, "value", J::getLongValue, {nc::LongConstant});
    add(t, "value", J::getIntValue, {nc::IntConstant});
    add(t, "value", J::getFloatValue, {nc::FloatConstant});
    add(t, "value", J::getDoubleValue, {nc::DoubleConstant});
    // A string constant gives its representation under value, while the numeric and character
    // constants have a separate representation property further down. StringConstant therefore has
    // no record named representation.
    add(t, "value", J::getConstantRepresentation, {nc::StringConstant});
    add(t, "value", J::getCharValue, {nc::CharacterConstant});
    add(t, "name", J::getPackageName, {nc::PackageDecl});
    add(t, "name", J::getName,
        {nc::LocalClass, nc::LocalInterface, nc::RemoteUserType, nc::FieldDecl, nc::VarDecl, nc::NamedFunctionDecl,
         nc::ExplicitConstructorDecl, nc::ImplicitConstructorDecl, nc::ParmDecl, nc::ImportDecl,
         nc::UnresolvedFunctionDecl});
    add(t, "initializer", J::getInitial, {nc::FieldDecl, nc::VarDecl});
    // These kinds already have a line record from the common four, so their rows hold that name
    // twice: getLine at index 2 and the kind's own accessor later. Changing the order of the two
    // passes would change which one comes first.
    add(t, "line", J::getDeclLine, {nc::FieldDecl, nc::VarDecl, nc::InitializerDecl});
    add(t, "line", J::getAbstractInterfaceLine, {nc::LocalInterface, nc::LocalClass});
    add(t, "line", J::getStmtLine,
        {nc::BreakStmt, nc::ContinueStmt, nc::DoWhileStmt, nc::ForStmt, nc::IfStmt, nc::ReturnStmt, nc::SwitchStmt,
         nc::ThrowStmt, nc::TryBlockStmt, nc::WhileStmt, nc::BlockStmt, nc::CompoundStmt, nc::SynchronizedStmt});
    add(t, "isanonymous", J::isAnonymous, {nc::LocalClass, nc::RemoteUserType});
    // Accessibility is read by three accessors, for types, functions and variables. The
    // accessibility-string records below repeat the same three kind lists, so a kind added to one
    // group belongs in the other too.
    add(t, "accessibility", J::matchUserTypeAccess, {nc::LocalClass, nc::LocalInterface, nc::RemoteUserType});
    add(t, "accessibility", J::matchFuncAccess,
        {nc::NamedFunctionDecl, nc::ExplicitConstructorDecl, nc::ImplicitConstructorDecl});
    add(t, "accessibility", J::matchDeclAccess, {nc::VarDecl, nc::FieldDecl});
    add(t, "accessibility-string", J::matchUserTypeAccessAsString,
        {nc::LocalClass, nc::LocalInterface, nc::RemoteUserType});
    add(t, "accessibility-string", J::matchFuncAccessAsString,
        {nc::NamedFunctionDecl, nc::ExplicitConstructorDecl, nc::ImplicitConstructorDecl});
    add(t, "accessibility-string", J::matchDeclAccessAsString, {nc::VarDecl, nc::FieldDecl});
    add(t, "isstatic", J::isFuncStatic, {nc::NamedFunctionDecl, nc::UnresolvedFunctionDecl});
    // Java constructors cannot be static, so a constant answers here, while methods go to
    // isFuncStatic.
    add(t, "isstatic", J::alwaysFalse, {nc::ExplicitConstructorDecl, nc::ImplicitConstructorDecl});
    add(t, "isstatic", J::isClassStatic, {nc::LocalClass, nc::LocalInterface, nc::RemoteUserType});
    add(t, "isstatic", J::isDeclStatic, {nc::VarDecl, nc::FieldDecl});
    add(t, "is synchronized", J::isFuncSynchronized,
        {nc::NamedFunctionDecl, nc::ExplicitConstructorDecl, nc::ImplicitConstructorDecl, nc::UnresolvedFunctionDecl});
    add(t, "class", J::getClass, {nc::NamedFunctionDecl, nc::ExplicitConstructorDecl, nc::ImplicitConstructorDecl});
    add(t, "isfinal", J::isFuncFinal,
        {nc::NamedFunctionDecl, nc::UnresolvedFunctionDecl, nc::ExplicitConstructorDecl, nc::ImplicitConstructorDecl});
    add(t, "isfinal", J::isDeclFinal, {nc::VarDecl, nc::ParmDecl, nc::FieldDecl});
    add(t, "isfinal", J::isTypeFinal, {nc::LocalClass});
    add(t, "isabstract", J::isFuncAbstract,
        {nc::NamedFunctionDecl, nc::ExplicitConstructorDecl, nc::ImplicitConstructorDecl, nc::UnresolvedFunctionDecl});
    add(t, "isabstract", J::isTypeAbstract, {nc::LocalClass, nc::LocalInterface});
    // In Java an interface extends other interfaces, so its extends list comes from
    // getInterfaceAncestors, the accessor that serves a class under implements. The superclass of
    // a LocalClass has its own accessor.
    add(t, "extends", J::getClassAncestors, {nc::LocalClass});
    add(t, "extends", J::getInterfaceAncestors, {nc::LocalInterface, nc::RemoteUserType});
    add(t, "implements", J::getInterfaceAncestors, {nc::LocalClass, nc::RemoteUserType});
    // Ten accessors share the word body, because the different statement and declaration kinds
    // need different ones. Functions, initializers and synchronized statements are the group
    // served by getCodeBody.
    add(t, "body", J::getTypeBody, {nc::LocalClass, nc::LocalInterface});
    add(t, "body", J::getWhileBody, {nc::WhileStmt});
    add(t, "body", J::getDoWhileBody, {nc::DoWhileStmt});
    add(t, "body", J::getTryBody, {nc::TryBlockStmt});
    add(t, "body", J::getThrowBody, {nc::ThrowStmt});
    add(t, "body", J::getSwitchBody, {nc::SwitchStmt});
    add(t, "body", J::getForBody, {nc::ForStmt});
    add(t, "body", J::getBlockBody, {nc::BlockStmt});
    add(t, "body", J::getCompoundBody, {nc::CompoundStmt});
    add(t, "body", J::getCodeBody,
        {nc::NamedFunctionDecl, nc::ExplicitConstructorDecl, nc::ImplicitConstructorDecl, nc::InitializerDecl,
         nc::SynchronizedStmt});
    add(t, "totallines", J::getClassTotalLines, {nc::LocalClass, nc::LocalInterface, nc::RemoteUserType});
    add(t, "totallines", J::getMethodTotalLines,
        {nc::NamedFunctionDecl, nc::UnresolvedFunctionDecl, nc::ExplicitConstructorDecl, nc::ImplicitConstructorDecl});
    // This kind list and the one for javadoctag are the same and should change together. Implicit
    // constructors and local variables are left out of both.
    add(t, "hasjavadoc", J::hasJavadoc,
        {nc::LocalInterface, nc::LocalClass, nc::RemoteUserType, nc::NamedFunctionDecl, nc::UnresolvedFunctionDecl,
         nc::ExplicitConstructorDecl, nc::FieldDecl});
    add(t, "javadoctag", J::getJavadocTag,
        {nc::LocalInterface, nc::LocalClass, nc::RemoteUserType, nc::NamedFunctionDecl, nc::UnresolvedFunctionDecl,
         nc::ExplicitConstructorDecl, nc::FieldDecl});
    add(t, "javadocpercentage", J::percentOfJavadoc, {nc::LocalInterface, nc::LocalClass, nc::RemoteUserType});
    add(t, "package", J::getPackage, {nc::LocalClass, nc::LocalInterface, nc::RemoteUserType});
    add(t, "tagname", J::getJavadocTagName, {nc::DocTagList});
    add(t, "isnative", J::isFuncNative,
        {nc::NamedFunctionDecl, nc::ExplicitConstructorDecl, nc::ImplicitConstructorDecl, nc::UnresolvedFunctionDecl});
    // Calls, array and component references and instanceof count as binary here, so their two
    // parts are reached by the same words as those of an addition.
    add(t, "left hand side", J::getBinaryOp1, BM_BINARY_OPERATORS);
    add(t, "right hand side", J::getBinaryOp2, BM_BINARY_OPERATORS);
    // A cast has a single operand, and rules reach it as the right hand side. CastExpr has no left
    // hand side record and is not in the operand list below.
    add(t, "right hand side", J::getUnaryOp, {nc::CastExpr});
    add(t, "declaration", J::getDeclaration, {nc::DeclStmt});
    add(t, "operand", J::getUnaryOp,
        {nc::UnaryPlusExpr, nc::NegateExpr, nc::BitNotExpr, nc::TruthNotExpr, nc::PreDecrementExpr,
         nc::PreIncrementExpr, nc::PostDecrementExpr, nc::PostIncrementExpr, nc::NewExpr});
    add(t, "condition", J::getWhileCond, {nc::WhileStmt});
    add(t, "condition", J::getDoWhileCond, {nc::DoWhileStmt});
    add(t, "condition", J::getSwitchIndex, {nc::SwitchStmt});
    // The three header parts of a for statement are numbered E1 to E3: E2 is the condition here,
    // and E1 and E3 are bound to init and increment below.
    add(t, "condition", J::getForE2, {nc::ForStmt});
    add(t, "condition", J::getIfCond, {nc::IfStmt});
    add(t, "condition", J::getCondCond, {nc::CondExpr});
    add(t, "catch", J::getTryCatch, {nc::TryBlockStmt});
    add(t, "finally", J::getTryFinally, {nc::TryBlockStmt});
    add(t, "label", J::getContLabel, {nc::ContinueStmt});
    add(t, "label", J::getBreakLabel, {nc::BreakStmt});
    add(t, "index", J::getCaseIndex, {nc::CaseLabel});
    add(t, "init", J::getForE1, {nc::ForStmt});
    add(t, "increment", J::getForE3, {nc::ForStmt});
    add(t, "then", J::getIfThen, {nc::IfStmt});
    add(t, "else", J::getIfElse, {nc::IfStmt});
    add(t, "dimension", J::getArrayDim, {nc::ArrayType});
    add(t, "representation", J::getConstantRepresentation,
        {nc::CharacterConstant, nc::LongConstant, nc::IntConstant, nc::FloatConstant, nc::DoubleConstant});
    add(t, "truechoice", J::getCondThen, {nc::CondExpr});
    add(t, "falsechoice", J::getCondElse, {nc::CondExpr});
    add(t, "parameters", J::getFuncArgs,
        {nc::NamedFunctionDecl, nc::ExplicitConstructorDecl, nc::ImplicitConstructorDecl});
    add(t, "returntype", J::getFuncReturnType, {nc::NamedFunctionDecl});
    add(t, "throws", J::getFuncThrows,
        {nc::NamedFunctionDecl, nc::ExplicitConstructorDecl, nc::ImplicitConstructorDecl});
    // ImplicitConstructorDecl is the one kind that answers true; the other function kinds get a
    // constant false so that the property exists on them as well.
    add(t, "isimplicit", J::alwaysTrue, {nc::ImplicitConstructorDecl});
    add(t, "isimplicit", J::alwaysFalse,
        {nc::ExplicitConstructorDecl, nc::NamedFunctionDecl, nc::UnresolvedFunctionDecl});
}
#undef BM_BINARY_OPERATORS

const Table& javaProperties()
{
    // The lambda runs on the first call, and C++ guarantees that concurrent first callers wait for
    // it. A second run would append a duplicate set of records. The deque is constructed during
    // this run, so at exit it is destroyed after the table that points into it.
    static const Table table = [] {
        Table t(static_cast<size_t>(nc::Count));
        for (int kind = 0; kind < nc::Count; ++kind) {
            // The four common records take indexes 0 to 3 of each row, in this order: context,
            // filename, line, type.
            add(t, "context", J::getContext, {kind});
            add(t, "filename", J::getFilename, {kind});
            add(t, "line", J::getLine, {kind});
            add(t, "type", J::getType, {kind});
        }
        // This has to follow the loop, so that the kind-specific records come after the common
        // four in their rows.
        addKindSpecific(t);
        return t;
    }();
    return table;
}

}  // namespace

// Both tables have static lifetime, so enforcers can share them without copying records or freeing
// them. The row count is passed along because the header declares the lookup array without a size.
void JavaRuleEnforcer::initializeTables()
{
    setLookupTable(javavocabulary::lookupTable, javavocabulary::lookupCount);
    setPropertyTable(javaProperties());
}
