// Classes and interfaces declared in parsed sources: the common base AbstractInterface (also the base of
// class-path classes, RemoteUserType.h), LocalClass, AnonymousLocalClass and LocalInterface. The parser
// builds them and sets members, interfaces, super class, container, last line and Javadoc.
#pragma once

#include <string>

#include "SupertypeIndex.h"
#include "UserType.h"

class DocNode;
class FunctionDecl;
class MemberTable;

class AbstractInterface;

// Told of every class or interface a lookup walks (its members, then the steps to its enclosing class,
// super class and interfaces): the resolver notes walks whose answer depends on a class header that
// may still change.
class LookupObserver {
public:
    virtual ~LookupObserver() = default;
    virtual void lookedIn(const AbstractInterface* type) = 0;
};

// Type lookups in progress (all types) and type lookups begun under the current outermost one. Read on
// every lookup step, so kept in a plain constant-initialized static that the lookup guard reaches inline.
struct TypeLookupActivity {
    int nesting = 0;
    long steps = 0;
    unsigned long cut = 0;        // lookups that offered nothing for depth or budget
    unsigned long begun = 0;      // lookups begun, ever (and charged)
    unsigned long reentries = 0;  // lookups begun on a type already being looked up, ever
    int reentered = 0;            // such lookups running now
};

class AbstractInterface : public NamedUserType {
public:
    AbstractInterface(PackageDecl* package, const Identifier* name, std::string file, int line);
    ~AbstractInterface() override;
    AbstractInterface(const AbstractInterface&) = delete;
    AbstractInterface& operator=(const AbstractInterface&) = delete;

    // To be called whenever a value in a list cell is replaced by a node of another name (the resolver
    // replaces declarations in place): the member indexes built before no longer serve. With the class or
    // interface whose member list it is, only what was kept about that type and those below it is dropped
    // (see HierarchyNames); without, everything kept is.
    static void membersChanged();
    static void membersChanged(const AbstractInterface* owner);

    // What a lookup walks (members, super classes, interfaces, enclosing classes, class-file data) has
    // changed somewhere: results of lookups kept before no longer serve. The setters below and the
    // class-file loading call it; so must code that replaces a class's members in place. With changed (the
    // class or interface whose header or members changed, or a ScopedType whose type did), what was kept
    // about other types and names stands (see HierarchyNames); without, nothing kept does.
    static void hierarchyChanged();
    static void hierarchyChanged(const void* changed);
    // Raised by every hierarchyChanged; a kept lookup result serves while it is unchanged.
    static unsigned long hierarchyEpoch();
    // The ScopedType name was bound to another type (a hierarchyChanged of name).
    static void typeNameBound(const UserType* name);
    // A class file's first read: its members, super class and interfaces appear (a hierarchyChanged).
    static void classFileRead();
    // A class file's data goes: only when the dictionaries that own the class files are destroyed, all of them,
    // as the run ends. Lookups kept no longer serve; what HierarchyNames keeps per type object goes with the
    // node arena that holds the types, and is not dropped type by type.
    static void classFileDataReleased();
    // Raised by every hierarchyChanged other than a class file's first read. A walk that read every class
    // file it met keeps its reach while this is unchanged: a later read adds to classes it never met.
    static unsigned long shapeEpoch();
    // A type marked with the current mark had every class file in its hierarchy (super classes,
    // interfaces, enclosing classes, and theirs) read: every field there has marked its name
    // (Identifier::namesField). A mark stands for one value of SupertypeIndex::changesSeen, a new one at
    // each change: only a header's change changes which types a hierarchy holds, and reading more class
    // files keeps the mark true. 0 is no mark (also once marks would wrap).
    static unsigned hierarchyReadMark();
    bool hierarchyReadAt(unsigned mark) const { return mark != 0 && hierarchyReadMark_ == mark; }
    void markHierarchyRead(unsigned mark) { hierarchyReadMark_ = mark; }
    // A type lookup is running (one may start inside another through the resolver's candidate visits).
    static bool lookupInProgress();
    // How many lookups so far offered nothing because they were too deep or over budget: a kept result
    // is only complete when this did not move while it was computed.
    static unsigned long cutLookups() { return activity_.cut; }
    // Counters for callers that keep what a type's lookup found and offer it again instead of walking:
    // type lookups begun so far (plus those charged), and so far begun on a type already being looked up.
    static unsigned long lookupsBegun();
    static unsigned long lookupReentries();
    // A kept lookup that began lookups times may stand in for walking now: it would neither run over the
    // budget nor re-enter a type too deep. Charges the lookups it stands for, as walking would have.
    static bool chargeKeptLookup(unsigned long lookups);

    NodeList* getFields() override { return members_; }
    const NodeList* getFields() const override { return members_; }
    UserTypeList* getImplements() override { return interfaces_; }
    const UserTypeList* getImplements() const override { return interfaces_; }
    PackageDecl* getPackage() override { return package_; }
    const PackageDecl* getPackage() const override { return package_; }

    // True when node itself is one of the members.
    virtual bool isMemberField(Node* node);
    // Offers client every member named id, in list order, until the client is done; walks nothing else.
    void offerNamedMembers(const Identifier* id, LookupClient& client);
    // Offers client the methods and constructors named id that type has: its own (with own) and those of its
    // super types, depth first in the order a compiler looks (own members, the super class's hierarchy, then each
    // interface's in the order named), each type once; a class file offers its hierarchy's through its own
    // lookup. Up a chain of source classes, past the first few, the walk goes at once to the nearest class that
    // declares the name or names an interface (HierarchyNames::walkStop). The fields and member types a type
    // has are the member table's (MemberTable::find), not offered here.
    static void offerMethods(UserType* type, const Identifier* id, LookupClient& client, bool own);
    // Offers client what the type inherits of the name id, its own members left out: the field, then the member
    // type, that the member table finds in the type's own view (each to a client that takes its kind), then the
    // methods of its super types (offerMethods). True when the client takes one.
    bool offerInherited(const Identifier* id, LookupClient& client);
    virtual bool isAnonymous() const { return false; }
    // The enclosing class of a member or local class; null for a top-level type.
    virtual AbstractInterface* getContainer() { return container_; }
    virtual const AbstractInterface* getContainer() const { return container_; }
    // The type whose body holds this one's declaration: the container, or for an interface the nearer of
    // the interface and the class around it; null for a top-level type.
    AbstractInterface* outerType() const;
    virtual SourceInfo getSourceInfo() { return position_; }
    virtual int getLine() { return position_.line; }
    virtual int getLine() const { return position_.line; }
    virtual void setLastLine(int line) { position_.lastLine = line; }
    virtual int getLastLine() { return position_.lastLine; }
    virtual std::string getFile() const { return position_.file; }
    virtual void javadoc(DocNode* doc) { doc_ = doc; }
    virtual DocNode* javadoc() { return doc_; }
    virtual const DocNode* javadoc() const { return doc_; }

    void setFields(NodeList* members);
    void setPackage(PackageDecl* package)
    {
        if (package != package_)
            SupertypeIndex::headerChanged(this);
        package_ = package;
    }
    void setImplements(UserTypeList* interfaces)
    {
        if (interfaces != interfaces_) {
            hierarchyChanged(this);
            SupertypeIndex::headerChanged(this);
        }
        interfaces_ = interfaces;
    }
    void setContainer(AbstractInterface* container)
    {
        if (container != container_) {
            hierarchyChanged(this);
            SupertypeIndex::headerChanged(this);
        }
        container_ = container;
        if (container != nullptr)
            markNested();
    }
    void increaseNumberOfJavadoc() { ++javadocCount_; }
    // Marks the type's name as one a type declared inside another bears (Identifier::namesNestedType).
    void markNested() const;
    int getNumberOfJavadoc() const { return javadocCount_; }

protected:
    // Offers the members named id in list order; answers true when the lookup ends there. With
    // passMemberClasses, an accepted member class or interface or constructor does not end the scan.
    // With memberClassAccepted, it is set when the last member the client accepted without ending the
    // scan was a member class or interface (not a constructor).
    bool lookupMembers(const Identifier* id, LookupClient& client, bool passMemberClasses,
                       bool* memberClassAccepted = nullptr);

public:
    // Installs the observer of every lookup walk (null: none); answers the one installed before.
    static LookupObserver* setLookupObserver(LookupObserver* observer);

protected:
    // Guards a type's lookup. A lookup may legitimately re-enter its own type (the resolver resolves
    // candidates while a lookup runs), but a cycle of super classes, containers or interfaces in broken
    // input would recurse without end. Past a few nested entries of one type, or past a budget of type
    // lookups under one outermost lookup, a lookup offers nothing more.
    class ReentryGuard {
    public:
        explicit ReentryGuard(AbstractInterface& type) : depth_(type.lookupDepth_)
        {
            if (installedObserver_ != nullptr)
                installedObserver_->lookedIn(&type);
            TypeLookupActivity& activity = activity_;
            if (activity.nesting++ == 0)
                activity.steps = 0;
            ++activity.begun;
            if (++depth_ > 1) {
                ++activity.reentries;
                ++activity.reentered;
            }
            tooDeep_ = depth_ > MaxLookupReentry || ++activity.steps > LookupBudget;
            if (tooDeep_)
                ++activity.cut;
        }
        ~ReentryGuard()
        {
            if (depth_-- > 1)
                --activity_.reentered;
            --activity_.nesting;
        }
        ReentryGuard(const ReentryGuard&) = delete;
        ReentryGuard& operator=(const ReentryGuard&) = delete;
        bool tooDeep() const { return tooDeep_; }

    private:
        int& depth_;
        bool tooDeep_;
    };
    static constexpr int MaxLookupReentry = 4;
    static constexpr long LookupBudget = 200000;
    static constinit inline TypeLookupActivity activity_{};
    static constinit inline LookupObserver* installedObserver_ = nullptr;

public:
    struct MemberIndex;

protected:
    // The member index, (re)built when it no longer matches the member list; null until first needed.
    MemberIndex* usableMemberIndex();
    // The index made, or rebuilt from the member list as it stands now.
    MemberIndex* rebuiltMemberIndex();
    // The linear member scan from cell on, which the index stands in for.
    static bool scanMembers(NodeList* cell, const Identifier* id, LookupClient& client, bool passMemberClasses,
                            bool* memberClassAccepted);

    unsigned hierarchyReadMark_ = 0;  // 32 bits fill the padding after the modifiers
    NodeList* members_ = nullptr;
    MemberIndex* memberIndex_ = nullptr;
    UserTypeList* interfaces_ = nullptr;
    PackageDecl* package_;
    AbstractInterface* container_ = nullptr;
    DocNode* doc_ = nullptr;
    SourceInfo position_;
    int javadocCount_ = 0;
    int lookupDepth_ = 0;
};

class LocalClass : public AbstractInterface {
public:
    LocalClass(PackageDecl* package, const Identifier* name, std::string file, int line);
    int getCode() const override { return NodeCode::LocalClass; }
    void visit(AbstractVisitor& v) override;
    bool isInterface() const override { return false; }
    UserType* getSuper() override { return super_; }
    const UserType* getSuper() const override { return super_; }
    // Members; then the inherited ones (offerInherited: the field and the member type the member table finds,
    // the methods of the super types) and the enclosing class, as far as needed. A member class or constructor
    // accepted by the client does not end the member scan; after a member class only a field further out may
    // still replace it, after a constructor the enclosing class is searched next.
    void lookup(const Identifier* id, LookupClient& client) override;
    // The enclosing class's step of a lookup, for callers that keep its answers.
    class ContainerStep {
    public:
        virtual ~ContainerStep() = default;
        // Offers client what container->lookup(id, client) would.
        virtual void run(AbstractInterface* container, const Identifier* id, LookupClient& client) = 0;
    };
    // lookup, with the enclosing class's step taken by step.
    void lookupWith(const Identifier* id, LookupClient& client, ContainerStep& step);
    // The member type named id that a class-file type has, its own or one of its class-file super types';
    // null when none (or type is no class-file type).
    static Node* classFileMemberType(UserType* type, const Identifier* id);
    // The member table the lookups of source classes and interfaces ask for the fields and member types they
    // inherit (one for the run).
    static MemberTable& inheritedMembers();

    // Completes the class after its body: a class without a declared constructor gets an implicit one.
    virtual void insertDefaultMethods();
    // The identifier of the next anonymous class inside this class: "1", "2", ... (anonymous flag set).
    virtual const Identifier* getNextAnonymous();

    void setSuper(UserType* super)
    {
        if (super != super_) {
            hierarchyChanged(this);
            SupertypeIndex::headerChanged(this);
        }
        super_ = super;
    }
    // True when the header names the super class (extends ...); false where it is java.lang.Object by default.
    bool namesSuper() const { return namesSuper_; }
    void setNamesSuper(bool names) { namesSuper_ = names; }
    // The method or constructor of the class around in whose body this local or anonymous class stands: its
    // parameters and locals are in scope in the class, after the class's own members. Null for a member or
    // top-level class, and for a class in a field initializer or an initializer block.
    FunctionDecl* getContainerFunction() const { return containerFunction_; }
    void setContainerFunction(FunctionDecl* function) { containerFunction_ = function; }
    // True for a named class declared in a block (of a method, a constructor or an initializer): a local class,
    // in scope in the rest of its block, no member of the class around.
    bool isLocal() const { return local_; }
    void setLocal(bool local) { local_ = local; }
    // True once an interface was declared in the class's body (at any depth of interfaces): the parser records
    // the class as the class of that interface's members, which the class does not declare.
    bool holdsInterface() const { return holdsInterface_; }
    void setHoldsInterface() { holdsInterface_ = true; }

private:
    // After a member class was accepted: the field of the name the class inherits (the member table's), then
    // those the enclosing classes offer, until the client is done with one.
    void lookupFieldsFurtherOut(const Identifier* id, LookupClient& client);
    // The step into the enclosing types, from the innermost out.
    void lookupEnclosing(const Identifier* id, LookupClient& client, ContainerStep& step);

    UserType* super_ = nullptr;
    FunctionDecl* containerFunction_ = nullptr;
    int anonymousCount_ = 0;
    bool namesSuper_ = false;
    bool local_ = false;
    bool holdsInterface_ = false;
};

// An anonymous class body (of a creation new T() { ... } that names no outer instance).
class AnonymousLocalClass : public LocalClass {
public:
    AnonymousLocalClass(PackageDecl* package, const Identifier* name, std::string file, int line,
                        FunctionDecl* containerFunction = nullptr);
    bool isAnonymous() const override { return true; }
};

class LocalInterface : public AbstractInterface {
public:
    LocalInterface(PackageDecl* package, const Identifier* name, std::string file, int line);
    int getCode() const override { return NodeCode::LocalInterface; }
    void visit(AbstractVisitor& v) override;
    bool isInterface() const override { return true; }
    // Members, then what the interface inherits (offerInherited); no container and no super class.
    void lookup(const Identifier* id, LookupClient& client) override;
    // The innermost class whose body holds the interface's declaration (an interface's container is only
    // an enclosing interface); null for an interface outside every class.
    LocalClass* getEnclosingClass() const { return enclosingClass_; }
    void setEnclosingClass(LocalClass* cls)
    {
        enclosingClass_ = cls;
        if (cls != nullptr) {
            cls->setHoldsInterface();
            markNested();
        }
    }

private:
    LocalClass* enclosingClass_ = nullptr;
};
