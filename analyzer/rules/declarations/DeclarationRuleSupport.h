// What the declaration rules share: the order of declarations by narrowed name, the cap on nested walks,
// the walks of a member list and of a block, the ancestors declared in source and their members named like
// a class's own, the field rules' two walks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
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
class Identifier;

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

// The members of a class's ancestors declared in source that share a name with the class's own members, for
// a rule that compares the two (a field hiding a field, a static method hiding one). What an ancestor
// declares is recorded once, by a walk the rule supplies. Each class keeps the names declared in it and
// above it as a persistent map, made from its superclass's by adding its own members and sharing the rest,
// so that a class meets only the ancestors' members named like its own: a long chain costs a look-up per
// own name at each class, not a walk of every ancestor. Kept for the walk of one file (the classes and
// their superclasses do not change while the rules walk). A cyclic chain, only in broken sources, is
// walked in full each time, through the recorded members.
class AncestorNamesakes {
public:
    struct Member {
        const Identifier* name;
        Node* node;
    };
    // Appends to members what cls declares for comparison, in the order the rule's walk meets it. The
    // walk must not depend on where the class being checked stands.
    using Record = std::function<void(LocalClass* cls, std::vector<Member>& members)>;
    // The positions of a class's own members, by name.
    using OwnIndex = std::unordered_map<const Identifier*, std::vector<std::size_t>>;
    struct Namesake {
        LocalClass* ancestor;
        Node* member;
        // own's positions for the member's name (own keeps them).
        const std::vector<std::size_t>* positions;
    };

    explicit AncestorNamesakes(Record record) : record(std::move(record)) { }
    AncestorNamesakes(const AncestorNamesakes&) = delete;
    AncestorNamesakes& operator=(const AncestorNamesakes&) = delete;

    // The recorded members of cls's ancestors declared in source (as forEachSourceAncestor finds them)
    // whose names own holds: ancestors nearest first, each one's members in recorded order.
    std::vector<Namesake> find(LocalClass* cls, const OwnIndex& own);

private:
    // A link of the persistent trie: 0 for none, CellLink | i for cells[i], else 1 + i for inners[i]. Four
    // bytes, so that a long chain's copied paths stay small (2^31 entries are far beyond any memory).
    using Link = uint32_t;
    static constexpr Link CellLink = 0x80000000u;
    // One recorded member, linked to the next one of its name: further on in its class, else in the
    // nearest ancestor declaring the name. A cell is also the trie's leaf for the name it begins.
    struct Cell {
        const Identifier* name;
        LocalClass* ancestor;
        Node* member;
        Link next;
        uint32_t depth;     // of ancestor, from the top of its source chain (0)
        uint32_t position;  // among ancestor's recorded members
    };
    // An inner node of a persistent trie over the names' mixed addresses, two bits a level: the node at
    // depth d sorts its names by bits 2d and 2d + 1. Never changed once made: a new version copies the
    // path it changes.
    struct Inner {
        Link child[4];
    };
    struct Known {
        // The trie of the names declared in the class and above it.
        Link names;
        uint32_t depth;
        // True when the chain from the class comes back to a class met before.
        bool cyclic;
    };
    // Null for a type that is no class declared in source (the source chain has ended).
    const Known* known(UserType* type);
    Link withMembers(Link names, LocalClass* cls, uint32_t depth);
    // The first cell of name in the trie names; 0 for none.
    Link namedIn(Link names, const Identifier* name) const;
    Link insert(Link node, const Identifier* name, uint64_t hash, unsigned shift, Link cell);
    const Cell& cellAt(Link link) const { return cells[link & ~CellLink]; }
    const std::vector<Member>& recordedInCycle(LocalClass* cls);

    Record record;
    std::unordered_map<const UserType*, Known> classes;
    std::unordered_map<const LocalClass*, std::vector<Member>> cycleMembers;
    // The tries and cells of all classes, reached by index (a deque grows without copying what it holds).
    std::deque<Inner> inners;
    std::deque<Cell> cells;
    std::vector<LocalClass*> path;
    std::vector<Member> members;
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
