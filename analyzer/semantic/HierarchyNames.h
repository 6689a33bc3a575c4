// HierarchyNames: whether a class or interface read from source can have a member of a name, its own or
// inherited, answered by a walk of cheap steps over its super types: each type answers from what it declares
// (its member index), each class file from what is kept about it, and along a chain of super classes one
// persistent map of nearest declarers lets the walk jump past the classes that offer nothing of the name.
//
// Per source type only a record of its place in the hierarchy is kept (whether it is irregular, whether its
// hierarchy's class files are read), the answers that took a long walk, by name asked, and, for a class whose
// chain is mapped, its map (shared with its super class, holding only what the class declares). All are dropped
// when the type's header or members change, or those of a type above it; nothing is kept for a pair of types. Answers about class files
// are kept per class file and name, and dropped when one of its super types changes or a member class file
// joins it; whatever keeps answers about class files can listen for these drops (MemberTable does).
#pragma once

#include <cstddef>
#include <cstdint>

class Identifier;
class UserType;

namespace HierarchyNames {

// The nearest source class from type (a source class) up its chain of super classes, type included, whose own
// members hold a member of the kind named id (a field, a member type, a method static and not private, or any other member: a method, a
// constructor): an inherited member in one look, however long the chain. Null when none does, or when only a
// walk tells (a cycle of super classes).
enum class Declared { Field, MemberType, Other, StaticMethod };
UserType* nearestDeclarer(UserType* type, const Identifier* id, Declared kind);
// The classes above type (a source class) on its chain of super classes; false when only a walk tells (a
// cycle of super classes, a class named where an interface stands).
bool chainDepth(UserType* type, uint32_t& depth);
// The class from type (a source class) up its chain of super classes where a walk of the members type has, its
// own and inherited, must look next for id: the nearest that declares a member of the name (or bears it),
// names an interface that could offer it, or ends the chain of source classes. The classes before it offer nothing of the name.
// type itself when only a walk tells.
UserType* walkStop(UserType* type, const Identifier* id);
// Whether a class from below up to, not including, above (the stop walkStop gave for below) names again a
// class-file interface a class above it names: a walk that jumped from below to above and met there a declaration
// it does not reach goes back over the classes it passed. True when it cannot tell.
bool namesAgainBetween(UserType* below, UserType* above);
// Whether type (a source interface) or an interface above it may declare a member named id: no only when all
// of them are source interfaces, each naming one super interface at most, and none does (one persistent map per
// interface, shared along the line). Yes where only a walk tells.
bool interfaceMayHold(UserType* type, const Identifier* id);

// Whether target (a source class or interface) may be among the super types of from (a source type), or from
// itself: no only where it is certain that it is not (no class file of from's hierarchy names a source type, and
// from is not among the types a few steps below target). Kept facts only, a few steps a question.
bool mayReach(UserType* from, UserType* target);

// Answers about a source type that took a long walk to work out (what it has or inherits of a name, asked again
// at every use of the name) are kept in its record, by name and question, and go with the record: when the
// type's header or members change, or those of a type or class file above it. Nothing else drops them. A
// question is a number below 8; MemberTable asks these two, the walks here the others.
enum Question : unsigned { FieldOf = 0, MemberTypeOf = 1 };
// Taken before an answer is worked out (changesSoFar, AbstractInterface::cutLookups): an answer is kept only
// when nothing was changed, dropped nor cut short since.
struct AnswerMark {
    uint64_t changes;
    unsigned long cuts;
};
// The changes and drops told so far.
inline uint64_t changesSoFar = 0;
// The answer kept for question about id in type (a source type, unwrapped); false when none is kept.
bool keptAnswer(UserType* type, const Identifier* id, unsigned question, void*& answer);
// Keeps answer, worked out since mark, for question about id in the source type type (unwrapped).
void keepAnswer(UserType* type, const Identifier* id, unsigned question, void* answer, const AnswerMark& since);

// Whether every class file of type's hierarchy (never its enclosing types) is read: then every field it has
// bears a name some field was created with (Identifier::namesField). Only looks at what is loaded; a yes is kept.
bool hierarchyRead(UserType* type);
// The same for type and every class or interface around it. A yes is kept.
bool aroundRead(UserType* type);
// The last class up the chain of super classes from type (a class read from source) that lies, as every class
// between, in type's package (the classes read from source only); kept until the chain changes. Null where only
// a walk tells (a cycle of super classes).
UserType* packageTop(UserType* type);

// Whether a lookup of id among type's own and inherited members (never its enclosing types'), with the member
// types its class files have (Outer$id), could offer anything at all. No when no source type of the hierarchy
// declares a member of the name or bears it and none of its class files offers one.
bool mayOffer(UserType* type, const Identifier* id);
// The same for what the source type type inherits (its own members left out); types: with the member types
// the class files have; constructors: with the constructors of its super types, which are not inherited but
// which a walk meets (each bears its class's name). True where only a walk tells (a cycle, a class named where
// an interface stands).
bool mayInherit(UserType* type, const Identifier* id, bool types, bool constructors);

// The questions a walk out through the classes around a use asks of each class it meets.
enum class Around : uint8_t {
    Inherits,       // whether the class inherits a member of the name (mayInherit without types)
    InheritsTypes,  // the same, the member types its class files have included (mayInherit with types)
    Offers,         // whether its own or inherited members offer anything of the name (mayOffer)
    Field,          // whether it has a field of the name, its own or inherited
    MemberType,     // whether it has a member type of the name, its own or inherited
    Named,          // whether it bears the name
    Parameter,      // whether the method around it (a local or anonymous class's) has a parameter of the name
};
// Whether type answers yes to the question asked of it; context is the asker's.
using AroundHolds = bool (*)(void* context, UserType* type, const Identifier* id);
// The first class or interface from `from` (a source type) outwards through the classes around it, from
// included, of which holds says yes, or the first type around that is read from no source; null when the walk
// ends without either. The answer for from, id and question is kept with from's record, so that every use
// after the first costs one look however deep the nest: the classes around from are registered below one
// another, and their records below their super types, so that a change of any of them, or of a type above
// them, drops it. holds must answer from what those records cover (the classes' members and headers, those
// of their super types, the class files they reach). Nothing is kept while a walk of the index is under way.
UserType* firstAround(UserType* from, const Identifier* id, Around question, AroundHolds holds, void* context);
// The same in parts, for a walk with steps of its own (the parser's, which passes runs of classes at once):
// beginAround before the walk (from's record made and registered below the types around it), keptAround at
// from and at each type the walk meets (the answer kept for it, which holds for the walk from there), and
// keepAround with the answer when the walk is over (kept when nothing was dropped while it ran).
struct AroundWalk {
    uint64_t serial = 0;
    uint64_t drops = 0;
    unsigned long cut = 0;
    bool keeps = false;  // whether an answer can be kept
};
AroundWalk beginAround(UserType* from);
bool keptAround(UserType* type, const Identifier* id, Around question, UserType*& answer);
void keepAround(const AroundWalk& walk, UserType* from, const Identifier* id, Around question, UserType* answer);

// Answers about the class file type, or through it about its class-file super types and member types, are
// kept: from now on a change of type or of one of its super types, or a class file added as a member type of
// one of them (classFileAdded), is told to the listeners as a drop of type.
void watchClassFile(UserType* type);

// Something that keeps answers about class files and drops them when told.
class Listener {
public:
    virtual ~Listener() = default;
    // What was kept about key (a class file) no longer holds.
    virtual void dropped(const void* key) = 0;
    // Nothing kept holds any more.
    virtual void droppedAll() = 0;
};
void listen(Listener* listener);
void stopListening(Listener* listener);

// key (a class or interface, a ScopedType) changed: its header, its members or the type it names. Null: something
// changed that no key tells (everything is dropped).
void changed(const void* key);

// A class file named id appeared in package: when it is a member class Outer$Inner, what was kept about the
// member types of the class file Outer there is dropped.
void classFileAdded(const void* package, const Identifier* id);

}  // namespace HierarchyNames
