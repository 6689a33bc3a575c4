// Rule41Visitor: every tag of a doc comment must be one the Javadoc model recognises (its tag code is not
// 0). Holds the rule's English texts and its Japanese (Shift-JIS) tables.
#include "Rule41Visitor.h"

#include "DeclarationRuleSupport.h"
#include "DocNode.h"
#include "RuleTable.h"
#include "SyntaxTree.h"
#include "WideText.h"

namespace {

// "Unsupported Javadoc tag: "
const char Rule41ErrorMessage1[] = "\x96\xa2\x83T\x83|\x81[\x83g\x82\xc8Javadoc tag: ";

// Member walks open at once, over all instances; past 10 the members of a class are not walked.
int& memberWalks()
{
    static int recur = 0;
    return recur;
}

}  // namespace

Rule41Visitor::Rule41Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions,
                             bool toQuell)
    : RuleVisitor(std::move(fileName), strategy, suppressions, toQuell)
{
    takeRow(RuleId::Rule41);
}

Rule41Visitor::~Rule41Visitor() = default;

void Rule41Visitor::visitLocalClass(LocalClass* node)
{
    pushClassName(node);
    pushContext(node);
    if (DocNode* doc = node->javadoc())
        doc->visit(*this);
    NestingLevel level(memberWalks());
    if (level.taken())
        walkMembers(*this, node);
    popContext();
    popClassName();
}

// An interface's own comment is examined as a class's is; its members are walked by the default hook. It is
// not pushed on the class stack: reports name the enclosing class (none for a top-level interface).
void Rule41Visitor::visitLocalInterface(LocalInterface* node)
{
    if (DocNode* doc = node->javadoc())
        doc->visit(*this);
    RuleVisitor::visitLocalInterface(node);
}

void Rule41Visitor::visitFieldDecl(FieldDecl* node)
{
    if (DocNode* doc = node->javadoc())
        doc->visit(*this);
}

void Rule41Visitor::visitNamedFunctionDecl(NamedFunctionDecl* node) { visitFunction(node); }

void Rule41Visitor::visitExplicitConstructorDecl(ExplicitConstructorDecl* node) { visitFunction(node); }

// A method of a class declared inside a body being walked is passed over whole, comment included.
void Rule41Visitor::visitFunction(FunctionDecl* node)
{
    if (inFunction())
        return;
    enterFunction();
    pushContext(node);
    if (DocNode* doc = node->javadoc())
        doc->visit(*this);
    if (StmtNode* body = node->getBody())
        body->visit(*this);
    popContext();
    exitFunction();
}

// An instance initializer block is walked like a static one: the methods it calls and the methods of
// classes declared in it are not examined from there.

void Rule41Visitor::visitDocNode(DocNode* node)
{
    if (DocTagList* tags = node->getTagList())
        tags->visit(*this);
}

// The cells are taken in a loop: a comment with many tags does not deepen the native stack.
void Rule41Visitor::visitDocTagList(DocTagList* node)
{
    for (DocTagList* cell = node; cell != nullptr; cell = cell->getNext())
        if (DocTagNode* tag = cell->getValue())
            tag->visit(*this);
}

void Rule41Visitor::visitDocTagNode(DocTagNode* node)
{
    if (node->getTag() != 0)
        return;
    setSourceInfo(node->getSourceInfo());
    std::string word = wcsToString(node->getTagText());
    warning(inJapanese() ? Rule41ErrorMessage1 + word : "Unsupported Javadoc tag: " + word);
}
