// The lookup clients: what each keeps of the candidates a lookup offers.
#include "LookupClient.h"

#include "AbstractVisitor.h"
#include "DeclNode.h"
#include "NodeList.h"
#include "UserType.h"

// The lookup runs while the object is still being built, so candidates reach this class's own
// _look even under a derived class. FindField and FindFirstFunction therefore start from the
// default constructor and run the lookup in their own bodies.
FindFirst::FindFirst(UserType* type, const Identifier* id)
{
    if (type)
        type->lookup(id, *this);
}

bool FindFirst::_look(Node* candidate) { return keep(candidate); }

void FindFirst::reset()
{
    // Both parts are cleared, or node() would still give the earlier find after a second lookup
    // that keeps nothing.
    LookupClient::reset();
    node_ = nullptr;
}

bool FindType::_look(Node* candidate) { return candidate && candidate->isA(UserTypeMeta) && keep(candidate); }

FindField::FindField(UserType* type, const Identifier* id)
{
    if (type)
        type->lookup(id, *this);
}

bool FindField::_look(Node* candidate)
{
    if (!candidate)
        return false;
    int code = candidate->getCode();
    // keep runs only once the code matches, so a candidate passed over leaves node_ as it was.
    return (code == NodeCode::FieldDecl || code == NodeCode::LocalClass || code == NodeCode::LocalInterface) &&
           keep(candidate);
}

bool FindFieldOnly::_look(Node* candidate)
{
    return candidate != nullptr && candidate->getCode() == NodeCode::FieldDecl && keep(candidate);
}

FindFirstFunction::FindFirstFunction(UserType* type, const Identifier* id)
{
    if (type)
        type->lookup(id, *this);
}

bool FindFirstFunction::_look(Node* candidate)
{
    return candidate && candidate->isA(FunctionDeclMeta) && keep(candidate);
}

FindFunctions::FindFunctions(AbstractVisitor& resolver, UserType* type, const Identifier* id) : resolver_(&resolver)
{
    if (type)
        type->lookup(id, *this);
}

bool FindFunctions::_look(Node* candidate)
{
    if (!candidate || !candidate->isA(FunctionDeclMeta))
        return false;
    // Resolved before the comparison below reads its parameter types; the functions in the list
    // had this done when they were offered.
    candidate->visit(*resolver_);
    FunctionDecl* function = static_cast<FunctionDecl*>(candidate);
    for (NodeList* cell = list_; cell; cell = cell->getNext()) {
        FunctionDecl* known = static_cast<FunctionDecl*>(cell->getValue());
        // The first one met stays, so the order in which the lookup offers candidates decides
        // between equal signatures.
        if (known == function || argumentsEqual(known->getArgs(), function->getArgs()))
            return false;
    }
    list_ = new NodeList(function, list_);
    // False even after a find, so that the lookup goes on to the remaining overloads; done() stays
    // false.
    return false;
}

FindConstructors::FindConstructors(UserType* type)
{
    if (type)
        type->lookup(type->getId(), *this);
}

bool FindConstructors::_look(Node* candidate)
{
    if (!candidate || !candidate->isA(ConstructorDeclMeta))
        return false;
    // A lookup through cyclic super classes meets the same constructor again: it is kept once, or the
    // overload choice would call it ambiguous with itself.
    for (NodeList* cell = list_; cell; cell = cell->getNext())
        if (cell->getValue() == candidate)
            return false;
    list_ = new NodeList(candidate, list_);
    return false;
}

// Two distinct nodes that are not arrays are unequal even with the same code. T[][] against T[]
// passes the first step as two arrays, then fails on T[] against a T that is no array. A null on
// either side gives false.
bool typesEqual(TypeNode* a, TypeNode* b)
{
    // Arrays are compared element by element; each step goes one dimension down, so the walk ends.
    while (a && b) {
        if (a->getCode() != b->getCode())
            return false;
        if (a == b)
            return true;
        if (a->getCode() != NodeCode::ArrayType)
            return false;
        a = a->getType();
        b = b->getType();
    }
    return false;
}

bool argumentsEqual(NodeList* a, NodeList* b)
{
    for (; a && b; a = a->getNext(), b = b->getNext()) {
        Node* left = a->getValue();
        Node* right = b->getValue();
        if (!left || !right || !typesEqual(left->getType(), right->getType()))
            return false;
    }
    // Both must run out together: one parameter against two leaves b set and gives false, while
    // two empty lists are equal.
    return !a && !b;
}
