// Rule72Visitor: a class that derives from a class named Exception (in any package) should have a name
// ending with "Exception". Holds the rule's English texts and its (English) Japanese-locale tables.
#include "Rule72Visitor.h"

#include "DeclarationRuleSupport.h"
#include "Identifier.h"
#include "RuleNames.h"
#include "RuleTable.h"
#include "SyntaxTree.h"
#include "WideText.h"

namespace {

const char Rule72ErrorMessage1[] = "Add to\"";
const char Rule72ErrorMessage2[] = "\" the suffix \"Exception\"";

const std::string& exceptionSuffix()
{
    static const std::string suffix = "Exception";
    return suffix;
}

std::string simpleName(const UserType* type)
{
    const Identifier* id = type->getTypeId();
    return id != nullptr ? wcsToString(id->getName()) : std::string();
}

bool endsWithException(const std::string& name)
{
    const std::string& suffix = exceptionSuffix();
    return name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Member walks open at once, over all instances; past 10 the members of a class are not walked.
int& memberWalks()
{
    static int recur = 0;
    return recur;
}

}  // namespace

Rule72Visitor::Rule72Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions,
                             bool toQuell)
    : RuleVisitor(std::move(fileName), strategy, suppressions, toQuell)
{
    takeRow(RuleId::Rule72);
}

Rule72Visitor::~Rule72Visitor() = default;

void Rule72Visitor::visitLocalClass(LocalClass* node)
{
    setSourceInfo(node->getSourceInfo());
    // An anonymous class has no name to give a suffix; its members are checked all the same.
    derivesFromException = !isAnonymousClass(node) && isException(node);
    std::string name = simpleName(node);
    if (derivesFromException && !endsWithException(name)) {
        if (inJapanese())
            warning(Rule72ErrorMessage1 + name + Rule72ErrorMessage2);
        else
            warning("Add to\"" + name + "\" the suffix \"Exception\"");
    }
    // Members: nested and anonymous classes, and the local classes of walked bodies, are checked in turn.
    NestingLevel level(memberWalks());
    if (level.taken())
        walkMembers(*this, node);
}

void Rule72Visitor::visitFieldDecl(FieldDecl*) { }
