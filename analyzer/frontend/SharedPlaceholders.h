// The parser's placeholders of unbound names, one per identifier and kind: a large tree meets the same
// simple names again and again, and a node per use would keep some 100,000 placeholders live to the end.
#pragma once

#include <cstddef>
#include <unordered_set>

#include "DeclNode.h"

// Every pending use of an unbound name in the trees of the current node arena is the same
// UnresolvedFieldDecl (or UnresolvedFunctionDecl) node, made on the name's first use. Sharing is sound
// because such a node is a leaf that nothing changes: it carries the identifier and the fixed position
// (FileUnknown, -1) only, the parser and the resolver replace it in its parent rather than rewrite it, and
// nothing deletes it (the arena owns it). The table is dropped when the arena or the identifier dictionary
// is released: it never hands out a node of a released arena, nor one named by an ended identifier.
// A name that stays unbound after resolution gets a node of its own (ownCopy), so the resolved tree keeps
// one node per unbound use: rules compare operands by identity (x = x + 1) and user rules collect nodes
// in sets.
class SharedPlaceholders {
public:
    // The shared placeholder of the name; a new node of its own for a null name.
    static UnresolvedFieldDecl* field(const Identifier* name);
    static UnresolvedFunctionDecl* function(const Identifier* name);
    // True when node is the shared placeholder of its name and kind in the current arena.
    static bool isShared(const Node* node);
    // A new placeholder of the same kind and name when node is a shared one; otherwise node itself.
    static Node* ownCopy(Node* node);
    // ownCopy of the expression, whose operands at any depth are given nodes of their own in place: for
    // an expression that the resolver leaves without resolving it (after a fault it has reported) and
    // for one that no pass resolves (a class literal's qualifier that is no type name). Declarations, types, statements
    // and classes below it are not entered, nor the operands of an expression in settled: one whose names
    // an earlier call gave nodes of their own and that has not changed since (a nested qualified allocation
    // is met again by the walk of every allocation around it).
    static Node* ownNames(Node* expression, const std::unordered_set<const Node*>* settled = nullptr);
    // Shared placeholders of both kinds in the current arena.
    static std::size_t count();
};
