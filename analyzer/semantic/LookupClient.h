// Lookup clients: a dictionary or a type feeds every node of a sought name, in a fixed order, to a client
// whose _look judges the candidate and says whether to stop. Clients are built on the caller's stack.
#pragma once

class AbstractVisitor;
class Identifier;
class Node;
class NodeList;
class TypeNode;
class UserType;

class LookupClient {
public:
    LookupClient() = default;
    virtual ~LookupClient() { }
    // Judges one candidate; true stops the lookup.
    virtual bool _look(Node* candidate) = 0;
    virtual void reset() { done_ = false; }
    // Whether a field could ever be accepted: a type lookup answers false and is spared walks that only
    // look for fields.
    virtual bool takesFields() const { return true; }
    // Whether a member class or interface, and whether a method or constructor, could ever be accepted: a
    // lookup is spared the questions about the kinds its client never takes.
    virtual bool takesTypes() const { return true; }
    virtual bool takesMethods() const { return true; }

    bool done() const { return done_; }
    bool look(Node* candidate) { return done_ = _look(candidate); }

private:
    bool done_ = false;
};

// Keeps the first candidate offered and is done after it.
class FindFirst : public LookupClient {
public:
    FindFirst() = default;
    // Runs type's lookup of id with this client at once (nothing for a null type).
    FindFirst(UserType* type, const Identifier* id);
    bool _look(Node* candidate) override;
    void reset() override;
    Node* node() const { return node_; }

protected:
    // Keeps the candidate and answers true.
    bool keep(Node* candidate)
    {
        node_ = candidate;
        return true;
    }

private:
    Node* node_ = nullptr;
};

// Keeps the first class or interface type (category 3) and passes over everything else.
class FindType : public FindFirst {
public:
    FindType() = default;
    bool _look(Node* candidate) override;
    bool takesFields() const override { return false; }
    bool takesMethods() const override { return false; }
};

// Keeps the first field, local class or local interface (codes 30, 11, 12).
class FindField : public FindFirst {
public:
    FindField() = default;
    FindField(UserType* type, const Identifier* id);
    bool _look(Node* candidate) override;
    bool takesMethods() const override { return false; }
};

// Keeps the first field and passes over everything else (member types among them).
class FindFieldOnly : public FindFirst {
public:
    bool _look(Node* candidate) override;
    bool takesTypes() const override { return false; }
    bool takesMethods() const override { return false; }
};

// Keeps the first function (category 8).
class FindFirstFunction : public FindFirst {
public:
    FindFirstFunction() = default;
    FindFirstFunction(UserType* type, const Identifier* id);
    bool _look(Node* candidate) override;
    bool takesFields() const override { return false; }
    bool takesTypes() const override { return false; }
};

// Collects every function of the name, each resolved first by the resolver, leaving out one whose
// parameter types equal those of a function already collected (an overridden method of a super class).
// The resolver is the resolution pass (a ResolveVisitor); any visitor is accepted.
class FindFunctions : public LookupClient {
public:
    FindFunctions(AbstractVisitor& resolver, UserType* type, const Identifier* id);
    bool _look(Node* candidate) override;
    bool takesFields() const override { return false; }
    bool takesTypes() const override { return false; }
    // The functions found, the last met first; cells from the node arena.
    NodeList* list() const { return list_; }

private:
    NodeList* list_ = nullptr;
    AbstractVisitor* resolver_;
};

// Collects every constructor (category 9) of the type, found under the type's own name.
class FindConstructors : public LookupClient {
public:
    explicit FindConstructors(UserType* type);
    // A client for a walk run later (by the caller, over members it chooses).
    FindConstructors() = default;
    bool _look(Node* candidate) override;
    bool takesFields() const override { return false; }
    bool takesTypes() const override { return false; }
    NodeList* list() const { return list_; }

private:
    NodeList* list_ = nullptr;
};

// Same type: same node code and either the same object or arrays of equal element types.
bool typesEqual(TypeNode* a, TypeNode* b);
// Parameter lists of the same length whose declared types are pairwise typesEqual.
bool argumentsEqual(NodeList* a, NodeList* b);
