// The parser's symbol table for one compilation unit: nested scopes of the declarations met so far, the
// stacks of classes, interfaces and functions being declared, the unit's import dictionary and the
// dictionary of its own classes, and the class path's global dictionary behind them.
#pragma once

#include "HierarchyNames.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class AbstractInterface;
class EngineServices;
class FunctionDecl;
class GlobalDictionary;
class Identifier;
class ImportDictionary;
class LoadableDictionary;
class LocalClass;
class LocalInterface;
class LookupClient;
class Node;
class PackageDecl;
class UserType;

class SymbolTable {
public:
    // Empty stacks; the engine's global dictionary (its top level loaded now); a new import dictionary and
    // class dictionary; one open scope.
    explicit SymbolTable(EngineServices& engine);
    // Pops every scope and destroys the dictionaries not transferred.
    virtual ~SymbolTable();
    // Offers the nodes named id: scopes innermost first; the current class's super class and interfaces;
    // the imports; the global dictionary. The first step that satisfies the client ends it. A class's or
    // interface's super class and interfaces come before the scopes around its body. The unit's classes are
    // offered only as declarations of the scopes: a class declared in a body is not in scope outside it.
    // (The dictionary of the unit's classes holds them all for the units' lookups after parsing.)
    virtual void lookup(const Identifier* id, LookupClient& client);

    SymbolTable(const SymbolTable&) = delete;
    SymbolTable& operator=(const SymbolTable&) = delete;

    void pushScope();
    bool popScope();
    // Enters a declaration into the innermost scope; false without a scope or without identifier.
    bool insertSymbol(Node* decl);
    // Enters a class or interface into the dictionary of the unit's classes; null is ignored.
    void insertUserClass(AbstractInterface* type);

    void pushClass(LocalClass* cls);
    bool popClass();
    LocalClass* getCurrentClass() const;
    void pushInterface(LocalInterface* interface);
    bool popInterface();
    LocalInterface* getCurrentInterface() const;
    // The innermost class or interface being parsed, whichever kind it is; null outside every type.
    AbstractInterface* getCurrentType() const;
    void pushFunction(FunctionDecl* function);
    bool popFunction();
    FunctionDecl* getCurrentFunction() const;

    // True when the node the client keeps, found among what sub's super type has, is a member sub does not
    // inherit (MemberAccess: a private member, one of package access of another package).
    bool notInherited(LookupClient& client, UserType* sub);

    ImportDictionary* getImports() const { return imports_; }
    // The name of the last lookup that offered a top-level package after the node the imports gave for it
    // (a type that the unit imports is then in scope), or null.
    const Identifier* packageAfterImports() const { return packageAfterImports_; }
    // The receiver owns the dictionary from now on; the table holds null afterwards.
    ImportDictionary* transferImports();
    LoadableDictionary* transferUserClasses();

    // Forwarded to the import dictionary; nothing after transferImports.
    void importPackage(PackageDecl* package);
    void importClass(UserType* type);
    void importAll(PackageDecl* package);
    // True when a lookup left the name to the resolver although a type of the name is declared in this
    // unit (a member type a class inherits may hide it): the name has a declaration, no source to look for.
    bool leftToResolver(const Identifier* id) const { return !leftToResolver_.empty() && leftToResolver_.count(id); }
    // True when a class or interface being parsed has a super type, its own or a source super type's at any
    // depth, that is not found yet: a field or member type it inherits from it is not known, and may obscure
    // a package of the same name. A type whose super type not found is object (the implicit super class
    // java.lang.Object, without a class path) inherits nothing from it.
    bool aroundInheritsUndecided(const UserType* object);
    // True when a top-level or member type named id is declared in the open scopes, or when a lookup of
    // the name found a type beyond them (inherited, imported, of the package or on the class path).
    bool typeDeclaredAround(const Identifier* id) const;
    // The names of member types that hide a type of the same name declared around their class: a type of
    // such a name declared outside the body of a class being parsed is left to the resolver, since a
    // member type the class declares further down hides it.
    // Each name with the serial (currentTypeSerial) of the class or interface that declares the member type.
    using HiddenTypeNames = std::set<std::pair<const Identifier*, int>>;
    void hideTypeNames(const HiddenTypeNames& names);
    // A class file that a simple name was bound to and that a source of the unit's own package hides: the
    // resolver binds the name to that source, so a class whose super type it stands for has member types
    // not known while its body is parsed.
    // Only the kept answers of the types that name the class file as a super type, and of their sub types,
    // change: a class file no type was asked to inherit from changes none.
    void hiddenByOwnPackageSource(const Node* classFile);
    // The serial of the innermost class or interface being parsed: its place in the order the unit's types
    // were begun, the same in every parse of the unit; -1 outside them.
    int currentTypeSerial() const { return typeSerials_.empty() ? -1 : typeSerials_.back(); }

private:
    // Offers the members inherited by the classes and interfaces of the type stack, from index nested
    // outwards, while a declaration in scope lies outside their bodies; true when one ends the lookup. A
    // private member or a constructor of a super class is not inherited. With types (the declaration is a
    // type), the member types of class-file super types are offered too. nested is left at the innermost
    // type not searched.
    bool inheritedAround(int scope, int& nested, const Identifier* id, LookupClient& client, bool types);
    // Offers client what type inherits of the name id: the field (for a client that takes fields), then with
    // types the member type, as the member table finds them reached from type, then the methods of its super
    // types. A method of the super class that type does not inherit is taken back (NotInherited). The first
    // constructor the super class's walk met goes to superConstructor, where one is asked for.
    enum class Offered : uint8_t { None, Taken, NotInherited };
    Offered offerInherited(AbstractInterface* type, const Identifier* id, LookupClient& client, bool types,
                           Node** superConstructor = nullptr);
    // Set by inheritedAround when, for a type, it stopped at a type that inherits from a class whose body is
    // open (see inheritsOpenType): what that type inherits is not known yet, so the name is left to the resolver.
    bool inheritsOpen_ = false;
    // Whether a source super type of type, at any depth, is a type whose body is being parsed: its member list
    // is set at its end, so a walk of what type inherits would pass over its own members, which hide those
    // it inherits in turn.
    bool inheritsOpenType(AbstractInterface* type) const;
    // Whether a super type of the type, or one of its source super types' at any depth, is not found yet (a
    // unit not parsed yet declares it, or it was named by a qualified name): the member types the type
    // inherits are not known while the parse goes on. Kept per type, with the super type that was not found.
    bool inheritsUndecided(AbstractInterface* type);
    // What made a type's super types undecided: owner, the type itself or one of its super types, names
    // super, which was not found; a null owner where every one was known.
    struct UndecidedWitness {
        AbstractInterface* owner;
        UserType* super;
    };
    // Whether an answer is kept for the type and still holds; undecided takes it.
    bool keptUndecided(const AbstractInterface* type, bool& undecided) const;
    std::unordered_map<const AbstractInterface*, UndecidedWitness> undecided_;
    // The class files inheritsUndecided met as a type's own super type, each with the types that name it and
    // the name they use: a class file hidden later makes those types, and the sub types whose answers took
    // theirs (subTypesAsked_), undecided. Nothing else kept changes when a class file becomes hidden.
    std::unordered_map<const Node*, std::vector<std::pair<AbstractInterface*, UserType*>>> classFileSupers_;
    std::unordered_map<const AbstractInterface*, std::vector<AbstractInterface*>> subTypesAsked_;
    // A type's kept answer turned undecided: the stack's counts of decided types are moved back below it.
    void turnedUndecided(const AbstractInterface* type);
    // The index on the type stack of each type on it.
    std::unordered_map<const AbstractInterface*, size_t> stackIndex_;
    // How many types at the bottom of the type stack aroundInheritsUndecided found inheriting nothing unknown.
    size_t decidedAround_ = 0;
    // True for the unit's scope and the body of a class or interface being parsed: the scopes that declare
    // top-level and member types, not local ones.
    bool memberOrTopLevel(int scope) const;
    // The index of the outermost type of the stack opened within the scope (every type from it inwards was:
    // the scope lies outside their bodies); the stack's size when none was.
    int firstTypeWithin(int scope) const;
    // Whether a type of the stack from index first to index last (inclusive) inherits a super type not found
    // yet (inheritsUndecided), from the answers kept for the stack's types while they stay on it.
    bool anyInheritsUndecided(int first, int last);
    // The stack indices, in order, of the types below undecidedCounted_ found to inherit a super type not found
    // yet (a class file becoming hidden drops them all).
    std::vector<int> undecidedAt_;
    size_t undecidedCounted_ = 0;
    // False when nothing the type inherits can be named id (HierarchyNames::mayInherit, a walk of its super
    // types); true where only a walk of its members tells.
    bool mayInherit(AbstractInterface* type, const Identifier* id, bool types, bool constructors);
    // True when a super type's member types are not known while the body is parsed: a type name the
    // parser has not found (declared in a unit not parsed yet, or named by a qualified name), or a class
    // file that a source of the unit's own package hides.
    bool undecidedType(UserType* type) const;
    // Steps 2 to 4 of lookup: what lies beyond the open scopes; current is true when the scopes left the
    // current class's super types to search.
    void lookupBeyondScopes(const Identifier* id, LookupClient& client, bool current);
    std::unordered_set<const Identifier*> leftToResolver_;
    std::unordered_set<const Node*> hiddenClassFiles_;  // hiddenByOwnPackageSource's class files
    // The names of the lookups that found a type beyond the scopes, each with the number of such lookups
    // up to its last one: a name was found since a type was pushed when that number exceeds the count the
    // type's typeFoundFrom_ kept.
    std::unordered_map<const Identifier*, std::size_t> foundBeyondScopes_;
    std::size_t foundBeyondCount_ = 0;
    // hideTypeNames' names by the serial of the type that declares the member type, and for each name the
    // number of such types whose bodies are open (a name at 0 is dropped): a lookup asks only the latter.
    std::unordered_map<int, std::vector<const Identifier*>> hidingTypes_;
    std::unordered_map<const Identifier*, int> hiddenOpen_;
    // True when a member type named id that hides types around it is declared by a type being parsed.
    bool hiddenHere(const Identifier* id) const { return !hiddenOpen_.empty() && hiddenOpen_.count(id) != 0; }
    // What pushClass and pushInterface, popClass and popInterface share: the type stack and its tables.
    void pushType(AbstractInterface* type);
    void popType();
    // Counts the names hidden by the member types of the type of that serial in or out of hiddenOpen_.
    void openHidingType(int serial, int change);

    static constexpr int ScopeBuckets = 64;
    // The unit's classes are a few names; lookups compare only identifiers along a chain.
    static constexpr int UserClassBuckets = 16;
    // One declaration of an open scope. next is the declaration before it in its bucket's chain, which
    // runs through every open scope, innermost and newest first (-1 at its end); scope is the index of
    // the scope that holds it.
    struct ScopeSymbol {
        Node* node;
        const Identifier* id;
        int next;
        int scope;
    };

    // The declarations of the open scopes in the order they were made, and where each scope's begin:
    // a scope opens and closes, and a declaration enters, without an allocation of its own once the
    // arrays have grown; closing a scope unlinks its declarations, which are at the chains' heads.
    std::vector<ScopeSymbol> symbols_;
    std::vector<int> scopeStarts_;
    int heads_[ScopeBuckets];
    std::vector<LocalClass*> classStack_;
    std::vector<LocalInterface*> interfaceStack_;
    std::vector<AbstractInterface*> typeStack_;  // classes and interfaces together, innermost last
    // For each type of typeStack_, the first of its run: the types from there to it each inherit all that the
    // one before inherits (as their headers stood when they were pushed), so that a name the type inherits
    // nothing of is inherited by none of them.
    std::vector<int> typeRuns_;
    // For each type of typeStack_, whether it and every type below it on the stack is a source type whose
    // type around it is the one below it (the first one: whatever lies around it): then the first type around
    // one that inherits a name is found on the stack without a walk (HierarchyNames::firstAround). -1 until
    // asked (aroundOnStack).
    std::vector<signed char> aroundOnStack_;
    bool aroundOnStack(int nested);
    // Walks on from index below to the bottom of the stack for the first type that inherits anything of id, and
    // keeps it for from (HierarchyNames::keepAround): what a walk that ended within a scope did not reach.
    void keepBeyond(AbstractInterface* from, const HierarchyNames::AroundWalk& walk, int below, const Identifier* id,
                    bool types);
    // For each type of typeStack_, the number of scopes open when it was pushed: scopes from that index on
    // lie within its body.
    std::vector<int> typeScopes_;
    // For each type of typeStack_, its serial, and the length of foundBeyondScopes_ when it was pushed.
    std::vector<int> typeSerials_;
    std::vector<std::size_t> typeFoundFrom_;
    int typesOpened_ = 0;
    std::vector<FunctionDecl*> functionStack_;
    GlobalDictionary* global_;
    ImportDictionary* imports_;
    LoadableDictionary* userClasses_;
    const Identifier* packageAfterImports_ = nullptr;
};
