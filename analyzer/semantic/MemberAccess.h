// MemberAccess: which members of its super types a class inherits, and which members the code of a class
// reaches through a qualifier, by their access modifiers, as Java decides (and javac binds): the one rule every
// lookup of an inherited member applies (the member table, the parser's lookups, the resolver's choice of
// fields, methods, constructors and member types).
//
// A member is reached from the code of a class C when, named as a member of the type S (the qualifier's type,
// or for a simple name the class around the use that has it), it is
//   public;
//   protected, and C lies in the package of the class D that declares it, or, in another package, C or a
//     class around C derives from D, and the member is static or a member type or S is that class or below
//     it (a protected constructor of another package serves super(...) and an anonymous class, never new);
//   of package access, C lies in D's package and so do S and every class from S up to D;
//   private, S is D and C lies in D's outermost class.
// A member of an interface is public. A class inherits from its super types the members it reaches so as its
// own code names them (C and S the class itself): never a private member of another class, a member of
// package access only within its package, a protected or public member always. A member that a class does
// not inherit still hides, in that class, the members of its name further up: the walk up that branch ends.
#pragma once

class Identifier;
class Node;
class UserType;

namespace MemberAccess {

enum class Level { Public, Protected, Package, Private };

// How a member is named: as a member (a field, a method called, a member type), a constructor called by new,
// or a constructor called by super(...) or by the creation of an anonymous class.
enum class Use { Member, New, Super };

// The kinds of member the walks look for.
enum class Kind { Field, Type };

// The member's access: its modifiers; a member of an interface is public, and a class's implicit constructor
// has the access of its class.
Level levelOf(const Node* member);

// The class or interface that declares member as the node tells it (a source member's class, the class file a
// field or method was read from, a member type's enclosing type); null for a node that is no member.
UserType* declarerOf(const Node* member);

// Whether member, which site has (declares or inherits through its super types), declared by declarer, is
// reached from the code of the class from (null: code outside every class) naming it as a member of site.
// A null declarer is the one the node tells (declarerOf); a member that tells none is reached.
bool reaches(const Node* member, const UserType* declarer, const UserType* site, const UserType* from,
             Use use = Use::Member);

// Whether member, met by the lookup of a simple name in the code of from (a member of from or of a class around
// it, its own or inherited), is reached there: as a member of the innermost of those classes that has it.
bool reachesByName(const Node* member, const UserType* from);

// The member of the kind named id that type (a class or interface read from source, or a class file) itself
// declares; null when none.
Node* ownMember(UserType* type, const Identifier* id, Kind kind);

}  // namespace MemberAccess
