// ResolveVisitor: the resolution pass over one compilation unit. It walks the parsed tree once every file is
// parsed and rewrites it in place: type names, fields, methods and constructors are bound, expressions get
// their types, calls their most specific method. Problems are posted as warnings, never errors.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "AbstractInterface.h"
#include "AbstractVisitor.h"
#include "KeptChoices.h"
#include "MemberAccess.h"
#include "MemberTable.h"
#include "NodeData.h"
#include "ResolverServices.h"
#include "SyntaxTree.h"

class AbstractInterface;
class FindFirst;
class ImportDictionary;
class JavaMessageStrategy;
class LocalInterface;
class PackageDecl;

// Progress of one declaration; only ever raised.
enum ResolveState : int32_t { Unseen = 0, HeaderResolved = 1, Resolved = 2 };

class ResolveVisitor : public AbstractVisitor {
public:
    // The engine and the import dictionary outlive the resolver; the file name is not kept (messages
    // take their file from the current position).
    ResolveVisitor(ResolverServices& engine, ImportDictionary& imports, std::string file);
    ~ResolveVisitor() override;
    ResolveVisitor(const ResolveVisitor&) = delete;
    ResolveVisitor& operator=(const ResolveVisitor&) = delete;

#define BM_DECLARE_VISIT(Class, slot) void visit##Class(Class* node) override;
    BM_VISITOR_SLOTS(BM_DECLARE_VISIT)
#undef BM_DECLARE_VISIT

    // Chooses the method or constructor a call invokes and types the call.
    virtual void resolveOverloading(CallExpr* call);
    // Local variables and fields: declared type first, initializer when declarations are not inhibited.
    virtual void visitInitializedTypedDeclNode(InitializedTypedDeclNode* decl);

    // Methods and explicit constructors: header, then body, each phase once.
    void visitFunctionDecl(FunctionDecl* function);
    // Both operands of any binary expression.
    void visitBinaryExprNode(BinaryExprNode* expr);
    // Those of instanceof too, whose right operand is a type.
    void _visitOperands(BinaryExprNode* expr, bool rightIsType);
    // The nested-name step of a qualified type name whose right side is still a bare name. Where only a
    // type may stand (typePosition) that name is a member type, never a field of the same name. Where the
    // scoped type qualifies a longer type name (qualifiesTypeName) and names a package's member that is no type,
    // the result is the package of that name, when there is one.
    void visitUnresolvedScopedType(ScopedType* scoped, bool typePosition = false, bool qualifiesTypeName = false);
    // The left side of a member selection that the parser took for a type (an unresolved type name or a
    // source type in scope) is the field of that name when the current class has, inherits or sees one
    // in an enclosing class.
    void _preferVariableToType(ComponentRef* selection);
    // Its walk of the current class's hierarchy for a field named id (its answer kept while no hierarchy
    // changes), apart from the common way out above.
    void _preferFieldOfClass(ComponentRef* selection, UserType* current, const Identifier* id);
    // True when every class file in type's hierarchy is read (AbstractInterface::hierarchyReadMark, whose
    // current value is mark): a walk of the types not marked so yet, which marks them, stopped at the first
    // unread class file or past depth nested types.
    static bool _classFilesRead(UserType* type, unsigned mark, int depth);
    // True when the node is a source class or interface, or a nested type name whose outermost type is one.
    static bool _namesSourceType(Node* node);
    // True when the node is super or Outer.super: the members selected through it are reached as super.m is.
    static bool _namesSuper(const Node* node);
    // What a simple name used here means, the parser (or an earlier walk) having bound it to bound: a local
    // (VarDecl), a field or the parser's stand-in for a parameter (FieldDecl), a parameter (ParmDecl). The
    // first met from the use outwards, as Java's scopes are: the parameters of the method the use stands in,
    // the fields (own or inherited, wherever declared) of its class, the parameters of the method around
    // that class when it is a local or anonymous one, the fields of the class of that method, and so on, up to
    // the class whose code declares the local or whose field the parser bound (bound itself there), or the
    // method that declares the parameter. Null when the walk does not reach it (bound stands). method, when
    // given, receives the method of a parameter found.
    Node* _variableInScope(Node* bound, FunctionDecl** method = nullptr);
    // _variableInScope's walk past the first few classes around, from scope (whose field and whether it is home
    // are still to be asked) outwards: a jump to the nearest class around with a field of the name and to the
    // nearest whose method around has a parameter of it (HierarchyNames::firstAround), compared by how deep in
    // the nest each lies.
    Node* _variableAround(UserType* scope, Node* bound, UserType* home, const ParmDecl* parameter, FieldDecl* between,
                          FunctionDecl** method);
    // How many classes lie around type (0: a top-level class); kept per class, dropped with _memberTypes.
    uint32_t _nestDepth(UserType* type);
    // The member type that a name bound to the local class k (declared in a block) denotes here: one of a class
    // between the use and k's block, which comes first; null when none.
    Node* _memberTypeBeforeLocalClass(LocalClass* k);
    // Leaves variable (what _variableInScope found) in the result slot, a field's declared type bound, a
    // parameter's method's header resolved.
    void _bindVariableInScope(Node* variable, FunctionDecl* method);
    // Leaves in the result slot the current class's field (or member type) named like node, else node.
    void lookForFieldDecl(Node* node);
    // A field found by a selection or a name before its class body was reached: its declared type is
    // resolved (only that) in its own unit and class, so that what is found through it does not depend
    // on the order of files and classes. The result slot is kept.
    void _resolveFieldType(Node* node);

    // Where a call's function is to be looked up and under which name; the node that receives the choice.
    Node* getScopeAndName(CallExpr* call, UserType*& scope, const Identifier*& name);
    // The most specific candidate accepting the arguments, or null (with a warning). Destroys the
    // candidate cells; the functions stay in the tree.
    FunctionDecl* getBestViableFunction(NodeList* arguments, NodeList* candidates) const;
    // "void put(int, String)".
    void outputFunctionPrototype(std::ostream& out, FunctionDecl* function) const;

    bool inStatic() const;
    std::string getFile() const { return _position.file; }
    int getLine() const { return _position.line; }
    Node* getNode() const { return _result; }

    // Messages, located at the current position. Warnings show only with parser warnings on.
    void _warning(const std::string& text) const;
    void _warning(std::ostringstream& text) const { _warning(text.str()); }
    void _error(const std::string& text) const;
    void _error(std::ostringstream& text) const { _error(text.str()); }
    // "Illegal type in 'op' expression."
    void reportIllegalType(const char* op) const;

    static bool isAssignable(Node* target, Node* value);
    static bool isTypeReference(Node* node);
    static bool isNumeric(Node* node);
    static bool isIntegral(Node* node);
    static bool isBoolean(Node* node);
    static bool isReference(Node* node);
    // The node's type is java.lang.String.
    bool isString(Node* node) const;

    // Source positions of the enclosing statements and declarations.
    void _pushContext(StmtNode* statement);
    void _pushContext(DeclNode* declaration);
    void _pushContext(const SourceInfo& position);
    void _popContext();
    // The position of a statement or declaration is current while the scope lasts, so that the warnings
    // about its parts are located at it; the enclosing position comes back on every way out.
    class ContextScope {
    public:
        ContextScope(ResolveVisitor& resolver, StmtNode* statement) : resolver_(resolver)
        {
            resolver_._pushContext(statement);
        }
        ContextScope(ResolveVisitor& resolver, DeclNode* declaration) : resolver_(resolver)
        {
            resolver_._pushContext(declaration);
        }
        ~ContextScope() { resolver_._popContext(); }
        ContextScope(const ContextScope&) = delete;
        ContextScope& operator=(const ContextScope&) = delete;

    private:
        ResolveVisitor& resolver_;
    };
    // A statement whose one child is its body: resolved in the statement's own context.
    template <class Statement> void _visitSingleBody(Statement* s)
    {
        ContextScope context(*this, s);
        if (s->getBody())
            s->setBody(_visitReplace(s->getBody()));
        _result = s;
    }
    void _visitConstructorCall(CallExpr* call, const char* staticWarning);

    // The type given to operator expressions whose operands are illegal: int.
    static TypeNode* const _exprDefaultType;

    // The unit's package, for names met outside every class.
    void setUnitPackage(PackageDecl* package) { _ownContext.package = package; }
    // Off: every resolver keeps its own progress and resolves again every body it reaches, each in its
    // own unit's context (for comparing the two). On by default: a body is resolved once per run.
    static void setBodyReuse(bool on);
    // Class and interface bodies resolved since the program started.
    static long bodiesResolved();
    // Records one of the unit's import declarations ("a.b.C" or "a.b.*").
    void addUnitImport(const Identifier* name);

    // The index of the parsed units, shared by the resolvers of one resolution run (the parse engine
    // resolves its units one after another while none changes); without one the resolver builds its own.
    struct UnitNode {
        const Identifier* name;
        int unit;
        Node* node;
        // One of the unit's top-level nodes (a package, a top-level class or interface), not a class
        // declared in another one's body: only those are named under their package or, from other units,
        // by their simple name.
        bool topLevel;
    };
    struct UnitImport {
        const std::wstring* package;  // dotted package name, one copy per name for the process
        const Identifier* name;       // the class of a single-type import; null for an on-demand import
    };
    // What names in a unit's declarations bind through: its import dictionary, its imports as written
    // and its package declaration.
    struct UnitContext {
        ImportDictionary* imports = nullptr;
        std::vector<UnitImport> unitImports;
        PackageDecl* package = nullptr;
    };
    struct UnitIndex {
        bool built = false;
        // The units entered so far: those the engine lists from the first on (it may add units while the
        // trees are resolved, see _unitsAdded).
        int unitsIndexed = 0;
        // The units' named top-level nodes and their other classes (member, local and anonymous ones)
        // ordered by name, a name's nodes in the order the units give them: one run per name, found by
        // halves. Each node is held once. It holds the units before lateFrom.
        std::vector<UnitNode> byName;
        // The units from lateFrom on were entered after the index was built (sources parsed late): each
        // enters only its own nodes, into lateRuns, which holds the whole run of every name those units
        // bear (its run in byName, then theirs). Folded into byName once they hold as many nodes as it.
        int lateFrom = 0;
        std::unordered_map<const Identifier*, std::vector<UnitNode>> lateRuns;
        size_t lateNodes = 0;
        // The run of id's nodes, in the order of the units.
        std::pair<const UnitNode*, const UnitNode*> named(const Identifier* id) const;
        // Enters the nodes of units entered late (ordered by name); folds when they are many.
        void enterLate(const std::vector<UnitNode>& added);
        // Moves the late runs into byName: every node of the units entered is then in byName.
        void foldLate();
        // Per unit: the dotted name of its package declaration (see packageKey); null without one.
        std::vector<const std::wstring*> unitPackage;
        bool packagesBuilt = false;
        std::unordered_set<std::wstring> sourcePackages;  // dotted names of the packages holding parsed types
        // Per package declaration: its dotted name (the process's one copy of it, see packageKey), and
        // whether parsed types live in that package. The package nodes outlive the run and keep their names.
        std::unordered_map<const PackageDecl*, const std::wstring*> dottedNames;
        std::unordered_map<const PackageDecl*, bool> holdsSourceTypes;
        // Gathered together on first use, from every member type of the units at any depth
        // (_unitMemberTypes): the simple names of the member classes and interfaces, each with the types that
        // declare one (a class-file type's simple name is looked for among the member types in scope only where
        // some unit declares a member type of that name; the member table asks who declares one), and the
        // interface that declares each field and method of an interface declared in a class's body (the parser
        // names that class as such a member's own).
        bool memberTypesWalked = false;
        MemberTable::Declarers memberTypeDeclarers;  // by the member type's name, the types declaring one
        std::unordered_map<const Node*, AbstractInterface*> interfaceMembers;
        // Per import qualifier (the shared copy of its text): the class it names, null for a package.
        std::unordered_map<const std::wstring*, Node*> importedClasses;
        // Per declaration, its progress (ResolveState) in the run: every unit's resolver carries it on,
        // so each phase of a declaration is resolved once per run, by whichever resolver reaches it first,
        // in the context of its own unit.
        NodeFlags resolveState{1024};
        // The unit of each source file name (the address of the interned name), and each unit's context,
        // made on first need.
        bool filesBuilt = false;
        std::unordered_map<const std::string*, int> unitOfFile;
        std::vector<std::unique_ptr<UnitContext>> contexts;
        // What the lookup of a name in a class-file type offered when it walked class-file types only, all
        // loaded: the non-synthetic functions, each once in the order first met, and the last one offered.
        // Loaded class files do not change, so every later lookup offers the same (see _callableCandidates).
        struct ClassFileOffers {
            std::vector<FunctionDecl*> functions;
            FunctionDecl* last = nullptr;
        };
        struct TypeNameHash {
            size_t operator()(const std::pair<const void*, const void*>& key) const
            {
                return std::hash<const void*>()(key.first) * 31 + std::hash<const void*>()(key.second);
            }
        };
        std::unordered_map<std::pair<const void*, const void*>, ClassFileOffers, TypeNameHash> classFileOffers;
        // Likewise the first function of a name (null: none), with the type lookups the walk began (see
        // AbstractInterface::chargeKeptLookup).
        struct ClassFileFirst {
            Node* node;
            unsigned long lookups;
        };
        std::unordered_map<std::pair<const void*, const void*>, ClassFileFirst, TypeNameHash> classFileFunctions;
        // The class-path packages and names that the engine was asked for a source of (p.Name with no type
        // Name in p among the units and the class files): each once per run, whatever the answer.
        std::unordered_set<std::pair<const void*, const void*>, TypeNameHash> sourcesLookedFor;
        // The fields and member types each class and interface has, own and inherited, per name.
        MemberTable members;
        // The parser gives a field of an interface declared in a class that class as its container: per such
        // field, the interface that declares it, gathered once per container class (see _declaringInterface).
        std::unordered_map<const Node*, LocalInterface*> interfaceOfField;
        std::unordered_set<const Node*> interfaceFieldsGathered;
    };
    void shareUnitIndex(UnitIndex* index);

    // The most choices kept per candidate set: far more argument types than real code passes to one
    // overloaded name, few enough that a set's choices stay within a megabyte.
    static constexpr size_t KeptChoicesBound = 4096;
    // The functions one candidate lookup offered, each once in the order first met, and the last one
    // offered; epoch is AbstractInterface::hierarchyEpoch() at the time.
    struct OfferedFunctions {
        unsigned long epoch = 0;
        std::vector<FunctionDecl*> functions;
        FunctionDecl* last = nullptr;
        // The candidates left after the overridden functions, the last met first, as found while the
        // resolver's parameter-types epoch was typesEpoch.
        std::vector<FunctionDecl*> candidates;
        unsigned long typesEpoch = 0;
        // Found since: every function visited by this resolver (while no progress was set back to
        // unseen). It stays true, so later calls skip the check.
        bool visited = false;
        unsigned long visitedResets = 0;
        // Choices made among many candidates, by the types of the arguments: while the candidates and the
        // class hierarchy stay as they were, the same argument types choose the same function (calls that
        // chose none are not kept: they are reported each time).
        KeptChoices<FunctionDecl*> choices{KeptChoicesBound};
        // Whether some candidate is no public member (MemberAccess), once looked at (the candidates then
        // reached depend on where the call stands): most sets have none, and their calls skip the check.
        bool accessLooked = false;
        bool anyRestricted = false;
        // Where every candidate was last found reached from (the class of the call, the qualifier's type, the
        // way it is named): calls standing there again skip the check.
        const void* allReachedFrom = nullptr;
        const void* allReachedSite = nullptr;
        int allReachedUse = -1;
    };

    // Per-declaration progress; for tests.
    ResolveState resolveState(const Node* node) const { return static_cast<ResolveState>(_state->get(node)); }

protected:
    void _pushInhibitType(bool on) { _inhibitTypeStack.push_back(on); }
    void _popInhibitType();
    bool _inhibitType() const { return !_inhibitTypeStack.empty() && _inhibitTypeStack.back() != 0; }
    void _pushInhibitDecl(bool on) { _inhibitDeclStack.push_back(on); }
    void _popInhibitDecl();
    bool _inhibitDecl() const { return !_inhibitDeclStack.empty() && _inhibitDeclStack.back() != 0; }
    void _pushFunction(CodeDecl* function) { _functionStack.push_back(function); }
    void _popFunction();
    CodeDecl* _currentFunction() const;
    void _pushClass(UserType* cls) { _classStack.push_back(cls); }
    void _popClass();
    UserType* _currentClass() const { return _classStack.empty() ? nullptr : _classStack.back(); }
    // The innermost class or interface whose body holds the names being bound, where type names are looked
    // for first: the interface whose member list is being resolved (with the class around it current, see
    // _resolveInterfaceMembers) while no class inside it is, else the current class.
    UserType* _typeScope() const;
    // The class that the super class name id of k's header denotes in the header's scope (the class around k,
    // in k's unit), as the header binds it; null when none.
    UserType* _superClassInScope(LocalClass* k, const Identifier* id);
    // The classes whose super class name _superClassInScope found no class for.
    std::unordered_set<const Node*> _unboundSupers;
    // The interfaces whose member lists are being resolved, or whose field is, the innermost last, each with
    // the depth of the class stack it holds at: a class pushed since (a member class's body, another type's
    // header) is where names are bound instead.
    struct InterfaceBody {
        LocalInterface* type;
        size_t classDepth;
    };
    std::vector<InterfaceBody> _interfaceBodies;
    // The interface that declares the field, when the parser gave the field the class around that interface
    // as its container; null otherwise.
    LocalInterface* _declaringInterface(const Node* field);
    // The interface's body is where names are bound while the scope lasts (nothing when null or already so).
    class InterfaceBodyScope {
    public:
        InterfaceBodyScope(ResolveVisitor& resolver, LocalInterface* i)
            : resolver_(resolver),
              pushed_(i != nullptr &&
                      (resolver._interfaceBodies.empty() || resolver._interfaceBodies.back().type != i ||
                       resolver._interfaceBodies.back().classDepth != resolver._classStack.size()))
        {
            if (pushed_)
                resolver_._interfaceBodies.push_back(InterfaceBody{i, resolver_._classStack.size()});
        }
        ~InterfaceBodyScope()
        {
            if (pushed_)
                resolver_._interfaceBodies.pop_back();
        }
        InterfaceBodyScope(const InterfaceBodyScope&) = delete;
        InterfaceBodyScope& operator=(const InterfaceBodyScope&) = delete;

    private:
        ResolveVisitor& resolver_;
        bool pushed_;
    };
    // The setting given holds while the scope lasts; the one around it comes back on every way out.
    // Inhibited types: a class or interface met gets its header resolved, not its body. Inhibited
    // declarations: a variable or function met gets its declared type or header, not its initializer or body.
    class InhibitTypeScope {
    public:
        InhibitTypeScope(ResolveVisitor& resolver, bool on) : resolver_(resolver) { resolver_._pushInhibitType(on); }
        ~InhibitTypeScope() { resolver_._popInhibitType(); }
        InhibitTypeScope(const InhibitTypeScope&) = delete;
        InhibitTypeScope& operator=(const InhibitTypeScope&) = delete;

    private:
        ResolveVisitor& resolver_;
    };
    class InhibitDeclScope {
    public:
        InhibitDeclScope(ResolveVisitor& resolver, bool on) : resolver_(resolver) { resolver_._pushInhibitDecl(on); }
        ~InhibitDeclScope() { resolver_._popInhibitDecl(); }
        InhibitDeclScope(const InhibitDeclScope&) = delete;
        InhibitDeclScope& operator=(const InhibitDeclScope&) = delete;

    private:
        ResolveVisitor& resolver_;
    };

    // Names in a declaration are bound in the scope of the class that declares it, whichever reference
    // led the walk there: the class (or, for a class header, its enclosing class) is current meanwhile.
    class ClassScope {
    public:
        // With always set, cls is pushed even when null (a top-level class header has no enclosing class).
        ClassScope(ResolveVisitor& resolver, UserType* cls, bool always);
        ~ClassScope();
        ClassScope(const ClassScope&) = delete;
        ClassScope& operator=(const ClassScope&) = delete;

    private:
        ResolveVisitor& resolver_;
        bool pushed_;
    };
    // A declaration of another unit is resolved in that unit's context: its imports and package, and the
    // position outside every statement, as its own unit's resolver would meet it.
    class UnitSwitch {
    public:
        UnitSwitch(ResolveVisitor& resolver, const Node* declaration);
        ~UnitSwitch();
        UnitSwitch(const UnitSwitch&) = delete;
        UnitSwitch& operator=(const UnitSwitch&) = delete;

    private:
        ResolveVisitor& resolver_;
        const UnitContext* saved_ = nullptr;  // null when the context stays
    };
    // The context of the unit whose file declares node; null when no unit does.
    const UnitContext* _contextOf(const Node* node);
    // Appends the import named name ("a.b.C" or "a.b.*") to imports.
    static void appendUnitImport(std::vector<UnitImport>& imports, const Identifier* name);
    // The source class or interface that declares node (a field, method or constructor); null otherwise.
    static UserType* declaringSourceType(Node* node);
    // The type whose scope the names of declaration (a field, method or constructor) are bound in: the
    // declaring type, for a member of an interface declared in a class the interface rather than the class
    // the parser names as its own. Null when no source type declares it.
    UserType* _declaringScope(Node* declaration);

    // The engine's java.lang.Object, visited by this resolver (a source Object stands for it); null when
    // that is no class type.
    UserType* _objectType();

private:
    // Step shared by the type-name visits: warns about n (or its absence) and visits a found type.
    void _bindFoundType(Node* found, const Identifier* name);
    // The same for the member that the right side of a qualified name (p.T, T.M) names: a class file found
    // there is the member of its qualifier, never a type or variable that its simple name finds in scope here.
    void _bindQualifiedType(Node* found, const Identifier* name);
    // Visits a type that the right side of a qualified name names, a class file as such.
    void _visitQualifiedType(Node* type);
    // A type name the parser met as a source file on the class path stands for the class declared by a
    // parsed unit of that package: several packages may declare classes of one simple name. The
    // placeholder itself when no unit of its package declares it.
    Node* _declarationOfSource(UnresolvedUserType* placeholder);
    // What a simple name denotes when the unit's member types, imports and package declare nothing of the
    // name: a type of java.lang or of the class path's top level (a parsed type of another package is not
    // visible), else a top-level package (_topLevelPackage); null when none. It does not depend on the unit
    // nor on the order of the units, so it is kept for the resolver's life.
    Node* _typeBeyondImports(const Identifier* id);
    // The top-level package id: one a parsed unit declares (package id;), else the class path's; null when
    // none. A package declared below another (package p.id;) is never the answer.
    PackageDecl* _topLevelPackage(const Identifier* id, bool* fromUnits = nullptr);
    // The answers of _typeBeyondImports; fromUnits: the answer is a node of the units (a type of java.lang,
    // else a package declaration), which units entered later come behind.
    struct BeyondImports {
        Node* node;
        bool fromUnits;
    };
    std::unordered_map<const Identifier*, BeyondImports> _typesBeyondImports;
    // The source class or interface a simple name denotes by Java's order, among the parsed units: a
    // single-type import of the unit, the current package, then the on-demand imports; null when none.
    // Several units may declare classes of one simple name in different packages.
    Node* _sourceTypeByImports(const Identifier* id);
    // The source type (or member type) that a single-type import of the name id brings in; null when none.
    Node* _sourceTypeImportedByName(const Identifier* id);
    // The first source type named id declared by a parsed unit of the package with that dotted name.
    Node* _sourceTypeInPackage(const std::wstring& dottedPackage, const Identifier* id);
    // Whether a parsed type may stand for class-file type r: its package holds parsed types.
    bool _mayHaveSourceForm(RemoteUserType* r);
    // The last package _mayHaveSourceForm answered for (the answer holds for the run), and its answer.
    const PackageDecl* _sourceFormPackage = nullptr;
    bool _sourceFormKnown = false;
    bool _sourceFormAnswer = false;
    // "a.b.c" for package c of b of a ("" for none), computed once per package node in a run.
    const std::wstring& _dottedName(const PackageDecl* package);

    // Resolves a class's or interface's header with header, then its members with members.
    template <typename Header, typename Members> void _resolveBody(Header header, Members members);
    // The parts of the class and interface visits: super class and interfaces; the member list.
    void _resolveClassHeader(LocalClass* k);
    void _resolveClassMembers(LocalClass* k);
    void _resolveInterfaceHeader(LocalInterface* i);
    // Binds the header of the class or interface whose body holds type's declaration, where none bound it
    // yet, before type's own header is bound in its scope.
    void _resolveHeaderAround(AbstractInterface* type);
    // Whether type is a member type whose member types its own unit imports on demand (import p.Outer.Type.*).
    // javac binds the header of such a type while it reads the unit's imports, before the outermost class
    // around it has its super types (the classes between are completed on the way to the type): in that
    // header the member types the outermost class inherits are not in scope, its own are.
    bool _headerReadWithImports(AbstractInterface* type);
    // The header of such a type while it is bound (see _typeInScope); null otherwise.
    AbstractInterface* _headerWithImports = nullptr;
    class HeaderWithImports {
    public:
        HeaderWithImports(ResolveVisitor& resolver, AbstractInterface* type)
            : resolver_(resolver), saved_(resolver._headerWithImports)
        {
            resolver._headerWithImports = resolver._headerReadWithImports(type) ? type : nullptr;
        }
        ~HeaderWithImports() { resolver_._headerWithImports = saved_; }
        HeaderWithImports(const HeaderWithImports&) = delete;
        HeaderWithImports& operator=(const HeaderWithImports&) = delete;

    private:
        ResolveVisitor& resolver_;
        AbstractInterface* saved_;
    };
    void _resolveInterfaceMembers(LocalInterface* i);
    // Visits a class's or interface's member list with no function current and declarations not inhibited.
    void _visitMembers(AbstractInterface* owner, NodeList* members);
    // Binds the types of a method's or constructor's throws clause, part of its header.
    void _resolveThrows(FunctionDecl* f);
    // The parts of visitComponentRef for a selection x.m whose member m is an unresolved field or
    // function name. _selectMember binds m in the type of the left-hand side x (the length of an array, a
    // member class of a class file); true when it has set the visit's result itself (a nested type named
    // through its outer type; no type on the left).
    bool _selectMember(ComponentRef* r, Node* left, Node* member);
    // The first field or member type (isField), else the first function, named id in scope; functions of
    // an interface fall back on java.lang.Object's. Null when none.
    Node* _findSelectedMember(UserType* scope, const Identifier* id, bool isField);
    // Stores the found member in r and visits a member that is no field; true when the selection names
    // a source class nested in a source class, then the result is their ScopedType. A member type found
    // gives way to a field of its name that the type selected in has or inherits.
    bool _bindSelectedMember(ComponentRef* r, Node* left, Node* found);
    // The field named id that current, or the innermost class around it that has one, declares or inherits
    // (from the member tables, class by class outwards); null when there is none. A member type of the name
    // met first does not hide it: a variable comes before a type.
    Node* _fieldInScope(UserType* current, const Identifier* id);
    // The field named id that the type left names, or left's type, has or inherits; null when none.
    Node* _fieldObscuringMemberType(Node* left, const Identifier* id);
    // found, a field or member type found as a member of scope named through left, when the current class reaches
    // it there (MemberAccess); else the member of its kind that the current class reaches there, or null.
    Node* _reachedSelection(UserType* scope, Node* left, const Identifier* id, Node* found);
    // A selection Outer.id of a class-file type (also a.b.Outer.id) names the class file Outer$id; true
    // when that is a class, then the result is a ScopedType.
    bool _selectNestedClassFile(Node* left, const Identifier* id);
    // A selection p.id of a package p (left, a package or a selection that ends in one): the type id of p,
    // else the package p.id. Always sets the visit's result.
    bool _selectInPackage(ComponentRef* r, Node* left, PackageDecl* package, Node* member);
    // A selection T.id of a source type T with no field id: T's member type id as a ScopedType; false when none.
    bool _selectMemberType(Node* left, UserType* scope, const Identifier* id);
    // The top-level type id of package: a parsed unit's, else the class path's; null when none.
    Node* _typeInPackage(PackageDecl* package, const Identifier* id);
    // The package id below package on the class path; null when none.
    PackageDecl* _subpackage(PackageDecl* package, const Identifier* id);
    // package itself when it has class-path dictionaries, else the class-path package of its name (for a
    // unit's own package node); null when the class path has none.
    PackageDecl* _onClassPath(PackageDecl* package);
    // The class-path package of that dotted name (the whole name); null when none.
    PackageDecl* _classPathPackage(const std::wstring& package);
    // A type in scope named like a package, which the parser could not see when it took the name for the
    // package: a member type of the current class (declared further down, inherited from a unit parsed
    // later), else a source type or member type that the unit's imports or package bring in. Null when none.
    Node* _typeObscuringPackage(const Identifier* id);
    // A scoped type a.T whose scope the parser took for the package a while such a type is in scope: the
    // scope becomes that type, T a member of it to look up.
    void _typeBeforePackage(ScopedType* s);
    // p.T, the parser's type T of the package p, where the scope turned out a field p (a variable obscures
    // the package) and a value is expected: the access to the field T of p's type; null otherwise.
    Node* _fieldOfVariable(Node* scope, NamedUserType* named, bool typePosition);
    // A qualified creation left.new Inner(...), also with a class body: binds Inner to the member class of
    // the left side's type before the creation is resolved.
    void _bindQualifiedCreation(Node* left, NewExpr* creation);
    // Warns "Unable to resolve field x" or "Unable to resolve function x".
    void _warnUnresolvedMember(const char* kind, const Identifier* id);
    // Runs a class-file type's own lookup of id; true when it walked loaded class files only and was not
    // cut short, so that it offers the same whenever it runs (see UnitIndex::classFileOffers).
    // With lookups set, the walk must also not have re-entered a type; *lookups is then the number of type
    // lookups it began.
    bool _walkClassFiles(UserType* scope, const Identifier* id, LookupClient& client, unsigned long* lookups = nullptr);
    // The kept first node of a class-file walk (see _lookupSelectedFirst) offered to a client that has
    // found nothing yet; false when none is kept or walking now could be cut short.
    bool _offerKeptFirst(const UnitIndex::ClassFileFirst* kept, LookupClient& client);
    // The methods named id of scope and its super types (AbstractInterface::offerMethods: never those of its
    // enclosing classes, a selection x.m names a member of x's type only) offered to a client that keeps the
    // first function; kept for the run when scope is a class-file type whose lookup walked loaded class files
    // only.
    void _lookupSelectedFirst(UserType* scope, const Identifier* id, FindFirst& client);
    // The nodes of the units from first on, into entered (in the order of the units, not ordered by name).
    void _indexUnitsFrom(int first, std::vector<UnitNode>& entered);
    // The engine added units while this resolver runs (a source that a name needed, parsed then): the index
    // enters their own nodes, and the answers kept that depend on which units there are take them in or
    // are dropped: those kept per name, for the names the new units bear only.
    void _unitsAdded();
    // The top-level types of the units whose package declaration names the package (by its whole dotted
    // name): p.T names the top-level type T of package p, never a member type of one of p's classes.
    void _lookupInPackage(const PackageDecl* package, const Identifier* id, LookupClient& client);
    // The process's one copy of the package's dotted name ("" for none): two package nodes of one name
    // (a unit's declaration and the class path's package) have the same key.
    const std::wstring* _packageKey(const PackageDecl* package);
    // The member type named id of the current class or interface, else of the innermost class or interface
    // around it that has one, its own or inherited (a source class, else a class file Outer$id), wherever
    // in them it is declared; null when none. Kept per class and name.
    Node* _memberType(UserType* current, const Identifier* id);
    // The member type named id of current or of a class or interface around it, from the innermost out, own or
    // inherited, but of the outermost class its own only; null when none (see _headerReadWithImports).
    Node* _memberTypeBeforeTop(UserType* current, const Identifier* id);
    // The type a simple name denotes in scope here, by Java's order: with inScope, a member type of scope
    // or of a class around it (own or inherited), then the name of scope or of a class around it; then the
    // unit's imports and package (a class file they offer gives way to its parsed form or to a source type
    // Java's order puts first), the source types they bring in, then what lies beyond the imports
    // (beyondImports, when given, is set when the answer comes from there). Null, or an unresolved
    // placeholder, when none. Both the type names and the names of expressions that no variable bears
    // end here.
    Node* _typeInScope(UserType* scope, const Identifier* id, bool inScope, bool* beyondImports = nullptr);
    // The class named id among the current class and the classes around it (their own simple names, in
    // scope in their bodies); null when none.
    Node* _enclosingClassNamed(UserType* current, const Identifier* id);
    // The member type id that the type T of a qualified name T.id has, declared in T or inherited from a
    // source or class-file super type (never one of the classes around T); null when none.
    Node* _memberTypeOf(UserType* type, const Identifier* id);
    // The field or member type (of the kinds allowed) named id that the current class's code reaches as a
    // member of site, the type of a qualified name site.id, as javac finds it (MemberTable::find); null when
    // none. A name no member type bears is no member type of a source site.
    Node* _memberReached(UserType* site, const Identifier* id, MemberTable::Kinds kinds);
    // The field named id in scope in cls (_fieldInScope), else the first source member type of the name
    // in scope there; null when none. A source class whose answer is none has had every class file in its
    // hierarchy read: it is marked so (hierarchyReadMark).
    Node* _fieldOfClass(UserType* cls, const Identifier* id);
    // A kept answer.
    struct KeptNode {
        Node* node;
    };
    // What stands for a class-file type used inside the current class (visitRemoteUserType); written: the
    // type was named in source by its simple name (not in a class-file method's header), so that the
    // source types Java's scoping puts before it shadow it; in a type position no field named like it.
    Node* _bindRemoteUserType(RemoteUserType* type, bool written, bool typePosition);
    // The top-level type id of the unit's own package (a source the class path offers brought in), unless a
    // single-type import of the unit names id; null when none.
    Node* _ownPackageTypeBeforeOnDemand(const Identifier* id);
    // Whether the top-level class file r is in scope by its simple name through the unit: java.lang, the
    // unit's package, a single-type import of r or an on-demand import of r's package (a member class file
    // counts as in scope: it was found as a member type).
    bool _inScopeByImports(RemoteUserType* r);
    // The source type that a simple name bound to class-file type r denotes instead, by Java's order: a
    // single-type import of the name, else a type of the current package, both before the on-demand
    // imports (java.lang.* included); null when r stands (it is itself imported by name, or none).
    Node* _sourceTypeShadowing(RemoteUserType* r);
    // The current function is a method of a class-file type: its header's types are qualified names.
    bool _inClassFileDeclaration() const;
    // The class or interface named by an import's qualifier (import p.Outer.Inner and import p.Outer.*:
    // p.Outer), a source type or a class file; null when it names none (a package). Kept per qualifier
    // (the unit imports' shared copy of the text) for the run.
    Node* _importedClass(const std::wstring& qualifier);
    // The member type id of the class named by an import's qualifier; null when the qualifier names no
    // class or the class has no such member. A class file's member found is kept per qualifier and name.
    Node* _importedMemberType(const std::wstring& qualifier, const Identifier* id);
    std::unordered_map<std::pair<const void*, const void*>, Node*, UnitIndex::TypeNameHash> _importedMembers;
    // The class file of the type named types ("Outer" or "A.B", as the class file Outer or A$B) in the
    // class-path package of that dotted name; null when none.
    Node* _classFileIn(const std::wstring& package, const std::wstring& types);
    void _visitRemoteUserType(RemoteUserType* type, bool typePosition);
    void _visitScopedType(ScopedType* scoped, bool typePosition);
    // Visits a type position (declared types, casts, allocations, class literals, super types, the type
    // of instanceof, array elements): a simple name there names a type, never a field of the current
    // class named like it, and the qualifier of a qualified name a type or a package. Answers the result.
    Node* _visitType(Node* type);
    // _visitType, answering the result when it is of the category, else null.
    Node* _visitTypeKeep(Node* type, TreeMetaCode category);
    // The class file Outer$Inner in the package of the class-file type outer; null when none.
    Node* _nestedClassFile(Node* outer, const Identifier* nestedName);
    // Stores a resolved interface in a class's interface list; lookups walk these lists.
    void _setInterface(AbstractInterface* owner, UserTypeList* cell, UserType* type);
    // Resolves every cell of type's interface list in order, warning badText + name for a cell that does
    // not resolve to a type and kindText + name + wrongKindText + the found name for a class.
    void _resolveInterfaces(AbstractInterface* type, const char* badText, const char* kindText,
                            const char* wrongKindText);
    // The candidates of a call of name in scope (selected: x.m, the members of x's type only): every
    // function of the name the lookup offers, each visited, overridden ones left out, the last met first.
    // The answer stays valid until the next candidate lookup; kept, when given, receives the record that
    // holds the answer, or null when it is not kept.
    const std::vector<FunctionDecl*>& _callableCandidates(UserType* scope, const Identifier* name, bool selected,
                                                          OfferedFunctions** kept = nullptr);
    // The public method of Object with the parameters of function, a method a called interface inherits from
    // another interface, when Object has one; else function.
    FunctionDecl* _objectMethodInstead(FunctionDecl* function, const Identifier* name);
    // Copies into reached the candidates the code of the current class reaches (MemberAccess) as members of
    // site, used so: the qualifier's type, or for a call by a simple name (site null) the class around the call
    // that has the candidate; true when one was left out and others remain. A candidate left out gives way to
    // the method of its parameters that it hides, where that one is reached.
    bool _withoutUnreached(const std::vector<FunctionDecl*>& candidates, UserType* site, MemberAccess::Use use,
                           std::vector<FunctionDecl*>& reached);
    // Adds to reached the methods of function's parameters above its class that the current class reaches as
    // members of site (null: of the current class), where it has none of them yet.
    void _addReachedHidden(FunctionDecl* function, UserType* site, std::vector<FunctionDecl*>& reached);
    // getBestViableFunction over candidates, the last met first.
    FunctionDecl* _bestViableFunction(NodeList* arguments, const std::vector<FunctionDecl*>& candidates) const;
    // _bestViableFunction, answered from the choices kept with the candidates (kept may be null) when the
    // argument types were met before.
    FunctionDecl* _keptChoice(OfferedFunctions* kept, const std::vector<FunctionDecl*>& candidates,
                              NodeList* arguments);
    static constexpr size_t ManyCandidates = 8;
    // The constructors a FindConstructors lookup of cls collects, in its order; cells of the node arena.
    NodeList* _constructorsOf(UserType* cls);
    // Of constructors, cls's own, those new reaches from the current class (MemberAccess), in their order: all of
    // them when it reaches none. Cells left out are destroyed.
    NodeList* _reachedByNew(NodeList* constructors, UserType* cls);
    // Visits the child and answers the result slot when it is of the category, else null.
    Node* _visitKeep(Node* child, TreeMetaCode category);
    Node* _visitReplace(Node* child);
    void _visitCaseLabels(LabelList* labels);
    // Shared tail of the unary operator visits.
    void _checkUnary(UnaryExprNode* expr, bool (*accepts)(Node*), const char* op, bool setType);

    ResolverServices& _engine;
    JavaMessageStrategy* _errorHandler;
    // The engine's "String" and "length", asked once: expressions compare names with them.
    const Identifier* _stringId;
    const Identifier* _lengthId;
    LocalInterface* _currentInterface = nullptr;
    std::vector<UserType*> _classStack;
    std::vector<uint8_t> _inhibitTypeStack;  // bits, one byte each: read at every declaration
    std::vector<uint8_t> _inhibitDeclStack;
    std::vector<CodeDecl*> _functionStack;
    Node* _result = nullptr;
    NodeFlags _resolveState{256};  // ResolveState per declaration
    // The progress table in use: the run's (shared with the other units' resolvers) or, with body reuse
    // off or no shared index, this resolver's own.
    NodeFlags* _state = &_resolveState;
    void _setResolveState(const Node* node, ResolveState state)
    {
        if (state == Unseen)
            ++_resolveStateResets;
        _state->set(node, static_cast<uint8_t>(state));
    }
    unsigned long _resolveStateResets = 0;  // declarations set back to Unseen
    std::vector<SourceInfo> _positionStack;
    SourceInfo _position;
    bool _parserWarnings;
    // Notes the types a lookup walks, while a class-file candidate lookup asks for them.
    class HeaderWatch : public LookupObserver {
    public:
        void lookedIn(const AbstractInterface* type) override
        {
            if (walked != nullptr)
                walked->push_back(type);
        }
        // When set, every type walked is added here.
        std::vector<const AbstractInterface*>* walked = nullptr;
    };
    HeaderWatch _headerWatch;
    LookupObserver* _outerWatch = nullptr;
    Node* _nestedNameContext = nullptr;
    // Set while the qualifier of a qualified type name is bound (a of a.T, a and a.b of a.b.T): that name
    // is a type, else a package.
    bool _typeNameQualifier = false;
    bool _implicitObject = false;      // set while java.lang.Object or a string literal's type is visited
    bool _classFileFieldType = false;  // set while the declared type of a class-file field is visited
    // Set while the right side of a qualified type name (p.T, T.M) is bound: it names the member of its
    // qualifier, never a type in scope here.
    bool _qualifiedTypeName = false;
    // The qualified creations (left.new Inner(...)) whose class, and the anonymous classes of such
    // creations whose super class, _bindQualifiedCreation took from the left side's type: a class file's
    // member class named as the member of that type, which the creation's and the header's visits bind as
    // the right side of a qualified name.
    std::unordered_set<const Node*> _qualifiedCreations;
    // Raised whenever a parameter's (or an array's element) type is replaced: overridden functions are
    // told apart by their parameter types.
    unsigned long _parameterTypesEpoch = 1;
    // The member list a class visit is about to visit: replacing a member changes what lookups find. And
    // the class or interface whose list it is: what is kept about it is dropped then.
    NodeList* _memberListVisit = nullptr;
    AbstractInterface* _memberListOwner = nullptr;
    // The class or interface that a list (the unit's top level, a member list) or a class declaration
    // statement is about to visit as its declaration. Only there is a body resolved: anywhere else a class
    // is reached by a reference (a declared type, a super type, a name in an expression), which binds the
    // name and resolves the class's header, never its body. A body resolved from inside the binding of a
    // name could come back to a declaration whose type is still being bound, and what it found would
    // then depend on the order in which files and classes are met.
    Node* _declarationVisit = nullptr;
    // Whether type is being visited as its declaration; the mark is used up.
    bool _reachedAsDeclaration(const Node* type);
    // Visits a class or interface as its declaration: its body is resolved (once per run).
    void _visitDeclaration(Node* type);
    // The member a class's or interface's member-list visit is visiting now: its declaration, not a use
    // of its name, so no nearer declaration of the name stands in for it.
    Node* _memberDeclaration = nullptr;
    // The resolved unit's context, and the one names bind through now: the context of the unit that
    // declares the declaration being resolved (see UnitSwitch).
    UnitContext _ownContext;
    const UnitContext* _context = &_ownContext;
    UnitIndex _ownUnits;
    struct NodePairHash {
        size_t operator()(const std::pair<const Node*, const Node*>& key) const
        {
            return std::hash<const Node*>()(key.first) * 31 + std::hash<const Node*>()(key.second);
        }
    };
    // Keyed by the type and the current class, or the unit's context outside every class.
    std::unordered_map<std::pair<const Node*, const Node*>, KeptNode, NodePairHash> _remoteTypes;
    // The same for class-file types not named in source (class-file headers, the implicit Object).
    std::unordered_map<std::pair<const Node*, const Node*>, KeptNode, NodePairHash> _qualifiedRemoteTypes;
    std::unordered_map<std::pair<const Node*, const Node*>, KeptNode, NodePairHash> _remoteTypeNames;  // type positions
    struct NamePairHash {
        size_t operator()(const std::pair<const void*, const Node*>& key) const
        {
            return std::hash<const void*>()(key.first) * 31 + std::hash<const Node*>()(key.second);
        }
    };
    // _memberType's answers by name and current class. The member tables answer a type's own and inherited
    // member types, not those of the classes around it: kept here, a name used again deep in a nest is not
    // walked out through the nest at every use.
    std::unordered_map<std::pair<const void*, const Node*>, KeptNode, NamePairHash> _memberTypes;
    std::unordered_map<const UserType*, uint32_t> _nestDepths;
    // _preferVariableToType's answers by name and current class (the field of that name, or null), while no
    // class hierarchy changed since _variablesEpoch.
    std::unordered_map<std::pair<const void*, const Node*>, KeptNode, NamePairHash> _variablesBeforeTypes;
    unsigned long _variablesEpoch = 0;
    UnitIndex* _units = &_ownUnits;
    const UnitIndex& _unitIndex();
    // The unit index with its member-type facts (memberTypeDeclarers, interfaceMembers) gathered.
    const UnitIndex& _unitMemberTypes();
    // The member table, with the units' declarers of member types (memberTypeDeclarers) to ask.
    MemberTable& _memberTypesTable()
    {
        if (!_units->memberTypesWalked)
            _unitMemberTypes();
        return _units->members;
    }
    // Gathers the member-type facts of _unitMemberTypes from the top-level types among the entries.
    void _gatherMemberTypes(const std::vector<UnitNode>& entries);
    // True when some unit declares a member class or interface of the name, at any depth.
    bool _unitsDeclareMemberType(const Identifier* id);
    std::unordered_map<const Identifier*, std::vector<std::pair<std::wstring, Node*>>>
        _sourceTypesByPackage;  // the outer class-file type while its Outer$Inner name is visited  // the package declaration of the resolved unit, if any
    // Qualified allocations (outer.new Inner(...)) whose unbound names have nodes of their own already.
    std::unordered_set<const Node*> _settledCreations;
    struct CallableKey {
        const UserType* scope;
        const Identifier* name;
        bool selected;
        bool operator==(const CallableKey& other) const
        {
            return scope == other.scope && name == other.name && selected == other.selected;
        }
    };
    struct CallableKeyHash {
        size_t operator()(const CallableKey& key) const
        {
            return (std::hash<const void*>()(key.scope) * 31 + std::hash<const void*>()(key.name)) * 2 + key.selected;
        }
    };
    // What the candidate lookups of calls offered, to repeat them without walking the classes again.
    std::unordered_map<CallableKey, OfferedFunctions, CallableKeyHash> _offeredFunctions;
    std::vector<FunctionDecl*> _uncachedCandidates;      // the answer of a candidate lookup not kept
    std::vector<const AbstractInterface*> _walkedTypes;  // the types a class-file candidate lookup walked
    struct KeptConstructors {
        unsigned long epoch = 0;
        std::vector<Node*> constructors;
    };
    std::unordered_map<const UserType*, KeptConstructors> _constructors;
    mutable std::vector<FunctionDecl*> _viableScratch;  // the overload choice's fitting candidates
};

// 2 when f1 is the more specific (each of its parameter types converts to the other's by method invocation
// conversion, not the other way round), 1 when f2 is, 0 when neither or both (the same parameter types).
int32_t pickMoreSpecificFunction(const FunctionDecl* f1, const FunctionDecl* f2);
// The type is integral and holds the value.
bool canRepresent(const TypeNode* type, int value);
// The node is a class or interface declared in a parsed source (not a class file, not a type name).
inline bool isSourceType(const Node* node)
{
    return node != nullptr && (node->getCode() == NodeCode::LocalClass || node->getCode() == NodeCode::LocalInterface);
}
// The node is a class or interface read from a class file.
inline bool isClassFileType(const Node* node)
{
    return node != nullptr &&
           (node->getCode() == NodeCode::RemoteUserType || node->getCode() == NodeCode::EcmaObjectType);
}

// Runs the resolution pass over one unit's top-level list.
void resolveCompilationUnit(ResolverServices& engine, ImportDictionary& imports, const std::string& fileName,
                            NodeList* top);

// The resolution pass as a parse engine runs it: resolveCompilationUnit over each unit. Given to the
// engine at construction by every caller that wants resolved trees.
class CompilationUnitResolver final : public TreeResolver {
public:
    void resolve(ResolverServices& engine, ImportDictionary& imports, const std::string& fileName,
                 NodeList* top) override
    {
        resolveCompilationUnit(engine, imports, fileName, top);
    }
};
