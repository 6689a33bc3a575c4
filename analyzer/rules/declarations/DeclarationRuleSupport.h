// What the declaration rules share: the order of declarations by narrowed name, the cap on nested walks,
// the walks of a member list and of a block, the ancestors declared in source and their members named like
// a class's own, the field rules' two walks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "AbstractInterface.h"
#include "HierarchyNames.h"
#include "TypesMet.h"
#include "RuleRunMemory.h"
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
// declares is recorded once, by a walk the rule supplies, and kept by name; the nearest ancestor declaring a
// member of the name is found in one look (HierarchyNames::nearestDeclarer, the map of nearest declarers the
// parser and the member table walk), its record tells whether the rule compares it, then the next from that
// ancestor's superclass: a look per ancestor declaring a namesake, however long the chain and however the
// classes were met. The records are kept for a whole run in the rules' run memory (the classes and their
// superclasses do not change while the rules walk), else for the walk of one file: each class is recorded once
// however many files hold its subclasses. A chain only a walk can follow (a cycle, only in broken sources) is
// walked in full each time, through the records.
class AncestorNamesakes : public RuleRunMemory::Part {
public:
    struct Member {
        const Identifier* name;
        Node* node;
    };
    // Appends to members what cls declares for comparison, in the order the rule's walk meets it. The
    // walk must depend neither on where the class being checked stands nor on the file walked: the record
    // of a class is made once and serves every later question, whichever rule object asks it.
    using Record = std::function<void(LocalClass* cls, std::vector<Member>& members)>;
    // The positions of a class's own members, by name.
    using OwnIndex = std::unordered_map<const Identifier*, std::vector<std::size_t>>;
    struct Namesake {
        LocalClass* ancestor;
        Node* member;
        // own's positions for the member's name (own keeps them).
        const std::vector<std::size_t>* positions;
    };

    AncestorNamesakes() = default;
    AncestorNamesakes(const AncestorNamesakes&) = delete;
    AncestorNamesakes& operator=(const AncestorNamesakes&) = delete;

    // The recorded members of cls's ancestors declared in source (as forEachSourceAncestor finds them)
    // whose names own holds: ancestors nearest first, each one's members in recorded order. record
    // records each ancestor not recorded before; kind is the kind of member it records.
    std::vector<Namesake> find(LocalClass* cls, const OwnIndex& own, const Record& record,
                               HierarchyNames::Declared kind);

private:
    // One recorded member and its place in its class's record.
    struct Entry {
        const Identifier* name;
        Node* member;
        uint32_t position;
    };
    struct Recorded {
        std::vector<Entry> byName;  // by name, then position
    };
    const Recorded& recordOf(LocalClass* cls, const Record& record);
    // What find answers where only a walk follows the chain (a cycle): every ancestor, through the records.
    std::vector<Namesake> everyAncestor(LocalClass* cls, const OwnIndex& own, const Record& record);
    // The last class of cls's chain as forEachSourceAncestor walks it (a qualified superclass ends it), cls
    // itself when its superclass ends it; null on a cycle.
    LocalClass* lastAncestor(LocalClass* cls);

    std::unordered_map<const LocalClass*, Recorded> records;
    std::unordered_map<const LocalClass*, LocalClass*> lastAncestors;
    std::vector<LocalClass*> chain;  // lastAncestor's, reused
    TypesMet met;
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
