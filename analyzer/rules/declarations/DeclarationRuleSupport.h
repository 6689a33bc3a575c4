// Pieces the declaration rules share: the order of declarations by narrowed name, the cap on nested walks,
// the walks of a member list and of a block, the ancestors declared in source, the field rules' two walks.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "AbstractInterface.h"
#include "RuleVisitor.h"
#include "WideText.h"

// Orders declarations by their names narrowed with wcsToString, compared as byte strings (a proper prefix
// first). Declarations of one name are one key: a set keeps the first one inserted.
template <class Declaration> struct NarrowedNameOrder {
    bool operator()(const Declaration* a, const Declaration* b) const
    {
        return narrowedLess(a->getName(), b->getName());
    }
};

// One level of a rule class's nesting counter (shared by all objects of that class), held for a scope.
// A level is taken only while no more than 10 are open: 11 nested levels are walked, the 12th is not.
class NestingLevel {
public:
    explicit NestingLevel(int& counter) : counter(counter), isTaken(counter <= 10)
    {
        if (isTaken)
            ++counter;
    }
    ~NestingLevel()
    {
        if (isTaken)
            --counter;
    }
    NestingLevel(const NestingLevel&) = delete;
    NestingLevel& operator=(const NestingLevel&) = delete;
    bool taken() const { return isTaken; }

private:
    int& counter;
    bool isTaken;
};

class FunctionDecl;

// True when the two methods take parameters of the same types in the same order: primitive types by kind,
// arrays by their element types, classes by identity or else by simple name (a name written with its
// package standing for the class it names). Overloads differ here.
bool sameParameterTypes(FunctionDecl* a, FunctionDecl* b);

// Visits the member list of a class or interface with the walk's declaration counter raised, so that the
// initialisers of local variables met on the way are not walked. Nothing when the list is absent.
void walkMembers(SearchVisitor& walk, AbstractInterface* type);

// Calls visit(ancestor) for each superclass of cls declared in the analysed sources, from the direct one
// up. The first superclass of another kind (read from a class file, qualified, unresolved) ends the walk
// before its own superclass is asked for; so does a class met again in a cyclic chain, cls included.
template <class Visit> void forEachSourceAncestor(LocalClass* cls, Visit visit)
{
    for (UserType* ancestor : RuleVisitor::superclassChain(cls)) {
        if (ancestor == cls)
            continue;
        if (ancestor->getCode() != NodeCode::LocalClass)
            return;
        visit(static_cast<LocalClass*>(ancestor));
    }
}

// forEachSourceAncestor for a rule that compares every class it checks with its ancestors and finds
// something to compare in few of them: only the ancestors that hold something are visited (holds(ancestor),
// asked once per class; the same test on every call), in the same order, and a class reaches its next such ancestor in one step. What is
// kept for a class follows from what is kept for its superclass, and is kept for the walk of one file (the
// classes and their superclasses do not change while the rules walk). A cyclic chain, only in broken
// sources, is walked in full each time.
class SourceAncestors {
public:
    using Holds = std::function<bool(LocalClass*)>;

    template <class Visit> void forEachHolding(LocalClass* cls, const Holds& holds, Visit visit)
    {
        const Known* first = known(cls->getSuper(), holds);
        if (first != nullptr && !first->ends) {
            forEachSourceAncestor(cls, [&holds, &visit](LocalClass* ancestor) {
                if (holds(ancestor))
                    visit(ancestor);
            });
            return;
        }
        for (LocalClass* ancestor = first != nullptr ? first->firstHolding : nullptr; ancestor != nullptr;) {
            visit(ancestor);
            const Known* above = known(ancestor->getSuper(), holds);
            ancestor = above != nullptr ? above->firstHolding : nullptr;
        }
    }

private:
    struct Known {
        // The first class that holds something, from this one up to the end of its source chain.
        LocalClass* firstHolding;
        // False when a class of the chain from here comes back to one met before.
        bool ends;
    };
    // Null for a type that is no class declared in source (the source chain has ended).
    const Known* known(UserType* type, const Holds& holds);

    std::unordered_map<const UserType*, Known> classes;
    std::vector<LocalClass*> path;
};

// Base of the field initialisation rules. Only the outermost classes of a file are examined: the member
// list is walked twice with the declaration counter raised, first collecting the fields in question, then
// meeting the references that count. Referencing is literal: a use of a field is the field's own node.
class FieldInitialisationRule : public RuleVisitor {
public:
    using RuleVisitor::RuleVisitor;

    // A class met while another is examined is not entered, nor is anything inside it.
    void visitLocalClass(LocalClass* node) override;
    // this.x counts as x, and so does T.x for a static field x of the examined class T (named by its own
    // name, simple or qualified: the same field); a selection through any other object counts nothing.
    void visitComponentRef(ComponentRef* node) override;
    // Only the target of a plain assignment counts, in the checking walk; the value is never walked.
    void visitModifyExpr(ModifyExpr* node) override;
    void visitReference(Node* declaration) override;

private:
    // object names the examined class itself and member is one of its static fields.
    bool staticFieldOfExamined(Node* object, Node* member) const;

protected:
    // Around the two walks of a class, the class on the class stack.
    virtual void beginClass() { }
    virtual void endClass() { }

    bool examiningClass = false;
    LocalClass* examined = nullptr;  // the class being examined
    // Raised for the first walk of every class, so each top-level class of a file is collected afresh.
    bool collecting = true;
};
