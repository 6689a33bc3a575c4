// Rule75Visitor: a method separated from an earlier method of the same name by a method of another name,
// in a top-level class or interface. Nested classes take no part. Holds the rule's English texts and its
// Japanese (Shift-JIS) tables.
#include "Rule75Visitor.h"

#include "DeclarationRuleSupport.h"
#include "RuleTable.h"
#include "SyntaxTree.h"
#include "WideText.h"

namespace {

// "Move the members called '", then the name, then "()' together" (the second piece ends with a double
// quote and a blank)
const char Rule75ErrorMessage1[] =
    "\x93\xaf\x82\xb6\x82\xc6\x82\xb1\x82\xeb\x82\xc9\x92u\x82\xad\x82\xd7\x82\xab\x83\x81\x83\x93\x83o\x81[ '";
const char Rule75ErrorMessage2[] = "()' \x82\xaa\x97\xa3\x82\xea\x82\xc4\x82\xa2\x82\xe9\" ";

}  // namespace

Rule75Visitor::Rule75Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions,
                             bool toQuell)
    : RuleVisitor(std::move(fileName), strategy, suppressions, toQuell)
{
    takeRow(RuleId::Rule75);
}

void Rule75Visitor::clearMethods()
{
    methodList_.clear();
    firstOfName_.clear();
    lastRunStart_ = 0;
}

void Rule75Visitor::visitLocalClass(LocalClass* node)
{
    if (inClass_ || inInterface_)
        return;
    clearMethods();
    inClass_ = true;
    pushClassName(node);
    walkMembers(*this, node);
    popClassName();
    inClass_ = false;
    clearMethods();
}

// A top-level interface is not pushed on the class stack: its reports name no class.
void Rule75Visitor::visitLocalInterface(LocalInterface* node)
{
    if (inClass_ || inInterface_)
        return;
    clearMethods();
    inInterface_ = true;
    if (NodeList* members = node->getFields())
        members->visit(*this);
    inInterface_ = false;
    clearMethods();
}

// A method is reported when an earlier method has its name and a method of another name lies somewhere
// after that earlier one: that is, when the first method of its name comes before the newest method of
// another name.
void Rule75Visitor::visitNamedFunctionDecl(NamedFunctionDecl* node)
{
    if (!inClass_ && !inInterface_)
        return;
    if (node->getLine() < 0)
        return;
    const Identifier* id = node->getId();
    const size_t count = methodList_.size();
    auto first = firstOfName_.find(id);
    if (first != firstOfName_.end()) {
        const bool endsWithSameName = methodList_.back()->getId() == id;
        // Methods of another name lie before lastRunStart_ when the list ends with a run of this name.
        const size_t otherNamesEnd = endsWithSameName ? lastRunStart_ : count;
        if (first->second + 1 < otherNamesEnd) {
            setSourceInfo(node->getSourceInfo());
            const std::string name = wcsToString(node->getName());
            if (inJapanese())
                warning(Rule75ErrorMessage1 + name + Rule75ErrorMessage2);
            else
                warning("Move the members called '" + name + "()' together");
        }
    } else {
        firstOfName_.emplace(id, count);
    }
    if (count == 0 || methodList_.back()->getId() != id)
        lastRunStart_ = count;
    methodList_.push_back(node);
}

void Rule75Visitor::visitExplicitConstructorDecl(ExplicitConstructorDecl*) { }
void Rule75Visitor::visitInitializerDecl(InitializerDecl*) { }
void Rule75Visitor::visitFieldDecl(FieldDecl*) { }
void Rule75Visitor::visitBlockStmt(BlockStmt*) { }
