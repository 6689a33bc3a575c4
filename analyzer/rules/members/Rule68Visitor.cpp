// Rule68Visitor: a method declared after main in the same class. Method bodies and field initialisers
// are not looked into; constructors, initializer blocks and interfaces keep the default walk, so methods
// called there count like methods declared at that point. Holds the rule's English texts and its Japanese
// (Shift-JIS) tables.
#include "Rule68Visitor.h"

#include <cwchar>

#include "DeclarationRuleSupport.h"
#include "RuleTable.h"
#include "SyntaxTree.h"

namespace {

// The message table holds the English text.
const char Rule68ErrorMessage1[] = "List method 'main()' last within the \"class\" definition";

bool isMain(const wchar_t* name) { return name != nullptr && std::wcscmp(name, L"main") == 0; }

}  // namespace

int Rule68Visitor::openClasses_ = 0;

Rule68Visitor::Rule68Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions,
                             bool toQuell)
    : RuleVisitor(std::move(fileName), strategy, suppressions, toQuell)
{
    takeRow(RuleId::Rule68);
}

SourceInfo& Rule68Visitor::mainPosition()
{
    static SourceInfo position(FileUnknown, -1);
    return position;
}

// The flags belong to the class being walked: a nested class starts afresh, and the enclosing class
// resumes with its own flags and its own main afterwards.
void Rule68Visitor::visitLocalClass(LocalClass* node)
{
    if (inLocalClass_)
        return;
    NestingLevel level(openClasses_);
    if (!level.taken())
        return;
    pushContext(node);
    const bool savedFound = found_;
    const bool savedReported = reported_;
    const SourceInfo savedMain = mainPosition();
    found_ = false;
    reported_ = false;
    ++activeClasses_;
    pushClassName(node);
    walkMembers(*this, node);
    popClassName();
    if (--activeClasses_ > 0) {
        found_ = savedFound;
        reported_ = savedReported;
        mainPosition() = savedMain;
    } else {
        found_ = false;
        reported_ = false;
    }
    popContext();
}

void Rule68Visitor::visitFieldDecl(FieldDecl*) { }

void Rule68Visitor::visitNamedFunctionDecl(NamedFunctionDecl* node)
{
    if (!found_) {
        if (isMain(node->getName())) {
            found_ = true;
            mainPosition() = node->getSourceInfo();
        }
        return;
    }
    if (reported_)
        return;
    setSourceInfo(mainPosition());
    warning(inJapanese() ? Rule68ErrorMessage1 : "List method 'main()' last within the \"class\" definition");
    reported_ = true;
}
