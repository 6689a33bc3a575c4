// BindingList: one line for each method call, constructor call and field reference of a resolved tree,
// naming the declaration it is bound to, so that the resolver's bindings can be compared with those of
// another compiler (tests/bindings).
#pragma once

#include <ostream>
#include <string>

class Node;

// Writes the bindings of one unit's resolved tree (top: its top-level list), in the order of a depth-first
// walk that takes each node before its operands and anonymous class bodies where they are created.
// A line holds, separated by tabs: the file, the line of the innermost statement or declaration around
// the expression (expressions keep no line of their own), the kind ("call", "ctor" for this(...) and
// super(...), "new", "field"), the name used ("<new>" for allocations) and the target:
//   src FILE:LINE OWNER.NAME          a source declaration (OWNER: the simple name of its recorded class)
//   class BINARY.NAME DESCRIPTOR      a class-file member ("<init>" for constructors), erased descriptor
//   default FILE OWNER                the default constructor of a source class
//   anon SUPER                        an anonymous class created, by its super type (or interface): the binary
//                                     name of a class-file type, the simple name of a source type
//   length                            the length of an array
//   unresolved                        nothing bound
void listBindings(std::ostream& out, const std::string& file, Node* top);
