// Tree tests shared by the statement and expression rules: the flags the switch rules keep per open
// switch, the stream type test and close() calls of the stream rules, and the left spine of an addition
// chain that the assignment and concatenation rules read.
#pragma once

#include <vector>

#include "RuleNames.h"

// One flag per switch statement whose body is being walked, innermost last; switches nest to any depth.
class SwitchFlags {
public:
    void push(bool value) { flags.push_back(value); }
    void pop()
    {
        if (!flags.empty())
            flags.pop_back();
    }
    // Sets the innermost flag; outside every switch it does nothing.
    void set(bool value)
    {
        if (!flags.empty())
            flags.back() = value;
    }
    // The innermost flag; true outside every switch, so that nothing is reported there.
    bool top() const { return flags.empty() || flags.back(); }

private:
    std::vector<bool> flags;
};

class BinaryExprNode;
class ComponentRef;
class Node;
class TypeNode;
class VarDecl;

// True when the type is a named class whose simple name, or that of a class up its superclass chain (as
// far as the type model follows it, and ending where the chain comes back to a class already met), is
// InputStream or OutputStream, in any package.
bool isStreamType(TypeNode* type);

// isStreamType for a rule that asks it of every variable of its walk: answers kept per class (see
// DerivesFromTest), so a file's variables walk each superclass chain once in all.
class StreamTypeTest : public DerivesFromTest {
public:
    StreamTypeTest() : DerivesFromTest(L"InputStream", L"OutputStream") { }
};

// The local variable x of a member call x.close() (a call that resolution bound to a method named
// close); null for any other member reference.
VarDecl* closedVariable(ComponentRef* reference);

// Fills spine with node and then, for as long as the left operand is itself an addition, that addition;
// returns the leftmost operand that is not an addition (null when absent). Long concatenations grow on
// the left, so the rules follow this spine with a loop rather than by recursion.
Node* additionLeftSpine(BinaryExprNode* node, std::vector<BinaryExprNode*>& spine);
