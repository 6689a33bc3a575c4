// JavaParser's name classification and tree-building helpers: what a dotted name, a call, a qualified
// `new`, a package declaration or a class header turn out to be, decided while the grammar reduces them.
// Undecided names become placeholders (unresolved types, fields, functions) for the resolution pass.
#include "JavaParser.h"

#include <cstdint>
#include <cwchar>
#include <sstream>
#include <vector>

#include "AbstractInterface.h"
#include "ChainGuard.h"
#include "DeclNode.h"
#include "DocNode.h"
#include "ExprNode.h"
#include "Firewall.h"
#include "GlobalDictionary.h"
#include "Identifier.h"
#include "ImportDictionary.h"
#include "JavaParseEngine.h"
#include "LookupClient.h"
#include "NodeList.h"
#include "PackageDecl.h"
#include "PackageDictionary.h"
#include "ReconVisitor.h"
#include "RemoteUserType.h"
#include "SharedPlaceholders.h"
#include "TypeNode.h"
#include "UserType.h"

namespace {

bool isClassFileType(const Node* node)
{
    return node != nullptr &&
           (node->getCode() == NodeCode::RemoteUserType || node->getCode() == NodeCode::EcmaObjectType);
}

bool hasCode(const Node* node, int code) { return node != nullptr && node->getCode() == code; }

// Appends what ReconVisitor prints, with class types as names, for the dotted names that imports and
// package declarations are made of: component references and scoped types ("left.right") of packages, classes and
// unresolved names, each written as its short name. False for any other node, parentheses or a name
// with a character that would be escaped; the caller then prints with ReconVisitor.
bool appendDottedName(Node* node, std::string& text)
{
    switch (node->getCode()) {
    case NodeCode::ComponentRef: {
        auto* ref = static_cast<ComponentRef*>(node);
        Node* left = ref->getOp1();
        Node* right = ref->getOp2();
        if (left != nullptr && (needsParens(ref, left, LeftToRight) || !appendDottedName(left, text)))
            return false;
        text += '.';
        return right == nullptr || (!needsParens(ref, right, RightToLeft) && appendDottedName(right, text));
    }
    case NodeCode::ScopedType: {
        auto* scoped = static_cast<ScopedType*>(node);
        if (Node* scope = scoped->getScope(); scope != nullptr && !appendDottedName(scope, text))
            return false;
        text += '.';
        Node* type = scoped->getSpecificType();
        return type == nullptr || appendDottedName(type, text);
    }
    case NodeCode::PackageDecl:
    case NodeCode::LocalClass:
    case NodeCode::RemoteUserType:
    case NodeCode::UnresolvedUserType:
    case NodeCode::UnresolvedFieldDecl: {
        const Identifier* id = node->getId();
        if (id == nullptr)
            return false;
        // The name is written in one piece: room for all of it first, then each character checked.
        const wchar_t* name = id->getName();
        size_t length = std::wcslen(name);
        size_t start = text.size();
        text.resize(start + length);
        char* out = text.data() + start;
        for (size_t i = 0; i < length; ++i) {
            if (name[i] < 0x20 || name[i] >= 0x7F)
                return false;
            out[i] = static_cast<char>(name[i]);
        }
        return true;
    }
    default: return false;
    }
}

// Keeps the first type or package and passes over every variable, field and method.
class FindTypeOrPackage : public FindFirst {
public:
    bool _look(Node* candidate) override
    {
        return candidate != nullptr &&
               (candidate->isA(UserTypeMeta) || candidate->getCode() == NodeCode::PackageDecl) && keep(candidate);
    }
    bool takesFields() const override { return false; }
    bool takesMethods() const override { return false; }
};

// The package that a qualifier read as a package name ends in (p, or the selection p.q): null for any other.
PackageDecl* packageQualifier(Node* qualifier)
{
    if (hasCode(qualifier, NodeCode::ComponentRef))
        qualifier = static_cast<ComponentRef*>(qualifier)->getOp2();
    return hasCode(qualifier, NodeCode::PackageDecl) ? static_cast<PackageDecl*>(qualifier) : nullptr;
}

}  // namespace

std::string JavaParser::nameText(Node* name)
{
    // Dotted names of the common kinds are written directly; any other through the printer.
    std::string direct;
    if (name != nullptr && appendDottedName(name, direct))
        return direct;
    return nodeToString(name);
}

PackageDecl* JavaParser::createPackage(Node* name, int line)
{
    std::string text = nameText(name);
    PackageDecl* parent = nullptr;
    const Identifier* id;
    size_t dot = text.rfind('.');
    if (dot != std::string::npos && dot >= 1) {
        GlobalDictionary* global = _engine.getGlobalDict();
        std::string enclosing = text.substr(0, dot);
        parent = global != nullptr ? global->lookupPackage(enclosing) : nullptr;
        // lookupPackage answers the deepest package of the name that the class path has: the rest of
        // the name gets package nodes of its own, so that the package keeps its whole dotted name.
        size_t found = 0;
        for (PackageDecl* p = parent; p != nullptr; p = p->getParentPackage())
            found += (p->getName() != nullptr ? std::wcslen(p->getName()) : 0) + 1;
        for (size_t start = found; start < enclosing.size() + 1;) {
            size_t end = enclosing.find('.', start);
            if (end == std::string::npos)
                end = enclosing.size();
            parent = new PackageDecl(parent, Identifier::create(enclosing.substr(start, end - start), false), _fileName,
                                     line);
            start = end + 1;
        }
        id = Identifier::create(text.substr(dot + 1), false);
    } else {
        id = Identifier::create(text, false);
    }
    _package = new PackageDecl(parent, id, _fileName, line);
    return _package;
}

bool JavaParser::checkForSource(const Identifier* id)
{
    // A type this unit declares is what the name means wherever a source of the name lies.
    if (_symbolTable.leftToResolver(id))
        return false;
    if (_engine.checkForSource(id))
        return true;
    ImportDictionary* imports = _symbolTable.getImports();
    int importPaths = imports != nullptr ? imports->getNumImportPaths() : 0;
    // The answer changes only when an import adds a directory; the same names are asked for again and again.
    auto known = sourceFound_.find(id);
    if (known != sourceFound_.end() && known->second.importPaths == importPaths)
        return known->second.found;
    bool found = false;
    for (int i = 0; i < importPaths && !found; ++i)
        found = _engine.testJavaSource(imports->importPath(i), id);
    if (!found)
        found = _engine.testJavaSource(sourceDirectory(), id);
    sourceFound_[id] = SourceSearch{found, importPaths};
    return found;
}

const std::string& JavaParser::sourceDirectory()
{
    if (sourceDirectory_.empty() || !(sourceDirectoryOf_ == _fileName)) {
        sourceDirectory_ = JavaParseEngine::sourceFolder(_fileName);
        sourceDirectoryOf_ = _fileName;
    }
    return sourceDirectory_;
}

void JavaParser::lookForOwnPackageSource(Node* found)
{
    const Node*& seen = ownSourceSeen_[(reinterpret_cast<std::uintptr_t>(found) >> 4) & 63];
    if (seen == found)
        return;
    seen = found;
    const Identifier* id = found->getId();
    if (id == nullptr || !ownSourceLooked_.try_emplace(id, true).second ||
        samePackageName(static_cast<UserType*>(found)->getPackage(), _package))
        return;
    ImportDictionary* imports = _symbolTable.getImports();
    // A single-type import comes before the unit's own package.
    if (imports == nullptr || !imports->getBorrowedFor(id).empty())
        return;
    bool source = false;
    for (int i = 0; i < ownImportPaths_ && i < imports->getNumImportPaths() && !source; ++i)
        source = _engine.testJavaSource(imports->importPath(i), id);
    if (!source)
        source = _engine.testJavaSource(sourceDirectory(), id);
    // A class whose super type the name stands for inherits the source's member types, not the class file's.
    if (source)
        _symbolTable.hiddenByOwnPackageSource(found);
}

// Where only a type may stand (a declaration's type, after new, a cast, before .this, .super and .class) a name
// is a type, or a package followed by a type: never a variable. The tree the grammar built for the name
// before it knew the position is read again here, and what the parser cannot decide yet (a member type
// declared further down or inherited from a unit not parsed yet, a type imported from a source) is left
// to the resolver as an unresolved type name, never refused.
Node* JavaParser::convertQualifiedNameToType(Node* name)
{
    if (name == nullptr) {
        _warning("Bad argument in type context");
        return nullptr;
    }
    if (name->isA(UserTypeMeta)) {
        if (name->getCode() == NodeCode::UnresolvedUserType)
            checkForSource(name->getId());
        else if (name->getCode() == NodeCode::RemoteUserType)
            static_cast<UserType*>(name)->getSuper();
        return name;
    }
    if (name->isA(ConstructorDeclMeta))
        return static_cast<ConstructorDecl*>(name)->getClass();
    if (isSimpleNameOfNoType(name))
        return typeNamedLike(name);
    if (hasCode(name, NodeCode::ComponentRef)) {
        auto* ref = static_cast<ComponentRef*>(name);
        Node* member = ref->getOp2();
        // Q.id with id read as a field or as a package below Q: a type id of Q.
        if (hasCode(member, NodeCode::UnresolvedFieldDecl) || hasCode(member, NodeCode::PackageDecl) ||
            hasCode(member, NodeCode::FieldDecl)) {
            Node* result = replaceFieldDeclsByUserTypes(ref, true);
            if (result != nullptr && result->isA(UserTypeMeta))
                return result;
        }
    }
    _warning("Bad argument in type context");
    return nullptr;
}

bool JavaParser::isSimpleNameOfNoType(const Node* name)
{
    switch (name != nullptr ? name->getCode() : -1) {
    case NodeCode::UnresolvedFieldDecl:
    case NodeCode::FieldDecl:
    case NodeCode::VarDecl:
    case NodeCode::ParmDecl:
    case NodeCode::NamedFunctionDecl:
    case NodeCode::PackageDecl: return true;
    default: return false;
    }
}

Node* JavaParser::typeNamedLike(Node* name, bool qualifier)
{
    const Identifier* id = name->getId();
    // The placeholder of an unknown name stays: it is the name's shared one, and a value-stack slot may
    // still hold it.
    bool unknown = name->getCode() == NodeCode::UnresolvedFieldDecl;
    if (!unknown && !qualifier) {
        FindType client;
        _symbolTable.lookup(id, client);
        if (client.node() != nullptr)
            return client.node();
    } else if (!unknown) {
        // What the name would be with no variable of its name in scope, as the grammar reads such a name:
        // a type, else a package, which a type that the unit imports or a source type visible by its simple
        // name obscures.
        FindTypeOrPackage client;
        _symbolTable.lookup(id, client);
        Node* found = client.node();
        if (hasCode(found, NodeCode::PackageDecl)) {
            if (Node* imported = importedTypeObscuringPackage(id))
                return imported;
            found = sourceTypeObscuresPackage(id) ? nullptr : found;
        }
        if (found != nullptr)
            return found;
    }
    checkForSource(id);
    return new UnresolvedUserType(id);
}

Node* JavaParser::replaceFieldDeclsByUserTypes(ComponentRef* ref, bool typeContext, bool qualifiesName)
{
    Node* qualifier = ref->getOp1();
    if (hasCode(qualifier, NodeCode::ComponentRef))
        qualifier = replaceFieldDeclsByUserTypes(static_cast<ComponentRef*>(qualifier), typeContext, true);
    else if (typeContext && isSimpleNameOfNoType(qualifier) && !hasCode(qualifier, NodeCode::PackageDecl))
        qualifier = typeNamedLike(qualifier, true);  // a variable never qualifies a type name: a type or a package
    Node* member = ref->getOp2();
    const Identifier* id = member != nullptr ? member->getId() : nullptr;
    // In a type name, p.id below a package p is read as the grammar reads it: the type id of p (a source
    // of it on the class path brought in), else the package p.id where the name goes on.
    if (PackageDecl* package = typeContext && id != nullptr ? packageQualifier(qualifier) : nullptr) {
        Node* found = resolvePackageAndIdentifier(qualifier, package, id, 1);
        if (found != nullptr && (found->isA(UserTypeMeta) || (qualifiesName && packageQualifier(found) != nullptr)))
            return found;
        return new ScopedType(qualifier, new UnresolvedUserType(id));
    }
    // Q.id names a member of Q, never a declaration of id in scope here (for a class file Q, the class file
    // Q$id or one that Q inherits, which the resolver finds: never a top-level type id of Q's package). A
    // type name has no fields in it; elsewhere whether the member is a field or a member type is left to the
    // resolver, and so is whether a simple name Q that is a type in scope here is rather a variable: a field
    // of that name declared further down, or one that a class around the use has or inherits, obscures the
    // type.
    if (!typeContext &&
        (hasCode(qualifier, NodeCode::LocalClass) || hasCode(qualifier, NodeCode::LocalInterface) ||
         hasCode(qualifier, NodeCode::UnresolvedUserType) || hasCode(qualifier, NodeCode::ComponentRef)))
        return qualifier == ref->getOp1() ? ref : new ComponentRef(qualifier, member);
    return new ScopedType(qualifier, new UnresolvedUserType(id));
}

Node* JavaParser::convertQualifiedNameToDecl(Node* name)
{
    if (name != nullptr && name->isA(DeclMeta))
        return name;
    if (hasCode(name, NodeCode::ComponentRef)) {
        auto* ref = static_cast<ComponentRef*>(name);
        Node* right = ref->getOp2();
        Node* left = ref->getOp1();
        bool member = hasCode(right, NodeCode::UnresolvedFieldDecl) || hasCode(right, NodeCode::FieldDecl) ||
                      hasCode(right, NodeCode::BuiltinFieldDecl);
        if (member && hasCode(left, NodeCode::ComponentRef)) {
            Node* leftLeft = static_cast<ComponentRef*>(left)->getOp1();
            if (hasCode(leftLeft, NodeCode::LocalClass) || hasCode(leftLeft, NodeCode::UnresolvedUserType)) {
                Node* rewritten = replaceFieldDeclsByUserTypes(static_cast<ComponentRef*>(left), false);
                return new ComponentRef(rewritten, right);
            }
        }
        return name;
    }
    if (hasCode(name, NodeCode::RemoteUserType))
        return SharedPlaceholders::field(name->getId());
    _warning("Bad argument in declaration context");
    return nullptr;
}

Node* JavaParser::addIdentifierToQualifiedNode(Node* qualifier, const Identifier* id, int inClass)
{
    if (qualifier == nullptr) {
        _warning("Bad left hand side of component reference");
        return nullptr;
    }
    if (qualifier->getCode() == NodeCode::PackageDecl) {
        auto* package = static_cast<PackageDecl*>(qualifier);
        Node* result = resolvePackageAndIdentifier(qualifier, package, id, inClass);
        if (result != nullptr || inClass == 0)
            return result;
        Node* field = SharedPlaceholders::field(id);
        if (!checkForSource(package->getId()))
            return new ComponentRef(package, field);
        // A source file is named like the package: the name is that type's member.
        return new ComponentRef(new UnresolvedUserType(package->getId()), field);
    }
    if (qualifier->isA(TypedDeclMeta))
        return resolveDeclAndIdentifier(qualifier, static_cast<TypedDeclNode*>(qualifier), id);
    if (qualifier->isA(UserTypeMeta)) {
        if (qualifier->getCode() == NodeCode::ScopedType && Identifier::isUserType(id))
            return new ComponentRef(qualifier, new UnresolvedUserType(id));
        return new ComponentRef(qualifier, SharedPlaceholders::field(id));
    }
    switch (qualifier->getCode()) {
    case NodeCode::ComponentRef: {
        Node* right = static_cast<ComponentRef*>(qualifier)->getOp2();
        if (hasCode(right, NodeCode::PackageDecl)) {
            auto* package = static_cast<PackageDecl*>(right);
            Node* result = resolvePackageAndIdentifier(qualifier, package, id, inClass);
            if (result != nullptr || inClass == 0)
                return result;
            return ambiguousName(package, id);
        }
        if (right != nullptr && right->isA(TypedDeclMeta))
            return resolveDeclAndIdentifier(qualifier, static_cast<TypedDeclNode*>(right), id);
        if (hasCode(right, NodeCode::UnresolvedFieldDecl))
            return new ComponentRef(qualifier, SharedPlaceholders::field(id));
        _warning("Bad component reference");
        return nullptr;
    }
    case NodeCode::UnresolvedFieldDecl: {
        Node* field = SharedPlaceholders::field(id);
        if (checkForSource(qualifier->getId()))
            return new ComponentRef(convertQualifiedNameToType(qualifier), field);
        return new ComponentRef(qualifier, field);
    }
    case NodeCode::ExplicitConstructorDecl: {
        UserType* cls = static_cast<ConstructorDecl*>(qualifier)->getClass();
        if (cls == nullptr || !cls->isA(UserTypeMeta)) {
            Firewall::hit(__FILE__, __LINE__, "addIdentifierToQualifiedNode",
                          "explicit constructor decl without corresponding class");
            _warning("Bad left hand side of component reference");
            return nullptr;
        }
        return addIdentifierToQualifiedNode(cls, id, 0);
    }
    default: break;
    }
    _warning("Bad left hand side of component reference");
    return nullptr;
}

Node* JavaParser::ambiguousName(PackageDecl* package, const Identifier* id)
{
    // p.q.id where the package p.q has no type id: p may still be a type that the parser does not know
    // yet (a member type declared further down or inherited, a member type imported from a source), which
    // obscures the package. The name is left to the resolver as names to classify, the leftmost an unknown
    // name (a variable, else a type, else a package), each further one a member of what stands before it.
    std::vector<const Identifier*> names;
    ChainGuard<PackageDecl> guard;
    for (PackageDecl* p = package; p != nullptr && guard.next(p); p = p->getParentPackage())
        names.push_back(p->getId());
    Node* name = nullptr;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        Node* field = SharedPlaceholders::field(*it);
        name = name == nullptr ? field : new ComponentRef(name, field);
    }
    Node* field = SharedPlaceholders::field(id);
    return name == nullptr ? field : new ComponentRef(name, field);
}

Node* JavaParser::resolvePackageAndIdentifier(Node* qualifier, PackageDecl* pkg, const Identifier* id, int quiet)
{
    FindFirst client;
    pkg->lookup(id, client);
    if (Node* found = client.node()) {
        if (found->isA(NamedUserTypeMeta))
            return new ScopedType(qualifier, static_cast<NamedUserType*>(found));
        return new ComponentRef(qualifier, found);
    }
    if (LoadableDictionary* dictionary = _engine.sourceInPackage(pkg, id)) {
        auto* type = new UnresolvedUserType(id);
        type->setParent(static_cast<PackageDictionary*>(dictionary));
        dictionary->intern(type);
        return new ScopedType(qualifier, type);
    }
    // A type of the unit's own package that no file is named after: a class the unit declares beside its
    // public one (before or after this name), or one that another unit of the package declares. The
    // resolver finds it among the parsed units; a name none declares is its warning, not a refusal.
    if (quiet == 0 && typeDeclarations_ && _package != nullptr && samePackageName(pkg, _package))
        return new ScopedType(qualifier, new UnresolvedUserType(id));
    if (quiet == 0) {
        std::ostringstream text;
        text << "Package not found: \"" << id << "\" in " << nodeToString(qualifier);
        // Shown whatever the parser-warnings setting.
        bool warnings = _engine.parserWarnings();
        _engine.parserWarnings(true);
        _warning(text);
        _engine.parserWarnings(warnings);
    }
    return nullptr;
}

Node* JavaParser::resolveDeclAndIdentifier(Node* qualifier, TypedDeclNode* decl, const Identifier* id)
{
    TypeNode* type = decl->getType();
    // Where a class between the use and the declaration may have a field of the name that the parser does not
    // know yet, the declaration's type does not tell what the member is: the resolver looks it up.
    if ((type != nullptr && type->isA(UserTypeMeta)) || declaredBeyondCurrentType(decl))
        return new ComponentRef(qualifier, SharedPlaceholders::field(id));
    if (type != nullptr && type->getCode() == NodeCode::ArrayType) {
        if (id == _engine.lengthId())
            return new ComponentRef(qualifier, new BuiltinFieldDecl(id));
        return new ComponentRef(qualifier, SharedPlaceholders::function(id));
    }
    _warning("Unable to take component of non-type.");
    return nullptr;
}

Node* JavaParser::buildCallExpr(Node* callee, Node* args)
{
    if (callee == nullptr) {
        _warning("Unexpected lhs of call expression");
        return nullptr;
    }
    switch (callee->getCode()) {
    case NodeCode::NamedFunctionDecl:
    case NodeCode::UnresolvedFunctionDecl: return new ExplicitCallExpr(callee, args);
    case NodeCode::UnresolvedFieldDecl:
    case NodeCode::VarDecl:
    case NodeCode::ParmDecl:
    case NodeCode::PackageDecl:
    case NodeCode::FieldDecl: return new ExplicitCallExpr(SharedPlaceholders::function(callee->getId()), args);
    case NodeCode::ComponentRef: {
        auto* ref = static_cast<ComponentRef*>(callee);
        Node* right = ref->getOp2();
        if (hasCode(right, NodeCode::NamedFunctionDecl) || hasCode(right, NodeCode::UnresolvedFunctionDecl))
            return new ExplicitCallExpr(callee, args);
        if (hasCode(right, NodeCode::UnresolvedFieldDecl) || hasCode(right, NodeCode::FieldDecl)) {
            Node* left = ref->getOp1();
            if (hasCode(left, NodeCode::UnresolvedFieldDecl) && checkForSource(left->getId()))
                ref->setOp1(new UnresolvedUserType(left->getId()));
            ref->setOp2(SharedPlaceholders::function(right->getId()));
            return new ExplicitCallExpr(callee, args);
        }
        break;
    }
    default: break;
    }
    _warning("Unexpected lhs of call expression");
    return nullptr;
}

void JavaParser::resolveNewExpressions(Node* outer, Node* inner)
{
    if (!hasCode(outer, NodeCode::NewExpr) || !hasCode(inner, NodeCode::NewExpr))
        return;
    auto* outerNew = static_cast<NewExpr*>(outer);
    auto* innerNew = static_cast<NewExpr*>(inner);
    TypeNode* outerType = outerNew->getType();
    TypeNode* innerType = innerNew->getType();
    if (!isClassFileType(outerType) || !hasCode(innerType, NodeCode::UnresolvedUserType))
        return;
    PackageDecl* package = static_cast<UserType*>(outerType)->getPackage();
    if (package == nullptr)
        return;
    FindFirst client;
    package->lookup(innerType->getId(), client);
    if (client.node() != nullptr)
        innerNew->setType(isClassFileType(client.node()) ? static_cast<TypeNode*>(client.node()) : nullptr);
}

void JavaParser::assignSuper(LocalClass* cls, UserType* super)
{
    if (cls == nullptr)
        return;
    if (super == nullptr && !isTypeJavaLangObject(cls))
        super = _engine.getObjectType();
    cls->setSuper(super);
}

void JavaParser::assignObjectAsSuper(LocalClass* type)
{
    FindFirst client;
    _engine.lookup(_engine.ObjectId(), client);
    if (client.node() == nullptr) {
        Firewall::hit(__FILE__, __LINE__, "assignObjectAsSuper", "Cannot find class \"Object\" in _globalDict");
        return;
    }
    if (type != nullptr)
        type->setSuper(isClassFileType(client.node()) ? static_cast<UserType*>(client.node()) : nullptr);
}

bool JavaParser::attachJavaDoc(NodeList* decls, DocNode* doc)
{
    for (NodeList* cell = decls; cell != nullptr; cell = cell->getNext()) {
        Node* element = cell->getValue();
        if (hasCode(element, NodeCode::FieldDecl)) {
            auto* field = static_cast<FieldDecl*>(element);
            (Firewall::assert)(field->javadoc() == nullptr, __FILE__, __LINE__, "attachJavaDoc");
            field->javadoc(doc);
        } else if (element != nullptr && element->isA(FunctionDeclMeta)) {
            auto* function = static_cast<FunctionDecl*>(element);
            (Firewall::assert)(function->javadoc() == nullptr, __FILE__, __LINE__, "attachJavaDoc");
            function->javadoc(doc);
        }
    }
    return false;
}

// One node serves every "super" of a class body, but only that body's: a class nested in it before its end
// gets its own, since the resolver types the node by the super class of the class whose body it stands in,
// and a shared node would end up typed by whichever class was resolved last.
SuperDecl* JavaParser::getSuperDecl(UserType* type)
{
    if (_superDecl == nullptr || _superDeclClass != type) {
        _superDecl = new SuperDecl(type);
        _superDeclClass = type;
    }
    return _superDecl;
}

void JavaParser::cleanAfterClass() { _superDecl = nullptr; }

TypeNode* JavaParser::addArrayType(TypeNode* element, int dims)
{
    if (dims < 0) {
        Firewall::hit(__FILE__, __LINE__, "addArrayType", "negative array dimension count");
        return element;
    }
    for (int i = 0; i < dims; ++i)
        element = new ArrayType(nullptr, element);
    return element;
}
