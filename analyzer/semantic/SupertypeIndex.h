// Answers "does this type derive from that one" for deep hierarchies without walking them: each type keeps
// its depth along the super-class chain with a jump pointer, and the qualified names reached through
// implemented interfaces. UserType::derivesFrom asks it once a plain walk has grown long.
#pragma once

#include <cstdint>

class UserType;

namespace SupertypeIndex {

// 1 when target's qualified name is that of from, of a super class of from, or of an interface one of
// them implements (transitively, also through the super classes of interfaces); 0 when it is none of
// them; -1 when the index does not answer and the caller must walk: a type name still unbound on the way
// (it matches by its simple name), a cycle of super classes or interfaces, nesting beyond 64 enclosing
// types, or an interface set beyond its bound. Both types are taken as they are (not as ScopedTypes).
// Without build, only a type whose chain the index already holds is answered (-1 otherwise).
int derives(const UserType* from, const UserType* target, bool build);

// The class or interface whose body holds t's declaration; null for a top-level type. A member interface
// of a class keeps its class apart from its container, which is only ever an enclosing interface.
const UserType* enclosingType(const UserType* t);

// A class or interface object was made or destroyed: what the index holds may name freed objects (the
// node arena releases a whole run's types at once), so it is dropped at the next question.
void typesChanged();

}  // namespace SupertypeIndex
