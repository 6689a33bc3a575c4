// Rule63Visitor: an if statement with an empty then-part or else-part is suspicious. Holds the rule's
// English texts and its Japanese (Shift-JIS) tables.
#include "Rule63Visitor.h"

#include "RuleTable.h"
#include "SyntaxTree.h"

namespace {

// "The \"if\" statement has an empty body"
const char Rule63ErrorMessage1[] = "\"if\" \x95\xb6\x82\xcc\x83{\x83"
                                   "f\x83"
                                   "B\x82\xaa\x8b\xf3\x94\x92";
// "\"if else\" statement with empty body"
const char Rule63ErrorMessage2[] = "\"if else\" \x95\xb6\x82\xcc\x83{\x83"
                                   "f\x83"
                                   "B\x82\xaa\x8b\xf3\x94\x92";

const char* ifText()
{
    return RuleVisitor::inJapanese() ? Rule63ErrorMessage1 : "The \"if\" statement has an empty body";
}

const char* ifElseText()
{
    return RuleVisitor::inJapanese() ? Rule63ErrorMessage2 : "\"if else\" statement with empty body";
}

}  // namespace

Rule63Visitor::Rule63Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions,
                             bool toQuell)
    : RuleVisitor(std::move(fileName), strategy, suppressions, toQuell)
{
    takeRow(RuleId::Rule63);
}

void Rule63Visitor::visitFieldDecl(FieldDecl*) { }

// A part is empty when it does nothing: the empty statement, a block of empty parts, or a labelled empty
// part. Any other statement (a synchronized one included) does something.
bool Rule63Visitor::isEmpty(StmtNode* part)
{
    switch (part->getCode()) {
    case NodeCode::CompoundStmt: return static_cast<CompoundStmt*>(part)->getBody() == nullptr;
    case NodeCode::BlockStmt:
        for (StmtList* cell = static_cast<BlockStmt*>(part)->getBody(); cell != nullptr; cell = cell->getNext()) {
            StmtNode* statement = cell->getValue();
            if (statement != nullptr && !isEmpty(statement))
                return false;
        }
        return true;
    case NodeCode::LabelStmt: {
        StmtNode* body = static_cast<LabelStmt*>(part)->getBody();
        return body == nullptr || isEmpty(body);
    }
    default: return false;
    }
}

// Both parts are walked first, so that the if statements inside them are decided before this one; the
// condition is never walked. One report at most per statement.
void Rule63Visitor::visitIfStmt(IfStmt* node)
{
    StmtNode* thenNode = node->getThen();
    StmtNode* elseNode = node->getElse();
    if (thenNode != nullptr)
        thenNode->visit(*this);
    if (elseNode != nullptr)
        elseNode->visit(*this);
    if (thenNode == nullptr)
        return;
    bool thenEmpty = isEmpty(thenNode);
    if (!thenEmpty) {
        if (elseNode != nullptr && isEmpty(elseNode)) {
            setSourceInfo(elseNode->getSourceInfo());
            warning(ifElseText());
        }
    } else if (elseNode == nullptr) {
        setSourceInfo(thenNode->getSourceInfo());
        warning(ifText());
    } else {
        setSourceInfo(node->getSourceInfo());
        warning(ifElseText());
    }
}
