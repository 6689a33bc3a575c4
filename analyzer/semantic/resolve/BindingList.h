// BindingList: one line for each method call, constructor call, field reference and type name of a resolved
// tree, naming the declaration it is bound to, so that the resolver's bindings can be compared with those of
// another compiler (tests/bindings).
#pragma once

#include <ostream>
#include <string>

class Node;

// Writes the bindings of one unit's resolved tree (top: its top-level list), in the order of a depth-first
// walk that takes each node before its operands and anonymous class bodies where they are created.
// A line holds, separated by tabs: the file, the line of the innermost statement or declaration around
// the expression (expressions keep no line of their own), the kind ("call", "ctor" for this(...) and
// super(...), "new", "field", "type"), the name used ("<new>" for allocations; for a type, the last identifier
// of the name written) and the target:
//   src FILE:LINE OWNER.NAME          a source declaration (OWNER: the simple name of its recorded class)
//   class BINARY.NAME DESCRIPTOR      a class-file member ("<init>" for constructors), erased descriptor
//   default FILE OWNER                the default constructor of a source class
//   anon SUPER                        an anonymous class created, by its super type (or interface): the binary
//                                     name of a class-file type, the simple name of a source type
//   length                            the length of an array
//   type BINARY                       a class or interface named in a type position: a field's, variable's,
//                                     parameter's or method's type, a throws list, extends and implements, a
//                                     cast, instanceof, a class literal, the class or array element type after
//                                     new (an array type's element type; primitive types are not listed). A
//                                     source type's enclosing types are joined by '$', a local class by its
//                                     own name, an anonymous class as "<anon>" (p.A$Local, p.A$<anon>$L)
//   unresolved                        nothing bound
// A type in a class's header is listed at the class's line, one in a method's header (return type, throws)
// at the method's, a parameter's at the parameter's.
void listBindings(std::ostream& out, const std::string& file, Node* top);
