// Subtree search with a nested enforcer, and the ancestor and interface enumerations.
#include "SearchEnumeration.h"

#include <algorithm>

#include "JavaClientCreator.h"
#include "NodeList.h"
#include "UserType.h"

// Runs a nested search over one subtree and steps through superclass chains and interface
// ancestries. A search starts from a copy of the parent's context stack; check stores the client
// and starts the walk, and search tests and counts each node it is handed. The two type
// enumerations remember what they gave, so cycles end.
SearchEnumeration::SearchEnumeration(const Node* root, JavaRuleEnforcer* parent, Node*)
    : JavaRuleEnforcer(true, false), root(root)
{
    if (parent != nullptr && parent->getContextSize() > 0) {
        // Same capacity as the parent's stack; only the entries in use are copied.
        delete[] contextStack;
        contextSize = parent->getContextSize();
        contextStack = new Node*[static_cast<size_t>(contextSize)];
        contextIndex = parent->getContextIndex();
        // contextIndex is the top entry's position, so index 2 copies three entries and -1 copies
        // none.
        std::copy(parent->getContextData(), parent->getContextData() + contextIndex + 1, contextStack);
    }
    if (contextIndex >= 0 && contextStack[contextIndex] != root)
        pushContext(const_cast<Node*>(root));
}

int SearchEnumeration::check(JavaIndirectNodeClient* searchClient)
{
    client = searchClient;
    if (root != nullptr) {
        RuleEnforcer::touchEnforcer(this);
        const_cast<Node*>(root)->visit(*this);
    }
    return count;
}

// The node is on the stack while the client tests it. Clearing root uses up the single element, so
// a later check returns the old count.
void SearchEnumeration::search(Node* node)
{
    pushContext(node);
    if (client != nullptr && client->directAcceptIgnoringTriggers(node))
        ++count;
    popContext();
    root = nullptr;
}

void* AncestorEnumeration::nextElement()
{
    UserType* type = current;
    if (type == nullptr)
        return nullptr;
    given.insert(type);
    current = type->getSuper();
    // With A extending B and B extending A, this gives A, B and then stops.
    if (current != nullptr && given.count(current) != 0)
        current = nullptr;
    return type;
}

InterfaceEnumeration::InterfaceEnumeration(UserTypeList* list) : current(list) { }

void* InterfaceEnumeration::nextElement()
{
    if (current == nullptr)
        return nullptr;
    UserType* type = current->getValue();
    if (type != nullptr && type->getCode() == NodeCode::ScopedType)
        type = type->getBaseType();
    UserTypeList* supers = type != nullptr && given.insert(type).second ? type->getImplements() : nullptr;
    if (supers != nullptr) {
        if (current->getNext() != nullptr)
            pending.push_back(current->getNext());
        current = supers;
    } else {
        current = current->getNext();
        if (current == nullptr && !pending.empty()) {
            current = pending.back();
            pending.pop_back();
        }
    }
    return type;
}
