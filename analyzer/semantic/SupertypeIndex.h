// Answers "does this type derive from that one" for deep hierarchies without walking them: each type keeps
// its depth along the super-class chain with a jump pointer and the interfaces it names itself; each
// implemented interface keeps the qualified names it reaches. UserType::derivesFrom asks it once a plain
// walk has grown long. What it holds grows with the hierarchy it indexes, not with its square. Beyond its
// bounds it keeps the answers of the caller's walks instead.
#pragma once

#include <cstdint>
#include <vector>

class UserType;

namespace SupertypeIndex {

// 1 when target's qualified name is that of from, of a super class of from, or of an interface one of
// them implements (transitively, also through the super classes of interfaces); 0 when it is none of
// them; -1 when the index does not answer and the caller must walk: a type name still unbound on the way
// (it matches by its simple name), a class on a cycle of super classes (a class below the cycle is
// answered) or a type that reaches a cycle of interfaces, nesting beyond 64 enclosing types, or a
// hierarchy beyond the index's bounds. Such a question is answered once the walk's answer is kept
// (keepWalked). Both types are taken as they are (not as ScopedTypes).
// Without build, only a type whose chain the index already holds, or a kept answer, is answered (-1
// otherwise).
int derives(const UserType* from, const UserType* target, bool build);

// How many headers have changed, or types been destroyed, since the program started: a walk that began at
// one count keeps its answer (keepWalked) only when none has changed while it ran.
uint64_t changesSeen();

// The walk's answer whether from derives from target, for a question derives left to it (-1 with build):
// kept, with what the walk read (met: every type it met, ScopedTypes looked through), so that derives gives
// it again without a walk until one of those types changes. Kept only when changesSeen() is still
// changesBefore, the count read before the walk began. A walk that did not meet target met all that each
// type it met derives from: "no" is kept for each of them too, with the same types read. A walk that met
// target keeps "no" for the types in apart (whose supertypes it met, not target among them) and "yes" for
// those in reaching (from which it met target).
void keepWalked(const UserType* from, const UserType* target, bool derives, const std::vector<const UserType*>& met,
                const std::vector<const UserType*>& apart, const std::vector<const UserType*>& reaching,
                uint64_t changesBefore);

// The kept answer whether from derives from target: 1 or 0; -1 when none is kept. A walk need not enter a
// type kept apart from target. Both types are taken as they are.
int kept(const UserType* from, const UserType* target);

// The class or interface whose body holds t's declaration; null for a top-level type. A member interface
// of a class keeps its class apart from its container, which is only ever an enclosing interface.
const UserType* enclosingType(const UserType* t);

// t's super class, interfaces, enclosing type or package changed (or, for a ScopedType, the type it
// names): when the index holds anything read from t, it drops what it holds. A type the index never met
// costs a look-up, so that new classes, and class files loaded for them, leave the index as it is.
void headerChanged(const UserType* t);

// t is being destroyed: when the index holds t, it drops what it holds, so that no later question reaches
// t, or a new type made at its address, through it. (A release of the whole node arena, which destroys
// nothing singly, is seen at the next question.)
void typeDestroyed(const UserType* t);

// How many type entries the index has made since the program started: it grows by the types a question
// adds, and by all of a hierarchy again when it is rebuilt (for tests).
uint64_t typesEntered();

// How many names the index's interface closures hold now, in all (for tests).
uint64_t namesHeld();

// How many interface closures questions have looked in since the program started (for tests).
uint64_t setsSearched();

}  // namespace SupertypeIndex
