// Rule13Visitor: an implementation of an interface method with an empty body. Collects the methods of
// the interfaces a class implements (those declared in the analysed sources), then looks at the bodies of
// the class's methods of the same names and parameter types. Holds the rule's English texts and its
// Japanese (Shift-JIS) tables.
#include "Rule13Visitor.h"

#include <algorithm>
#include <utility>

#include "AbstractInterface.h"
#include "Identifier.h"
#include "RuleTable.h"
#include "SyntaxTree.h"
#include "WideText.h"

namespace {

// The two pieces around the method name; the second has no blank at the end.
const char Rule13ErrorMessage1[] = "Provide body of '";
const char Rule13ErrorMessage2[] = "()' or declare this as an \"abstract\".";

}  // namespace

int Rule13Visitor::openClasses_ = 0;

Rule13Visitor::Rule13Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions,
                             bool toQuell)
    : RuleVisitor(std::move(fileName), strategy, suppressions, toQuell)
{
    takeRow(RuleId::Rule13);
}

// A class nested in another one (a member or anonymous class, or a class met while an interface is
// collected) has its own interface methods; the enclosing class resumes with its own afterwards.
// A class already being examined is not examined again inside itself: a class nested in an interface
// that it implements meets itself while it collects that interface's methods.
void Rule13Visitor::visitLocalClass(LocalClass* node)
{
    if (openClasses_ > 10)
        return;
    if (std::find(classStack.begin(), classStack.end(), node) != classStack.end())
        return;
    const bool nested = activeClasses_ > 0;
    std::multiset<NamedFunctionDecl*, Compare> enclosingMethods;
    NamedFunctionDecl* enclosingCurrent = current_;
    const bool enclosingCollecting = collecting_;
    if (nested)
        enclosingMethods.swap(interfaceMethods_);
    interfaceMethods_.clear();
    current_ = nullptr;
    ++activeClasses_;
    pushClassName(node);

    collecting_ = true;
    if (UserTypeList* interfaces = node->getImplements())
        interfaces->visit(*this);

    ++openClasses_;
    collecting_ = false;
    walkMembers(*this, node);

    popClassName();
    --openClasses_;
    --activeClasses_;
    if (nested) {
        interfaceMethods_.swap(enclosingMethods);
        current_ = enclosingCurrent;
        collecting_ = enclosingCollecting;
    }
}

// Collects the methods of an implemented interface, and of the interfaces nested in it.
void Rule13Visitor::visitLocalInterface(LocalInterface* node)
{
    if (collecting_ && !holdsFieldsOnly(node))
        walkMembers(*this, node);
}

// An interface of constants alone offers no method, and its walk would do nothing but pass each constant:
// asked once per interface, so that the classes implementing it do not each walk all its constants.
bool Rule13Visitor::holdsFieldsOnly(LocalInterface* node)
{
    auto [known, added] = fieldsOnly_.try_emplace(node, true);
    if (added)
        for (NodeList* cell = node->getFields(); cell != nullptr; cell = cell->getNext())
            if (cell->getValue() == nullptr || cell->getValue()->getCode() != NodeCode::FieldDecl) {
                known->second = false;
                break;
            }
    return known->second;
}

void Rule13Visitor::visitFieldDecl(FieldDecl*) { }

void Rule13Visitor::visitNamedFunctionDecl(NamedFunctionDecl* node)
{
    if (handlingMethod_)
        return;
    handlingMethod_ = true;
    if (collecting_) {
        interfaceMethods_.insert(node);
    } else {
        setSourceInfo(node->getSourceInfo());
        // The interface method of this name and these parameter types, if any: an unrelated overload such
        // as run(int) next to run() implements nothing.
        auto [first, last] = interfaceMethods_.equal_range(node);
        for (auto entry = first; entry != last && node->getBody() != nullptr; ++entry) {
            if ((*entry)->getId() != node->getId() || !sameParameterTypes(*entry, node))
                continue;
            current_ = *entry;
            node->getBody()->visit(*this);
            current_ = nullptr;
            break;
        }
    }
    handlingMethod_ = false;
}

void Rule13Visitor::visitExplicitConstructorDecl(ExplicitConstructorDecl*) { }
void Rule13Visitor::visitImplicitConstructorDecl(ImplicitConstructorDecl*) { }

// Reached as the body of a class method that implements an interface method: an empty body is reported
// at the class method. The block's statements are never walked.
void Rule13Visitor::visitBlockStmt(BlockStmt* node)
{
    if (current_ == nullptr || node->getBody() != nullptr)
        return;
    const std::string name = wcsToString(current_->getName());
    if (inJapanese())
        warning(Rule13ErrorMessage1 + name + Rule13ErrorMessage2);
    else
        warning("Provide body of '" + name + "()' or declare this as an \"abstract\". ");
}
