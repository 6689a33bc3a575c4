// The parser's symbol table for one compilation unit: nested scopes of the declarations met so far, the
// stacks of classes, interfaces and functions being declared, the unit's import dictionary and the
// dictionary of its own classes, and the class path's global dictionary behind them.
#pragma once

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

struct ScopeCell {
    Node* node;
    ScopeCell* next;
};

// One scope level: 16 buckets of cells, newest first. Owns its cells, not the nodes.
class ScopeEntry {
public:
    static constexpr int BucketCount = 16;

    explicit ScopeEntry(ScopeEntry* parent);
    ~ScopeEntry();
    ScopeEntry(const ScopeEntry&) = delete;
    ScopeEntry& operator=(const ScopeEntry&) = delete;

    // False, inserting nothing, for a node without identifier.
    bool insertSymbol(Node* node);
    void lookup(const Identifier* id, LookupClient& client) const;
    ScopeEntry* getParent() const { return parent_; }

private:
    ScopeCell* buckets_[BucketCount] = {};
    ScopeEntry* parent_;
    int mask_ = BucketCount - 1;
};

// One link of the class, interface and function stacks; owns nothing but itself.
struct ClassStack {
    Node* entry;
    ClassStack* next;
};

class SymbolTable {
public:
    // Empty stacks; the engine's global dictionary (its top level loaded now); a new import dictionary and
    // class dictionary; one open scope.
    explicit SymbolTable(EngineServices& engine);
    // Pops every scope and destroys the dictionaries not transferred.
    virtual ~SymbolTable();
    // Offers the nodes named id: scopes innermost first; the current class's super class and interfaces;
    // the imports; the unit's classes; the global dictionary. The first step that satisfies the client ends it.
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
    void pushFunction(FunctionDecl* function);
    bool popFunction();
    FunctionDecl* getCurrentFunction() const;

    // True when the node the client keeps is declared private.
    bool isPrivate(LookupClient& client);

    ImportDictionary* getImports() const { return imports_; }
    // The receiver owns the dictionary from now on; the table holds null afterwards.
    ImportDictionary* transferImports();
    LoadableDictionary* transferUserClasses();

    // Forwarded to the import dictionary; nothing after transferImports.
    void importPackage(PackageDecl* package);
    void importClass(UserType* type);
    void importAll(PackageDecl* package);

private:
    static bool pop(ClassStack*& stack);
    static void push(ClassStack*& stack, Node* entry);

    ClassStack* classStack_ = nullptr;
    ClassStack* interfaceStack_ = nullptr;
    ClassStack* functionStack_ = nullptr;
    ScopeEntry* scope_ = nullptr;
    GlobalDictionary* global_;
    ImportDictionary* imports_;
    LoadableDictionary* userClasses_;
};
