// Rule65Visitor: plain assignments that repeat their target as an operand of the value. Holds the rule's
// English texts and its Japanese (Shift-JIS) tables.
#include "Rule65Visitor.h"

#include <cstring>
#include <vector>

#include "Identifier.h"
#include "RuleTable.h"
#include "StatementRuleSupport.h"
#include "SyntaxTree.h"
#include "UserType.h"
#include "WideText.h"

namespace {

// "Use the abbreviated assignment operator" and the operator: "&=", "|=", "^=", "*=", "<<=", ">>=",
// ">>>=", "%=", "-=", "/=", "+=" (the ">>>=" and "%=" texts carry two blanks before the operator).
const char Rule65ErrorMessage1[] = "\x92Z\x8fk\x82\xb3\x82\xea\x82\xbd"
                                   "assignment operator \"&=\" \x82\xf0\x8eg\x97p";
const char Rule65ErrorMessage2[] = "\x92Z\x8fk\x82\xb3\x82\xea\x82\xbd"
                                   "assignment operator \"|=\" \x82\xf0\x8eg\x97p";
const char Rule65ErrorMessage3[] = "\x92Z\x8fk\x82\xb3\x82\xea\x82\xbd"
                                   "assignment operator \"^=\" \x82\xf0\x8eg\x97p";
const char Rule65ErrorMessage4[] = "\x92Z\x8fk\x82\xb3\x82\xea\x82\xbd"
                                   "assignment operator \"*=\" \x82\xf0\x8eg\x97p";
const char Rule65ErrorMessage5[] = "\x92Z\x8fk\x82\xb3\x82\xea\x82\xbd"
                                   "assignment operator \"<<=\" \x82\xf0\x8eg\x97p";
const char Rule65ErrorMessage6[] = "\x92Z\x8fk\x82\xb3\x82\xea\x82\xbd"
                                   "assignment operator \">>=\" \x82\xf0\x8eg\x97p";
const char Rule65ErrorMessage7[] = "\x92Z\x8fk\x82\xb3\x82\xea\x82\xbd"
                                   "assignment operator  \">>>=\" \x82\xf0\x8eg\x97p";
const char Rule65ErrorMessage8[] = "\x92Z\x8fk\x82\xb3\x82\xea\x82\xbd"
                                   "assignment operator  \"%=\" \x82\xf0\x8eg\x97p";
const char Rule65ErrorMessage9[] = "\x92Z\x8fk\x82\xb3\x82\xea\x82\xbd"
                                   "assignment operator \"-=\" \x82\xf0\x8eg\x97p";
const char Rule65ErrorMessage10[] = "\x92Z\x8fk\x82\xb3\x82\xea\x82\xbd"
                                    "assignment operator \"/=\" \x82\xf0\x8eg\x97p";
const char Rule65ErrorMessage11[] = "\x92Z\x8fk\x82\xb3\x82\xea\x82\xbd"
                                    "assignment operator \"+=\" \x82\xf0\x8eg\x97p";

struct OperatorText {
    int code;
    const char* english;
    const char* japanese;
};

const OperatorText kOperatorTexts[] = {
    {NodeCode::PlusExpr, "Use the abbreviated assignment operator \"+=\"", Rule65ErrorMessage11},
    {NodeCode::MinusExpr, "Use the abbreviated assignment operator \"-=\"", Rule65ErrorMessage9},
    {NodeCode::MultExpr, "Use the abbreviated assignment operator \"*=\"", Rule65ErrorMessage4},
    {NodeCode::DivExpr, "Use the abbreviated assignment operator \"/=\"", Rule65ErrorMessage10},
    {NodeCode::ModExpr, "Use the abbreviated assignment operator \"%=\"", Rule65ErrorMessage8},
    {NodeCode::LShiftExpr, "Use the abbreviated assignment operator \"<<=\"", Rule65ErrorMessage5},
    {NodeCode::RShiftExpr, "Use the abbreviated assignment operator \">>=\"", Rule65ErrorMessage6},
    {NodeCode::ZeroRShiftExpr, "Use the abbreviated assignment operator \">>>=\"", Rule65ErrorMessage7},
    {NodeCode::BitIorExpr, "Use the abbreviated assignment operator \"|=\"", Rule65ErrorMessage2},
    {NodeCode::BitXorExpr, "Use the abbreviated assignment operator \"^=\"", Rule65ErrorMessage3},
    {NodeCode::BitAndExpr, "Use the abbreviated assignment operator \"&=\"", Rule65ErrorMessage1},
};

// The numeric wrapper classes: their addition commutes, so both operands are compared as for a primitive.
bool isNumericWrapper(const Node* type)
{
    const Identifier* id = type != nullptr ? type->getId() : nullptr;
    if (id == nullptr)
        return false;
    char* name = wcstoscs(id->getName());
    if (name == nullptr)
        return false;
    bool wrapper = false;
    for (const char* candidate : {"Integer", "Double", "Byte", "Float", "Long", "Short"})
        if (std::strcmp(name, candidate) == 0)
            wrapper = true;
    delete[] name;
    return wrapper;
}

// A primitive number (char included) or a numeric wrapper class, with or without its package.
bool isNumericType(TypeNode* type)
{
    if (type == nullptr)
        return false;
    switch (type->getCode()) {
    case NodeCode::ByteType:
    case NodeCode::CharType:
    case NodeCode::DoubleType:
    case NodeCode::FloatType:
    case NodeCode::IntType:
    case NodeCode::LongType:
    case NodeCode::ShortType: return true;
    default: {
        UserType* cls = RuleVisitor::namedClassOf(type);
        return cls != nullptr && cls->getCode() == NodeCode::RemoteUserType && isNumericWrapper(cls);
    }
    }
}

BinaryExprNode* asBinary(Node* node)
{
    return node != nullptr && node->isA(BinaryExprMeta) ? static_cast<BinaryExprNode*>(node) : nullptr;
}

}  // namespace

Rule65Visitor::Rule65Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions,
                             bool toQuell)
    : RuleVisitor(std::move(fileName), strategy, suppressions, toQuell)
{
    takeRow(RuleId::Rule65);
}

void Rule65Visitor::visitFieldDecl(FieldDecl*) { }

// The same as the base hook: the statement becomes the current position and its expression is walked.
void Rule65Visitor::visitCompoundStmt(CompoundStmt* node) { RuleVisitor::visitCompoundStmt(node); }

void Rule65Visitor::visitModifyExpr(ModifyExpr* node)
{
    // String concatenation does not commute: x = y + x may become x += y only where the addition is
    // numeric, so any other target type (a class, or a type not known) compares the leftmost operand only.
    leftOnly = !isNumericType(node->getType());
    BinaryExprNode* value = asBinary(node->getOp2());
    if (value == nullptr)
        return;
    target = node->getOp1();
    matched = false;
    opCode = value->getCode();
    switch (opCode) {
    case NodeCode::PlusExpr: checkIt(value); break;
    case NodeCode::MinusExpr:
        testEql(value->getOp1());
        if (!matched) {
            opCode = NodeCode::PlusExpr;
            checkIt(value);
        }
        break;
    case NodeCode::MultExpr:
    case NodeCode::BitIorExpr:
    case NodeCode::BitXorExpr:
    case NodeCode::BitAndExpr:
        testEql(value->getOp2());
        testEql(value->getOp1());
        break;
    case NodeCode::DivExpr:
    case NodeCode::ModExpr:
    case NodeCode::LShiftExpr:
    case NodeCode::RShiftExpr:
    case NodeCode::ZeroRShiftExpr: testEql(value->getOp1()); break;
    default: break;
    }
}

// Left to right and depth first over the chain of additions.
void Rule65Visitor::checkIt(BinaryExprNode* node)
{
    std::vector<BinaryExprNode*> spine;
    testEql(additionLeftSpine(node, spine));
    for (auto it = spine.rbegin(); it != spine.rend(); ++it) {
        if (leftOnly || (*it)->getCode() != NodeCode::PlusExpr)
            return;
        Node* right = (*it)->getOp2();
        if (right != nullptr && right->getCode() == NodeCode::PlusExpr)
            checkIt(static_cast<BinaryExprNode*>(right));
        else
            testEql(right);
    }
}

void Rule65Visitor::testEql(Node* x)
{
    if (x == nullptr || x != target || matched)
        return;
    for (const OperatorText& entry : kOperatorTexts) {
        if (entry.code == opCode) {
            warning(inJapanese() ? entry.japanese : entry.english);
            break;
        }
    }
    matched = true;
}
