// TreeDump: writes a syntax tree as indented lines. Declarations and statements show their lines
// ("@3", a class "@3-20"); types are written inline in Java form; placeholders show what they stand for.
#include "TreeDump.h"

#include <cstdio>
#include <sstream>

#include "AbstractInterface.h"
#include "DocNode.h"
#include "Identifier.h"
#include "JavaModifiers.h"
#include "PackageDecl.h"
#include "SyntaxTree.h"
#include "UserType.h"
#include "WideText.h"

namespace {

// Turns a syntax tree into indented text, depth first, one line for nearly every node. dumpTree()
// starts a Dumper at node(), which writes the heading and hands the parts to a helper for their
// kind; the helpers come back through node(), operand() or children() one level deeper. node()
// writes a thing in full, while operand() shortens variables, and classes inside expressions, to a
// reference. All of them append to one stream, so the order of calls is the order of the text. The
// golden tests compare that text exactly, so changed spacing or wording changes their expected
// files.
const char* codeName(int code)
{
    switch (code) {
#define BM_DUMP_NAME(Class, number)                                                                                    \
    case number: return #Class;
        // The node list expands to one case per node class, so a class added to BM_NODE_CODES gets
        // its name here without further work. A code outside the list comes out as "?".
        BM_NODE_CODES(BM_DUMP_NAME)
#undef BM_DUMP_NAME
    default: return "?";
    }
}

// A declared name: all of it, "$" included (a generated CUP$Parser$actions or CUP$Parser$do_action).
std::string idText(const Identifier* id)
{
    return id != nullptr ? wcsToString(id->getFullName()) : std::string("<none>");
}

// The name of a type: a class or interface declared in source is named by all of its name; a class file's
// nested class Outer$Inner by its part after the "$".
std::string typeText(const Node* type)
{
    const Identifier* id = type != nullptr ? type->getId() : nullptr;
    if (id == nullptr)
        return "<none>";
    // Both kinds are checked by code because only they take the full name; every other type falls
    // through to the shorter one.
    if (type->getCode() == NodeCode::LocalClass || type->getCode() == NodeCode::LocalInterface)
        return wcsToString(id->getFullName());
    return wcsToString(id->getName());
}

// The words of the modifiers, separated by single spaces. The dump writes them in this order (access
// first, as Java sources usually do), not in the order of the bits' values.
std::string modifierText(const JavaModifiers& modifiers)
{
    using M = JavaModifiers;
    // This table also decides what is shown: a modifier absent from it is left out of the dump
    // without a trace. With the STATIC, PUBLIC and FINAL bits set the result is "public static
    // final".
    static const M::Modifier order[] = {M::PUBLIC, M::PROTECTED,    M::PRIVATE,   M::STATIC,   M::ABSTRACT, M::FINAL,
                                        M::NATIVE, M::SYNCHRONIZED, M::TRANSIENT, M::VOLATILE, M::INTERFACE};
    std::string text;
    for (M::Modifier modifier : order)
        if (modifiers.hasModifier(modifier))
            text += std::string(text.empty() ? "" : " ") + M::word(modifier);
    return text;
}

// One Dumper serves one dump: the stream is never cleared, so a second call of node() on the same
// object would append to the first text.
class Dumper {
public:
    explicit Dumper(bool resolved) : resolved_(resolved) { }
    std::string text() const { return out_.str(); }
    // The role is the label in front of the heading. It also decides how a missing node looks:
    // with a role it is written as "role: null", without one it leaves no line.
    void node(Node* node, int depth, const char* role = nullptr);

private:
    std::string typeName(const Node* type, int depth = 0);
    void line(int depth, const char* role, const std::string& text);
    // The operands flag matters only for NodeList and LabelList cells; statement lists go through
    // node() and initializer lists through operand() whatever it says.
    void children(Node* list, int depth, const char* role, bool operands = false);
    void classBody(AbstractInterface* type, int depth, const char* role);
    void function(FunctionDecl* function, int depth, const char* role);
    void operand(Node* n, int depth, const char* role = nullptr);
    // The parts of node(), by kind; name is the node's heading (its kind, and its type when resolved).
    void statement(StmtNode* statement, const std::string& name, int depth, const char* role);
    void statementParts(StmtNode* statement, int inner);
    bool listOrLabel(Node* n, const std::string& name, int depth, const char* role);
    bool declaration(Node* n, const std::string& name, int depth, const char* role);
    void variable(ExplicitTypedDeclNode* decl, const std::string& name, int depth, const char* role);
    bool constant(Node* n, const std::string& name, int depth, const char* role);
    void expression(Node* n, const std::string& name, int depth, const char* role);
    std::string lines(int first, int last) const;
    static std::string docMark(const DocNode* doc);

    std::ostringstream out_;
    // Set for trees whose names are bound: expressions then show their types, and functions and
    // classes used as operands become references.
    bool resolved_;
    int operandDepth_ = 0;  // statements and expressions being dumped around the current node
};

// A last line of 0 means there is none to show: lines(3, 0) gives " @3" and lines(3, 20) gives "
// @3-20". The leading space lets callers append the result directly to a heading.
std::string Dumper::lines(int first, int last) const
{
    std::string text = " @" + std::to_string(first);
    if (last != 0)
        text += "-" + std::to_string(last);
    return text;
}

std::string Dumper::docMark(const DocNode* doc)
{
    if (doc == nullptr)
        return "";
    std::string text = " doc@" + std::to_string(doc->getLine());
    int tags = DocTagList::getLength(doc->getTagList());
    if (tags > 0)
        text += "(" + std::to_string(tags) + " tags)";
    return text;
}

// Each level indents by two spaces. Depth 2 with role "cond" and text "VarDecl x" gives four
// spaces and "cond: VarDecl x"; an empty text leaves the bare header "cond:" for the lines below
// it.
void Dumper::line(int depth, const char* role, const std::string& text)
{
    out_ << std::string(static_cast<size_t>(depth) * 2, ' ');
    if (role != nullptr)
        out_ << role << (text.empty() ? ":" : ": ");
    out_ << text << "\n";
}

std::string Dumper::typeName(const Node* type, int depth)
{
    if (type == nullptr)
        return "null";
    // The depth counts nested arrays, scopes and component references, not the indentation of the
    // dump. It ends the recursion on a type that contains itself or is nested too deeply.
    if (depth > 50)
        return "...";
    switch (type->getCode()) {
    // The element type is written first and the brackets are appended on the way back, so an array
    // of an array of int becomes "int[][]". A dimension is shown only by its node kind, as in
    // "int[(IntConstant)]", not by its value.
    case NodeCode::ArrayType: {
        auto* array = static_cast<const ArrayType*>(type);
        std::string dim;
        if (array->getDim() != nullptr)
            dim = "(" + std::string(codeName(array->getDim()->getCode())) + ")";
        return typeName(array->getType(), depth + 1) + "[" + dim + "]";
    }
    case NodeCode::ScopedType: {
        auto* scoped = static_cast<const ScopedType*>(type);
        return typeName(scoped->getScope(), depth + 1) + "." + typeName(scoped->getSpecificType(), depth + 1);
    }
    case NodeCode::ComponentRef: {
        auto* ref = static_cast<const ComponentRef*>(type);
        return typeName(ref->getOp1(), depth + 1) + "." + typeName(ref->getOp2(), depth + 1);
    }
    // The prefixes keep three cases apart that would otherwise read the same: "?" for a name not
    // yet resolved, "class:" for a RemoteUserType, and no prefix for a class declared in source.
    case NodeCode::UnresolvedUserType: return "?" + typeText(type);
    case NodeCode::RemoteUserType: return "class:" + typeText(type);
    case NodeCode::BooleanType: return "boolean";
    case NodeCode::ByteType: return "byte";
    case NodeCode::CharType: return "char";
    case NodeCode::DoubleType: return "double";
    case NodeCode::FloatType: return "float";
    case NodeCode::IntType: return "int";
    case NodeCode::LongType: return "long";
    case NodeCode::ShortType: return "short";
    case NodeCode::VoidType: return "void";
    default:
        // Nodes that are not types can stand here too, for instance as the scope of a
        // ComponentRef; they are shown by name, or by kind when they have no identifier.
        if (type->getId() != nullptr)
            return typeText(type);
        return codeName(type->getCode());
    }
}

void Dumper::children(Node* list, int depth, const char* role, bool operands)
{
    // An absent list leaves out its header as well, so a method whose parameter list is null has
    // no "params:" line.
    if (list == nullptr)
        return;
    if (role != nullptr)
        line(depth, role, "");
    // Without a role there is no header line, and the elements stay at the caller's depth instead
    // of one level deeper.
    int inner = role != nullptr ? depth + 1 : depth;
    // The count bounds the walk should the cells form a cycle. It also cuts a list after 100,000
    // elements, and nothing in the dump marks the cut.
    int guard = 0;
    // Every list kind shares the cell shape {value, next}; read them through their own classes.
    switch (list->getCode()) {
    case NodeCode::StmtList:
        for (auto* cell = static_cast<StmtList*>(list); cell != nullptr && guard < 100000;
             cell = cell->getNext(), ++guard)
            node(cell->getValue(), inner);
        break;
    case NodeCode::InitializerList:
        for (auto* cell = static_cast<InitializerList*>(list); cell != nullptr && guard < 100000;
             cell = cell->getNext(), ++guard)
            operand(cell->getValue(), inner);
        break;
    case NodeCode::UserTypeList:
        for (auto* cell = static_cast<UserTypeList*>(list); cell != nullptr && guard < 100000;
             cell = cell->getNext(), ++guard)
            line(inner, nullptr, typeName(cell->getValue()));
        break;
    case NodeCode::NodeList:
    case NodeCode::LabelList:
        for (auto* cell = static_cast<NodeList*>(list); cell != nullptr && guard < 100000;
             cell = cell->getNext(), ++guard)
            if (operands)
                operand(cell->getValue(), inner);
            else
                node(cell->getValue(), inner);
        break;
    // A single node standing where a list may stand is dumped as the only element.
    default: node(list, inner); break;
    }
}

// The heading collects everything known about the type on one line, with optional parts appended
// only when present; the supertypes and then the members follow one level deeper.
void Dumper::classBody(AbstractInterface* type, int depth, const char* role)
{
    std::string text = std::string(codeName(type->getCode())) + " " + typeText(type);
    if (type->isAnonymous())
        text += " anonymous";
    text += lines(type->getLine(), type->getLastLine());
    std::string modifiers = modifierText(type->getModifiers());
    if (!modifiers.empty())
        text += " [" + modifiers + "]";
    // An interface has no "super=" part; the interfaces it extends come from getImplements() and
    // are listed under "extends" below.
    if (!type->isInterface())
        text += " super=" + typeName(type->getSuper());
    if (type->getContainer() != nullptr)
        text += " in=" + typeText(type->getContainer());
    if (type->getPackage() != nullptr)
        text += " package=" + idText(type->getPackage()->getId());
    text += docMark(type->javadoc());
    if (type->getNumberOfJavadoc() != 0)
        text += " docs=" + std::to_string(type->getNumberOfJavadoc());
    line(depth, role, text);
    if (type->getImplements() != nullptr)
        children(type->getImplements(), depth + 1, type->isInterface() ? "extends" : "implements");
    // Members go through children() and so through node(), which is why nested classes and fields
    // appear here with their full declarations.
    children(type->getFields(), depth + 1, nullptr);
}

void Dumper::function(FunctionDecl* function, int depth, const char* role)
{
    std::string text = codeName(function->getCode());
    // Only a named function shows a name and a return type; constructors and other function kinds
    // are identified by their kind and the "in=" part.
    if (function->getCode() == NodeCode::NamedFunctionDecl)
        text += " " + idText(function->getId()) + " returns " + typeName(function->getType());
    text += lines(function->getLine(), function->getLastLine());
    std::string modifiers = modifierText(function->getModifiers());
    if (!modifiers.empty())
        text += " [" + modifiers + "]";
    if (function->getContainerClass() != nullptr)
        text += " in=" + typeText(function->getContainerClass());
    text += docMark(function->javadoc());
    line(depth, role, text);
    children(function->getArgs(), depth + 1, "params");
    if (function->getThrows() != nullptr)
        children(function->getThrows(), depth + 1, "throws");
    // The body is passed with a role, so a method without one shows "body: null", whereas absent
    // parameters and throws leave no line.
    node(function->getBody(), depth + 1, "body");
}

// A declaration named by a resolved expression: kind, name, line and declaring class.
std::string declarationRef(Node* n)
{
    if (n == nullptr)
        return "null";
    // Stays null for anything but fields and functions; the "in=" part is then dropped, as for a
    // local variable.
    UserType* container = nullptr;
    if (n->getCode() == NodeCode::FieldDecl)
        container = static_cast<FieldDecl*>(n)->getContainerClass();
    else if (n->isA(FunctionDeclMeta))
        container = static_cast<FunctionDecl*>(n)->getContainerClass();
    // A constructor bears its class's name, shown as the class's.
    UserType* owner = n->isA(ConstructorDeclMeta) ? static_cast<ConstructorDecl*>(n)->getClass() : nullptr;
    // Identifiers are compared as objects, not by text. When the constructor's class does not bear
    // the same identifier, the declaring class is tried, and failing that the declaration is
    // written by its own name. The owner matters for a class file's nested class: typeText()
    // shortens Outer$Inner to Inner, where idText() would write the whole name.
    if (owner == nullptr || owner->getId() != n->getId())
        owner = container != nullptr && container->getId() == n->getId() ? container : nullptr;
    std::string text =
        std::string(codeName(n->getCode())) + " " + (owner != nullptr ? typeText(owner) : idText(n->getId()));
    if (n->isA(TypedDeclMeta) || n->isA(FunctionDeclMeta))
        text += " @" + std::to_string(static_cast<DeclNode*>(n)->getLine());
    if (container != nullptr)
        text += " in=" + typeText(container);
    return text;
}

// A declaration used as a value is written by name; its declaration is dumped where it stands. The
// resolved form also names the functions calls are bound to, their declaring classes and their types,
// and writes classes named in expressions as references; a source class named in an expression (the
// Outer of Outer.this) is a reference in both forms, its body being dumped where it is declared.
void Dumper::operand(Node* n, int depth, const char* role)
{
    // These three kinds are tested first because node() would write the full declaration again at
    // every use, including its initializer, and an initializer that refers back to its own
    // variable would recurse.
    if (n != nullptr && (n->getCode() == NodeCode::VarDecl || n->getCode() == NodeCode::FieldDecl ||
                         n->getCode() == NodeCode::ParmDecl)) {
        if (resolved_)
            line(depth, role, declarationRef(n) + " : " + typeName(n->getType()));
        else
            line(depth, role, std::string(codeName(n->getCode())) + " " + idText(n->getId()));
        return;
    }
    if (resolved_ && n != nullptr && n->isA(FunctionDeclMeta)) {
        line(depth, role, declarationRef(n) + " : " + typeName(n->getType()));
        return;
    }
    // The count is above zero only inside a statement or expression. A class declared within a
    // method still gets its body, since ClassDeclStmt passes it to node() and not through here.
    if (n != nullptr && operandDepth_ > 0 && n->isA(UserTypeMeta) &&
        (resolved_ || n->getCode() == NodeCode::LocalClass || n->getCode() == NodeCode::LocalInterface)) {
        line(depth, role, "typeref " + typeName(n));
        return;
    }
    node(n, depth, role);
}

void Dumper::node(Node* n, int depth, const char* role)
{
    if (n == nullptr) {
        if (role != nullptr)
            line(depth, role, "null");
        return;
    }
    // Bounds the recursion on very deep or cyclic trees; "..." marks the place where the dump was
    // cut.
    if (depth > 400) {
        line(depth, role, "...");
        return;
    }
    int code = n->getCode();
    std::string name = codeName(code);
    // The destructor undoes the increment on every return path below, so no branch has to restore
    // operandDepth_ itself. The count must be raised before the parts are dumped, as operand()
    // reads it for them.
    struct OperandScope {
        int& depth;
        bool counted;
        ~OperandScope()
        {
            if (counted)
                --depth;
        }
    } scope{operandDepth_, n->isA(ExprMeta) || n->isA(StmtMeta)};
    if (scope.counted)
        ++operandDepth_;
    if (resolved_ && n->isA(ExprMeta)) {
        name += " : " + typeName(n->getType());
        if (code == NodeCode::NewExpr)
            name += " constructor=" + declarationRef(static_cast<NewExpr*>(n)->getConstructor());
    }
    // Stands ahead of the general type test, whose single "type" line would drop the members of a
    // source class.
    if (n->isA(UserTypeMeta) && (code == NodeCode::LocalClass || code == NodeCode::LocalInterface)) {
        classBody(static_cast<AbstractInterface*>(n), depth, role);
        return;
    }
    if (n->isA(TypeMeta)) {
        line(depth, role, "type " + typeName(n));
        return;
    }
    if (n->isA(FunctionDeclMeta)) {
        function(static_cast<FunctionDecl*>(n), depth, role);
        return;
    }
    if (n->isA(StmtMeta)) {
        statement(static_cast<StmtNode*>(n), name, depth, role);
        return;
    }
    // Each helper returns true once it has written the node, and the first to recognise it ends
    // the search. expression() comes last because it writes a line for whatever is left.
    if (listOrLabel(n, name, depth, role) || declaration(n, name, depth, role))
        return;
    expression(n, name, depth, role);
}

void Dumper::statement(StmtNode* statement, const std::string& name, int depth, const char* role)
{
    int code = statement->getCode();
    std::string text = name + lines(statement->getLine(), 0);
    if (code == NodeCode::BreakStmt || code == NodeCode::ContinueStmt) {
        const Identifier* label = code == NodeCode::BreakStmt ? static_cast<BreakStmt*>(statement)->getLabel()
                                                              : static_cast<ContinueStmt*>(statement)->getLabel();
        if (label != nullptr)
            text += " " + idText(label);
        line(depth, role, text);
        return;
    }
    line(depth, role, text);
    statementParts(statement, depth + 1);
}

// Places that hold an expression use operand(), so a variable there is only named; places that
// hold statements or declarations use node() and are written in full. Parts without a role vanish
// when null: a plain "return;" leaves just its heading.
void Dumper::statementParts(StmtNode* n, int inner)
{
    switch (n->getCode()) {
    case NodeCode::BlockStmt: children(static_cast<BlockStmt*>(n)->getBody(), inner, nullptr); break;
    case NodeCode::CompoundStmt: operand(static_cast<CompoundStmt*>(n)->getBody(), inner); break;
    case NodeCode::ReturnStmt: operand(static_cast<ReturnStmt*>(n)->getBody(), inner); break;
    case NodeCode::ThrowStmt: operand(static_cast<ThrowStmt*>(n)->getBody(), inner); break;
    case NodeCode::DeclStmt: children(static_cast<DeclStmt*>(n)->getDecls(), inner, nullptr); break;
    case NodeCode::ClassDeclStmt: node(static_cast<ClassDeclStmt*>(n)->getBody(), inner); break;
    case NodeCode::IfStmt: {
        auto* s = static_cast<IfStmt*>(n);
        operand(s->getCond(), inner, "cond");
        node(s->getThen(), inner, "then");
        // An absent else is left out instead of being written as "else: null"; the finally part of
        // a try is treated the same way.
        if (s->getElse() != nullptr)
            node(s->getElse(), inner, "else");
        break;
    }
    case NodeCode::WhileStmt:
        operand(static_cast<WhileStmt*>(n)->getCond(), inner, "cond");
        node(static_cast<WhileStmt*>(n)->getBody(), inner, "body");
        break;
    case NodeCode::DoWhileStmt:
        node(static_cast<DoWhileStmt*>(n)->getBody(), inner, "body");
        operand(static_cast<DoWhileStmt*>(n)->getCond(), inner, "cond");
        break;
    // All four parts carry a role and are written even when missing, so "for (;;)" shows "init:
    // null", "cond: null" and "update: null".
    case NodeCode::ForStmt: {
        auto* s = static_cast<ForStmt*>(n);
        node(s->getE1(), inner, "init");
        operand(s->getE2(), inner, "cond");
        node(s->getE3(), inner, "update");
        node(s->getBody(), inner, "body");
        break;
    }
    case NodeCode::SwitchStmt:
        operand(static_cast<SwitchStmt*>(n)->getIndex(), inner, "index");
        node(static_cast<SwitchStmt*>(n)->getBody(), inner, "body");
        break;
    case NodeCode::SwitchLabelStmt:
        children(static_cast<SwitchLabelStmt*>(n)->getLabels(), inner, "labels");
        children(static_cast<SwitchLabelStmt*>(n)->getBody(), inner, "body");
        break;
    case NodeCode::LabelStmt:
        children(static_cast<LabelStmt*>(n)->getLabels(), inner, "labels");
        node(static_cast<LabelStmt*>(n)->getBody(), inner, "body");
        break;
    case NodeCode::SynchronizedStmt:
        operand(static_cast<SynchronizedStmt*>(n)->getCond(), inner, "lock");
        node(static_cast<SynchronizedStmt*>(n)->getBody(), inner, "body");
        break;
    case NodeCode::TryBlockStmt: {
        auto* s = static_cast<TryBlockStmt*>(n);
        node(s->getBody(), inner, "body");
        children(s->getCatches(), inner, "catches");
        if (s->getFinally() != nullptr)
            node(s->getFinally(), inner, "finally");
        break;
    }
    case NodeCode::CatchStmt:
        node(static_cast<CatchStmt*>(n)->getParameter(), inner, "param");
        node(static_cast<CatchStmt*>(n)->getBody(), inner, "body");
        break;
    case NodeCode::FinallyStmt: node(static_cast<FinallyStmt*>(n)->getBody(), inner); break;
    // A statement kind without a case here shows its heading alone; a new kind with parts needs a
    // case or they stay out of the dump.
    default: break;
    }
}

// Handles a list met as a single node, such as the first part of a for statement. Every list kind
// named here also needs a case in children(): its default branch calls node(), which would return
// here with the same list, one level deeper each time, until the depth limit.
bool Dumper::listOrLabel(Node* n, const std::string& name, int depth, const char* role)
{
    switch (n->getCode()) {
    case NodeCode::NodeList:
    case NodeCode::StmtList:
    case NodeCode::InitializerList:
    case NodeCode::UserTypeList:
    case NodeCode::LabelList:
        line(depth, role, name);
        children(n, depth + 1, nullptr, true);
        return true;
    case NodeCode::TextLabel:
        line(depth, role, name + " " + idText(static_cast<TextLabel*>(n)->getLabel()));
        return true;
    case NodeCode::CaseLabel:
        line(depth, role, name);
        operand(static_cast<CaseLabel*>(n)->getIndex(), depth + 1);
        return true;
    default: return false;
    }
}

bool Dumper::declaration(Node* n, const std::string& name, int depth, const char* role)
{
    switch (n->getCode()) {
    case NodeCode::PackageDecl: {
        auto* package = static_cast<PackageDecl*>(n);
        std::string text = name + " " + idText(package->getId()) + lines(package->getLine(), 0);
        if (package->getParentPackage() != nullptr)
            text += " parent=" + idText(package->getParentPackage()->getId());
        line(depth, role, text);
        return true;
    }
    case NodeCode::ImportDecl: {
        auto* import = static_cast<ImportDecl*>(n);
        line(depth, role, name + " " + idText(import->getId()) + lines(import->getLine(), 0));
        return true;
    }
    case NodeCode::FieldDecl:
    case NodeCode::VarDecl:
    case NodeCode::ParmDecl: variable(static_cast<ExplicitTypedDeclNode*>(n), name, depth, role); return true;
    case NodeCode::InitializerDecl: {
        auto* decl = static_cast<InitializerDecl*>(n);
        line(depth, role, name + lines(decl->getLine(), 0));
        node(decl->getBody(), depth + 1, "body");
        return true;
    }
    case NodeCode::ClassObjectDecl: {
        auto* decl = static_cast<ClassObjectDecl*>(n);
        line(depth, role, name + " " + typeName(decl->getQualifier()) + ".class" + lines(decl->getLine(), 0));
        return true;
    }
    case NodeCode::ThisDecl:
        line(depth, role, name + " " + typeName(static_cast<ThisDecl*>(n)->getLocalClass()));
        return true;
    case NodeCode::SuperDecl:
        line(depth, role, name + " " + typeName(static_cast<SuperDecl*>(n)->getType()));
        return true;
    // Placeholders have nothing but a name to show, so one line ends them.
    case NodeCode::UnresolvedFieldDecl:
    case NodeCode::UnresolvedFunctionDecl:
    case NodeCode::BuiltinFieldDecl: line(depth, role, name + " " + idText(n->getId())); return true;
    default: return false;
    }
}

void Dumper::variable(ExplicitTypedDeclNode* decl, const std::string& name, int depth, const char* role)
{
    int code = decl->getCode();
    std::string text =
        name + " " + idText(decl->getId()) + " : " + typeName(decl->getType()) + lines(decl->getLine(), 0);
    std::string modifiers = modifierText(decl->getModifiers());
    if (!modifiers.empty())
        text += " [" + modifiers + "]";
    if (code == NodeCode::FieldDecl) {
        auto* field = static_cast<FieldDecl*>(decl);
        if (field->getContainerClass() != nullptr)
            text += " in=" + typeText(field->getContainerClass());
        text += docMark(field->javadoc());
    }
    line(depth, role, text);
    // Parameters are excluded because the cast holds only for fields and local variables. A
    // variable without an initializer shows "init: null".
    if (code != NodeCode::ParmDecl)
        operand(static_cast<InitializedTypedDeclNode*>(decl)->getInitializer(), depth + 1, "init");
}

// Returns false, with nothing written, when the node is no constant, and expression() then goes on
// with its other kinds.
bool Dumper::constant(Node* n, const std::string& name, int depth, const char* role)
{
    switch (n->getCode()) {
    case NodeCode::IntConstant: {
        auto* constant = static_cast<IntConstant*>(n);
        std::string text = name + " " + std::to_string(constant->getValue());
        // The value is written in decimal and the string the node carries is added in quotes, so
        // 16 with the string 0x10 reads "IntConstant 16 '0x10'".
        if (constant->hasString())
            text += " '" + wcsToString(constant->getString().c_str()) + "'";
        line(depth, role, text);
        return true;
    }
    case NodeCode::BooleanConstant:
        line(depth, role, name + (static_cast<BooleanConstant*>(n)->isTrue() ? " true" : " false"));
        return true;
    case NodeCode::CharacterConstant: {
        auto* constant = static_cast<CharacterConstant*>(n);
        // The cast to int makes to_string() print the character's number; for the letter A that is
        // 65, followed by the constant's string.
        line(depth, role,
             name + " " + std::to_string(static_cast<int>(constant->getValue())) + " " +
                 wcsToString(constant->getString().c_str()));
        return true;
    }
    case NodeCode::StringConstant:
        line(depth, role,
             name + " " + wcsToString(static_cast<StringConstant*>(n)->getString().c_str()) + " : " +
                 typeName(n->getType()));
        return true;
    case NodeCode::NullConstant: line(depth, role, name); return true;
    default: break;
    }
    // Whatever constant kind is left is read as a ConstantWithString. A kind without a string must
    // be handled in the switch above, as NullConstant is, or this cast would be wrong.
    if (!n->isA(ConstantMeta))
        return false;
    line(depth, role, name + " " + wcsToString(static_cast<ConstantWithString*>(n)->getString().c_str()));
    return true;
}

// Expressions, and whatever else is left: the node's name and its identifier.
void Dumper::expression(Node* n, const std::string& name, int depth, const char* role)
{
    if (constant(n, name, depth, role))
        return;
    int code = n->getCode();
    switch (code) {
    // The operands have no role, so their order alone tells condition, then and else apart.
    case NodeCode::CondExpr: {
        auto* e = static_cast<CondExpr*>(n);
        line(depth, role, name);
        operand(e->getCond(), depth + 1);
        operand(e->getThen(), depth + 1);
        operand(e->getElse(), depth + 1);
        return;
    }
    case NodeCode::NewExpr: {
        auto* e = static_cast<NewExpr*>(n);
        TypeNode* type = e->getType();
        line(depth, role, name + " " + typeName(type));
        // Only the arguments and the initial part are written below the heading; the constructor,
        // when resolved, is already in the name passed in by node().
        if (e->getOp() != nullptr)
            children(e->getOp(), depth + 1, "args", true);
        if (e->getInitial() != nullptr)
            node(e->getInitial(), depth + 1, "initial");
        // An anonymous class is dumped where it stands in the enclosing member list.
        return;
    }
    default: break;
    }
    if (n->isA(UnaryExprMeta)) {
        auto* e = static_cast<UnaryExprNode*>(n);
        std::string text = name;
        // The target type of a cast is the type of the expression itself, not an operand, so it is
        // put on the heading.
        if (code == NodeCode::CastExpr)
            text += " to " + typeName(e->getType());
        line(depth, role, text);
        operand(e->getOp(), depth + 1);
        return;
    }
    if (n->isA(BinaryExprMeta)) {
        auto* e = static_cast<BinaryExprNode*>(n);
        line(depth, role, name);
        Node* second = e->getOp2();
        operand(e->getOp1(), depth + 1);
        // A NodeList as second operand is an argument list and gets an "args" header to set it off
        // from the first operand; any other second operand is a plain line beside it.
        if (second != nullptr && second->getCode() == NodeCode::NodeList)
            children(second, depth + 1, "args", true);
        else
            operand(second, depth + 1);
        return;
    }
    if (code == NodeCode::DocNode) {
        line(depth, role, "DocNode" + lines(static_cast<DocNode*>(n)->getLine(), 0));
        return;
    }
    // The last resort for any remaining kind: its name and, if it has one, its identifier, so that
    // no node reaching this point is dropped silently.
    line(depth, role, name + (n->getId() != nullptr ? " " + idText(n->getId()) : std::string()));
}

}  // namespace

// Starts at depth 0 without a role, so a null node yields an empty string.
std::string dumpTree(Node* node, bool resolved)
{
    Dumper dumper(resolved);
    dumper.node(node, 0);
    return dumper.text();
}
