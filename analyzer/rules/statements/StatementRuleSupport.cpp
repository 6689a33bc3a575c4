// Tree tests shared by the statement and expression rules (see StatementRuleSupport.h).
#include "StatementRuleSupport.h"

#include <cwchar>

#include "Identifier.h"
#include "RuleNames.h"
#include "RuleVisitor.h"
#include "SyntaxTree.h"
#include "UserType.h"

// Reads resolved tree nodes without changing them: a superclass test by simple name, a match for
// close() calls, and a loop down the left side of additions.
bool isStreamType(TypeNode* type) { return isOrDerivesFrom(type, L"InputStream", L"OutputStream"); }

VarDecl* closedVariable(ComponentRef* reference)
{
    Node* object = reference->getOp1();
    Node* member = reference->getOp2();
    // Either operand may be null in a broken tree, so both are checked before their codes are
    // read.
    if (object == nullptr || object->getCode() != NodeCode::VarDecl || member == nullptr ||
        member->getCode() != NodeCode::NamedFunctionDecl)
        return nullptr;
    const wchar_t* name = static_cast<NamedFunctionDecl*>(member)->getName();
    return name != nullptr && std::wcscmp(name, L"close") == 0 ? static_cast<VarDecl*>(object) : nullptr;
}

Node* additionLeftSpine(BinaryExprNode* node, std::vector<BinaryExprNode*>& spine)
{
    // Earlier contents are dropped. For a + b + c the spine becomes the whole sum, then a + b, and
    // a is returned.
    spine.assign(1, node);
    Node* left = node->getOp1();
    while (left != nullptr && left->getCode() == NodeCode::PlusExpr) {
        spine.push_back(static_cast<BinaryExprNode*>(left));
        left = spine.back()->getOp1();
    }
    return left;
}
