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
// declares is recorded once, by a walk the rule supplies, into an index by name: a class meets only the
// ancestors' members named like its own, so that a long chain costs a look-up per own name, not a walk of
// every ancestor. The classes met are kept in runs (segments), each class the superclass of the next; a
// segment goes on below its last class while no other class extends that one, and a class that extends a
// class in the middle of one begins a segment of its own. Each name of a segment has its entries linked
// from the deepest up, with pointers that skip, so that a class in the middle of a segment passes over the
// entries below it in a few steps. Kept for a whole run in the rules' run memory (the classes and their
// superclasses do not change while the rules walk), else for the walk of one file: each class is recorded
// once however many files hold its subclasses, and holds an entry per recorded member, nothing more. A
// cyclic chain, only in broken sources, is walked in full each time, through the recorded members.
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
    // records each ancestor not recorded before.
    std::vector<Namesake> find(LocalClass* cls, const OwnIndex& own, const Record& record);

    // How many classes have been recorded, and how many segments hold them (for tests).
    std::size_t recordedClasses() const { return recorded; }
    std::size_t segmentCount() const { return segments.size(); }

private:
    static constexpr uint32_t None = 0xffffffffu;
    // One recorded member. Entries of a name in a segment form a list from the deepest up (previous); jump
    // reaches further up (skew-binary jumps: the skips a class makes past the entries below it stay few).
    // A class's entries follow one another in the order of its recorded members.
    struct Entry {
        Node* member;
        uint32_t depth;     // of its class, from the top of its source chain (0)
        uint32_t previous;  // the entry of the name before it in the segment; None for the first
        uint32_t jump;      // an entry at or before previous (itself for the first)
        uint32_t count;     // entries of the name in the segment up to this one
    };
    // Classes each extending the one before, from depth top on.
    struct Segment {
        uint32_t parent;       // the segment holding the superclass of classes[0]; None at a chain's top
        uint32_t parentDepth;  // that superclass's depth
        uint32_t top;
        std::vector<LocalClass*> classes;
        // A bit for each name the segment's entries bear (mixedAddress % 64): a name whose bit is clear has
        // none there, known without a look in the table (a chain met in many segments is climbed quickly).
        uint64_t names;
    };
    struct Known {
        uint32_t segment;
        uint32_t depth;
        // True when the chain from the class comes back to a class met before.
        bool cyclic;
    };
    // The last entry of a name in a segment, in an open-addressing table.
    struct Slot {
        const Identifier* name;  // null: free
        uint32_t segment;
        uint32_t last;
    };
    // Null for a type that is no class declared in source (the source chain has ended).
    const Known* known(UserType* type, const Record& record);
    // Records cls, the superclass's subclass at depth, and adds its members at the end of the segment.
    void append(uint32_t segment, LocalClass* cls, uint32_t depth, const Record& record);
    // The slot of name in segment: its last entry, None when the segment has none (and add is false).
    uint32_t& lastOf(uint32_t segment, const Identifier* name, bool add);
    // The last entry at or before from whose depth is at most depth; None when none.
    uint32_t atOrAbove(uint32_t from, uint32_t depth) const;
    const std::vector<Member>& recordedInCycle(LocalClass* cls, const Record& record);

    std::size_t recorded = 0;
    std::unordered_map<const UserType*, Known> classes;
    std::unordered_map<const LocalClass*, std::vector<Member>> cycleMembers;
    std::vector<Segment> segments;
    std::deque<Entry> entries;  // grows without copying what it holds
    std::vector<Slot> slots;    // a power of two in size, at most seven eighths used
    std::size_t slotsUsed = 0;
    uint32_t noSlot = None;  // what lastOf answers for a name a segment lacks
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
