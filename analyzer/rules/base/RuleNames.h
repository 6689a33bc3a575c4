// Names as the rules show, compare and test them: declared names keep the bytes of the source, whatever
// their value; classes are recognised by their simple name, in any package.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

class Identifier;
class Node;
class UserType;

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

// isOrDerivesFrom with fixed names, for a rule that asks it of many types in one walk (every class, every
// variable). The answer is kept for each class on a walked chain: a class derives from a named one when it
// has the name or its superclass derives from it, so a later question stops at the first class already
// answered, and the questions along one chain of N classes walk it once in all. Kept for one walk of one
// file: the classes and their superclasses do not change while the rules walk.
class DerivesFromTest {
public:
    explicit DerivesFromTest(const wchar_t* name, const wchar_t* other = nullptr) : name(name), other(other) { }
    bool operator()(Node* type);

private:
    bool named(const UserType* cls) const;

    const wchar_t* name;
    const wchar_t* other;
    std::unordered_map<const UserType*, bool> known;
    // The classes of the walk in progress, not yet answered; kept to spare an allocation per question.
    std::vector<const UserType*> path;
};

// True for an anonymous class: the front end names one by its number, so its simple name starts with a
// digit.
bool isAnonymousClass(const Node* cls);
