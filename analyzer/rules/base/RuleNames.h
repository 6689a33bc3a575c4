// Names as the rules show, compare and test them: declared names keep the bytes of the source, whatever
// their value; classes are recognised by their simple name, in any package.
#pragma once

#include <string>

class Identifier;
class Node;

// The name with each code 0 to 255 (or -128 to -1, a widened signed byte) as that byte, so a name keeps
// the bytes it had in the source; a code above 255 is written as "\u" and four hex digits. "" for null.
std::string nameText(const wchar_t* name);

// The whole declared name of a class, interface, variable, field, parameter, method or label, "$"
// included; "" for null.
std::string declaredName(const Identifier* id);

// True when the class the type stands for, or a class up its superclass chain, has the simple name `name`
// or (when given) `other`; a name written with its package stands for the class it names
// (RuleVisitor::classChain). False for a type that is no class.
bool isOrDerivesFrom(Node* type, const wchar_t* name, const wchar_t* other = nullptr);

// True for an anonymous class: the front end names one by its number, so its simple name starts with a
// digit.
bool isAnonymousClass(const Node* cls);
