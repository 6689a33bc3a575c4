// ResolveVisitor: its state, messages and type predicates, the list visits, class and interface bodies,
// initialized declarations, class literals and the entry point the parse engine calls.
#include "ResolveVisitor.h"

#include <algorithm>
#include <cwchar>
#include <unordered_set>

#include "AbstractInterface.h"
#include "ChainGuard.h"
#include "Firewall.h"
#include "Identifier.h"
#include "Dictionary.h"
#include "GlobalDictionary.h"
#include "ImportDictionary.h"
#include "JavaMessageStrategy.h"
#include "JavaParseTree.h"
#include "JavaResolverMessage.h"
#include "LookupClient.h"
#include "NameOrdered.h"
#include "PackageDecl.h"
#include "RemoteUserType.h"
#include "SupertypeIndex.h"
#include "UserType.h"

TypeNode* const ResolveVisitor::_exprDefaultType = &IntType::_theInt;

namespace {

// The per-declaration progress tables of finished resolvers, emptied, for the next ones: each unit's
// resolver would otherwise allocate its table anew.
std::vector<NodeFlags>& spareStateTables()
{
    static std::vector<NodeFlags>* spare = new std::vector<NodeFlags>();
    return *spare;
}

}  // namespace

ResolveVisitor::ResolveVisitor(ResolverServices& engine, ImportDictionary& imports, std::string)
    : _engine(engine), _errorHandler(&engine.getErrorHandler()), _stringId(engine.StringId()),
      _lengthId(engine.lengthId()), _position(FileUnknown, -1), _parserWarnings(engine.parserWarnings())
{
    _ownContext.imports = &imports;
    _pushInhibitType(false);
    _pushInhibitDecl(false);
    _pushFunction(nullptr);
    _outerWatch = AbstractInterface::setLookupObserver(&_headerWatch);
    std::vector<NodeFlags>& spare = spareStateTables();
    if (!spare.empty()) {
        _resolveState = std::move(spare.back());
        spare.pop_back();
    }
}

ResolveVisitor::~ResolveVisitor()
{
    AbstractInterface::setLookupObserver(_outerWatch);
    std::vector<NodeFlags>& spare = spareStateTables();
    if (spare.size() < 4) {
        _resolveState.clear();
        spare.push_back(std::move(_resolveState));
    }
}

// ---- stacks ----

void ResolveVisitor::_popInhibitType()
{
    if (_inhibitTypeStack.empty()) {
        (Firewall::assert)(false, __FILE__, __LINE__, "_popInhibitType");
        return;
    }
    _inhibitTypeStack.pop_back();
}

void ResolveVisitor::_popInhibitDecl()
{
    if (_inhibitDeclStack.empty()) {
        (Firewall::assert)(false, __FILE__, __LINE__, "_popInhibitDecl");
        return;
    }
    _inhibitDeclStack.pop_back();
}

void ResolveVisitor::_popFunction()
{
    if (_functionStack.empty()) {
        (Firewall::assert)(false, __FILE__, __LINE__, "_popFunction");
        return;
    }
    _functionStack.pop_back();
}

CodeDecl* ResolveVisitor::_currentFunction() const { return _functionStack.empty() ? nullptr : _functionStack.back(); }

void ResolveVisitor::_popClass()
{
    if (!_classStack.empty())
        _classStack.pop_back();
}

void ResolveVisitor::_pushContext(const SourceInfo& position)
{
    _positionStack.push_back(_position);
    _position = position;
}

void ResolveVisitor::_pushContext(StmtNode* statement) { _pushContext(statement->sourceInfo()); }

void ResolveVisitor::_pushContext(DeclNode* declaration) { _pushContext(declaration->sourceInfo()); }

void ResolveVisitor::_popContext()
{
    if (_positionStack.empty())
        return;
    _position = _positionStack.back();
    _positionStack.pop_back();
}

ResolveVisitor::ClassScope::ClassScope(ResolveVisitor& resolver, UserType* cls, bool always)
    : resolver_(resolver), pushed_(always || cls != nullptr)
{
    if (pushed_)
        resolver_._pushClass(cls);
}

ResolveVisitor::ClassScope::~ClassScope()
{
    if (pushed_)
        resolver_._popClass();
}

UserType* ResolveVisitor::declaringSourceType(Node* node)
{
    UserType* cls = nullptr;
    if (node == nullptr)
        return nullptr;
    if (node->getCode() == NodeCode::FieldDecl)
        cls = static_cast<FieldDecl*>(node)->getContainerClass();
    else if (node->isA(FunctionDeclMeta))
        cls = static_cast<FunctionDecl*>(node)->getClass();
    if (cls == nullptr)
        return nullptr;
    int code = cls->getCode();
    return (code == NodeCode::LocalClass || code == NodeCode::LocalInterface) ? cls : nullptr;
}

UserType* ResolveVisitor::_declaringScope(Node* declaration)
{
    UserType* declaring = declaringSourceType(declaration);
    if (declaring == nullptr || declaring->getCode() != NodeCode::LocalClass)
        return declaring;
    const UnitIndex& units = _unitMemberTypes();
    auto found = units.interfaceMembers.find(declaration);
    return found != units.interfaceMembers.end() ? found->second : declaring;
}

const ResolveVisitor::UnitIndex& ResolveVisitor::_unitMemberTypes()
{
    _unitIndex();
    UnitIndex& units = *_units;
    if (units.memberTypesWalked)
        return units;
    units.memberTypesWalked = true;
    units.foldLate();
    _gatherMemberTypes(units.byName);
    units.members.setDeclarers(&units.memberTypeDeclarers);
    return units;
}

void ResolveVisitor::_gatherMemberTypes(const std::vector<UnitNode>& entries)
{
    UnitIndex& units = *_units;
    // Every member type of the entries' top-level types, at any depth, once.
    std::vector<AbstractInterface*> pending;
    for (const UnitNode& entry : entries)
        if (entry.topLevel && isSourceType(entry.node))
            pending.push_back(static_cast<AbstractInterface*>(entry.node));
    while (!pending.empty()) {
        AbstractInterface* type = pending.back();
        pending.pop_back();
        bool interface = type->getCode() == NodeCode::LocalInterface;
        for (NodeList* cell = type->getFields(); cell != nullptr; cell = cell->getNext()) {
            Node* member = cell->getValue();
            if (isSourceType(member) && member != type) {
                if (member->getId() != nullptr)
                    units.memberTypeDeclarers[member->getId()].push_back(type);
                pending.push_back(static_cast<AbstractInterface*>(member));
            } else if (UserType* owner = interface ? declaringSourceType(member) : nullptr; owner && owner != type) {
                units.interfaceMembers.emplace(member, type);
            }
        }
    }
}

UserType* ResolveVisitor::_objectType()
{
    UserType* object = _engine.getObjectType();
    if (object == nullptr)
        return nullptr;
    // java.lang.Object itself (or its parsed form), whatever the current package declares.
    _implicitObject = true;
    object->visit(*this);
    _implicitObject = false;
    return (_result != nullptr && _result->isA(UserTypeMeta)) ? static_cast<UserType*>(_result) : nullptr;
}

const ResolveVisitor::UnitIndex& ResolveVisitor::_unitIndex()
{
    UnitIndex& units = *_units;
    if (units.built)
        return units;
    units.built = true;
    _indexUnitsFrom(0, units.byName);
    orderByName(units.byName);
    units.byName.shrink_to_fit();
    units.lateFrom = units.unitsIndexed;
    return units;
}

void ResolveVisitor::_indexUnitsFrom(int first, std::vector<UnitNode>& entered)
{
    UnitIndex& units = *_units;
    int count = _engine.getNumberOfFiles();
    units.unitPackage.resize(static_cast<size_t>(std::max(count, first)), nullptr);
    std::unordered_set<const Node*> topNodes;  // the unit's top-level nodes
    for (int i = first; i < count; ++i) {
        JavaParseTree* tree = _engine.getParseTree(i);
        if (tree == nullptr)
            continue;
        topNodes.clear();
        for (NodeList* cell = tree->top; cell != nullptr; cell = cell->getNext()) {
            Node* node = cell->getValue();
            const Identifier* id = node ? node->getId() : nullptr;
            if (id == nullptr)
                continue;
            entered.push_back({id, i, node, true});
            topNodes.insert(node);
            if (node->getCode() == NodeCode::PackageDecl && units.unitPackage[static_cast<size_t>(i)] == nullptr)
                units.unitPackage[static_cast<size_t>(i)] = _packageKey(static_cast<PackageDecl*>(node));
        }
        // The unit's dictionary of classes holds its top-level classes too, which are entered above: the
        // others are declared in a class's body, or a method's.
        if (Dictionary* classes = tree->unitClasses) {
            for (int bucket = 0; bucket <= classes->getMask(); ++bucket)
                for (DictionaryCell* cell = classes->getChain(bucket); cell != nullptr; cell = cell->next)
                    if (cell->node != nullptr && cell->node->getId() != nullptr && topNodes.count(cell->node) == 0)
                        entered.push_back({cell->node->getId(), i, cell->node, false});
        }
    }
    units.unitsIndexed = std::max(count, first);
}

void ResolveVisitor::UnitIndex::enterLate(const std::vector<UnitNode>& added)
{
    // A name's run starts as its run in byName; the added units come after every unit entered, so their
    // nodes go behind.
    for (const UnitNode& entry : added) {
        auto [run, fresh] = lateRuns.try_emplace(entry.name);
        if (fresh) {
            auto [first, last] = nameRun(byName, entry.name);
            run->second.assign(byName.begin() + static_cast<long>(first), byName.begin() + static_cast<long>(last));
        }
        run->second.push_back(entry);
    }
    lateNodes += added.size();
    // Folding costs every node entered: once the late ones are as many as byName's, which bounds both the
    // work per node and the memory the separate runs take.
    if (lateNodes >= std::max<size_t>(byName.size(), 1024))
        foldLate();
}

void ResolveVisitor::UnitIndex::foldLate()
{
    if (!lateRuns.empty()) {
        std::vector<UnitNode> all;
        all.reserve(byName.size() + lateNodes);
        for (const UnitNode& entry : byName)
            if (lateRuns.count(entry.name) == 0)
                all.push_back(entry);
        // Each name's nodes come from byName or from its late run alone, in the order of the units.
        for (const auto& [name, run] : lateRuns)
            all.insert(all.end(), run.begin(), run.end());
        orderByName(all);
        byName = std::move(all);
        lateRuns = {};
        lateNodes = 0;
    }
    lateFrom = unitsIndexed;
}

void ResolveVisitor::_unitsAdded()
{
    UnitIndex& units = *_units;
    _sourceFormKnown = false;
    _memberTypes.clear();
    _nestDepths.clear();
    _remoteTypes.clear();
    _qualifiedRemoteTypes.clear();
    _remoteTypeNames.clear();
    // An index not built yet enters every unit when it is (nothing kept per name came from it).
    if (!units.built) {
        _typesBeyondImports.clear();
        _sourceTypesByPackage.clear();
        return;
    }
    int first = units.unitsIndexed;
    std::vector<UnitNode> added;
    _indexUnitsFrom(first, added);
    orderByName(added);
    int count = units.unitsIndexed;
    // The answers kept per name take in the new units' nodes of the name, which come after the others.
    for (const UnitNode& entry : added) {
        if (!entry.topLevel)
            continue;
        bool type = isSourceType(entry.node);
        if (type)
            if (auto known = _sourceTypesByPackage.find(entry.name); known != _sourceTypesByPackage.end())
                known->second.emplace_back(_dottedName(static_cast<UserType*>(entry.node)->getPackage()), entry.node);
        // What lies beyond the imports: a type of java.lang among the units comes first, then the class
        // path's top level, then a unit's top-level package. An answer from the units stands unless a new
        // type of java.lang or of the class path's top level (no package) comes before it; another answer
        // stands unless the new unit brings a type or a top-level package of the name.
        auto beyond = _typesBeyondImports.find(entry.name);
        if (beyond == _typesBeyondImports.end())
            continue;
        bool drop;
        if (type) {
            const std::wstring& package = _dottedName(static_cast<UserType*>(entry.node)->getPackage());
            drop = !beyond->second.fromUnits || package.empty() || package == L"java.lang";
        } else
            drop = !beyond->second.fromUnits && entry.node->getCode() == NodeCode::PackageDecl &&
                   static_cast<PackageDecl*>(entry.node)->getParentPackage() == nullptr;
        if (drop)
            _typesBeyondImports.erase(beyond);
    }
    units.enterLate(added);
    // The facts gathered from every unit take the new ones in.
    if (units.packagesBuilt) {
        for (const UnitNode& entry : added)
            if (isSourceType(entry.node))
                units.sourcePackages.insert(_dottedName(static_cast<UserType*>(entry.node)->getPackage()));
    }
    units.holdsSourceTypes.clear();
    if (units.memberTypesWalked)
        _gatherMemberTypes(added);
    units.importedClasses.clear();
    if (units.filesBuilt) {
        for (int i = static_cast<int>(units.contexts.size()); i < count; ++i)
            units.unitOfFile.emplace(&SourceFileName(_engine.getFilename(i)).str(), i);
        units.contexts.resize(static_cast<size_t>(count));
    }
}

std::pair<const ResolveVisitor::UnitNode*, const ResolveVisitor::UnitNode*>
ResolveVisitor::UnitIndex::named(const Identifier* id) const
{
    if (!lateRuns.empty())
        if (auto late = lateRuns.find(id); late != lateRuns.end())
            return {late->second.data(), late->second.data() + late->second.size()};
    auto [first, last] = nameRun(byName, id);
    return {byName.data() + first, byName.data() + last};
}

void ResolveVisitor::_lookupInPackage(const PackageDecl* packageDecl, const Identifier* id, LookupClient& client)
{
    const UnitIndex& index = _unitIndex();
    if (packageDecl == nullptr)
        return;
    const std::wstring* package = _packageKey(packageDecl);
    auto [first, last] = index.named(id);
    for (const UnitNode* entry = first; entry != last; ++entry)
        if (entry->topLevel && index.unitPackage[static_cast<size_t>(entry->unit)] == package &&
            client.look(entry->node))
            return;
}

// ---- messages ----

void ResolveVisitor::_warning(const std::string& text) const
{
    if (!_parserWarnings)
        return;
    _errorHandler->post(JavaResolverMessage::create(false, this, text), false, "");
}

void ResolveVisitor::_error(const std::string& text) const
{
    _errorHandler->post(JavaResolverMessage::create(true, this, text), false, "");
}

void ResolveVisitor::reportIllegalType(const char* op) const
{
    _warning(std::string("Illegal type in '") + op + "' expression.");
}

// ---- predicates ----

bool ResolveVisitor::isAssignable(Node* target, Node* value)
{
    if (target == nullptr || value == nullptr)
        return false;
    TypeNode* type = target->getType();
    return type != nullptr && type->canBeAssignedTo(value);
}

bool ResolveVisitor::isTypeReference(Node* node)
{
    return node != nullptr && (node->isA(UserTypeMeta) || node->getCode() == NodeCode::ArrayType);
}

bool ResolveVisitor::isNumeric(Node* node)
{
    TypeNode* type = node ? node->getType() : nullptr;
    return type != nullptr && (type->isA(IntegralTypeMeta) || type->isA(RealTypeMeta));
}

bool ResolveVisitor::isIntegral(Node* node)
{
    TypeNode* type = node ? node->getType() : nullptr;
    return type != nullptr && type->isA(IntegralTypeMeta);
}

bool ResolveVisitor::isBoolean(Node* node)
{
    TypeNode* type = node ? node->getType() : nullptr;
    return type != nullptr && type->getCode() == NodeCode::BooleanType;
}

bool ResolveVisitor::isReference(Node* node) { return node != nullptr && isTypeReference(node->getType()); }

bool ResolveVisitor::isString(Node* node) const
{
    TypeNode* type = node ? node->getType() : nullptr;
    if (type == nullptr || !type->isA(NamedUserTypeMeta))
        return false;
    NamedUserType* named = static_cast<NamedUserType*>(type);
    if (named->getTypeId() != _stringId)
        return false;
    PackageDecl* lang = named->getPackage();
    if (lang == nullptr || lang->getName() == nullptr || std::wcscmp(lang->getName(), L"lang") != 0)
        return false;
    PackageDecl* java = lang->getParentPackage();
    return java != nullptr && java->getName() != nullptr && std::wcscmp(java->getName(), L"java") == 0 &&
           java->getParentPackage() == nullptr;
}

// ---- child visits ----

Node* ResolveVisitor::_visitKeep(Node* child, TreeMetaCode category)
{
    if (child == nullptr)
        return nullptr;
    child->visit(*this);
    return (_result != nullptr && _result->isA(category)) ? _result : nullptr;
}

Node* ResolveVisitor::_visitReplace(Node* child)
{
    if (child == nullptr)
        return nullptr;
    child->visit(*this);
    return _result;
}

// ---- lists ----

void ResolveVisitor::visitNodeList(NodeList* list)
{
    bool members = list == _memberListVisit;
    _memberListVisit = nullptr;
    AbstractInterface* owner = members ? _memberListOwner : nullptr;
    for (NodeList* cell = list; cell != nullptr; cell = cell->getNext()) {
        if (cell->getValue() == nullptr)
            continue;  // the parser fills every cell; a hand-made hole is passed over
        Node* old = cell->getValue();
        if (members)
            _memberDeclaration = old;
        if (old->getCode() == NodeCode::LocalClass || old->getCode() == NodeCode::LocalInterface)
            _visitDeclaration(old);
        else
            old->visit(*this);
        if (_result != old) {
            cell->setValue(_result);
            // The list may be a class's members, indexed by name and walked by lookups.
            if (_result != nullptr && _result->getId() != old->getId()) {
                if (owner != nullptr)
                    AbstractInterface::membersChanged(owner);
                else
                    AbstractInterface::membersChanged();
            } else if (owner != nullptr) {
                AbstractInterface::hierarchyChanged(owner);
            } else if (old->isA(FunctionDeclMeta) || (_result != nullptr && _result->isA(FunctionDeclMeta))) {
                AbstractInterface::hierarchyChanged();
            }
        }
    }
    _result = list;
}

void ResolveVisitor::visitInitializerList(InitializerList* list)
{
    for (InitializerList* cell = list; cell != nullptr; cell = cell->getNext()) {
        if (cell->getValue() == nullptr)
            continue;
        cell->getValue()->visit(*this);
        cell->setValue(_result);
    }
    _result = list;
}

void ResolveVisitor::visitStmtList(StmtList* list)
{
    for (StmtList* cell = list; cell != nullptr; cell = cell->getNext()) {
        if (cell->getValue() == nullptr)
            continue;
        Node* kept = _visitKeep(cell->getValue(), StmtMeta);
        cell->setValue(static_cast<StmtNode*>(kept));
    }
    _result = list;
}

void ResolveVisitor::visitIdentifierList(IdentifierList* list) { _result = list; }

void ResolveVisitor::visitUserTypeList(UserTypeList* list) { _result = list; }

// ---- simple visits ----

void ResolveVisitor::visitUnknownType(UnknownType* node)
{
    Firewall::hit(__FILE__, __LINE__, "visitUnknownType");
    _result = node;
}

#define BM_SIMPLE_VISIT(Class)                                                                                         \
    void ResolveVisitor::visit##Class(Class* node) { _result = node; }
BM_SIMPLE_VISIT(UndefinedType)
BM_SIMPLE_VISIT(VoidType)
BM_SIMPLE_VISIT(BooleanType)
BM_SIMPLE_VISIT(StringType)
BM_SIMPLE_VISIT(ByteType)
BM_SIMPLE_VISIT(ShortType)
BM_SIMPLE_VISIT(IntType)
BM_SIMPLE_VISIT(LongType)
BM_SIMPLE_VISIT(NullType)
BM_SIMPLE_VISIT(FloatType)
BM_SIMPLE_VISIT(DoubleType)
BM_SIMPLE_VISIT(NumberType)
BM_SIMPLE_VISIT(CharType)
BM_SIMPLE_VISIT(ImportDecl)
#undef BM_SIMPLE_VISIT

void ResolveVisitor::visitLabelNode(LabelNode*) { }

void ResolveVisitor::visitVarDecl(VarDecl* node)
{
    // A use in a class declared in the local's scope (the parser bound it before it met the fields of that
    // class): a field of that class, or of a class between, comes first.
    if (UserType* home = node->getContainerClass(); home != nullptr && home != _typeScope()) {
        FunctionDecl* method = nullptr;
        if (Node* variable = _variableInScope(node, &method); variable != nullptr && variable != node) {
            _bindVariableInScope(variable, method);
            return;
        }
    }
    visitInitializedTypedDeclNode(node);
}

// ---- class and interface bodies ----

void ResolveVisitor::_setInterface(AbstractInterface* owner, UserTypeList* cell, UserType* type)
{
    if (cell->getValue() != type)
        AbstractInterface::hierarchyChanged(owner);
    cell->setValue(type);
}

namespace {

UserType* asUserType(Node* node)
{
    return (node != nullptr && node->isA(UserTypeMeta)) ? static_cast<UserType*>(node) : nullptr;
}

}  // namespace

void ResolveVisitor::_resolveInterfaces(AbstractInterface* type, const char* badText, const char* kindText,
                                        const char* wrongKindText)
{
    for (UserTypeList* cell = type->getImplements(); cell != nullptr; cell = cell->getNext()) {
        UserType* r = cell->getValue() ? asUserType(_visitType(cell->getValue())) : nullptr;
        if (r == nullptr) {
            std::ostringstream s;
            s << badText << type->getTypeId();
            _warning(s);
        } else if (!r->isInterface()) {
            std::ostringstream s;
            s << kindText << type->getTypeId() << wrongKindText << r->getTypeId();
            _warning(s);
        }
        if (cell->getValue() != r)
            SupertypeIndex::headerChanged(type);
        _setInterface(type, cell, r);
    }
}

// ---- bodies resolved once per run ----

namespace {
bool bodyReuse = true;
long resolvedBodies = 0;
}  // namespace

void ResolveVisitor::setBodyReuse(bool on) { bodyReuse = on; }

long ResolveVisitor::bodiesResolved() { return resolvedBodies; }

template <typename Header, typename Members> void ResolveVisitor::_resolveBody(Header header, Members members)
{
    header();
    ++resolvedBodies;
    members();
}

void ResolveVisitor::_resolveHeaderAround(AbstractInterface* type)
{
    // A member type's header names types in the scope of the type around it, which holds what that type
    // inherits only once its own header is bound: a member type reached first (imported on demand by another
    // class's body, say) would otherwise take a type of the imports for a member type inherited around it,
    // and the answers kept for the scope would stay so. Each header around is bound before the ones inside it.
    AbstractInterface* around = type->outerType();
    if (around == nullptr || around == type || resolveState(around) != Unseen ||
        (around->getCode() != NodeCode::LocalClass && around->getCode() != NodeCode::LocalInterface))
        return;
    Node* result = _result;
    InhibitTypeScope types(*this, true);
    around->visit(*this);
    _result = result;
}

bool ResolveVisitor::_headerReadWithImports(AbstractInterface* type)
{
    AbstractInterface* around = type->outerType();
    if (around == nullptr || around == type || type->getId() == nullptr || type->isAnonymous() ||
        (type->getCode() == NodeCode::LocalClass && static_cast<LocalClass*>(type)->isLocal()))
        return false;
    const UnitContext* unit = _contextOf(type);
    if (unit == nullptr)
        return false;
    // Only an on-demand import whose path ends in the type's name can name it: most types (every class of a deep
    // nest) are told apart at once, without their dotted names.
    const wchar_t* simple = type->getId()->getName();
    const size_t length = std::wcslen(simple);
    bool named = false;
    for (const UnitImport& import : unit->unitImports) {
        const std::wstring* path = import.package;
        named = named || (import.name == nullptr && path != nullptr && path->size() > length &&
                          (*path)[path->size() - length - 1] == L'.' &&
                          path->compare(path->size() - length, length, simple) == 0);
    }
    if (!named)
        return false;
    // The type's dotted name: its package's, then the names of the types around it, outermost first.
    std::wstring name = simple;
    ChainGuard<AbstractInterface> guard;
    for (AbstractInterface* outer = around; outer != nullptr && guard.next(outer);) {
        if (outer->getId() == nullptr || outer->isAnonymous() ||
            (outer->getCode() == NodeCode::LocalClass && static_cast<LocalClass*>(outer)->isLocal()))
            return false;  // a local or anonymous class around: no import names it
        name = std::wstring(outer->getId()->getName()) + L"." + name;
        AbstractInterface* next = outer->outerType();
        outer = next != outer ? next : nullptr;
    }
    if (PackageDecl* package = type->getPackage(); package != nullptr && !_dottedName(package).empty())
        name = _dottedName(package) + L"." + name;
    for (const UnitImport& import : unit->unitImports)
        if (import.name == nullptr && import.package != nullptr && *import.package == name)
            return true;
    return false;
}

void ResolveVisitor::_resolveClassHeader(LocalClass* k)
{
    _resolveHeaderAround(k);
    ClassScope header(*this, k->getContainer(), true);
    HeaderWithImports early(*this, k);
    // The classes a header names get their headers only: a body resolved from here could meet this
    // header half done, and bodies are resolved once.
    InhibitTypeScope types(*this, true);
    if (UserType* super = k->getSuper()) {
        NamedUserType* prev = nullptr;
        if (super->getCode() == NodeCode::ScopedType) {
            NamedUserType* specific = static_cast<ScopedType*>(super)->getSpecificType();
            if (isClassFileType(specific))
                prev = specific;
        }
        // The super class of an anonymous class of a qualified creation is the member of the left side's type.
        _qualifiedTypeName = super->getCode() == NodeCode::RemoteUserType && _qualifiedCreations.count(k) != 0;
        _visitType(super);
        _qualifiedTypeName = false;
        UserType* r = asUserType(_result);
        if (r == nullptr) {
            std::ostringstream s;
            s << "Bad parent for class " << k->getTypeId();
            _warning(s);
        } else if (r->isInterface() && k->getContainer() == nullptr) {
            std::ostringstream s;
            s << "Class " << k->getTypeId() << " cannot extend *interface* " << r->getTypeId();
            _warning(s);
        }
        // A class that extends a class-file class of its own name must not become its own super class.
        if (r != nullptr && r->getCode() == NodeCode::ScopedType && prev != nullptr &&
            static_cast<ScopedType*>(r)->getSpecificType() == k)
            static_cast<ScopedType*>(r)->setSpecificType(prev);
        // An anonymous class created from a name the parser left to the resolver that turns out to be an
        // interface of its own unit implements it and extends Object, as one created from an interface the
        // parser found there does.
        if (r != nullptr && r->getCode() == NodeCode::LocalInterface && k->isAnonymous() &&
            super->getCode() == NodeCode::UnresolvedUserType &&
            static_cast<AbstractInterface*>(r)->getFile() == k->getFile()) {
            k->setImplements(new UserTypeList(r, k->getImplements()));
            r = _engine.getObjectType();
        }
        k->setSuper(r);
    }
    _resolveInterfaces(k, "Bad interface for class ", "Class ", " cannot implement *class* ");
}

void ResolveVisitor::_resolveClassMembers(LocalClass* k)
{
    NodeList* members = k->getFields();
    if (members == nullptr)
        return;
    // The body is resolved once and whole, as if no function or initializer were around it, whatever
    // reference led here: a method current at the reference would otherwise have its parameters stand in
    // for the class's fields, and inhibited declarations would never get their bodies resolved.
    _pushClass(k);
    _visitMembers(k, members);
    _popClass();
}

void ResolveVisitor::_visitMembers(AbstractInterface* owner, NodeList* members)
{
    InhibitDeclScope declarations(*this, false);
    _pushFunction(nullptr);
    _memberListVisit = members;
    _memberListOwner = owner;
    members->visit(*this);
    _popFunction();
}

bool ResolveVisitor::_reachedAsDeclaration(const Node* type)
{
    bool declaration = _declarationVisit == type;
    _declarationVisit = nullptr;
    return declaration;
}

void ResolveVisitor::_visitDeclaration(Node* type)
{
    // A member class of an interface is a declaration like any other: its body is resolved with the
    // interface's members.
    InhibitTypeScope types(*this, false);
    _declarationVisit = type;
    type->visit(*this);
    _declarationVisit = nullptr;
}

Node* ResolveVisitor::_memberTypeBeforeLocalClass(LocalClass* k)
{
    // A class declared in a block is in scope in the classes declared there after it, behind the member types of
    // each of them (own or inherited, wherever declared): the parser met the local class first.
    AbstractInterface* home = k->getContainer();
    const Identifier* id = k->getId();
    UserType* scope = _typeScope();
    ChainGuard<UserType> guard;
    while (isSourceType(scope) && scope != home && guard.next(scope)) {
        if (Node* member = _memberTypeOf(scope, id); member != nullptr && member != k)
            return member;
        AbstractInterface* outer = static_cast<AbstractInterface*>(scope)->outerType();
        scope = outer != scope ? outer : nullptr;
    }
    return nullptr;
}

void ResolveVisitor::visitLocalClass(LocalClass* k)
{
    bool declaration = _reachedAsDeclaration(k);
    // A name bound to a local class where a class between the use and the class's block has a member type
    // of the name: that member type.
    if (!declaration && k->isLocal())
        if (Node* member = _memberTypeBeforeLocalClass(k)) {
            _bindFoundType(member, k->getId());
            return;
        }
    bool inhibited = !declaration || _inhibitType();
    ResolveState state = resolveState(k);
    switch (state) {
    case Unseen: {
        _setResolveState(k, inhibited ? HeaderResolved : Resolved);
        UnitSwitch unit(*this, k);
        if (inhibited)
            _resolveClassHeader(k);
        else
            _resolveBody([&] { _resolveClassHeader(k); }, [&] { _resolveClassMembers(k); });
        break;
    }
    case HeaderResolved: {
        if (inhibited)
            break;
        _setResolveState(k, Resolved);
        UnitSwitch unit(*this, k);
        _resolveBody([] {}, [&] { _resolveClassMembers(k); });
        break;
    }
    case Resolved:
    default:
        // A super class name still unbound (the class is met again while its header binds it, round a cycle of
        // super classes) is bound at once, as the header binds it. A name that denotes no class there is asked
        // for once.
        if (UserType* super = k->getSuper();
            super != nullptr && super->getCode() == NodeCode::UnresolvedUserType && _unboundSupers.count(k) == 0) {
            if (UserType* found = _superClassInScope(k, super->getId()))
                k->setSuper(found);
            else
                _unboundSupers.insert(k);
        }
        break;
    }
    _result = k;
}

void ResolveVisitor::_resolveInterfaceHeader(LocalInterface* i)
{
    // The names of a member interface's header are looked up in the type around it (a sibling member type
    // declared further down is in scope).
    _resolveHeaderAround(i);
    ClassScope header(*this, i->outerType(), true);
    HeaderWithImports early(*this, i);
    InhibitTypeScope types(*this, true);
    _resolveInterfaces(i, "Bad interface for ", "Interface ", " cannot extend *class* ");
}

UserType* ResolveVisitor::_superClassInScope(LocalClass* k, const Identifier* id)
{
    // The scope of the class's header: the class around it, in its own unit.
    UnitSwitch unit(*this, k);
    ClassScope header(*this, k->getContainer(), true);
    HeaderWithImports early(*this, k);
    Node* found = _typeInScope(_typeScope(), id, true);
    return found != nullptr && found->isA(UserTypeMeta) && found->getCode() != NodeCode::UnresolvedUserType
               ? static_cast<UserType*>(found)
               : nullptr;
}

UserType* ResolveVisitor::_typeScope() const
{
    UserType* current = _currentClass();
    if (!_interfaceBodies.empty() && _interfaceBodies.back().classDepth == _classStack.size() &&
        _interfaceBodies.back().type->getEnclosingClass() == current)
        return _interfaceBodies.back().type;
    return current;
}

LocalInterface* ResolveVisitor::_declaringInterface(const Node* field)
{
    if (field == nullptr || field->getCode() != NodeCode::FieldDecl)
        return nullptr;
    UserType* container = static_cast<const FieldDecl*>(field)->getContainerClass();
    if (container == nullptr || container->getCode() != NodeCode::LocalClass)
        return nullptr;
    UnitIndex& units = *_units;
    if (units.interfaceFieldsGathered.insert(container).second) {
        // The class's member interfaces, and theirs, at any depth: their fields have the class as container.
        std::vector<LocalInterface*> pending;
        for (NodeList* cell = static_cast<LocalClass*>(container)->getFields(); cell; cell = cell->getNext())
            if (Node* member = cell->getValue(); member != nullptr && member->getCode() == NodeCode::LocalInterface)
                pending.push_back(static_cast<LocalInterface*>(member));
        while (!pending.empty()) {
            LocalInterface* i = pending.back();
            pending.pop_back();
            for (NodeList* cell = i->getFields(); cell; cell = cell->getNext()) {
                Node* member = cell->getValue();
                if (member == nullptr)
                    continue;
                if (member->getCode() == NodeCode::LocalInterface)
                    pending.push_back(static_cast<LocalInterface*>(member));
                else if (member->getCode() == NodeCode::FieldDecl &&
                         static_cast<FieldDecl*>(member)->getContainerClass() == container)
                    units.interfaceOfField.emplace(member, i);
            }
        }
    }
    auto found = units.interfaceOfField.find(field);
    return found != units.interfaceOfField.end() ? found->second : nullptr;
}

void ResolveVisitor::_resolveInterfaceMembers(LocalInterface* i)
{
    NodeList* members = i->getFields();
    if (members == nullptr)
        return;
    _currentInterface = i;
    // The members are resolved with the class around the declaration current (none for an interface
    // outside every class), whichever body reached the interface first: the class that named it does
    // not hold the interface's members in its scope.
    ClassScope scope(*this, i->getEnclosingClass(), true);
    InhibitTypeScope types(*this, true);
    {
        InterfaceBodyScope body(*this, i);
        _visitMembers(i, members);
    }
    i->setFields((_result != nullptr && _result->getCode() == NodeCode::NodeList) ? static_cast<NodeList*>(_result)
                                                                                  : nullptr);
    // An interface nested in an interface leaves none current when its own list is done.
    _currentInterface = nullptr;
}

void ResolveVisitor::visitLocalInterface(LocalInterface* i)
{
    bool inhibited = !_reachedAsDeclaration(i) || _inhibitType();
    ResolveState state = resolveState(i);
    if (state == Unseen) {
        _setResolveState(i, inhibited ? HeaderResolved : Resolved);
        UnitSwitch unit(*this, i);
        if (inhibited)
            _resolveInterfaceHeader(i);
        else
            _resolveBody([&] { _resolveInterfaceHeader(i); }, [&] { _resolveInterfaceMembers(i); });
    } else if (state == HeaderResolved && !inhibited) {
        _setResolveState(i, Resolved);
        UnitSwitch unit(*this, i);
        _resolveBody([] {}, [&] { _resolveInterfaceMembers(i); });
    }
    _result = i;
}

void ResolveVisitor::visitAnonymousType(AnonymousType* a)
{
    // The parser builds anonymous class bodies as LocalClass nodes; this node kind never occurs.
    Firewall::hit(__FILE__, __LINE__, "visitAnonymousType");
    _result = a;
}

// ---- initialized declarations and class literals ----

void ResolveVisitor::visitInitializedTypedDeclNode(InitializedTypedDeclNode* d)
{
    // Nothing to resolve: done, or only the declared type is wanted and it is done.
    if (ResolveState done = resolveState(d);
        done == Resolved || (done == HeaderResolved && (_inhibitDecl() || (_currentFunction() != nullptr &&
                                                                           d->getCode() == NodeCode::FieldDecl)))) {
        _result = d;
        return;
    }
    UserType* declaring = _declaringScope(d);
    UnitSwitch unit(*this, d);
    ClassScope scope(*this, declaring != _currentClass() ? declaring : nullptr, false);
    // A field of an interface declared in a class binds its names in the interface's body, also when a use
    // elsewhere reaches it before that body.
    InterfaceBodyScope body(*this, _declaringInterface(d));
    ContextScope context(*this, d);
    ResolveState state = resolveState(d);
    bool fieldInFunction = _currentFunction() != nullptr && d->getCode() == NodeCode::FieldDecl;
    bool headerOnly = false;
    if (state == Unseen) {
        headerOnly = _inhibitDecl() || fieldInFunction;
        _setResolveState(d, headerOnly ? HeaderResolved : Resolved);
        if (d->getType() == nullptr) {
            std::ostringstream s;
            s << "No type for variable " << d->getId();
            _warning(s);
        } else {
            // A class-file field (no source class declares it) names its type by its qualified name.
            bool classFileField = d->getCode() == NodeCode::FieldDecl && declaring == nullptr;
            bool outer = _classFileFieldType;
            _classFileFieldType = classFileField;
            TypeNode* type = static_cast<TypeNode*>(_visitTypeKeep(d->getType(), TypeMeta));
            _classFileFieldType = outer;
            d->setType(type);
            if (type == nullptr)
                _warning("Bad type for declaration");
        }
        if (!headerOnly)
            _setResolveState(d, HeaderResolved);  // go on as for a declaration whose header is done
    }
    if (!headerOnly && resolveState(d) == HeaderResolved && !_inhibitDecl() && !fieldInFunction) {
        _setResolveState(d, Resolved);
        InhibitDeclScope declarations(*this, true);
        ContextScope initializerContext(*this, d);
        if (Node* initializer = d->getInitializer()) {
            initializer->visit(*this);
            d->setInitializer(_result);
            if (!isAssignable(d, _result))
                _warning("Illegal initialization type.");
        }
    }
    _result = d;
}

void ResolveVisitor::visitClassObjectDecl(ClassObjectDecl* e)
{
    ContextScope context(*this, e);
    // The qualifier is a type position like any other: it is bound here, through the unit's imports and
    // the current class, never by what the parser met before the literal.
    Node* qualifier = e->getQualifier();
    if (qualifier != nullptr && qualifier->isA(TypeMeta))
        if (Node* bound = _visitTypeKeep(qualifier, TypeMeta))
            e->setQualifier(bound);
    Node* type = _visitType(e->getType());
    if (e->getType() != nullptr)
        e->setType((type != nullptr && type->isA(TypeMeta)) ? static_cast<TypeNode*>(type) : nullptr);
    _result = e;
}

void ResolveVisitor::addUnitImport(const Identifier* name) { appendUnitImport(_ownContext.unitImports, name); }

namespace {

// Every unit of a large run imports from the same few packages: their names are kept once (the set's
// elements stay put as it grows).
const std::wstring* internPackageName(const std::wstring& name)
{
    static std::unordered_set<std::wstring>& packages = *new std::unordered_set<std::wstring>();
    return &*packages.insert(name).first;
}

std::wstring dottedName(const PackageDecl* package)
{
    std::wstring name;
    ChainGuard<PackageDecl> guard;
    for (; package != nullptr && guard.next(package); package = package->getParentPackage()) {
        const wchar_t* part = package->getName() ? package->getName() : L"";
        name = name.empty() ? std::wstring(part) : std::wstring(part) + L"." + name;
    }
    return name;
}

}  // namespace

const std::wstring& ResolveVisitor::_dottedName(const PackageDecl* package)
{
    // Every unit declares its package in a node of its own: the nodes of one name share its one copy.
    auto& names = _units->dottedNames;
    auto known = names.find(package);
    if (known == names.end())
        known = names.emplace(package, internPackageName(dottedName(package))).first;
    return *known->second;
}

const std::wstring* ResolveVisitor::_packageKey(const PackageDecl* package) { return &_dottedName(package); }

void ResolveVisitor::appendUnitImport(std::vector<UnitImport>& imports, const Identifier* name)
{
    if (name == nullptr || name->getFullName() == nullptr)
        return;
    std::wstring text = name->getFullName();
    size_t dot = text.rfind(L'.');
    if (dot == std::wstring::npos || dot == 0 || dot + 1 >= text.size())
        return;
    std::wstring last = text.substr(dot + 1);
    const std::wstring* package = internPackageName(text.substr(0, dot));
    imports.push_back({package, last == L"*" ? nullptr : Identifier::create(last.c_str(), false)});
}

void ResolveVisitor::shareUnitIndex(UnitIndex* index)
{
    _units = index != nullptr ? index : &_ownUnits;
    // Without body reuse every resolver keeps its own progress and resolves again what it reaches.
    _state = index != nullptr && bodyReuse ? &index->resolveState : &_resolveState;
}

namespace {

// Fills a unit's context from its top-level list: its package declaration and its imports.
template <typename AddImport> void readUnitTop(NodeList* top, PackageDecl*& package, AddImport addImport)
{
    for (NodeList* cell = top; cell != nullptr; cell = cell->getNext()) {
        Node* node = cell->getValue();
        if (node != nullptr && node->getCode() == NodeCode::PackageDecl)
            package = static_cast<PackageDecl*>(node);
        else if (node != nullptr && node->getCode() == NodeCode::ImportDecl)
            addImport(node->getId());
    }
}

}  // namespace

const ResolveVisitor::UnitContext* ResolveVisitor::_contextOf(const Node* node)
{
    UnitIndex& units = *_units;
    if (!units.filesBuilt) {
        units.filesBuilt = true;
        int count = _engine.getNumberOfFiles();
        units.contexts.resize(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            units.unitOfFile.emplace(&SourceFileName(_engine.getFilename(i)).str(), i);
    }
    const std::string* file = nullptr;
    if (node->isA(DeclMeta))
        file = &static_cast<const DeclNode*>(node)->sourceInfo().file.str();
    else if (node->getCode() == NodeCode::LocalClass || node->getCode() == NodeCode::LocalInterface)
        file = &const_cast<AbstractInterface*>(static_cast<const AbstractInterface*>(node))->getSourceInfo().file.str();
    else
        return nullptr;
    auto found = units.unitOfFile.find(file);
    if (found == units.unitOfFile.end())
        return nullptr;
    std::unique_ptr<UnitContext>& context = units.contexts[static_cast<size_t>(found->second)];
    if (context == nullptr) {
        JavaParseTree* tree = _engine.getParseTree(found->second);
        if (tree == nullptr || tree->imports == nullptr)
            return nullptr;
        context = std::make_unique<UnitContext>();
        context->imports = tree->imports;
        UnitContext& made = *context;
        readUnitTop(tree->top, made.package, [&](const Identifier* name) { appendUnitImport(made.unitImports, name); });
    }
    return context.get();
}

ResolveVisitor::UnitSwitch::UnitSwitch(ResolveVisitor& resolver, const Node* declaration) : resolver_(resolver)
{
    const UnitContext* context = resolver._contextOf(declaration);
    // The resolved unit's context stands for the one made from its tree (the same import dictionary).
    if (context == nullptr || context->imports == resolver._context->imports)
        return;
    if (context->imports == resolver._ownContext.imports)
        context = &resolver._ownContext;
    saved_ = resolver._context;
    resolver._context = context;
    resolver._pushContext(SourceInfo(FileUnknown, -1));
}

ResolveVisitor::UnitSwitch::~UnitSwitch()
{
    if (saved_ == nullptr)
        return;
    resolver_._popContext();
    resolver_._context = saved_;
}

// ---- entry ----

void resolveCompilationUnit(ResolverServices& engine, ImportDictionary& imports, const std::string& fileName,
                            NodeList* top)
{
    if (top == nullptr)
        return;
    // One index of the units serves every unit of a resolution run. A run starts with the first unit
    // that has a tree (the engine resolves them in order), or with another engine.
    static ResolveVisitor::UnitIndex shared;
    static const ResolverServices* owner = nullptr;
    bool firstUnit = false;
    for (int i = 0; i < engine.getNumberOfFiles(); ++i) {
        JavaParseTree* tree = engine.getParseTree(i);
        if (tree != nullptr && tree->top != nullptr) {
            firstUnit = tree->top == top;
            break;
        }
    }
    if (firstUnit || owner != &engine) {
        shared = ResolveVisitor::UnitIndex();
        owner = &engine;
    }
    ResolveVisitor resolver(engine, imports, fileName);
    resolver.shareUnitIndex(&shared);
    PackageDecl* package = nullptr;
    readUnitTop(top, package, [&](const Identifier* name) { resolver.addUnitImport(name); });
    if (package != nullptr)
        resolver.setUnitPackage(package);
    top->visit(resolver);
}
