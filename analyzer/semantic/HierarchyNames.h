// HierarchyNames: per class or interface read from source, the names its hierarchy holds (the names of its own
// members and of those of every source class and interface above it, each with the kinds of member that bear
// it) and the class files it reaches through source types, in lookup order. A name the hierarchy does not hold
// is then answered with one look instead of a walk up its super types, and only the class files are asked.
//
// Each type's names are worked out once, from its super types' (shared, not copied: a chain of many thousand
// classes costs what each class adds, the union of two parents' sets is made where they differ and once for
// the pair, and a look-up is a few steps down a tree of names), and kept until the type's header or members
// change, or those of a type it was worked out from: a change drops what was kept for the type it touches and
// for the types below it, never more, at the cost of what those kept. Whatever keeps answers about a type can
// listen for these drops (MemberTable does).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class Identifier;
class UserType;

namespace HierarchyNames {

// The kinds of member a name can stand for in a hierarchy.
enum Kind : uint8_t { FieldKind = 1, TypeKind = 2, OtherKind = 4 };

// A class file that a source hierarchy reaches through source types only. fromSuper: reached as a super class,
// where a private field found is not inherited.
struct Root {
    UserType* type;
    bool fromSuper;
};

// Whether type (through its ScopedTypes) is a class or interface read from source: only those have names here.
bool isSource(const UserType* type);

// The kinds of member named id that some source class or interface of type's hierarchy declares (type itself
// included; private fields of super classes too): 0 when none, or when type is no source type.
uint8_t kinds(UserType* type, const Identifier* id);
// The same without type's own members: what its source super types' hierarchies declare.
uint8_t inheritedKinds(UserType* type, const Identifier* id);

// A list of roots that shares the list it was made from (its prefix) and holds only what it adds, so that a
// chain of classes that each add a class file keeps one root a class. Iterated in order, the prefix first.
class RootList {
public:
    struct End { };
    class Iterator {
    public:
        explicit Iterator(const RootList* list);
        const Root& operator*() const { return segments_.back()->added_[at_]; }
        const Root* operator->() const { return &**this; }
        Iterator& operator++()
        {
            ++at_;
            skipSpent();
            return *this;
        }
        bool operator==(End) const { return segments_.empty(); }

    private:
        void skipSpent();
        std::vector<const RootList*> segments_;  // the oldest last
        size_t at_ = 0;
    };
    Iterator begin() const { return Iterator(this); }
    End end() const { return End{}; }
    size_t size() const { return count_; }

    // Made by the index only: prefix (may be null), the roots added after it, and the set of every root held
    // (owned, one reference).
    RootList(std::shared_ptr<const RootList> prefix, std::vector<Root> added, const void* held);
    ~RootList();
    RootList(const RootList&) = delete;
    RootList& operator=(const RootList&) = delete;
    const std::shared_ptr<const RootList>& prefix() const { return prefix_; }
    const std::vector<Root>& added() const { return added_; }
    const void* held() const { return held_; }

private:
    std::shared_ptr<const RootList> prefix_;
    std::vector<Root> added_;
    const void* held_;
    size_t count_;
};

// The class files type's hierarchy reaches through source types, in the order a lookup meets them (each with
// how it was reached, each once); null for none, or for a type that is no source type. Shared with the types
// that reach the same ones.
using Roots = std::shared_ptr<const RootList>;
Roots roots(UserType* type);

// The nearest source class from type (a source class) up its chain of super classes, type included, whose own
// members hold a member type (memberType) or a field named id: an inherited member in one look, however long the
// chain. Null when none does, or when only a walk tells (a cycle of super classes).
UserType* nearestDeclarer(UserType* type, const Identifier* id, bool memberType);
// The class from type (a source class) up its chain of super classes where a walk of the members type has, its
// own and inherited, must look next for id: the nearest that declares a member of the name, names an interface,
// or ends the chain of source classes. The classes before it offer nothing of the name. type itself when only a
// walk tells.
UserType* walkStop(UserType* type, const Identifier* id);

// Whether every class file of type's hierarchy (never its enclosing types) is read: then every field it has
// bears a name some field was created with (Identifier::namesField). Only looks at what is loaded; a yes is kept.
bool hierarchyRead(UserType* type);

// Whether a lookup of id among type's own and inherited members (never its enclosing types'), with the member
// types its class files have (Outer$id), could offer anything at all. No when no source type of the hierarchy
// declares a member of the name and none of its class files offers one (asked once per class file and name).
bool mayOffer(UserType* type, const Identifier* id);

// What a type inherits (the names its source super types' hierarchies declare, their constructors' among them,
// and the class files it reaches), or what several types inherit together: a handle on kept sets, copied
// without copying them. A handle stands while drops() is unchanged.
class Inherited {
public:
    Inherited() = default;
    Inherited(const Inherited& other);
    Inherited& operator=(const Inherited& other);
    ~Inherited();
    // False when nothing inherited can be named id: no source type among the super types declares a member of
    // the name and no class file among them offers one (nor, with types, has a member type of the name beside
    // it). True when the hierarchy is irregular (a cycle, a class named where an interface stands), where
    // only a walk tells.
    bool mayOffer(const Identifier* id, bool types) const;
    // Whether a source type is among the super types (without one, a walk asks the class files no more than
    // an answer would).
    bool hasSources() const { return sources_; }
    bool irregular() const { return irregular_; }
    // Whether both hold one kept set of names, shared (for tests).
    bool sharesNames(const Inherited& other) const { return names_ == other.names_; }

private:
    friend Inherited inherited(UserType* type);
    friend Inherited inheritedWith(const Inherited& around, UserType* type);
    const void* names_ = nullptr;  // one reference on the set
    Roots roots_;
    bool irregular_ = false;
    bool sources_ = false;
};

// What the source type type inherits (irregular for any other type, and while type is being worked out).
Inherited inherited(UserType* type);
// What around holds together with what type inherits; each such union is kept by the pair it was made from.
Inherited inheritedWith(const Inherited& around, UserType* type);
// Raised by every drop of kept names: a handle made before no longer stands.
uint64_t drops();

// Answers about the class file type, or through it about its class-file super types and member types, are
// kept: from now on a change of type or of one of its super types, or a class file added as a member type of
// one of them (classFileAdded), is told to the listeners as a drop of type.
void watchClassFile(UserType* type);

// Something that keeps answers about types and drops them when told.
class Listener {
public:
    virtual ~Listener() = default;
    // What was kept about key (a class or interface) no longer holds.
    virtual void dropped(const void* key) = 0;
    // Nothing kept holds any more.
    virtual void droppedAll() = 0;
};
void listen(Listener* listener);
void stopListening(Listener* listener);

// key (a class or interface, a ScopedType) changed: its header, its members or the type it names. Null: something changed that no key tells (everything is dropped).
void changed(const void* key);

// A class file named id appeared in package: when it is a member class Outer$Inner, what was kept about the
// member types of the class file Outer there is dropped.
void classFileAdded(const void* package, const Identifier* id);

// For tests: names held in all the sets kept (shared parts once), and types with names kept.
size_t namesHeld();
size_t typesHeld();
// For tests: how many times the names of a type were worked out, ever.
uint64_t typesWorkedOut();

}  // namespace HierarchyNames
