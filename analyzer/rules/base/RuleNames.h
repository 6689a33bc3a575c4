// Names as the rules show, compare and test them: declared names keep the bytes of the source, whatever
// their value; classes are recognised by their simple name, in any package.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "RuleRunMemory.h"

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
// answered, and the questions along one chain of N classes walk it once in all. Kept for the whole run in the
// rules' run memory, shared by every test of the same names (the classes and their superclasses do not
// change while the rules walk), else for the walk of one file.
class DerivesFromTest {
public:
    explicit DerivesFromTest(const wchar_t* name, const wchar_t* other = nullptr) : name(name), other(other) { }
    bool operator()(Node* type);

    // The answers of the tests of one pair of names.
    struct Answers : RuleRunMemory::Part {
        std::unordered_map<const UserType*, bool> known;
    };

private:
    bool named(const UserType* cls) const;
    // The run's answers for these names, else this test's own.
    std::unordered_map<const UserType*, bool>& known();

    const wchar_t* name;
    const wchar_t* other;
    Answers own;
    // The run memory's answers, once asked of the memory open then.
    RuleRunMemory* sharedIn = nullptr;
    Answers* shared = nullptr;
    // The classes of the walk in progress, not yet answered; kept to spare an allocation per question.
    std::vector<const UserType*> path;
};

// True for an anonymous class: the front end names one by its number, so its simple name starts with a
// digit.
bool isAnonymousClass(const Node* cls);
