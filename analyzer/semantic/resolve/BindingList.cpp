// BindingList: walks a resolved tree and writes, for every call, allocation and field reference, the
// declaration the resolver bound it to (see BindingList.h for the line format).
#include "BindingList.h"

#include <set>
#include <vector>

#include "AbstractInterface.h"
#include "ClassFileDictionary.h"
#include "Identifier.h"
#include "PackageDecl.h"
#include "RemoteUserType.h"
#include "SyntaxTree.h"
#include "UserType.h"
#include "WideText.h"

namespace {

// A name as declared: all of it, "$" included (a generated CUP$Parser$actions, a method CUP$Parser$do_action).
std::string idText(const Identifier* id) { return id != nullptr ? wcsToString(id->getFullName()) : std::string("?"); }

// Builds the dotted name from the inside out by putting each parent in front: for util inside
// java, name is first "util", then "java.util". A null package gives an empty string, which
// callers take to mean that no prefix and no dot are written. The guard ends the walk after 100
// levels should the parent chain loop.
std::string packageName(const PackageDecl* package)
{
    std::string name;
    for (int guard = 0; package != nullptr && guard < 100; package = package->getParentPackage(), ++guard)
        name = idText(package->getId()) + (name.empty() ? "" : "." + name);
    return name;
}

// The simple name a class is recorded under; anonymous classes have none.
std::string simpleName(const UserType* type)
{
    if (type == nullptr)
        return "?";
    if ((type->getCode() == NodeCode::LocalClass || type->getCode() == NodeCode::LocalInterface) &&
        static_cast<const AbstractInterface*>(type)->isAnonymous())
        return "<anon>";
    return idText(type->getId());
}

// The binary name (package, then the enclosing classes joined by '$').
std::string binaryName(const Node* type)
{
    if (type == nullptr)
        return "?";
    if (type->getCode() == NodeCode::ScopedType)
        return binaryName(static_cast<const ScopedType*>(type)->getSpecificType());
    // The leading "?" keeps a name that was not resolved apart from a real class of the same name
    // in the output.
    if (type->getCode() == NodeCode::UnresolvedUserType)
        return "?" + idText(type->getId());
    if (!type->isA(UserTypeMeta))
        return "?";
    auto* user = static_cast<const UserType*>(type);
    std::string name = simpleName(user);
    // A nested class of a class file is named Outer$Inner; its identifier's short name is the last part.
    if (type->getCode() == NodeCode::RemoteUserType && type->getId() != nullptr)
        name = wcsToString(type->getId()->getFullName());
    // This is the package of the type itself; for a nested source class the loop below replaces it
    // with that of each container in turn, so the outermost class decides the prefix.
    const PackageDecl* package = user->getPackage();
    if (type->getCode() == NodeCode::LocalClass || type->getCode() == NodeCode::LocalInterface) {
        const AbstractInterface* outer = static_cast<const AbstractInterface*>(type)->getContainer();
        // Class C in B in A of package p grows from "C" to "B$C" to "A$B$C", and the prefix then
        // gives "p.A$B$C". Class-file types skip this walk, since their full name already contains
        // the outer classes.
        for (int guard = 0; outer != nullptr && guard < 100; outer = outer->getContainer(), ++guard) {
            name = simpleName(outer) + "$" + name;
            package = outer->getPackage();
        }
    }
    std::string prefix = packageName(package);
    return prefix.empty() ? name : prefix + "." + name;
}

// The binary name of a type a type reference names: a class file's as binaryName gives it; a source type's
// package, then its enclosing types (an interface's too, where it stands in a class) joined by '$', a local
// class by its own name (without the number a compiler adds), an anonymous class as "<anon>".
std::string referencedTypeName(UserType* type)
{
    // Null and everything that is not a source type go to binaryName, so the cast below is made
    // only for the two node codes that are AbstractInterface nodes.
    if (type == nullptr || (type->getCode() != NodeCode::LocalClass && type->getCode() != NodeCode::LocalInterface))
        return binaryName(type);
    auto* cls = static_cast<AbstractInterface*>(type);
    std::string name = simpleName(cls);
    const PackageDecl* package = cls->getPackage();
    // Follows outerType() where binaryName follows getContainer(), so the two functions need not
    // give the same name for one source type. Targets of "type" lines come from here, those of
    // fields and methods in class files from binaryName; merging the two would change the listing.
    for (int guard = 0; guard < 100; ++guard) {
        cls = cls->outerType();
        if (cls == nullptr)
            break;
        name = simpleName(cls) + "$" + name;
        package = cls->getPackage();
    }
    std::string prefix = packageName(package);
    return prefix.empty() ? name : prefix + "." + name;
}

// The erased JVM descriptor of a type.
std::string descriptor(const Node* type)
{
    if (type == nullptr)
        return "?";
    switch (type->getCode()) {
    case NodeCode::ByteType: return "B";
    case NodeCode::CharType: return "C";
    case NodeCode::DoubleType: return "D";
    case NodeCode::FloatType: return "F";
    case NodeCode::IntType: return "I";
    case NodeCode::LongType: return "J";
    case NodeCode::ShortType: return "S";
    case NodeCode::VoidType: return "V";
    case NodeCode::BooleanType: return "Z";
    case NodeCode::StringType: return "Ljava/lang/String;";
    // Each array level adds one "[" before the element's descriptor, so int[][] becomes "[[I".
    case NodeCode::ArrayType: return "[" + descriptor(static_cast<const ArrayType*>(type)->getType());
    default: break;
    }
    // Other types are written as classes: java.util.Map becomes "Ljava/util/Map;". Only dots are
    // replaced, so the '$' of a nested class stays as the class file has it.
    std::string name = binaryName(type);
    for (char& c : name)
        if (c == '.')
            c = '/';
    return "L" + name + ";";
}

// Joins the parameter descriptors without separators and appends the result type: a method taking
// (int, String[]) and returning boolean gives "(I[Ljava/lang/String;)Z". A constructor ends in "V"
// because its node's type is its class, not a result. An empty argument cell is written as "?".
std::string methodDescriptor(FunctionDecl* function)
{
    std::string text = "(";
    for (NodeList* cell = function->getArgs(); cell != nullptr; cell = cell->getNext())
        text += descriptor(cell->getValue() != nullptr ? cell->getValue()->getType() : nullptr);
    text += ")";
    text += function->isA(ConstructorDeclMeta) ? "V" : descriptor(function->getType());
    return text;
}

// Whether the class file of type declares the field node itself.
bool declaresField(UserType* type, const FieldDecl* field)
{
    if (type == nullptr || type->getCode() != NodeCode::RemoteUserType)
        return false;
    // The cast yields null when the type's dictionary is of another kind; the type then counts as
    // not declaring the field and the search in fieldOwner goes on.
    auto* dictionary = dynamic_cast<ClassFileDictionary*>(static_cast<RemoteUserType*>(type)->getClassFileDict());
    if (dictionary == nullptr || field->getId() == nullptr)
        return false;
    // The masked hash picks the one chain where the field's name would be stored. Cells are
    // compared by node address rather than by name, so a field of the same name in another class,
    // which may hide this one, is not mistaken for it.
    for (DictionaryCell* cell = dictionary->getChain(field->getId()->getHash() & dictionary->getMask());
         cell != nullptr; cell = cell->next)
        if (cell->node == field)
            return true;
    return false;
}

// Walks one tree and writes a line for each reference as it meets it. unit() hands classes to
// typeBody(), which passes their members to member(); from there any(), statement() and
// expression() call one another down the tree, and emit() writes the lines. The walk keeps two
// stacks: the lines of the statements and declarations around the current node, and the classes
// around it. Code that pushes on either must pop before it returns, or later lines get a wrong
// line number or a wrong field owner.
class Lister {
public:
    Lister(std::ostream& out, std::string file) : out_(out), file_(std::move(file)) { }

    // A top node that is not a NodeList writes nothing, and entries that are not classes or
    // interfaces are passed over.
    void unit(Node* top)
    {
        for (auto* cell = top != nullptr && top->getCode() == NodeCode::NodeList ? static_cast<NodeList*>(top)
                                                                                 : nullptr;
             cell != nullptr; cell = cell->getNext())
            if (isClass(cell->getValue()))
                typeBody(static_cast<AbstractInterface*>(cell->getValue()));
    }

private:
    // Guards the casts to AbstractInterface in this class; a class-file type or an unresolved one
    // answers false. Null is allowed.
    static bool isClass(const Node* n)
    {
        return n != nullptr && (n->getCode() == NodeCode::LocalClass || n->getCode() == NodeCode::LocalInterface);
    }

    // Writes five tab-separated columns: file, line, kind, name, target. The line is that of the
    // innermost statement or declaration on the stack, not of the reference itself, so a call on
    // the third line of a long statement is listed under the line recorded for that statement.
    // With an empty stack the column holds -1.
    void emit(const char* kind, const std::string& name, const std::string& target)
    {
        out_ << file_ << "\t" << (anchors_.empty() ? -1 : anchors_.back()) << "\t" << kind << "\t" << name << "\t"
             << target << "\n";
    }

    // Anonymous classes are listed where they are created, every other class once where it stands.
    void typeBody(AbstractInterface* type)
    {
        if (!seen_.insert(type).second || depth_ > 200)
            return;
        // Makes this class the innermost one for fieldOwner() while its members are walked; the
        // pop at the end gives the enclosing class its place back.
        classes_.push_back(type);
        ++depth_;
        // The header's types; an anonymous class's base is listed where the class is created.
        if (!type->isAnonymous()) {
            // A superclass is listed only for a class whose header names one; without the test, a
            // superclass that the source does not write would appear as a reference. A
            // LocalInterface contributes just its getImplements() list.
            if (type->getCode() == NodeCode::LocalClass && static_cast<LocalClass*>(type)->namesSuper())
                typeReference(type->getSuper(), type->getLine());
            for (UserTypeList* cell = type->getImplements(); cell != nullptr; cell = cell->getNext())
                typeReference(cell->getValue(), type->getLine());
        }
        // The list holds fields, methods, initializers and nested types together; member() sorts
        // them by node code.
        for (NodeList* cell = type->getFields(); cell != nullptr; cell = cell->getNext())
            member(cell->getValue());
        --depth_;
        classes_.pop_back();
    }

    void member(Node* n)
    {
        if (n == nullptr)
            return;
        if (isClass(n)) {
            // An anonymous class is left to allocation(). Walking it here would enter it in seen_,
            // and allocation() would then find it already listed and write nothing at the place
            // where it is created.
            if (!static_cast<AbstractInterface*>(n)->isAnonymous())
                typeBody(static_cast<AbstractInterface*>(n));
            return;
        }
        // Has to be tested before the switch, whose default drops the node and with it the
        // references inside the block.
        if (n->isA(StmtMeta)) {  // an instance initializer block
            any(n);
            return;
        }
        switch (n->getCode()) {
        case NodeCode::FieldDecl: {
            auto* field = static_cast<FieldDecl*>(n);
            // A field declaration is not a statement, so nothing else would supply a line for its
            // initializer; references there are listed under the field's own line.
            anchors_.push_back(field->getLine());
            typeReference(field->getType(), field->getLine());
            expression(field->getInitializer());
            anchors_.pop_back();
            break;
        }
        case NodeCode::NamedFunctionDecl:
        case NodeCode::ExplicitConstructorDecl: {
            auto* function = static_cast<FunctionDecl*>(n);
            // A constructor's type is its class, which its header does not write.
            if (n->getCode() == NodeCode::NamedFunctionDecl)
                typeReference(function->getType(), function->getLine());
            // Types in the header get their line passed explicitly, since no statement is on the
            // stack yet. A parameter uses the line of its own declaration when it has one, so a
            // parameter list spread over several lines is listed line by line. The body needs no
            // such help: its statements push their own lines.
            for (NodeList* cell = function->getArgs(); cell != nullptr; cell = cell->getNext())
                if (Node* parameter = cell->getValue())
                    typeReference(parameter->getType(), declarationLine(parameter, function->getLine()));
            for (UserTypeList* cell = function->getThrows(); cell != nullptr; cell = cell->getNext())
                typeReference(cell->getValue(), function->getLine());
            any(function->getBody());
            break;
        }
        case NodeCode::InitializerDecl: any(static_cast<CodeDecl*>(n)->getBody()); break;
        default: break;
        }
    }

    // A node in statement position: a statement, a list of them, a local declaration or an expression.
    void any(Node* n)
    {
        if (n == nullptr || ++depth_ > 2000) {
            --depth_;
            return;
        }
        switch (n->getCode()) {
        case NodeCode::StmtList:
            for (auto* cell = static_cast<StmtList*>(n); cell != nullptr; cell = cell->getNext())
                any(cell->getValue());
            break;
        case NodeCode::NodeList:
        case NodeCode::LabelList:
            for (auto* cell = static_cast<NodeList*>(n); cell != nullptr; cell = cell->getNext())
                any(cell->getValue());
            break;
        case NodeCode::CaseLabel: expression(static_cast<CaseLabel*>(n)->getIndex()); break;
        // In statement position a VarDecl is a declaration, so its type and initializer are
        // walked. Its own line goes on top of the statement's, so in a declaration spread over
        // several lines each variable's initializer is listed under the line of that variable.
        case NodeCode::VarDecl: {
            auto* variable = static_cast<VarDecl*>(n);
            anchors_.push_back(variable->getLine());
            typeReference(variable->getType(), variable->getLine());
            expression(variable->getInitializer());
            anchors_.pop_back();
            break;
        }
        default:
            // What is neither a statement nor a class is taken as an expression; this is how plain
            // expressions in a for header, which also come through here, are reached.
            if (n->isA(StmtMeta))
                statement(static_cast<StmtNode*>(n));
            else if (isClass(n))
                typeBody(static_cast<AbstractInterface*>(n));
            else
                expression(n);
            break;
        }
        --depth_;
    }

    // Pushes the statement's line for the references directly in it; nested statements put theirs
    // on top. Each case must leave by break, not return, because the pop after the switch has to
    // run. Children are visited in the order the source writes them, which sets the order of the
    // output lines.
    void statement(StmtNode* n)
    {
        anchors_.push_back(n->getLine());
        switch (n->getCode()) {
        case NodeCode::BlockStmt: any(static_cast<BlockStmt*>(n)->getBody()); break;
        case NodeCode::CompoundStmt: expression(static_cast<CompoundStmt*>(n)->getBody()); break;
        case NodeCode::ReturnStmt: expression(static_cast<ReturnStmt*>(n)->getBody()); break;
        case NodeCode::ThrowStmt: expression(static_cast<ThrowStmt*>(n)->getBody()); break;
        case NodeCode::DeclStmt: any(static_cast<DeclStmt*>(n)->getDecls()); break;
        case NodeCode::ClassDeclStmt: any(static_cast<ClassDeclStmt*>(n)->getBody()); break;
        case NodeCode::IfStmt: {
            auto* s = static_cast<IfStmt*>(n);
            expression(s->getCond());
            any(s->getThen());
            any(s->getElse());
            break;
        }
        case NodeCode::WhileStmt:
            expression(static_cast<WhileStmt*>(n)->getCond());
            any(static_cast<WhileStmt*>(n)->getBody());
            break;
        // The body comes first here, unlike in a while loop, because the condition stands after it
        // in the source.
        case NodeCode::DoWhileStmt:
            any(static_cast<DoWhileStmt*>(n)->getBody());
            expression(static_cast<DoWhileStmt*>(n)->getCond());
            break;
        // The first and third parts go through any(), which accepts declarations and lists as well
        // as expressions; the second is a single expression. The third is walked before the body,
        // following the text and not the order of execution.
        case NodeCode::ForStmt: {
            auto* s = static_cast<ForStmt*>(n);
            any(s->getE1());
            expression(s->getE2());
            any(s->getE3());
            any(s->getBody());
            break;
        }
        case NodeCode::SwitchStmt:
            expression(static_cast<SwitchStmt*>(n)->getIndex());
            any(static_cast<SwitchStmt*>(n)->getBody());
            break;
        case NodeCode::SwitchLabelStmt:
            any(static_cast<SwitchLabelStmt*>(n)->getLabels());
            any(static_cast<SwitchLabelStmt*>(n)->getBody());
            break;
        case NodeCode::LabelStmt: any(static_cast<LabelStmt*>(n)->getBody()); break;
        case NodeCode::SynchronizedStmt:
            expression(static_cast<SynchronizedStmt*>(n)->getCond());
            any(static_cast<SynchronizedStmt*>(n)->getBody());
            break;
        case NodeCode::TryBlockStmt: {
            auto* s = static_cast<TryBlockStmt*>(n);
            any(s->getBody());
            any(s->getCatches());
            any(s->getFinally());
            break;
        }
        // The caught type is a type reference of its own, listed under the parameter's line, or
        // under the line of the catch when the parameter has none.
        case NodeCode::CatchStmt: {
            auto* s = static_cast<CatchStmt*>(n);
            if (ParmDecl* parameter = s->getParameter())
                typeReference(parameter->getType(), declarationLine(parameter, s->getLine()));
            any(s->getBody());
            break;
        }
        case NodeCode::FinallyStmt: any(static_cast<FinallyStmt*>(n)->getBody()); break;
        // Statements without a case above add no lines.
        default: break;
        }
        anchors_.pop_back();
    }

    // Writes the lines for a node used as a value and descends into its operands. A local variable
    // or parameter met here is a use, not a declaration: it has no case and falls to the default
    // without a line, while any() would walk the same VarDecl as a declaration.
    void expression(Node* n)
    {
        if (n == nullptr || ++depth_ > 2000) {
            --depth_;
            return;
        }
        switch (n->getCode()) {
        // A field written without a qualifier has no scope, so the owner of a class-file field is
        // looked for from the classes around the reference.
        case NodeCode::FieldDecl: field(static_cast<FieldDecl*>(n), nullptr); break;
        case NodeCode::BuiltinFieldDecl: emit("field", idText(n->getId()), "length"); break;
        case NodeCode::UnresolvedFieldDecl: emit("field", idText(n->getId()), "unresolved"); break;
        case NodeCode::ExplicitCallExpr: call(static_cast<CallExpr*>(n)); break;
        case NodeCode::ThisCallExpr:
        case NodeCode::SuperCallExpr: constructorCall(static_cast<CallExpr*>(n), nullptr); break;
        case NodeCode::NewExpr: allocation(static_cast<NewExpr*>(n), nullptr); break;
        case NodeCode::ComponentRef: selection(static_cast<ComponentRef*>(n)); break;
        case NodeCode::CastExpr:
            // The -1 lists the type under the statement or declaration around the cast.
            typeReference(static_cast<CastExpr*>(n)->getType(), -1);
            expression(static_cast<CastExpr*>(n)->getOp());
            break;
        case NodeCode::InstanceOfExpr:
            expression(static_cast<InstanceOfExpr*>(n)->getOp1());
            typeReference(static_cast<InstanceOfExpr*>(n)->getOp2(), -1);
            break;
        case NodeCode::ClassObjectDecl: typeReference(static_cast<ClassObjectDecl*>(n)->getQualifier(), -1); break;
        case NodeCode::CondExpr: {
            auto* e = static_cast<CondExpr*>(n);
            expression(e->getCond());
            expression(e->getThen());
            expression(e->getElse());
            break;
        }
        case NodeCode::NodeList:
            for (auto* cell = static_cast<NodeList*>(n); cell != nullptr; cell = cell->getNext())
                expression(cell->getValue());
            break;
        case NodeCode::InitializerList:
            for (auto* cell = static_cast<InitializerList*>(n); cell != nullptr; cell = cell->getNext())
                expression(cell->getValue());
            break;
        // Operators are recognised by their meta class, so their kinds need no cases of their own;
        // they write nothing themselves and only lead to their operands. Nodes that are neither,
        // such as literals, end the descent.
        default:
            if (n->isA(UnaryExprMeta)) {
                expression(static_cast<UnaryExprNode*>(n)->getOp());
            } else if (n->isA(BinaryExprMeta)) {
                expression(static_cast<BinaryExprNode*>(n)->getOp1());
                expression(static_cast<BinaryExprNode*>(n)->getOp2());
            }
            break;
        }
        --depth_;
    }

    // The scope a member was selected from: the class named on the left, else the left side's type.
    static UserType* scopeOf(Node* left)
    {
        if (left == nullptr)
            return nullptr;
        // For Foo.x with Foo a class, the left node is itself the type and is the scope; for foo.x
        // with foo a variable, the scope is the type of foo. An array or primitive type on the
        // left gives null.
        if (left->isA(UserTypeMeta))
            return static_cast<UserType*>(left);
        TypeNode* type = left->getType();
        return type != nullptr && type->isA(UserTypeMeta) ? static_cast<UserType*>(type) : nullptr;
    }

    // The selected member is written before what stands to its left, so for field accesses a.b.c
    // the line for c comes first, then b, then a. A class name on the left adds no line.
    void selection(ComponentRef* r)
    {
        Node* member = r->getOp2();
        Node* left = r->getOp1();
        if (member != nullptr) {
            switch (member->getCode()) {
            case NodeCode::FieldDecl: field(static_cast<FieldDecl*>(member), scopeOf(left)); break;
            case NodeCode::BuiltinFieldDecl:
            case NodeCode::UnresolvedFieldDecl: expression(member); break;
            // Returns instead of breaking because allocation() and constructorCall() walk the left
            // side themselves; reaching the call at the end would list its references twice.
            case NodeCode::NewExpr: allocation(static_cast<NewExpr*>(member), left); return;
            case NodeCode::ThisCallExpr:
            case NodeCode::SuperCallExpr: constructorCall(static_cast<CallExpr*>(member), left); return;
            default: break;
            }
        }
        expression(left);
    }

    void field(FieldDecl* f, UserType* scope)
    {
        std::string name = idText(f->getId());
        // A line of 0 or more marks a field declared in source, written like "src A.java:12
        // A.count". A field from a class file has a negative line and is named by owner and
        // descriptor instead, as in "class java.lang.System.out Ljava/io/PrintStream;".
        if (f->getLine() >= 0) {
            emit("field", name, sourceTarget(f->getSourceInfo().file, f->getLine(), f->getContainerClass(), name));
            return;
        }
        UserType* owner = fieldOwner(f, scope);
        emit("field", name,
             "class " + (owner != nullptr ? binaryName(owner) : std::string("?")) + "." + name + " " +
                 descriptor(f->getType()));
    }

    // The class file that declares a class-file field: searched from the scope, else from the classes
    // around the reference, through super classes and interfaces.
    UserType* fieldOwner(FieldDecl* f, UserType* scope)
    {
        // Order matters, since the first hit wins: the scope if there is one, then the classes
        // around the reference from the innermost outwards, each followed by its containers.
        // Repeated entries do no harm because visited skips them.
        std::vector<UserType*> starts;
        if (scope != nullptr)
            starts.push_back(scope);
        for (auto it = classes_.rbegin(); it != classes_.rend(); ++it)
            for (AbstractInterface* outer = *it; outer != nullptr; outer = outer->getContainer())
                starts.push_back(outer);
        // Shared by all starting points: a type already searched without success is not searched
        // again, and a cycle in the hierarchy ends. The limit of 5000 therefore applies to the
        // whole search, not to each start.
        std::set<const UserType*> visited;
        for (UserType* start : starts) {
            std::vector<UserType*> pending{start};
            while (!pending.empty() && visited.size() < 5000) {
                UserType* type = pending.back();
                pending.pop_back();
                // Unwrapped before the visited test, so that a scoped name and the class it stands
                // for count as one type.
                if (type != nullptr && type->getCode() == NodeCode::ScopedType)
                    type = static_cast<ScopedType*>(type)->getSpecificType();
                if (type == nullptr || !visited.insert(type).second)
                    continue;
                if (declaresField(type, f))
                    return type;
                for (UserTypeList* cell = type->getImplements(); cell != nullptr; cell = cell->getNext())
                    pending.push_back(cell->getValue());
                // Pushed last and so popped first: the superclass chain is followed before the
                // interfaces. A null superclass may be pushed, because the null test above drops
                // it.
                pending.push_back(type->getSuper());
            }
        }
        return nullptr;
    }

    static std::string sourceTarget(const std::string& file, int line, UserType* owner, const std::string& name)
    {
        return "src " + file + ":" + std::to_string(line) + " " + simpleName(owner) + "." + name;
    }

    // Gives one of four forms: "unresolved" for a node that is not a function; "default" with file
    // and class for an implicit constructor; "src" with file and line for a function declared in
    // source; "class" with the descriptor for one from a class file, as in "class
    // java.lang.String.length()I". Constructors are named "<init>" in the last two.
    static std::string functionTarget(Node* n)
    {
        if (n == nullptr || !n->isA(FunctionDeclMeta))
            return "unresolved";
        auto* f = static_cast<FunctionDecl*>(n);
        bool constructor = f->isA(ConstructorDeclMeta);
        std::string name = constructor ? "<init>" : idText(f->getId());
        UserType* owner = f->getClass();
        // Decided before the line test because an implicit constructor has no declaration to point
        // to; the file of its class is given instead, or "?" when the class is not a source class.
        if (f->getCode() == NodeCode::ImplicitConstructorDecl) {
            if (owner != nullptr && owner->getCode() == NodeCode::LocalClass)
                return "default " + static_cast<AbstractInterface*>(owner)->getFile() + " " + simpleName(owner);
            return "default ? " + simpleName(owner);
        }
        if (f->getLine() >= 0) {
            // The class reported is the container class when the function has one, else the class
            // from getClass().
            UserType* container = f->getContainerClass();
            return sourceTarget(f->getSourceInfo().file, f->getLine(), container != nullptr ? container : owner, name);
        }
        return "class " + binaryName(owner) + "." + name + methodDescriptor(f);
    }

    void call(CallExpr* c)
    {
        Node* function = c->getOp1();
        Node* left = nullptr;
        std::string name = "?";
        std::string target = "unresolved";
        // A qualified call has a ComponentRef as its function: the right side is the method and
        // the left side the object or class it is called on, which is kept for the walk below.
        if (function != nullptr && function->getCode() == NodeCode::ComponentRef) {
            left = static_cast<ComponentRef*>(function)->getOp1();
            function = static_cast<ComponentRef*>(function)->getOp2();
        }
        // A declaration that is not a function still supplies the name, while functionTarget()
        // answers "unresolved" for it, so a call that could not be bound is listed with the name
        // it was written with.
        if (function != nullptr && (function->isA(FunctionDeclMeta) || function->isA(DeclMeta))) {
            name = idText(function->getId());
            target = functionTarget(function);
        }
        // The call is written before its qualifier and its arguments: a.f(x).g(y) gives g, then f,
        // then the references in a, x and y.
        emit("call", name, target);
        expression(left);
        expression(c->getOp2());
    }

    // Handles this(...) and super(...). outer is the expression before the dot in a qualified call
    // such as outer.super(...), and is null when there is none; its references come after the
    // constructor's line and before those of the arguments.
    void constructorCall(CallExpr* c, Node* outer)
    {
        emit("ctor", c->getCode() == NodeCode::ThisCallExpr ? "this" : "super", functionTarget(c->getOp1()));
        expression(outer);
        expression(c->getOp2());
    }

    // The line a parameter was declared at, else fallback.
    static int declarationLine(Node* declaration, int fallback)
    {
        if (declaration != nullptr && declaration->isA(DeclMeta)) {
            int line = static_cast<DeclNode*>(declaration)->getLine();
            if (line >= 0)
                return line;
        }
        return fallback;
    }

    // A type name written in the source, at line (-1: the statement or declaration around it): the class
    // an array type's elements have, nothing for a primitive type. Named by its last identifier.
    void typeReference(Node* type, int line)
    {
        // Removes the array levels, so String[][] is listed as a reference to String. The sizes in
        // an array creation are not looked at here; dimensions() walks them.
        for (int guard = 0; type != nullptr && type->getCode() == NodeCode::ArrayType && guard < 300; ++guard)
            type = static_cast<ArrayType*>(type)->getType();
        if (type == nullptr || !type->isA(UserTypeMeta) || type->getCode() == NodeCode::NullType)
            return;
        if (type->getCode() == NodeCode::ScopedType) {
            NamedUserType* named = static_cast<ScopedType*>(type)->getSpecificType();
            // A scoped name without a class behind it is still listed, under its own identifier
            // and as "unresolved", so the reference does not vanish from the output.
            if (named == nullptr) {
                const Identifier* id = static_cast<ScopedType*>(type)->getTypeId();
                emitType(line, id != nullptr ? idText(id) : std::string("?"), "unresolved");
                return;
            }
            type = named;
        }
        switch (type->getCode()) {
        case NodeCode::LocalClass:
        case NodeCode::LocalInterface:
            emitType(line, idText(type->getId()), "type " + referencedTypeName(static_cast<UserType*>(type)));
            break;
        case NodeCode::RemoteUserType:
            // A member class of a class file is named Outer$Inner; the source writes its last part.
            emitType(line, type->getId() != nullptr ? wcsToString(type->getId()->getName()) : std::string("?"),
                     "type " + referencedTypeName(static_cast<UserType*>(type)));
            break;
        default: emitType(line, idText(type->getId()), "unresolved"); break;
        }
    }

    // Puts line on the stack just for this one output line. A negative line pushes nothing, which
    // leaves the surrounding statement's line in force; push and pop depend on the same test and
    // stay paired.
    void emitType(int line, const std::string& name, const std::string& target)
    {
        if (line >= 0)
            anchors_.push_back(line);
        emit("type", name, target);
        if (line >= 0)
            anchors_.pop_back();
    }

    void dimensions(Node* type)
    {
        if (type == nullptr || type->getCode() != NodeCode::ArrayType || ++depth_ > 2000) {
            --depth_;
            return;
        }
        // Goes down to the element type first, so the size held by the innermost array type is
        // walked before those around it.
        dimensions(static_cast<ArrayType*>(type)->getType());
        expression(static_cast<ArrayType*>(type)->getDim());
        --depth_;
    }

    // The class or interface an anonymous class is made of: a class file's by binary name, a source type's by
    // simple name.
    static std::string superName(UserType* type)
    {
        if (type != nullptr && type->getCode() == NodeCode::ScopedType)
            type = static_cast<ScopedType*>(type)->getSpecificType();
        return isClass(type) ? simpleName(type) : binaryName(type);
    }

    void allocation(NewExpr* e, Node* outer)
    {
        TypeNode* type = e->getType();
        // Creating an array calls no constructor, so there is no "new" line: just the element
        // class, the references in the sizes and those in the initializer.
        if (type != nullptr && type->getCode() == NodeCode::ArrayType) {
            typeReference(type, -1);
            dimensions(type);
            expression(e->getInitial());
            return;
        }
        if (isClass(type) && static_cast<AbstractInterface*>(type)->isAnonymous()) {
            auto* anonymous = static_cast<AbstractInterface*>(type);
            // The class or interface named after new: an anonymous class of a source interface the parser knew
            // implements it (its super class is Object), one of any other interface has it as super type.
            UserType* base =
                anonymous->getImplements() != nullptr ? anonymous->getImplements()->getValue() : anonymous->getSuper();
            // The target names the base type rather than a constructor, since the anonymous class
            // has no name to give.
            emit("new", "<new>", "anon " + superName(base));
            expression(outer);
            typeReference(base, -1);
            expression(e->getInitial());
            expression(e->getOp());
            // The body is walked after the creation's own operands, so the lines of its members
            // follow those of the arguments. During the walk the anonymous class is the innermost
            // one for field lookups.
            typeBody(anonymous);
            return;
        }
        // For a class without a written constructor the target has the "default" form; when no
        // constructor was bound, functionTarget() receives null and gives "unresolved".
        emit("new", "<new>", functionTarget(e->getConstructor()));
        expression(outer);
        typeReference(type, -1);
        expression(e->getOp());
        expression(e->getInitial());
    }

    // Held by reference, so the stream must outlive the Lister.
    std::ostream& out_;
    std::string file_;
    // Lines of the statements and declarations around the current node, innermost last; emit()
    // reads the last one.
    std::vector<int> anchors_;
    // Classes being walked, innermost last; fieldOwner() reads them from the back.
    std::vector<AbstractInterface*> classes_;
    // Types already entered, by node address, so two classes with the same name are both listed.
    std::set<const Node*> seen_;
    int depth_ = 0;
};

}  // namespace

// file is only the text of the first column and is not opened here. Each call uses a new Lister,
// so nothing carries over from one tree to the next, and listing the same tree twice writes its
// lines twice.
void listBindings(std::ostream& out, const std::string& file, Node* top)
{
    Lister lister(out, file);
    lister.unit(top);
}
