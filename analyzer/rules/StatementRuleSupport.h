// Tree tests shared by the statement and expression rules: the stream type test and close() calls of the
// stream rules, and the left spine of an addition chain that the assignment and concatenation rules read.
#pragma once

#include <vector>

class BinaryExprNode;
class ComponentRef;
class Node;
class TypeNode;
class VarDecl;

// True when the type is a named class whose simple name, or that of a class up its superclass chain (as
// far as the type model follows it, and ending where the chain comes back to a class already met), is
// InputStream or OutputStream, in any package.
bool isStreamType(TypeNode* type);

// The local variable x of a member call x.close() (a call that resolution bound to a method named
// close); null for any other member reference.
VarDecl* closedVariable(ComponentRef* reference);

// Fills spine with node and then, for as long as the left operand is itself an addition, that addition;
// returns the leftmost operand that is not an addition (null when absent). Long concatenations grow on
// the left, so the rules follow this spine with a loop rather than by recursion.
Node* additionLeftSpine(BinaryExprNode* node, std::vector<BinaryExprNode*>& spine);
