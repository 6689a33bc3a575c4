// Declaration nodes: names and types of the declarations, constructors named like their class, this
// and super, the declarations made up without source, and the folding of int constants.
#include "DeclNode.h"

#include "AbstractInterface.h"
#include "ConstantNode.h"
#include "Firewall.h"
#include "Identifier.h"
#include "NodeList.h"
#include "TypeNode.h"
#include "UserType.h"

// Answers what declarations are called and what type they have, and folds final fields to int
// constants. Ordinary declarations take their name from a stored identifier, this and super supply
// fixed names, and constructors derive theirs from the class they belong to. Built-in and
// unresolved declarations answer with shared type nodes. Names and types can be null where the
// identifier or class behind them is null.
const wchar_t* NamedDeclNode::getName() const { return id_ == nullptr ? nullptr : id_->getName(); }

ThisDecl::ThisDecl(LocalClass* cls) : TypedDeclNode(nullptr, FileUnknown, -1), class_(cls) { }

// The base class holds a null identifier for this node, so identifier() returns null and only this
// override yields one. Callers that need just the text can use getName(), which does not go
// through Firewall.
const Identifier* ThisDecl::getId() const
{
    Firewall::hit(__FILE__, __LINE__, "ThisDecl::getId", "Called ThisDecl::getID... optimize?");
    return Identifier::create(L"this", false);
}

TypeNode* ThisDecl::getType() { return class_; }
TypeNode* ThisDecl::getType() const { return class_; }

void ThisDecl::lookup(const Identifier* name, LookupClient& client)
{
    // Without a class the client is not called at all, so it must treat silence as nothing found.
    if (class_ != nullptr)
        class_->lookup(name, client);
}

SuperDecl::SuperDecl(UserType* cls) : TypedDeclNode(nullptr, FileUnknown, -1), class_(cls) { }

const Identifier* SuperDecl::getId() const
{
    Firewall::hit(__FILE__, __LINE__, "SuperDecl::getId", "Called SuperDecl::getID... optimize?");
    return Identifier::create(L"super", false);
}

TypeNode* SuperDecl::getType() { return class_; }
TypeNode* SuperDecl::getType() const { return class_; }

void SuperDecl::lookup(const Identifier* name, LookupClient& client)
{
    // Searches the class set last: setType() redirects both this lookup and getType().
    if (class_ != nullptr)
        class_->lookup(name, client);
}

int FunctionDecl::getNumArgs() const { return NodeList::getLength(parameters_); }

const Identifier* ConstructorDecl::getId() const
{
    UserType* cls = CodeDecl::getClass();
    if (cls == nullptr)
        return nullptr;
    // The name comes from the class's base type rather than from the class itself. A null at
    // either step gives a null identifier, and getName() then returns null too.
    UserType* base = cls->getBaseType();
    return base == nullptr ? nullptr : base->getId();
}

const wchar_t* ConstructorDecl::getName() const
{
    const Identifier* id = getId();
    return id == nullptr ? nullptr : id->getName();
}

TypeNode* ConstructorDecl::getType() { return CodeDecl::getClass(); }

ImplicitConstructorDecl::ImplicitConstructorDecl(UserType* cls)
    : ConstructorDecl(cls, nullptr, nullptr, nullptr, FileUnknown, -1)
{ }

const wchar_t* NamedFunctionDecl::getName() const { return id_ == nullptr ? nullptr : id_->getName(); }

ClassObjectDecl::~ClassObjectDecl()
{
    // Only the qualifier held at this point is deleted; setQualifier() leaves the node it replaces
    // to its caller.
    delete qualifier_;
    qualifier_ = nullptr;
}

BuiltinFieldDecl::BuiltinFieldDecl(const Identifier* name) : NamedDeclNode(name, FileUnknown, -1) { }
TypeNode* BuiltinFieldDecl::getType() { return IntType::theInt; }
TypeNode* BuiltinFieldDecl::getType() const { return IntType::theInt; }

UnresolvedFieldDecl::UnresolvedFieldDecl(const Identifier* name) : NamedDeclNode(name, FileUnknown, -1) { }
TypeNode* UnresolvedFieldDecl::getType() { return UnknownType::theUnknown; }
TypeNode* UnresolvedFieldDecl::getType() const { return UnknownType::theUnknown; }

UnresolvedFunctionDecl::UnresolvedFunctionDecl(const Identifier* name) : NamedDeclNode(name, FileUnknown, -1) { }
TypeNode* UnresolvedFunctionDecl::getType() { return UnknownType::theUnknown; }
TypeNode* UnresolvedFunctionDecl::getType() const { return UnknownType::theUnknown; }

namespace {
// Final fields initialized from each other are followed at most this far; a cycle ends here.
constexpr int kMaxFinalFieldChain = 64;
}  // namespace

// Follows initializers in a loop and writes value only on success. If final field A is initialized
// by final field B, and B by 7, the steps visit A, B and the literal, and value becomes 7. An
// initializer of another kind, such as a sum, answers false.
bool convertToIntConstant(Node* node, int& value)
{
    // The bound is inclusive, so up to 65 nodes are examined: 64 fields and then the literal still
    // succeed.
    for (int depth = 0; node != nullptr && depth <= kMaxFinalFieldChain; ++depth) {
        if (node->getCode() == NodeCode::IntConstant) {
            value = static_cast<IntConstant*>(node)->getValue();
            return true;
        }
        if (node->getCode() != NodeCode::FieldDecl)
            return false;
        FieldDecl* field = static_cast<FieldDecl*>(node);
        if (!field->hasModifier(JavaModifiers::FINAL))
            return false;
        // A final field without an initializer makes node null here, which ends the loop with
        // false.
        node = field->getInitializer();
    }
    return false;
}
