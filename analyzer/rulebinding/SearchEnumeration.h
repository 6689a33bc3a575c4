// The node enumerations of the Java binding: the subtree search that stands for one child of a node,
// a node with its ancestors read from a context stack, superclass chains, interface ancestries and the
// empty tag list of a member without a Javadoc comment.
#pragma once

#include <unordered_set>
#include <vector>

#include "JavaRuleEnforcer.h"
#include "NodeClient.h"

class JavaIndirectNodeClient;
class UserType;
class UserTypeList;

// One child of a node (its only element) whose whole subtree can be searched, with the walk and gates
// of the file walk, by a nested enforcer whose context stack continues the parent's.
class SearchEnumeration : public Enumeration, public JavaRuleEnforcer {
public:
    // owner is the node whose property this is; kept for the record only.
    SearchEnumeration(const Node* root, JavaRuleEnforcer* parent, Node* owner);
    ~SearchEnumeration() override = default;

    // The number of nodes of the subtree, the root included, that the client's component accepts.
    int check(JavaIndirectNodeClient* client);
    void search(Node* node) override;

    bool hasMoreElements() override { return root != nullptr; }
    void* nextElement() override { return const_cast<Node*>(root); }
    const char* getName() override { return "SearchEnumeration"; }

private:
    int count = 0;
    const Node* root;
    JavaIndirectNodeClient* client = nullptr;
};

// A node and its ancestors, nearest first, read from an enforcer's stack (borrowed, not copied).
class JREContext : public Enumeration {
public:
    JREContext(Node** stack, int index) : stack(stack), index(index) { }
    bool hasMoreElements() override { return index >= 0; }
    void* nextElement() override { return index >= 0 ? stack[index--] : nullptr; }
    void pushContext(Node* node) { stack[++index] = node; }

private:
    Node** stack;
    int index;
};

// A type and its superclasses. A type already given ends the chain (cyclic inheritance in broken sources).
class AncestorEnumeration : public Enumeration {
public:
    explicit AncestorEnumeration(UserType* start) : current(start) { }
    bool hasMoreElements() override { return current != nullptr; }
    void* nextElement() override;

private:
    UserType* current;
    std::unordered_set<const UserType*> given;
};

// The interfaces of a list and their super-interfaces, depth first; an interface reached twice comes
// twice, but its own super-interfaces are entered only the first time, so cyclic declarations end.
class InterfaceEnumeration : public Enumeration {
public:
    explicit InterfaceEnumeration(UserTypeList* list);
    bool hasMoreElements() override { return current != nullptr; }
    void* nextElement() override;

private:
    UserTypeList* current;
    std::vector<UserTypeList*> pending;
    std::unordered_set<const UserType*> given;
};

class EmptyJavadocEnumeration : public Enumeration {
public:
    bool hasMoreElements() override { return false; }
    void* nextElement() override { return nullptr; }
};
