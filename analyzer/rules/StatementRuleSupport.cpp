// Tree tests shared by the statement and expression rules (see StatementRuleSupport.h).
#include "StatementRuleSupport.h"

#include <cwchar>

#include "Identifier.h"
#include "RuleVisitor.h"
#include "SyntaxTree.h"
#include "UserType.h"

namespace {

// Comparing a wide name with an ASCII literal is the same as narrowing it first: a name that does not
// narrow cannot equal an ASCII literal.
bool nameIs(const Identifier* id, const wchar_t* expected) {
    const wchar_t* name = id != nullptr ? id->getName() : nullptr;
    return name != nullptr && std::wcscmp(name, expected) == 0;
}

}  // namespace

bool isStreamType(TypeNode* type) {
    if (type == nullptr || !type->isA(NamedUserTypeMeta))
        return false;
    // A qualified or unresolved superclass, or the end of what the type model knows, ends the test.
    for (UserType* cls : RuleVisitor::superclassChain(static_cast<UserType*>(type))) {
        if (!cls->isA(NamedUserTypeMeta))
            return false;
        const Identifier* id = cls->getId();
        if (nameIs(id, L"InputStream") || nameIs(id, L"OutputStream"))
            return true;
    }
    return false;
}

VarDecl* closedVariable(ComponentRef* reference) {
    Node* object = reference->getOp1();
    Node* member = reference->getOp2();
    if (object == nullptr || object->getCode() != NodeCode::VarDecl || member == nullptr ||
        member->getCode() != NodeCode::NamedFunctionDecl)
        return nullptr;
    const wchar_t* name = static_cast<NamedFunctionDecl*>(member)->getName();
    return name != nullptr && std::wcscmp(name, L"close") == 0 ? static_cast<VarDecl*>(object) : nullptr;
}

Node* additionLeftSpine(BinaryExprNode* node, std::vector<BinaryExprNode*>& spine) {
    spine.assign(1, node);
    Node* left = node->getOp1();
    while (left != nullptr && left->getCode() == NodeCode::PlusExpr) {
        spine.push_back(static_cast<BinaryExprNode*>(left));
        left = spine.back()->getOp1();
    }
    return left;
}
