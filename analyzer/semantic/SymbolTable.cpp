// The parser's symbol table: scopes, the stacks of declarations being parsed, and the lookup order
// scopes, super class and interfaces, imports, the unit's classes, the class path.
#include "SymbolTable.h"

#include "AbstractInterface.h"
#include "DeclNode.h"
#include "EngineServices.h"
#include "Firewall.h"
#include "GlobalDictionary.h"
#include "Identifier.h"
#include "ImportDictionary.h"
#include "LookupClient.h"
#include "NodeList.h"

ScopeEntry::ScopeEntry(ScopeEntry* parent) : parent_(parent) {}

ScopeEntry::~ScopeEntry() {
    for (int i = 0; i <= mask_; ++i) {
        ScopeCell* cell = buckets_[i];
        while (cell) {
            ScopeCell* next = cell->next;
            delete cell;
            cell = next;
        }
    }
}

bool ScopeEntry::insertSymbol(Node* node) {
    const Identifier* id = node ? node->getId() : nullptr;
    if (!id) return false;
    ScopeCell*& head = buckets_[id->getHash() & mask_];
    head = new ScopeCell{node, head};
    return true;
}

void ScopeEntry::lookup(const Identifier* id, LookupClient& client) const {
    if (!id) return;
    for (ScopeCell* cell = buckets_[id->getHash() & mask_]; cell; cell = cell->next)
        if (cell->node->getId() == id && client.look(cell->node)) return;
}

// ---------------------------------------------------------------------------------------------------------

SymbolTable::SymbolTable(EngineServices& engine)
    : global_(engine.getGlobalDict()), imports_(new ImportDictionary(engine)) {
    if (global_) global_->loadGlobals();
    userClasses_ = new LoadableDictionary(engine, nullptr, Fileunit(""), 256);
    // It holds the unit's own classes, which live in the node arena: nothing for it to release.
    userClasses_->setOwnsNodes(false);
    pushScope();
}

// The unit's class dictionary of a failed parse (never transferred) is released here too.
SymbolTable::~SymbolTable() {
    while (popScope()) {
    }
    while (pop(classStack_) || pop(interfaceStack_) || pop(functionStack_)) {
    }
    delete imports_;
    delete userClasses_;
}

void SymbolTable::pushScope() { scope_ = new ScopeEntry(scope_); }

bool SymbolTable::popScope() {
    if (!scope_) return false;
    ScopeEntry* parent = scope_->getParent();
    delete scope_;
    scope_ = parent;
    return true;
}

bool SymbolTable::insertSymbol(Node* decl) { return scope_ && scope_->insertSymbol(decl); }

void SymbolTable::insertUserClass(AbstractInterface* type) {
    if (!type || !userClasses_) {
        Firewall::hit(__FILE__, __LINE__, "SymbolTable::insertUserClass");
        return;
    }
    userClasses_->intern(type);
}

void SymbolTable::push(ClassStack*& stack, Node* entry) { stack = new ClassStack{entry, stack}; }

bool SymbolTable::pop(ClassStack*& stack) {
    if (!stack) return false;
    ClassStack* top = stack;
    stack = top->next;
    delete top;
    return true;
}

void SymbolTable::pushClass(LocalClass* cls) { push(classStack_, cls); }
bool SymbolTable::popClass() { return pop(classStack_); }
LocalClass* SymbolTable::getCurrentClass() const {
    return classStack_ ? static_cast<LocalClass*>(classStack_->entry) : nullptr;
}

void SymbolTable::pushInterface(LocalInterface* interface) { push(interfaceStack_, interface); }
bool SymbolTable::popInterface() { return pop(interfaceStack_); }
LocalInterface* SymbolTable::getCurrentInterface() const {
    return interfaceStack_ ? static_cast<LocalInterface*>(interfaceStack_->entry) : nullptr;
}

void SymbolTable::pushFunction(FunctionDecl* function) { push(functionStack_, function); }
bool SymbolTable::popFunction() { return pop(functionStack_); }
FunctionDecl* SymbolTable::getCurrentFunction() const {
    return functionStack_ ? static_cast<FunctionDecl*>(functionStack_->entry) : nullptr;
}

bool SymbolTable::isPrivate(LookupClient& client) {
    // Only clients of the FindFirst family keep a node.
    FindFirst* keeper = dynamic_cast<FindFirst*>(&client);
    Node* node = keeper ? keeper->node() : nullptr;
    if (!node) return false;
    switch (node->getCode()) {
        case NodeCode::LocalClass:
        case NodeCode::LocalInterface:
        case NodeCode::RemoteUserType:
            return static_cast<UserType*>(node)->hasModifier(JavaModifiers::PRIVATE);
        case NodeCode::NamedFunctionDecl:
        case NodeCode::ExplicitConstructorDecl:
            return static_cast<FunctionDecl*>(node)->hasModifier(JavaModifiers::PRIVATE);
        case NodeCode::FieldDecl:
            return static_cast<FieldDecl*>(node)->hasModifier(JavaModifiers::PRIVATE);
        default:
            // UnresolvedFunctionDecl carries no modifiers; like the other declarations it is never private.
            return false;
    }
}

void SymbolTable::lookup(const Identifier* id, LookupClient& client) {
    // 1. Scopes, innermost first.
    for (ScopeEntry* s = scope_; s; s = s->getParent()) {
        s->lookup(id, client);
        if (client.done()) return;
    }

    // 2. The super class and the interfaces of the class being parsed; its own members are in the scopes.
    if (LocalClass* cls = getCurrentClass()) {
        UserType* super = cls->getSuper();
        if (super) {
            super->lookup(id, client);
            if (client.done()) {
                // A private member of the super class is not inherited: the name stays unresolved.
                if (isPrivate(client)) client.reset();
                return;
            }
        }
        for (UserTypeList* cell = cls->getImplements(); cell; cell = cell->getNext()) {
            if (!cell->getValue()) continue;
            cell->getValue()->lookup(id, client);
            if (client.done()) return;
        }
    }

    // 3. The imports; a top-level package of the same name is offered after an imported node.
    if (imports_) {
        imports_->lookup(id, client);
        if (client.done()) {
            if (global_) {
                FindFirst package;
                global_->lookup(id, package);
                if (package.node() && package.node()->getCode() == NodeCode::PackageDecl)
                    client.look(package.node());
            }
            return;
        }
    } else {
        Firewall::hit(__FILE__, __LINE__, "SymbolTable::lookup", "no import dictionary");
    }

    // 4. The classes of this unit.
    if (userClasses_) {
        userClasses_->lookup(id, client);
        if (client.done()) return;
    } else {
        Firewall::hit(__FILE__, __LINE__, "SymbolTable::lookup", "no class dictionary");
    }

    // 5. The class path.
    if (global_) global_->lookup(id, client);
}

ImportDictionary* SymbolTable::transferImports() {
    ImportDictionary* imports = imports_;
    imports_ = nullptr;
    return imports;
}

LoadableDictionary* SymbolTable::transferUserClasses() {
    LoadableDictionary* classes = userClasses_;
    userClasses_ = nullptr;
    return classes;
}

void SymbolTable::importPackage(PackageDecl* package) {
    if (imports_) imports_->importPackage(package);
}

void SymbolTable::importClass(UserType* type) {
    if (imports_) imports_->importClass(type);
}

void SymbolTable::importAll(PackageDecl* package) {
    if (imports_) imports_->importAll(package);
}
