// TreeDump: a compact, indented text form of a syntax tree, one node per line with its kind, name, type,
// modifiers and lines, so that tests can compare whole trees with expected texts.
#pragma once

#include <string>

class Node;

// The dump of the node and everything below it. Classes are dumped with their members wherever they
// stand as declarations; where a class is only referred to (a type, a superclass), its name is written.
// With resolved set, expressions also show their types, and the declarations that names and calls are
// bound to show their lines and declaring classes, so that two resolutions of a tree can be compared.
std::string dumpTree(Node* node, bool resolved = false);
