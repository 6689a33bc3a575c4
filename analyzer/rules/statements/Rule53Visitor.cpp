// Rule53Visitor: the body of a for statement must be a braced block. Holds the rule's English texts and
// its Japanese (Shift-JIS) tables.
#include "Rule53Visitor.h"

#include "RuleTable.h"
#include "SyntaxTree.h"

namespace {

// "Provide a block: \"for ( ... ) { statement(s) }\""
const char Rule53ErrorMessage1[] = "\x83v\x83\x89\x83"
                                   "C\x83x\x81[\x83g\x82\xc8\x83u\x83\x8d\x83"
                                   "b\x83N: \"for ( ... ) { statement(s) }\"";

}  // namespace

Rule53Visitor::Rule53Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions,
                             bool toQuell)
    : RuleVisitor(std::move(fileName), strategy, suppressions, toQuell)
{
    takeRow(RuleId::Rule53);
}

void Rule53Visitor::visitFieldDecl(FieldDecl*) { }

// The statement is judged, then walked, so that for statements nested in it are checked in turn.
void Rule53Visitor::visitForStmt(ForStmt* node)
{
    StmtNode* body = node->getBody();
    if (body != nullptr && body->getCode() != NodeCode::BlockStmt) {
        setSourceInfo(node->getSourceInfo());
        warning(inJapanese() ? Rule53ErrorMessage1 : "Provide a block: \"for ( ... ) { statement(s) }\"");
    }
    RuleVisitor::visitForStmt(node);
}
