// Rule63Visitor: an if statement with an empty then-part or else-part is suspicious. Holds the rule's
// English texts and its Japanese (Shift-JIS) tables.
#include "Rule63Visitor.h"

#include "SyntaxTree.h"

namespace {

// "Avoid if-statements with empty body " (with its trailing blank)
const char DescriptionRule63[] =
    "\x83{\x83" "f\x83" "B\x82\xaa\x8b\xf3\x94\x92\x82\xccif \x95\xb6\x82\xcd\x94\xf0\x82\xaf\x82\xe9\x82\xd7\x82"
    "\xab\x82\xc5\x82\xa0\x82\xe9 ";
// "The \"if\" statement has an empty body"
const char Rule63ErrorMessage1[] = "\"if\" \x95\xb6\x82\xcc\x83{\x83" "f\x83" "B\x82\xaa\x8b\xf3\x94\x92";
// "\"if else\" statement with empty body"
const char Rule63ErrorMessage2[] = "\"if else\" \x95\xb6\x82\xcc\x83{\x83" "f\x83" "B\x82\xaa\x8b\xf3\x94\x92";

const char* ifText() {
    return RuleVisitor::Locale_Ja == 10 ? Rule63ErrorMessage1 : "The \"if\" statement has an empty body";
}

const char* ifElseText() {
    return RuleVisitor::Locale_Ja == 10 ? Rule63ErrorMessage2 : "\"if else\" statement with empty body";
}

}  // namespace

Rule63Visitor::Rule63Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions,
                             bool toQuell)
    : RuleVisitor(std::move(fileName), strategy, suppressions, toQuell) {
    descriptionText = Locale_Ja == 10 ? DescriptionRule63 : "Avoid if-statements with empty body ";
    itemId = "42";
    severity("PV");
}

void Rule63Visitor::visitFieldDecl(FieldDecl*) {}

// Blocks and expression statements are judged by whether they hold anything and are not walked; loops,
// try and if statements are walked (so that a directly nested if is checked) and count as non-empty.
Rule63Visitor::Part Rule63Visitor::classify(StmtNode* part) {
    if (part == nullptr)
        return Part::Absent;
    switch (part->getCode()) {
    case NodeCode::BlockStmt:
        return static_cast<BlockStmt*>(part)->getBody() != nullptr ? Part::NonEmpty : Part::Empty;
    case NodeCode::CompoundStmt:
        return static_cast<CompoundStmt*>(part)->getBody() != nullptr ? Part::NonEmpty : Part::Empty;
    case NodeCode::BreakStmt:
    case NodeCode::ContinueStmt:
    case NodeCode::ReturnStmt:
    case NodeCode::SwitchStmt:
    case NodeCode::ThrowStmt:
        return Part::NonEmpty;
    case NodeCode::DoWhileStmt:
    case NodeCode::ForStmt:
    case NodeCode::IfStmt:
    case NodeCode::TryBlockStmt:
    case NodeCode::WhileStmt:
        part->visit(*this);
        return Part::NonEmpty;
    default:
        return Part::Other;
    }
}

// Pushes no context and never walks the condition; reports at most once per statement.
void Rule63Visitor::visitIfStmt(IfStmt* node) {
    Part thenPart = classify(node->getThen());
    // A then-part of another kind (or none) ends the check without looking at the else-part.
    if (thenPart == Part::Other || thenPart == Part::Absent)
        return;
    StmtNode* elseNode = node->getElse();
    Part elsePart = classify(elseNode);
    if (elsePart == Part::Other)
        elsePart = Part::Empty;

    if (thenPart == Part::NonEmpty) {
        if (elsePart == Part::Empty) {
            setSourceInfo(elseNode->getSourceInfo());
            warning(ifElseText());
        }
    } else if (elsePart == Part::Absent) {
        setSourceInfo(node->getThen()->getSourceInfo());
        warning(ifText());
    } else {
        setSourceInfo(node->getSourceInfo());
        warning(ifElseText());
    }
}
