// InheritedNames: for the parser's symbol table, whether what a class or interface inherits (the members of its
// super class and interfaces, their own and inherited, never those of the classes around them) can bear a
// name, so that a name that no super type declares costs one look instead of a walk up the hierarchy at
// every use. For each type asked about it keeps the names that the source types among its super types
// declare, as persistent sets (a class's is its super class's with that class's own names added, the rest
// shared; two large hierarchies met by one type stay two parts rather than be copied into one), and the
// class files among its super types, which are asked at each question (their members are read as a walk
// reads them). It keeps the same for each prefix of the stack of types being parsed, for a name declared
// around several of them. The sets have a fixed bound in nodes, past which a walk answers. Kept for the
// parse of one unit: no type changes meanwhile but the unit's own, each of which has its header before its
// body opens and gets its members when its body ends; an answer that read a type whose body is still open is
// dropped when that type leaves the stack.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class AbstractInterface;
class Identifier;
class UserType;

class InheritedNames {
public:
    // The stack of types being parsed: a type whose body opens, and the innermost one, whose body has ended.
    void pushed(AbstractInterface* type);
    void popped();

    // False when nothing that type inherits can be named id: no source type among its super types declares a
    // member of the name, and no class file among them offers one (nor, with types, has a member type of the
    // name beside it: LocalClass::classFileMemberType). True when something may be, when the hierarchy is
    // irregular (a cycle, a class named where an interface stands), where only a walk tells, and when no source
    // type is among the super types (the walk asks the class files no more than the answer would).
    bool mayInherit(AbstractInterface* type, const Identifier* id, bool types)
    {
        // Most questions in a row are about the current class: its answer is at hand.
        if (type == recentType_ && type != nullptr && standing(*recent_))
            return !recent_->sources || mayOffer(*recent_, id, types);
        return mayInheritAsked(type, id, types);
    }
    // The same for the types of the stack from the outermost one to the one at index innermost, together.
    bool stackMayInherit(size_t innermost, const Identifier* id, bool types);

    // Types whose answer was worked out, ever, and how many of them again after one they read changed (for
    // tests).
    unsigned long typesWorkedOut() const { return workedOut_; }
    unsigned long typesWorkedOutAgain() const { return workedOutAgain_; }

private:
    // A persistent set of addresses: a trie over their mixed bits, two bits a level, whose nodes never change
    // once made (an insertion copies the path it changes). 0 is the empty set; LeafBit | i is the leaf
    // leaves_[i]; any other link n is the inner node inners_[n - 1].
    using Link = uint32_t;
    static constexpr Link LeafBit = 0x80000000u;
    struct Inner {
        Link child[4];
    };
    bool holds(Link set, const void* key) const;
    // The set with key added; the same link when it holds it already.
    Link with(Link set, const void* key);
    Link insert(Link node, const void* key, uint64_t bits, unsigned shift);
    // Calls visit(key) for each key until it answers false.
    template <typename Visit> bool forEach(Link set, Visit visit) const;
    // Whether the sets' nodes have reached their bound: what would need more is not kept (a walk tells), so
    // that no input makes the sets grow beyond a fixed size, whatever unions its hierarchies ask for.
    bool spent() const { return inners_.size() + leaves_.size() + classFiles_.size() >= MaxNodes; }
    static constexpr size_t MaxNodes = size_t{1} << 21;

    // Names and types held together: the names the source types declare, and the types themselves, each with
    // all its super types.
    struct Part {
        Link names = 0;
        Link types = 0;
        uint32_t nameCount = 0;
        uint32_t typeCount = 0;
    };
    // What the types read inherit together: a few parts (the union of two large hierarchies is not made, each
    // stays a part of its own; a small one joins the largest part), the class files among the types (a list
    // through classFiles_, index + 1 of its first cell, 0 for none), the innermost type read whose body is
    // open (its index on the stack and the serial it was pushed with; -1 for none), and whether anything
    // irregular was met.
    static constexpr int MaxParts = 4;
    static constexpr uint32_t SmallPart = 32;  // names and types: a part this small joins another
    struct Names {
        Part parts[MaxParts];
        int partCount = 0;
        uint32_t classFiles = 0;
        uint32_t classFileCount = 0;
        int openIndex = -1;
        unsigned openSerial = 0;
        bool irregular = false;
        bool sources = false;  // a source type is among them
    };
    bool holdsName(const Names& names, const void* id) const;
    bool holdsType(const Names& names, const void* type) const;
    // Adds the part's keys to into's largest part (within the bound: else into is irregular).
    void join(Names& into, const Part& part);
    // The part of into that takes new keys: its largest, made when there is none.
    Part& target(Names& into);
    struct ClassFileCell {
        UserType* type;
        uint32_t next;
    };
    // What type inherits, worked out (with what its super types inherit) unless kept and still standing.
    const Names& inheritedBy(AbstractInterface* type);
    // Works out what type inherits from what each of its source super types inherits (kept and standing).
    Names workOut(AbstractInterface* type);
    // Adds what from holds to into, the smaller set's keys into the larger one.
    void merge(Names& into, const Names& from);
    // Adds the source type itself and its own member names.
    void addType(Names& into, AbstractInterface* type);
    void addClassFile(Names& into, UserType* type);
    bool standing(const Names& names) const
    {
        return names.openIndex < 0 || (static_cast<size_t>(names.openIndex) < stack_.size() &&
                                       stack_[static_cast<size_t>(names.openIndex)].serial == names.openSerial);
    }
    bool mayInheritAsked(AbstractInterface* type, const Identifier* id, bool types);
    // Whether what the names hold, and the class files among them, may offer something named id.
    bool mayOffer(const Names& names, const Identifier* id, bool types);

    std::deque<Inner> inners_;
    std::deque<const void*> leaves_;
    std::deque<ClassFileCell> classFiles_;
    std::unordered_map<const AbstractInterface*, Names> kept_;
    // The last type asked about and its answer in kept_: most questions in a row are about the current class.
    const AbstractInterface* recentType_ = nullptr;
    const Names* recent_ = nullptr;
    std::unordered_set<const AbstractInterface*> workingOut_;  // on the walk that works answers out
    struct Open {
        AbstractInterface* type;
        unsigned serial;
    };
    std::vector<Open> stack_;
    std::unordered_map<const AbstractInterface*, int> openAt_;  // stack index of each type whose body is open
    unsigned serials_ = 0;
    // What the types of the stack up to each index inherit together; those below levelsKept_ stand.
    std::vector<Names> levels_;
    size_t levelsKept_ = 0;
    unsigned long workedOut_ = 0;
    unsigned long workedOutAgain_ = 0;
};
