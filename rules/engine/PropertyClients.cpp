// Property test clients: boolean, choice, number, text and wide text tests through the host's accessors.
#include "PropertyClients.h"

#include <cstdlib>

#include "Expr.h"
#include "OutputClient.h"
#include "PatternMatch.h"
#include "PropertyTestComponents.h"

BooleanClient::BooleanClient(BooleanComponent* component, ClientCreator* creator)
    : PropertyClient(component, creator), expected(component->getValue())
{ }

// The subclass supplies the value; the test passes when it equals the one the component asks for,
// so a test for false accepts nodes whose value is false.
bool BooleanClient::acceptIgnoringTriggers(void* node) { return getValue(node) == expected; }

void BooleanClient::acceptVisitor(ClientVisitor* visitor) { visitor->visit(this); }

PtrBooleanClient::PtrBooleanClient(BooleanComponent* component, ClientCreator* creator, bool (*accessor)(void*))
    : BooleanClient(component, creator), accessor(accessor)
{ }

// A missing accessor reads as false, which means that a test expecting false then accepts every
// node.
bool PtrBooleanClient::getValue(void* node) { return accessor && accessor(node); }

ChoiceClient::ChoiceClient(ChoiceComponent* component, ClientCreator* creator)
    : PropertyClient(component, creator), component(component)
{ }

bool ChoiceClient::acceptIgnoringTriggers(void* node) { return matches(node); }

void ChoiceClient::acceptVisitor(ClientVisitor* visitor) { visitor->visit(this); }

PtrChoiceClient::PtrChoiceClient(ChoiceComponent* component, ClientCreator* creator,
                                 bool (*accessor)(ChoiceComponent*, void*))
    : ChoiceClient(component, creator), accessor(accessor)
{ }

// Unlike a boolean, a choice has no expected value to compare with, so a missing accessor fails
// every node.
bool PtrChoiceClient::matches(void* node) { return accessor && accessor(component, node); }

NumberClient::NumberClient(NumberComponent* component, ClientCreator* creator)
    : PropertyClient(component, creator), expr(component->getExpr())
{
    // The variables are collected once here; resolveVariables then gives them new values for each
    // node before the expression is evaluated.
    if (expr) {
        VariableFinder finder(&variables);
        expr->accept(&finder);
    }
}

void NumberClient::acceptVisitor(ClientVisitor* visitor) { visitor->visit(this); }

// Without a set the result is that of the expression. With one, numbers that pass are gathered and
// the node is accepted whether its number passed or not, but a node without a number, or a "[no
// value]" in the expression, still fails.
bool NumberClient::acceptIgnoringTriggers(void* node)
{
    bool valid = false;
    double value = getValue(node, valid);
    // An empty expression tests that the node has no number.
    if (!expr || expr->isEmpty())
        return !valid;
    if (!valid)
        return false;
    // Each evaluation starts valid: an earlier "[no value]" must not fail every later node.
    expr->setIsValid(true);
    // Must come after the reset above and before the check below, since resolving a reference may
    // mark the expression as not valid.
    resolveVariables(value);
    if (!expr->getIsValid())
        return false;
    bool ok = expr->getValue() != 0;  // NaN counts as true
    if (!setClient)
        return ok;
    // The set gets the address of a double, the form in which the statistics in OutputClient.cpp
    // read its elements.
    if (ok)
        setClient->accept(&value);
    return true;
}

// The name "$$" stands for the number under test; any other name is expanded as a set reference
// such as "COUNT(a)".
void NumberClient::resolveVariables(double value)
{
    for (Variable* variable : variables) {
        const char* name = variable->getName();
        if (name && name[0] == '$' && name[1] == '$' && name[2] == '\0')
            variable->setValue(value);
        else
            variable->setValue(resolveSetReference(name ? name : ""));
    }
}

// True as soon as one variable is something other than exactly "$$", the same split that
// resolveVariables makes. A null name counts as a set reference.
bool NumberClient::readsSets() const
{
    for (const Variable* variable : variables) {
        const char* name = variable->getName();
        if (!name || name[0] != '$' || name[1] != '$' || name[2] != '\0')
            return true;
    }
    return false;
}

double NumberClient::resolveSetReference(const char* name)
{
    // The text is turned back into a number. MIN, MAX, AVERAGE and MEDIAN are written with 127
    // significant digits, so next to nothing is lost on the way.
    std::string text = SetReferenceResolver(name, creator).resolve();
    if (text == "[no value]") {
        expr->setIsValid(false);
        return 0.0;
    }
    // Text that does not start with a number gives 0, so a reference left as written, such as
    // "COUNT(z)" with no set z, counts as 0.
    return std::strtod(text.c_str(), nullptr);
}

PtrNumberClient::PtrNumberClient(NumberComponent* component, ClientCreator* creator, double (*accessor)(void*, bool&))
    : NumberClient(component, creator), accessor(accessor)
{ }

double PtrNumberClient::getValue(void* node, bool& valid)
{
    // No accessor means no number, which an empty expression accepts and any other rejects.
    if (!accessor) {
        valid = false;
        return 0.0;
    }
    return accessor(node, valid);
}

NumberAssertClient::NumberAssertClient(NumberComponent* component, ClientCreator* creator)
    : NumberClient(component, creator)
{ }

double NumberAssertClient::getValue(void*, bool& valid)
{
    valid = true;
    return -1.0;
}

// The node is ignored: the result depends on the expression and the sets it refers to, with "$$"
// taken as 0. No expression passes, an average of an empty set fails, and nothing is gathered into
// a set.
bool NumberAssertClient::acceptIgnoringTriggers(void*)
{
    if (!expr)
        return true;
    expr->setIsValid(true);
    resolveVariables(0.0);
    if (!expr->getIsValid())
        return false;
    return expr->getValue() != 0;
}

StringClient::StringClient(StringComponent* component, ClientCreator* creator)
    : PropertyClient(component, creator), negate(component->getNegatePattern()), ignoreCase(component->getIgnoreCase()),
      pattern(component->getPattern()), component(component)
{ }

void StringClient::acceptVisitor(ClientVisitor* visitor) { visitor->visit(this); }

// For example, with no pattern and no negation a node passes when its text is null; negated, it
// passes when it has a text, even an empty one.
bool StringClient::acceptIgnoringTriggers(void* node)
{
    const char* text = getString(node);
    bool accepted;
    // Without a pattern the test asks for a missing text; with one, a missing text fails even negated.
    if (!pattern)
        accepted = (text == nullptr) != negate;
    else if (!text)
        accepted = false;
    else
        accepted = component->matches(text) != negate;  // ignoring case when the component says so
    // With a set the test gathers the matching texts and accepts every node.
    if (!setClient)
        return accepted;
    if (accepted && text) {
        // The set's elements are read back as std::string by extractString, so the address of the
        // char pointer would not do.
        std::string copy(text);
        setClient->accept(&copy);
    }
    return true;
}

PtrStringClient::PtrStringClient(StringComponent* component, ClientCreator* creator, const char* (*accessor)(void*))
    : StringClient(component, creator), accessor(accessor)
{ }

// A missing accessor reads as a missing text, so a test without a pattern accepts the node unless
// negated.
const char* PtrStringClient::getString(void* node) { return accessor ? accessor(node) : nullptr; }

WideStringClient::WideStringClient(StringComponent* component, ClientCreator* creator)
    : BasicClient(component, creator), negate(component->getNegatePattern()), pattern(component->getPattern())
{ }

void WideStringClient::acceptVisitor(ClientVisitor* visitor) { visitor->visit(this); }

bool WideStringClient::acceptIgnoringTriggers(void* node)
{
    const wchar_t* text = getString(node);
    if (pattern)
        return false;  // wide texts are never matched
    // The same rule as for plain texts without a pattern: a missing text passes, or a present one
    // when negated.
    return text ? negate : !negate;
}

PtrWideStringClient::PtrWideStringClient(StringComponent* component, ClientCreator* creator,
                                         const wchar_t* (*accessor)(void*))
    : WideStringClient(component, creator), accessor(accessor)
{ }

const wchar_t* PtrWideStringClient::getString(void* node) { return accessor ? accessor(node) : nullptr; }

void CodeClient::acceptVisitor(ClientVisitor* visitor) { visitor->visit(this); }
