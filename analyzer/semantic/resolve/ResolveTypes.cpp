// ResolveVisitor: binding of type names. Simple names go through the unit's imports, then the parsed
// sources and the class path; qualified names are bound step by step, nested class-file types under
// their Outer$Inner file names.
#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <vector>
#include <string>

#include "AbstractInterface.h"
#include "ChainGuard.h"
#include "GlobalDictionary.h"
#include "HierarchyNames.h"
#include "Identifier.h"
#include "ImportDictionary.h"
#include "LookupClient.h"
#include "MemberAccess.h"
#include "PackageDecl.h"
#include "PackageDictionary.h"
#include "RemoteUserType.h"
#include "ResolveVisitor.h"
#include "SupertypeIndex.h"
#include "UserType.h"

namespace {

// Nested-name steps in progress may not exceed five: each may find a source class whose header names
// further nested class-file types.
int& nestedNameBudget()
{
    static int max = 5;
    return max;
}

bool isClassFileInterface(Node* node) { return isClassFileType(node) && static_cast<UserType*>(node)->isInterface(); }

NamedUserType* asNamed(Node* node)
{
    return (node != nullptr && node->isA(NamedUserTypeMeta)) ? static_cast<NamedUserType*>(node) : nullptr;
}

// A dotted name p.q (a component reference) whose parts are all packages.
bool isPackageName(const Node* node)
{
    while (node != nullptr && node->getCode() == NodeCode::ComponentRef) {
        auto* ref = static_cast<const ComponentRef*>(node);
        if (ref->getOp2() == nullptr || ref->getOp2()->getCode() != NodeCode::PackageDecl)
            return false;
        node = ref->getOp1();
    }
    return node != nullptr && node->getCode() == NodeCode::PackageDecl;
}

bool sameShortName(const Identifier* a, const Identifier* b)
{
    if (a == b)
        return true;
    if (a == nullptr || b == nullptr)
        return false;
    return std::wcscmp(a->getName(), b->getName()) == 0;
}

}  // namespace

void ResolveVisitor::_bindFoundType(Node* found, const Identifier* name)
{
    if (found == nullptr) {
        std::ostringstream s;
        s << "Unable to resolve class or interface \"" << name << "\"";
        _warning(s);
        _result = nullptr;
        return;
    }
    if (!found->isA(UserTypeMeta)) {
        std::ostringstream s;
        s << "\"" << found->getId() << "\" is not a class or interface";
        _warning(s);
        _result = found;
        return;
    }
    if (found->getCode() == NodeCode::UnresolvedUserType) {
        std::ostringstream s;
        s << "Unable to find class " << found->getId();
        _warning(s);
        _result = found;
        return;
    }
    // The name found stands where only a type may: a variable in scope named like it has no part in the
    // visit (looking for one would resolve that field's type, which may name the very class whose header
    // is being resolved, before the header's super types are bound).
    _visitType(found);
    _result = found;
}

void ResolveVisitor::_bindQualifiedType(Node* found, const Identifier* name)
{
    // Asked as a simple name in the scope here, a class file's name would be answered by what the classes
    // around hold: a member type they inherit, or none where a header around is still being bound (an answer
    // that is then kept for them).
    _qualifiedTypeName = found != nullptr && found->getCode() == NodeCode::RemoteUserType;
    _bindFoundType(found, name);
    _qualifiedTypeName = false;
}

void ResolveVisitor::_visitQualifiedType(Node* type)
{
    _qualifiedTypeName = type != nullptr && type->getCode() == NodeCode::RemoteUserType;
    if (type != nullptr)
        type->visit(*this);
    _qualifiedTypeName = false;
}

namespace {

bool samePackage(const PackageDecl* a, const PackageDecl* b) { return samePackageName(a, b); }

// Keeps the first package and passes over everything else.
class FindPackage : public FindFirst {
public:
    bool _look(Node* candidate) override
    {
        return candidate != nullptr && candidate->getCode() == NodeCode::PackageDecl && keep(candidate);
    }
    bool takesFields() const override { return false; }
    bool takesTypes() const override { return false; }
    bool takesMethods() const override { return false; }
};

}  // namespace

Node* ResolveVisitor::_sourceTypeInPackage(const std::wstring& dottedPackage, const Identifier* id)
{
    auto known = _sourceTypesByPackage.find(id);
    if (known == _sourceTypesByPackage.end()) {
        // Every parsed top-level type of the name, with its package, gathered once per name: a class
        // declared in another one's body is not named by its simple name from other units.
        std::vector<std::pair<std::wstring, Node*>> types;
        auto [first, last] = _unitIndex().named(id);
        for (const UnitNode* entry = first; entry != last; ++entry)
            if (entry->topLevel && isSourceType(entry->node))
                types.emplace_back(_dottedName(static_cast<UserType*>(entry->node)->getPackage()), entry->node);
        known = _sourceTypesByPackage.emplace(id, std::move(types)).first;
    }
    for (const auto& [package, node] : known->second)
        if (package == dottedPackage)
            return node;
    return nullptr;
}

namespace {

// The member class or interface named id declared directly in a source class or interface; null when none.
Node* directMemberType(Node* outer, const Identifier* id)
{
    if (!isSourceType(outer))
        return nullptr;
    for (NodeList* cell = static_cast<AbstractInterface*>(outer)->getFields(); cell != nullptr;
         cell = cell->getNext()) {
        Node* member = cell->getValue();
        if (isSourceType(member) && member->getId() == id)
            return member;
    }
    return nullptr;
}

// The member type named member of a class-file type (the class file Outer$Inner beside it); null when none.
// Many names are looked for in many classes: a name none of its members has makes no identifier.
Node* memberClassFile(Node* outer, const Identifier* member)
{
    PackageDecl* package = isClassFileType(outer) ? static_cast<UserType*>(outer)->getPackage() : nullptr;
    return package != nullptr ? package->memberType(outer->getId(), member) : nullptr;
}

}  // namespace

Node* ResolveVisitor::_importedClass(const std::wstring& qualifier)
{
    auto& kept = _units->importedClasses;
    if (auto known = kept.find(&qualifier); known != kept.end())
        return known->second;
    // p.Outer (or p.A.B): a package followed by one or more type names; each split is tried, the longest
    // package first. A source type declares its member types; a class file's are the class files A$B
    // beside it. A package's name (import java.util.*) names no type.
    Node* type = nullptr;
    for (size_t dot = qualifier.rfind(L'.'); type == nullptr && !qualifier.empty();) {
        std::wstring package = dot == std::wstring::npos ? std::wstring() : qualifier.substr(0, dot);
        std::wstring types = qualifier.substr(dot == std::wstring::npos ? 0 : dot + 1);
        for (size_t start = 0; start <= types.size();) {
            size_t end = std::min(types.find(L'.', start), types.size());
            const Identifier* name = Identifier::create(types.substr(start, end - start).c_str(), false);
            type = type == nullptr ? _sourceTypeInPackage(package, name) : directMemberType(type, name);
            if (type == nullptr)
                break;
            start = end + 1;
        }
        if (type == nullptr && !package.empty())
            type = _classFileIn(package, types);
        if (dot == std::wstring::npos || dot == 0)
            break;
        dot = qualifier.rfind(L'.', dot - 1);
    }
    kept.emplace(&qualifier, type);
    return type;
}

Node* ResolveVisitor::_importedMemberType(const std::wstring& qualifier, const Identifier* id)
{
    Node* outer = _importedClass(qualifier);
    if (outer == nullptr || id == nullptr)
        return nullptr;
    if (isSourceType(outer))
        return directMemberType(outer, id);
    auto known = _importedMembers.find({&qualifier, id});
    if (known != _importedMembers.end())
        return known->second;
    // Only members found are kept: the names an import's class does not have are as many as the unit's.
    Node* found = memberClassFile(outer, id);
    if (found != nullptr)
        _importedMembers.emplace(std::make_pair(&qualifier, id), found);
    return found;
}

PackageDecl* ResolveVisitor::_classPathPackage(const std::wstring& package)
{
    GlobalDictionary* global = _engine.getGlobalDict();
    if (global == nullptr || package.empty())
        return nullptr;
    std::string narrow;
    for (wchar_t c : package) {
        if (c < 0x20 || c >= 0x7F)
            return nullptr;  // no class-path package has such a name
        narrow += static_cast<char>(c);
    }
    // lookupPackage answers the deepest package it found: only the whole name will do.
    PackageDecl* found = global->lookupPackage(narrow);
    return found != nullptr && found->getPackageDictList() != nullptr && _dottedName(found) == package ? found
                                                                                                       : nullptr;
}

Node* ResolveVisitor::_classFileIn(const std::wstring& package, const std::wstring& types)
{
    PackageDecl* found = _classPathPackage(package);
    if (found == nullptr)
        return nullptr;
    std::wstring binary = types;
    std::replace(binary.begin(), binary.end(), L'.', L'$');
    FindType client;
    found->lookup(Identifier::create(binary.c_str(), false), client);
    return isClassFileType(client.node()) ? client.node() : nullptr;
}

Node* ResolveVisitor::_sourceTypeImportedByName(const Identifier* id)
{
    for (const UnitImport& import : _context->unitImports)
        if (import.name == id) {
            if (Node* found = _sourceTypeInPackage(*import.package, id))
                return found;
            if (Node* member = _importedMemberType(*import.package, id))
                return member;
        }
    return nullptr;
}

Node* ResolveVisitor::_sourceTypeByImports(const Identifier* id)
{
    if (Node* imported = _sourceTypeImportedByName(id))
        return imported;
    UserType* current = _currentClass();
    PackageDecl* context = current != nullptr ? current->getPackage() : _context->package;
    if (Node* found = _sourceTypeInPackage(_dottedName(context), id))
        return found;
    // An on-demand import names a package, whose types it brings in, or a class, whose member types it
    // brings in (import p.Outer.*).
    for (const UnitImport& import : _context->unitImports)
        if (import.name == nullptr) {
            if (Node* found = _sourceTypeInPackage(*import.package, id))
                return found;
            if (Node* member = _importedMemberType(*import.package, id))
                return member;
        }
    return nullptr;
}

Node* ResolveVisitor::_memberType(UserType* current, const Identifier* id)
{
    std::pair<const void*, const Node*> key(id, current);
    if (auto known = _memberTypes.find(key); known != _memberTypes.end()) {
        return known->second.node;
    }
    // The current class's member types, then those of each class or interface around it, from the
    // innermost out: at each, its own and those it inherits, from source and class-file super types alike,
    // before any of a type further out.
    // A name no member type bears (see _memberTypeOf) is no member type of any class around: one look.
    // Past the first few classes the walk goes at once to the first class around that has one
    // (HierarchyNames::firstAround).
    constexpr int ClassesWalkedOneByOne = 8;
    Node* found = nullptr;
    if (isSourceType(current) && id != nullptr && (id->namesMemberType() || _unitsDeclareMemberType(id))) {
        UserType* scope = current;
        for (int depth = 0; found == nullptr && isSourceType(scope) && depth < ClassesWalkedOneByOne; ++depth) {
            found = _memberTypeOf(scope, id);
            AbstractInterface* outer = static_cast<AbstractInterface*>(scope)->outerType();
            scope = outer != scope ? outer : nullptr;
        }
        if (found == nullptr && isSourceType(scope)) {
            scope = HierarchyNames::firstAround(
                scope, id, HierarchyNames::Around::MemberType,
                [](void* visitor, UserType* type, const Identifier* name) {
                    return static_cast<ResolveVisitor*>(visitor)->_memberTypeOf(type, name) != nullptr;
                },
                this);
            found = isSourceType(scope) ? _memberTypeOf(scope, id) : nullptr;
        }
    }
    _memberTypes.emplace(key, KeptNode{found});
    return found;
}

Node* ResolveVisitor::_memberTypeBeforeTop(UserType* current, const Identifier* id)
{
    ChainGuard<UserType> guard;
    for (UserType* scope = current; isSourceType(scope) && guard.next(scope);) {
        AbstractInterface* outer = static_cast<AbstractInterface*>(scope)->outerType();
        bool top = outer == nullptr || outer == scope;
        if (Node* found = top ? MemberAccess::ownMember(scope, id, MemberAccess::Kind::Type) : _memberTypeOf(scope, id))
            return found;
        scope = top ? nullptr : outer;
    }
    return nullptr;
}

Node* ResolveVisitor::_enclosingClassNamed(UserType* current, const Identifier* id)
{
    // Inside a class its own simple name, and those of the classes around it, name those classes (a local
    // class is no member of its container, a top-level class of none), before any import.
    // Past the first few classes the walk goes at once to the first class around of the name
    // (HierarchyNames::firstAround), so that a deep nest costs a few looks a use.
    constexpr int ClassesWalkedOneByOne = 8;
    UserType* cls = current;
    for (int depth = 0; isSourceType(cls) && depth < ClassesWalkedOneByOne; ++depth) {
        if (cls->getId() == id)
            return cls;
        AbstractInterface* container = static_cast<AbstractInterface*>(cls)->outerType();
        cls = container != cls ? container : nullptr;
    }
    if (!isSourceType(cls) || id == nullptr)
        return nullptr;
    cls = HierarchyNames::firstAround(
        cls, id, HierarchyNames::Around::Named,
        [](void*, UserType* type, const Identifier* name) { return type->getId() == name; }, nullptr);
    return isSourceType(cls) ? cls : nullptr;
}

Node* ResolveVisitor::_memberTypeOf(UserType* type, const Identifier* id)
{
    // The type's own member types and those it inherits, never those of the types around it. Most names
    // are borne by no member type that a unit declares or a class file read so far has: no answer is
    // worked out nor kept for them.
    if (id == nullptr || !(id->namesMemberType() || _unitsDeclareMemberType(id)))
        return nullptr;
    return _units->members.memberType(type, id);
}

Node* ResolveVisitor::_memberReached(UserType* site, const Identifier* id, MemberTable::Kinds kinds)
{
    if (id == nullptr)
        return nullptr;
    if (isSourceType(ScopedType::standsFor(site)) && !(id->namesMemberType() || _unitsDeclareMemberType(id)))
        kinds = static_cast<MemberTable::Kinds>(kinds & MemberTable::Fields);
    return kinds != 0 ? _units->members.find(_currentClass(), site, id, kinds) : nullptr;
}

Node* ResolveVisitor::_typeBeyondImports(const Identifier* id)
{
    auto known = _typesBeyondImports.find(id);
    if (known != _typesBeyondImports.end())
        return known->second.node;
    // The unit's member types, imports and package were looked for first: what is left is java.lang (parsed
    // sources of it, or its class files) and the other types of the class path's top level, then a top-level
    // package. A parsed type of another package is not visible by its simple name, nor is another unit's
    // member type, whichever unit was parsed first; a type comes before a package of its name.
    Node* found = nullptr;
    auto [first, last] = _unitIndex().named(id);
    for (const UnitNode* entry = first; entry != last && found == nullptr; ++entry)
        if (entry->topLevel && isSourceType(entry->node) &&
            _dottedName(static_cast<UserType*>(entry->node)->getPackage()) == L"java.lang")
            found = entry->node;
    bool fromUnits = found != nullptr;
    if (found == nullptr)
        if (GlobalDictionary* global = _engine.getGlobalDict()) {
            FindType type;
            global->lookup(id, type);
            found = type.node();
        }
    if (found == nullptr)
        found = _topLevelPackage(id, &fromUnits);
    _typesBeyondImports.emplace(id, BeyondImports{found, fromUnits});
    return found;
}

PackageDecl* ResolveVisitor::_topLevelPackage(const Identifier* id, bool* fromUnits)
{
    // A unit's package declaration names the package as a whole: only one without a parent (package id;) is
    // the top-level package id. That of package p.java is no package java.
    auto [first, last] = _unitIndex().named(id);
    for (const UnitNode* entry = first; entry != last; ++entry)
        if (entry->topLevel && entry->node->getCode() == NodeCode::PackageDecl &&
            static_cast<PackageDecl*>(entry->node)->getParentPackage() == nullptr) {
            if (fromUnits != nullptr)
                *fromUnits = true;
            return static_cast<PackageDecl*>(entry->node);
        }
    // The class path's top level holds only top-level packages.
    FindPackage package;
    if (GlobalDictionary* global = _engine.getGlobalDict())
        global->lookup(id, package);
    return static_cast<PackageDecl*>(package.node());
}

Node* ResolveVisitor::_typeInPackage(PackageDecl* package, const Identifier* id)
{
    FindType inUnits;
    _lookupInPackage(package, id, inUnits);
    Node* found = inUnits.node();
    if (found == nullptr) {
        if (PackageDecl* onPath = _onClassPath(package)) {
            FindType onClassPath;
            onPath->lookup(id, onClassPath);
            found = onClassPath.node();
            // Where the parser binds p.Name itself, a folder of p on the class path that holds a source of
            // Name brings it in; a name it left to the resolver does the same here, once per package and name.
            if (found == nullptr && id != nullptr && _units->sourcesLookedFor.emplace(onPath, id).second) {
                if (_engine.parseSourceInPackage(onPath, id)) {
                    _unitsAdded();
                    FindType added;
                    _lookupInPackage(package, id, added);
                    found = added.node();
                }
            }
        }
    }
    return found != nullptr && found->getCode() != NodeCode::UnresolvedUserType ? found : nullptr;
}

PackageDecl* ResolveVisitor::_onClassPath(PackageDecl* package)
{
    // A unit's own package node has no class-path dictionaries: the class path's package of its name has.
    return package->getPackageDictList() != nullptr ? package : _classPathPackage(_dottedName(package));
}

PackageDecl* ResolveVisitor::_subpackage(PackageDecl* package, const Identifier* id)
{
    PackageDecl* onPath = _onClassPath(package);
    if (onPath == nullptr)
        return nullptr;
    FindPackage below;
    onPath->lookup(id, below);
    return static_cast<PackageDecl*>(below.node());
}

Node* ResolveVisitor::_typeObscuringPackage(const Identifier* id)
{
    if (UserType* current = _currentClass())
        if (Node* member = _memberType(current, id))
            return member;
    // The types the unit's imports and package bring in by name, in their order (the class files among them
    // the parser saw): a source type, or a member type of a class imported on demand. Asked only for a
    // name that some parsed unit or read class file gives a type.
    if (id == nullptr)
        return nullptr;
    auto [first, last] = _unitIndex().named(id);
    return first != last || id->namesMemberType() ? _sourceTypeByImports(id) : nullptr;
}

Node* ResolveVisitor::_declarationOfSource(UnresolvedUserType* placeholder)
{
    LoadableDictionary* dictionary = placeholder->getParent();
    PackageDecl* package = dictionary ? dictionary->getPackage() : nullptr;
    if (package == nullptr)
        return placeholder;
    FindType client;
    _lookupInPackage(package, placeholder->getId(), client);
    return client.node() != nullptr ? client.node() : placeholder;
}

Node* ResolveVisitor::_nestedClassFile(Node* outer, const Identifier* nestedName)
{
    PackageDecl* package = isClassFileType(outer) ? static_cast<UserType*>(outer)->getPackage() : nullptr;
    if (package == nullptr)
        return nullptr;
    FindType client;
    package->lookup(nestedName, client);
    return client.node();
}

Node* ResolveVisitor::_typeInScope(UserType* scope, const Identifier* id, bool inScope, bool* beyondImports)
{
    // A member type of the class, of a class around it or of their super types shadows every other type of
    // the name (several units may declare nested classes named alike); then the class's own name and those
    // of the classes around it.
    if (scope != nullptr && inScope) {
        if (Node* member = _headerWithImports != nullptr && scope == _headerWithImports->outerType()
                               ? _memberTypeBeforeTop(scope, id)
                               : _memberType(scope, id))
            return member;
        if (Node* cls = _enclosingClassNamed(scope, id))
            return cls;
    }
    FindFirst client;
    _context->imports->lookupBinding(id, client);
    Node* found = client.node();
    // A class file the imports offer stands for what Java's scoping puts before it: its parsed form, a
    // single-type import of a source type or of a class file's member type (which the import dictionary
    // does not hold), a source type of the unit's own package. Whatever type it stands for is kept: a name
    // the parser left unbound then binds as one the parser bound to that class file, and which of the two
    // the parser left depends on the sources that units parsed before brought in.
    if (found != nullptr && found->getCode() == NodeCode::RemoteUserType && inScope) {
        _visitRemoteUserType(static_cast<RemoteUserType*>(found), true);
        if (_result != nullptr && _result->isA(UserTypeMeta))
            found = _result;
    }
    if (found != nullptr && found->getCode() == NodeCode::UnresolvedUserType)
        found = _declarationOfSource(static_cast<UnresolvedUserType*>(found));
    if (found == nullptr || found->getCode() == NodeCode::UnresolvedUserType) {
        if (Node* source = _sourceTypeByImports(id))
            found = source;
    }
    if (found == nullptr || found->getCode() == NodeCode::UnresolvedUserType) {
        found = _typeBeyondImports(id);
        if (beyondImports != nullptr)
            *beyondImports = true;
    }
    return found;
}

void ResolveVisitor::visitUnresolvedUserType(UnresolvedUserType* u)
{
    const Identifier* id = u->getId();
    // The enclosing class-file type while the nested-name step looks for Outer$Inner; none otherwise (the
    // result slot's leftover from an unrelated visit is no context).
    Node* context = _nestedNameContext;
    _nestedNameContext = nullptr;
    bool qualifier = _typeNameQualifier;
    _typeNameQualifier = false;
    bool beyondImports = false;
    Node* found = _typeInScope(context == nullptr ? _typeScope() : nullptr, id, context == nullptr, &beyondImports);
    if (found == nullptr || beyondImports) {
        UserType* current = _currentClass();
        if (found == nullptr && current != nullptr && current->getCode() == NodeCode::LocalClass) {
            FindFirst member;
            current->lookup(id, member);
            found = member.node();
        }
        // A source class cannot stand for a member type of a class-file interface.
        if (found != nullptr && found->getCode() == NodeCode::LocalClass && isClassFileInterface(context))
            found = nullptr;
    }
    // The leftmost name of a qualified type name that no type in scope has is a package.
    if (qualifier && found != nullptr && found->getCode() == NodeCode::PackageDecl) {
        _result = found;
        return;
    }
    // Outer$Inner looked for beside a class file Outer is that class file's member.
    if (context != nullptr)
        _bindQualifiedType(found, id);
    else
        _bindFoundType(found, id);
}

Node* ResolveVisitor::_visitType(Node* type)
{
    if (type == nullptr)
        return nullptr;
    switch (type->getCode()) {
    case NodeCode::RemoteUserType: _visitRemoteUserType(static_cast<RemoteUserType*>(type), true); break;
    case NodeCode::ScopedType: _visitScopedType(static_cast<ScopedType*>(type), true); break;
    case NodeCode::PackageDecl:
        _result = type;  // the qualifier of a type name: a package, not a field named like it
        break;
    case NodeCode::ComponentRef:
        // The qualifier p.q of a type name p.q.T that the parser read as packages: they stay packages, and p
        // is no field named like it.
        if (isPackageName(type)) {
            _result = type;
            break;
        }
        type->visit(*this);
        break;
    default: type->visit(*this); break;
    }
    return _result;
}

Node* ResolveVisitor::_visitTypeKeep(Node* type, TreeMetaCode category)
{
    if (type == nullptr)
        return nullptr;
    _visitType(type);
    return (_result != nullptr && _result->isA(category)) ? _result : nullptr;
}

void ResolveVisitor::visitScopedType(ScopedType* s) { _visitScopedType(s, false); }

void ResolveVisitor::_visitScopedType(ScopedType* s, bool typePosition)
{
    InhibitTypeScope types(*this, true);
    // A qualified name that qualifies a longer type name (a.b in a.b.C) is a type, else a package.
    bool qualifier = _typeNameQualifier;
    _typeNameQualifier = false;
    _typeBeforePackage(s);
    if (s->getScope() != nullptr) {
        Node* scope = s->getScope();
        int scopeCode = typePosition ? scope->getCode() : -1;
        bool unknownName = scopeCode == NodeCode::UnresolvedUserType;
        _typeNameQualifier = unknownName || scopeCode == NodeCode::ScopedType;
        if (typePosition)
            _visitType(scope);
        else
            scope->visit(*this);
        _typeNameQualifier = false;
        // A type name's qualifier that names nothing was warned about by its own name: it stays.
        s->setScope(_result != nullptr || !unknownName ? _result : scope);
    }
    if (s->getScope() == nullptr)
        _warning("Illegal left-hand size of scoped type");
    NamedUserType* orig = s->getSpecificType();
    if (orig != nullptr) {
        if (Node* access = _fieldOfVariable(s->getScope(), orig, typePosition)) {
            _result = access;  // p.T where a variable p obscures the package: a field access
            return;
        }
        // The right side names a member of the scope (a type of a package, a member type): never a
        // field of the current class named like it.
        if (orig->getCode() == NodeCode::UnresolvedUserType) {
            visitUnresolvedScopedType(s, typePosition, qualifier);
            if (qualifier && _result != nullptr && _result->getCode() == NodeCode::PackageDecl)
                return;  // p.q of p.q.T: the package stands for the qualified name
        } else {
            _qualifiedTypeName = orig->getCode() == NodeCode::RemoteUserType;
            _visitType(orig);
            _qualifiedTypeName = false;
        }
        NamedUserType* t = asNamed(_result);
        if (t == nullptr) {
            if (_result != nullptr && _result->getCode() == NodeCode::FieldDecl) {
                _resolveFieldType(_result);
                _result = new ComponentRef(s->getScope(), _result);  // the qualified name was a field access
                return;
            }
            _warning("Illegal right-hand side of scoped type");
        } else {
            Node* scope = s->getScope();
            NamedUserType* specific = s->getSpecificType();
            bool keepClassFileMember = specific != nullptr && specific->getCode() == NodeCode::RemoteUserType &&
                                       isClassFileInterface(scope) && t->getCode() == NodeCode::LocalClass;
            if (!keepClassFileMember)
                s->setSpecificType(t);
            if (scope != nullptr && scope->getCode() == NodeCode::LocalInterface) {
                const Identifier* wanted = s->getSpecificType()->getId();
                for (NodeList* cell = static_cast<LocalInterface*>(scope)->getFields(); cell; cell = cell->getNext()) {
                    Node* member = cell->getValue();
                    if (member != nullptr && member->getId() == wanted && member->isA(NamedUserTypeMeta))
                        s->setSpecificType(static_cast<NamedUserType*>(member));
                }
            }
            Node* qualifier = scope;
            if (qualifier != nullptr && qualifier->getCode() == NodeCode::ComponentRef)
                qualifier = static_cast<ComponentRef*>(qualifier)->getOp2();
            NamedUserType* named = s->getSpecificType();
            // A type of the unnamed package has no package name to compare: it is left as found.
            PackageDecl* typePackage = named ? named->getPackage() : nullptr;
            if (qualifier != nullptr && qualifier->getCode() == NodeCode::PackageDecl && typePackage != nullptr &&
                _packageKey(static_cast<PackageDecl*>(qualifier)) != _packageKey(typePackage)) {
                if (orig->getCode() == NodeCode::RemoteUserType) {
                    s->setSpecificType(orig);
                } else {
                    FindType client;  // the units of the package hold its declaration under its last name too
                    _lookupInPackage(static_cast<PackageDecl*>(qualifier), named->getTypeId(), client);
                    if (client.done()) {
                        s->setSpecificType(asNamed(client.node()));
                    } else {
                        std::ostringstream text;
                        text << "Bad scoped type: rhs =  " << named->getTypeId()
                             << ", lhs = " << (scope ? scope->getId() : nullptr);
                        _warning(text);
                    }
                }
            }
        }
    }
    _result = s;
}

void ResolveVisitor::_typeBeforePackage(ScopedType* s)
{
    // a.T where the parser took the simple name a for a package: a type in scope that it could not see
    // obscures the package, and T is then that type's member.
    // A longer name a.b.T (the package a.b, or the selection of b in the package a): a names the type, b its
    // member type, T that one's.
    Node* scope = s->getScope();
    NamedUserType* named = s->getSpecificType();
    if (scope != nullptr && scope->getCode() == NodeCode::ComponentRef)
        scope = static_cast<ComponentRef*>(scope)->getOp2();
    if (scope == nullptr || named == nullptr || scope->getCode() != NodeCode::PackageDecl)
        return;
    std::vector<PackageDecl*> packages;  // the package and those it lies in, itself first
    for (auto* package = static_cast<PackageDecl*>(scope); package != nullptr; package = package->getParentPackage())
        packages.push_back(package);
    Node* type = _typeObscuringPackage(packages.back()->getId());
    if (type == nullptr || !type->isA(UserTypeMeta))
        return;
    for (size_t i = packages.size() - 1; i-- > 0;)
        type = new ScopedType(type, new UnresolvedUserType(packages[i]->getId()));
    s->setScope(type);
    if (named->getCode() != NodeCode::UnresolvedUserType)
        s->setSpecificType(new UnresolvedUserType(named->getTypeId()));
}

Node* ResolveVisitor::_fieldOfVariable(Node* scope, NamedUserType* named, bool typePosition)
{
    // The parser read p.T as the type T of the package p; where a value is expected and a variable p in
    // scope obscures the package, T names a field of the variable's type (its own or inherited).
    if (typePosition || scope == nullptr || scope->getCode() != NodeCode::FieldDecl || named == nullptr)
        return nullptr;
    TypeNode* declared = scope->getType();
    UserType* type = declared != nullptr && declared->isA(UserTypeMeta) ? static_cast<UserType*>(declared) : nullptr;
    const Identifier* id = named->getId();
    if (type == nullptr || id == nullptr)
        return nullptr;
    // A class file's member type is named Outer$Name; the name written is the short one.
    if (id->getName() != id->getFullName())
        id = Identifier::create(id->getName(), false);
    Node* field = _memberReached(type, id, MemberTable::Fields);
    if (field == nullptr)
        return nullptr;
    _resolveFieldType(field);
    return new ComponentRef(scope, field);
}

void ResolveVisitor::visitUnresolvedScopedType(ScopedType* s, bool typePosition, bool qualifiesTypeName)
{
    const Identifier* id = s->getSpecificType()->getId();
    Node* scope = s->getScope();
    Node* found = nullptr;
    if (scope != nullptr && scope->isA(UserTypeMeta)) {
        // In a type name the member is a type, also where the scope has a field of that name (K.Node
        // beside a field Node); elsewhere a field of the scope comes first.
        // A member of the scope, its own or inherited: never one of the types around the scope.
        Node* named = scope;
        while (named != nullptr && named->getCode() == NodeCode::ScopedType)
            named = static_cast<ScopedType*>(named)->getSpecificType();
        if (isSourceType(named) || isClassFileType(named)) {
            // A field first where a variable may stand, else the member type (a member type inherited from
            // a class file is the class file Super$M), as the current class reaches them.
            found = _memberReached(static_cast<UserType*>(named), id,
                                   typePosition ? MemberTable::Types : MemberTable::FieldsThenTypes);
        } else if (named != nullptr) {
            FindFirst anyMember;  // a type name left unbound, a script type: the type's own lookup
            FindType memberType;
            FindFirst& client = typePosition ? memberType : anyMember;
            static_cast<UserType*>(named)->lookup(id, client);
            found = client.node();
        }
        if (found != nullptr && found->getCode() == NodeCode::FieldDecl) {
            _result = found;  // a field of the scope: the qualified name turns into a field access
            return;
        }
        if (found != nullptr) {
            if (NamedUserType* named = asNamed(found)) {
                s->setSpecificType(named);
                _visitQualifiedType(named);
            }
            _bindQualifiedType(found, id);
            return;
        }
    }
    // A type named under its package (p.q.T) whose source the parser only found on the class path: the
    // parsed units declaring that package hold it, else the package's class-path dictionaries.
    Node* qualifier = scope;
    if (qualifier != nullptr && qualifier->getCode() == NodeCode::ComponentRef)
        qualifier = static_cast<ComponentRef*>(qualifier)->getOp2();
    if (qualifier != nullptr && qualifier->getCode() == NodeCode::PackageDecl) {
        auto* package = static_cast<PackageDecl*>(qualifier);
        found = _typeInPackage(package, id);
        if (found != nullptr) {
            _bindQualifiedType(found, id);
            return;
        }
        // a.id where the package a has no type id: the parser may have taken a for the package where a
        // type in scope that it could not see obscures it.
        Node* type = qualifier == scope && package->getParentPackage() == nullptr
                         ? _typeObscuringPackage(package->getId())
                         : nullptr;
        if (type != nullptr && type->isA(UserTypeMeta)) {
            s->setScope(type);
            _result = type;
            visitUnresolvedScopedType(s, typePosition, qualifiesTypeName);
            return;
        }
        // p.id qualifying a longer type name, where the package p has no type id: the package p.id.
        if (qualifiesTypeName) {
            if (PackageDecl* below = _subpackage(package, id)) {
                _result = below;
                return;
            }
        }
    }
    Node* outer = _result;  // what the scope resolved to
    if (outer != nullptr && outer->getCode() == NodeCode::ScopedType) {
        while (outer != nullptr && outer->getCode() == NodeCode::ScopedType)
            outer = static_cast<ScopedType*>(outer)->getSpecificType();
        _result = outer;
    }
    if (outer == nullptr) {
        _bindFoundType(nullptr, id);
        return;
    }
    if (isClassFileType(outer) && outer->getId() != nullptr && id != nullptr) {
        // Nested class files are named Outer$Inner.
        std::wstring name = std::wstring(outer->getId()->getFullName()) + L"$" + id->getName();
        const Identifier* nestedName = Identifier::create(name.c_str(), false);
        // The outer type's own package holds the nested class file, also when no import names it; a member
        // class the outer type inherits is its super type's nested class file.
        Node* member = _nestedClassFile(outer, nestedName);
        if (member == nullptr)
            member = _memberReached(static_cast<UserType*>(outer), id, MemberTable::Types);
        if (member != nullptr) {
            _bindQualifiedType(member, id);
            return;
        }
        UnresolvedUserType* nested = new UnresolvedUserType(nestedName);
        int& max = nestedNameBudget();
        if (--max <= 0)
            _result = nullptr;
        _nestedNameContext = _result;
        nested->visit(*this);
        _nestedNameContext = nullptr;
        ++max;
        _bindQualifiedType(_result, id);
        return;
    }
    if (outer->getCode() == NodeCode::LocalInterface) {
        for (NodeList* cell = static_cast<LocalInterface*>(outer)->getFields(); cell; cell = cell->getNext()) {
            Node* member = cell->getValue();
            if (member != nullptr && member->getCode() == NodeCode::LocalInterface && member->getId() == id) {
                found = member;
                break;
            }
        }
    } else if (outer->getCode() == NodeCode::LocalClass && !typePosition) {
        for (NodeList* cell = static_cast<LocalClass*>(outer)->getFields(); cell; cell = cell->getNext()) {
            Node* member = cell->getValue();
            if (member != nullptr && member->getCode() == NodeCode::FieldDecl && sameShortName(member->getId(), id)) {
                _result = member;  // the qualified name turns into a field access
                return;
            }
        }
    }
    _bindFoundType(found, id);
}

void ResolveVisitor::visitArrayType(ArrayType* a)
{
    if (a->getType() != nullptr) {
        TypeNode* element = static_cast<TypeNode*>(_visitTypeKeep(a->getType(), TypeMeta));
        if (element != a->getType())
            ++_parameterTypesEpoch;
        a->setType(element);
    }
    if (a->getType() == nullptr)
        _warning("Illegal type on array type");
    if (a->getDim() != nullptr) {
        a->getDim()->visit(*this);
        if (_result == nullptr)
            _warning("Illegal dimension on array type");
        a->setDim(_result);
    }
    _result = a;
}

void ResolveVisitor::visitRemoteUserType(RemoteUserType* r) { _visitRemoteUserType(r, false); }

void ResolveVisitor::_visitRemoteUserType(RemoteUserType* r, bool typePosition)
{
    // Every use of a class-file type comes here: the answer for a type seen from one class is kept.
    UserType* current = _currentClass();
    std::pair<const Node*, const Node*> key(r, current != nullptr ? static_cast<const Node*>(current)
                                                                  : reinterpret_cast<const Node*>(_context));
    // A type in a class-file method's header or field is a fully qualified name, whatever the current unit
    // declares or imports (such a declaration is resolved once per run), and so are the implicit Object and
    // the right side of a qualified name in source; a type named in source may be shadowed by a member type
    // or a source type, and in an expression also by a field named like it. The marks of a class-file
    // field's type and of a qualified name's right side are used up here: what this visit reaches is not
    // that type.
    bool classFileField = _classFileFieldType;
    _classFileFieldType = false;
    bool qualified = _qualifiedTypeName;
    _qualifiedTypeName = false;
    bool written = !_implicitObject && !classFileField && !qualified && !_inClassFileDeclaration();
    auto& kept = !written ? _qualifiedRemoteTypes : typePosition ? _remoteTypeNames : _remoteTypes;
    if (auto known = kept.find(key); known != kept.end()) {
        _result = known->second.node;
    } else {
        _result = _bindRemoteUserType(r, written, typePosition);
        kept.emplace(key, KeptNode{_result});
    }
    _resolveFieldType(_result);
    // The parsed form stands for the class file as a type name found in source would: its header is
    // resolved before lookups walk it (its super class may be a class file with a parsed form too).
    if (_result != nullptr && isSourceType(_result)) {
        Node* source = _result;
        source->visit(*this);
        _result = source;
    }
}

bool ResolveVisitor::_mayHaveSourceForm(RemoteUserType* r)
{
    const PackageDecl* package = r->getPackage();
    if (_sourceFormKnown && package == _sourceFormPackage)
        return _sourceFormAnswer;
    UnitIndex& units = const_cast<UnitIndex&>(_unitIndex());
    auto known = units.holdsSourceTypes.find(package);
    if (known != units.holdsSourceTypes.end()) {
        _sourceFormKnown = true;
        _sourceFormPackage = package;
        _sourceFormAnswer = known->second;
        return known->second;
    }
    if (!units.packagesBuilt) {
        units.packagesBuilt = true;
        units.foldLate();
        for (const UnitNode& entry : units.byName)
            if (isSourceType(entry.node))
                units.sourcePackages.insert(_dottedName(static_cast<UserType*>(entry.node)->getPackage()));
    }
    bool possible = units.sourcePackages.count(_dottedName(package)) != 0;
    units.holdsSourceTypes.emplace(package, possible);
    return possible;
}

Node* ResolveVisitor::_sourceTypeShadowing(RemoteUserType* r)
{
    const Identifier* id = r->getId();
    const std::wstring& classFilePackage = _dottedName(r->getPackage());
    for (const UnitImport& import : _context->unitImports)
        if (import.name == id && *import.package == classFilePackage)
            return nullptr;  // imported by its own name: nothing comes before it
    // A single-type import of a source type, then a source type of the unit's own package.
    if (Node* imported = _sourceTypeImportedByName(id))
        return imported;
    UserType* current = _currentClass();
    const std::wstring& own = _dottedName(current != nullptr ? current->getPackage() : _context->package);
    return own == classFilePackage ? nullptr : _sourceTypeInPackage(own, id);
}

bool ResolveVisitor::_inClassFileDeclaration() const
{
    CodeDecl* function = _currentFunction();
    return function != nullptr && function->isA(FunctionDeclMeta) && declaringSourceType(function) == nullptr;
}

bool ResolveVisitor::_unitsDeclareMemberType(const Identifier* id)
{
    const UnitIndex& units = _unitMemberTypes();
    return units.memberTypeDeclarers.count(id) != 0;
}

Node* ResolveVisitor::_bindRemoteUserType(RemoteUserType* r, bool written, bool typePosition)
{
    UserType* current = written ? _currentClass() : nullptr;
    // A member class file Outer$Name (one the parser found inherited or imported) was written as its short
    // name: that name is what the variables and member types in scope are asked for.
    const Identifier* name = r->getId();
    if (current != nullptr && name->getName() != name->getFullName())
        name = Identifier::create(name->getName(), false);
    // In an expression a variable comes before every type: a field in scope named like the type hides it,
    // in a type position the name is the type.
    if (current != nullptr && !typePosition)
        if (Node* field = _fieldInScope(current, name))
            return field;
    // A type name written inside a class: the class's own and inherited member types, and those of the
    // types around it, come before every type the imports and the package offer (a member class file the
    // parser took from a super class it bound otherwise gives way to the one the class inherits). Looked
    // for only where some unit declares a member type of the name or some class file read so far is a
    // member class of the name: most names have none.
    if (current != nullptr && (name->namesMemberType() || _unitsDeclareMemberType(name)))
        if (Node* member = _memberType(current, name))
            return member;
    FindFirst client;
    _context->imports->lookupBinding(r->getId(), client);
    Node* found = client.node();
    // A top-level class declared in a parsed source stands for its compiled form: the same class, so a
    // source class of another package (one of the same simple name) does not, nor a member type named
    // like it (p.X.T is the class file p.X$T, never p.T).
    if (isSourceType(found) && samePackage(static_cast<UserType*>(found)->getPackage(), r->getPackage()) &&
        static_cast<AbstractInterface*>(found)->outerType() == nullptr)
        return found;
    // Whatever unit meets the class file first, its parsed form is the class of its package and name.
    if (_mayHaveSourceForm(r))
        if (Node* source = _sourceTypeInPackage(_dottedName(r->getPackage()), r->getId()))
            return source;
    // A qualified name (a class-file header's type, the implicit Object) stands for nothing but its class.
    if (!written)
        return r;
    if (Node* source = _sourceTypeShadowing(r))
        return source;
    // A top-level class file that neither an import nor the unit's package brings into scope (the parser
    // took a super class's name for it: a super class is no member of its subclass) gives way to the type
    // the unit's scope offers for the name (its imports, its package, java.lang), never a type that some
    // unit declares under that simple name elsewhere (another unit's member type is not in scope either).
    if (client.node() != r && !_inScopeByImports(r)) {
        Node* offered = _ownPackageTypeBeforeOnDemand(r->getId());
        if (offered == nullptr)
            offered = _typeInScope(nullptr, r->getId(), false);
        if (offered != nullptr && offered != r &&
            (isSourceType(offered) || offered->getCode() == NodeCode::RemoteUserType))
            return offered;
    }
    return r;
}

Node* ResolveVisitor::_ownPackageTypeBeforeOnDemand(const Identifier* id)
{
    for (const UnitImport& import : _context->unitImports)
        if (import.name == id)
            return nullptr;  // a single-type import comes first
    // The unit's package holds the name: a parsed unit's type, a class file, or a source the class path
    // offers (brought in as the parser brings in one for a name it meets).
    UserType* current = _currentClass();
    PackageDecl* package = current != nullptr ? current->getPackage() : _context->package;
    return package != nullptr ? _typeInPackage(package, id) : nullptr;
}

bool ResolveVisitor::_inScopeByImports(RemoteUserType* r)
{
    const Identifier* id = r->getId();
    if (id == nullptr || id->getName() != id->getFullName())
        return true;  // a member class file: in scope as a member type, found before the imports
    const std::wstring& package = _dottedName(r->getPackage());
    UserType* current = _currentClass();
    if (package == L"java.lang" ||
        package == _dottedName(current != nullptr ? current->getPackage() : _context->package))
        return true;
    for (const UnitImport& import : _context->unitImports)
        if (*import.package == package && (import.name == nullptr || import.name == id))
            return true;
    return false;
}

Node* ResolveVisitor::_fieldOfClass(UserType* cls, const Identifier* id)
{
    if (!isSourceType(cls)) {
        FindField field;
        cls->lookup(id, field);
        return field.done() ? field.node() : nullptr;
    }
    unsigned long shape = AbstractInterface::shapeEpoch();
    uint64_t headers = SupertypeIndex::changesSeen();
    unsigned long cut = AbstractInterface::cutLookups();
    // A field of the class or of a class around it, own or inherited, wherever a member type of the name
    // stands; else the first source member type of the name.
    Node* found = _fieldInScope(cls, id);
    if (found == nullptr) {
        found = _memberType(cls, id);
        if (!isSourceType(found))
            found = nullptr;
    }
    // Looking for a field that no class of the hierarchy has read every class file in it.
    if (found == nullptr && cls->getCode() == NodeCode::LocalClass && AbstractInterface::shapeEpoch() == shape &&
        SupertypeIndex::changesSeen() == headers && AbstractInterface::cutLookups() == cut)
        static_cast<LocalClass*>(cls)->markHierarchyRead(AbstractInterface::hierarchyReadMark());
    return found;
}

bool ResolveVisitor::_classFilesRead(UserType* type, unsigned mark, int depth)
{
    int code = type->getCode();
    for (int step = 0; code == NodeCode::ScopedType && step < 64; ++step) {
        type = static_cast<ScopedType*>(type)->getSpecificType();
        if (type == nullptr)
            return true;
        code = type->getCode();
    }
    if (code == NodeCode::UnresolvedUserType)
        return true;  // a type name left unbound: its lookup offers nothing
    if (code != NodeCode::LocalClass && code != NodeCode::LocalInterface && code != NodeCode::RemoteUserType)
        return false;
    auto* named = static_cast<AbstractInterface*>(type);
    if (named->hierarchyReadAt(mark))
        return true;
    // Past the bound (or round a cycle of super types) the answer is no: the caller walks instead.
    if (depth >= 64 || mark == 0)
        return false;
    UserType* super = nullptr;
    UserTypeList* interfaces = nullptr;
    if (code == NodeCode::RemoteUserType) {
        // Only a loaded class file is asked for its super class and interfaces: that loads nothing.
        ClassFileSource* source = static_cast<RemoteUserType*>(type)->getClassFileDict();
        if (source == nullptr || !source->isLoaded())
            return false;
        super = source->getSuper();
        interfaces = source->getImplements();
    } else {
        AbstractInterface* container = named->outerType();
        if (container != nullptr && container != type && !_classFilesRead(container, mark, depth + 1))
            return false;
        super = type->getSuper();
        interfaces = named->getImplements();
    }
    if (super != nullptr && super != type && !_classFilesRead(super, mark, depth + 1))
        return false;
    for (UserTypeList* cell = interfaces; cell != nullptr; cell = cell->getNext())
        if (cell->getValue() != nullptr && cell->getValue() != type &&
            !_classFilesRead(cell->getValue(), mark, depth + 1))
            return false;
    named->markHierarchyRead(mark);
    return true;
}

void ResolveVisitor::visitEcmaObjectType(EcmaObjectType* e)
{
    // As a class file: a parsed top-level class of its package and name stands for it.
    Node* source = _sourceTypeInPackage(_dottedName(e->getPackage()), e->getId());
    _result = source != nullptr ? source : e;
}

// A package name met where a value is expected may be a field of the current class of the same name. A simple
// name is a variable first: a field of the class or of a class around it, own or inherited, before any member
// type nearer the use (which the class's own lookup would meet first). Then a member type in scope obscures
// the package: class by class outwards, each with its own and inherited ones, a class file's member type
// inherited through a source super type before one that a class around declares.
void ResolveVisitor::visitPackageDecl(PackageDecl* p)
{
    if (UserType* current = _currentClass(); isSourceType(current) && p->getParentPackage() == nullptr) {
        if (Node* field = _fieldInScope(current, p->getId())) {
            _resolveFieldType(field);
            _result = field;
            return;
        }
        if (Node* member = _memberType(current, p->getId()); member != nullptr && member->isA(UserTypeMeta)) {
            InhibitTypeScope types(*this, true);
            _bindFoundType(member, p->getId());
            return;
        }
    }
    lookForFieldDecl(p);
}
