// The parser's symbol table for one compilation unit: nested scopes of the declarations met so far, the
// stacks of classes, interfaces and functions being declared, the unit's import dictionary and the
// dictionary of its own classes, and the class path's global dictionary behind them.
#pragma once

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
    // the imports; the global dictionary. The first step that satisfies the client ends it. A nested
    // class's super class and interfaces come before the scopes around its body. The unit's classes are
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

    // True when the node the client keeps is declared private.
    bool isPrivate(LookupClient& client);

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

private:
    // Whether the class inherits what a super type's walk gave the client: not a private member, nor the super
    // class's constructor where that would hide a package of its name.
    enum class Inherited { Yes, Private, ConstructorNamedLikePackage };
    Inherited inherited(LookupClient& client);
    // Offers the members inherited by the nested classes of the class stack (all but the bottom one),
    // from index nested outwards, while a declaration in scope lies outside their bodies; true when one
    // ends the lookup. A private member of a super class is not inherited. nested is left at the
    // innermost class not searched.
    bool inheritedAround(int scope, int& nested, const Identifier* id, LookupClient& client);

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
    // For each class of classStack_, the number of scopes open when it was pushed: scopes from that
    // index on lie within its body.
    std::vector<int> classScopes_;
    std::vector<LocalInterface*> interfaceStack_;
    std::vector<AbstractInterface*> typeStack_;  // classes and interfaces together, innermost last
    std::vector<FunctionDecl*> functionStack_;
    GlobalDictionary* global_;
    ImportDictionary* imports_;
    LoadableDictionary* userClasses_;
    const Identifier* packageAfterImports_ = nullptr;
};
