// Rule76Visitor: narrowing casts of local numeric variables. Holds the rule's English texts and its
// Japanese (Shift-JIS) tables.
#include "Rule76Visitor.h"

#include "RuleTable.h"
#include "SyntaxTree.h"
#include "WideText.h"

namespace {

// "' casted to lower precision"
const char Rule76ErrorMessage2[] =
    "'\x82\xf0\x83L\x83\x83\x83X\x83g\x82\xb5\x82\xc4\x82\xcd\x82\xc8\x82\xe7\x82\xc8\x82\xa2";
// The prefixes naming the variable's type, as in English.
const char Rule76ErrorMessage3[] = "\"byte\" '";
const char Rule76ErrorMessage4[] = "\"short\" '";
const char Rule76ErrorMessage5[] = "\"int\" '";
const char Rule76ErrorMessage6[] = "\"float\" '";
const char Rule76ErrorMessage7[] = "\"long\" '";
const char Rule76ErrorMessage8[] = "\"double\" '";

// Rank of a primitive numeric type: the variable's type and the cast's target type index the table below.
enum Rank { Byte, Short, Char, Int, Long, Float, Double, NotNumeric };

Rank rankOf(int code)
{
    switch (code) {
    case NodeCode::ByteType: return Byte;
    case NodeCode::ShortType: return Short;
    case NodeCode::CharType: return Char;
    case NodeCode::IntType: return Int;
    case NodeCode::LongType: return Long;
    case NodeCode::FloatType: return Float;
    case NodeCode::DoubleType: return Double;
    default: return NotNumeric;
    }
}

// kNarrowing[variable][target]: the casts that lose precision. A char variable is never reported.
constexpr bool kNarrowing[7][7] = {
    //           byte   short  char   int    long   float  double
    /* byte   */ {false, false, true, false, false, false, false},
    /* short  */ {true, false, true, false, false, false, false},
    /* char   */ {false, false, false, false, false, false, false},
    /* int    */ {true, true, true, false, false, false, false},
    /* long   */ {true, true, true, true, false, false, false},
    /* float  */ {true, true, true, true, true, false, false},
    /* double */ {true, true, true, true, true, true, false},
};

const char* prefixOf(Rank variable)
{
    switch (variable) {
    case Byte: return Rule76ErrorMessage3;
    case Short: return Rule76ErrorMessage4;
    case Int: return Rule76ErrorMessage5;
    case Float: return Rule76ErrorMessage6;
    case Long: return Rule76ErrorMessage7;
    case Double: return Rule76ErrorMessage8;
    default: return "";
    }
}

}  // namespace

Rule76Visitor::Rule76Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions,
                             bool toQuell)
    : RuleVisitor(std::move(fileName), strategy, suppressions, toQuell)
{
    takeRow(RuleId::Rule76);
}

void Rule76Visitor::visitFieldDecl(FieldDecl*) { }

SourceInfo Rule76Visitor::enclosingPosition() const
{
    Node** stack = getContextStack();
    for (int i = getContextIndex(); i >= 0; --i) {
        Node* node = stack[i];
        if (node == nullptr)
            continue;
        if (node->getCode() == NodeCode::VarDecl)
            return static_cast<VarDecl*>(node)->getSourceInfo();
        if (node->isA(StmtMeta))
            return static_cast<StmtNode*>(node)->getSourceInfo();
    }
    return getSourceInfo();
}

void Rule76Visitor::visitCastExpr(CastExpr* node)
{
    TypeNode* targetType = node->getType();
    Node* operand = node->getOp();
    if (operand == nullptr)
        return;
    if (operand->getCode() != NodeCode::VarDecl) {
        visitExpression(operand);
        return;
    }
    auto* variable = static_cast<VarDecl*>(operand);
    TypeNode* variableType = variable->getType();
    if (targetType == nullptr || variableType == nullptr)
        return;
    setSourceInfo(enclosingPosition());
    Rank from = rankOf(variableType->getCode());
    Rank to = rankOf(targetType->getCode());
    if (from == NotNumeric || to == NotNumeric || !kNarrowing[from][to])
        return;
    const char* tail = inJapanese() ? Rule76ErrorMessage2 : "' casted to lower precision";
    warning(prefixOf(from) + wcsToString(variable->getName()) + tail);
}
