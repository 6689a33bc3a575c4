// Records of the property tests, the output component and the code component.
#include "PropertyTestComponents.h"

#include <cctype>
#include <cstring>

#include "DataInput.h"
#include "Expr.h"
#include "NodeComponent.h"
#include "RuleComponentVisitor.h"

namespace {

// A pattern that does not compile rejects its rule; the message itself is not kept.
void ignorePatternError(const char*) { }

std::string lowered(const char* text)
{
    std::string s(text);
    // Goes byte by byte. The cast to unsigned char is needed because tolower is undefined for
    // negative values other than EOF, which a signed char gives for bytes above 0x7F.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Tests under a node component call the bound property's accessor; elsewhere they make no client.
bool underNode(const RuleComponent* c) { return dynamic_cast<NodeComponent*>(c->getNonLogicParent()); }

}  // namespace

void BooleanComponent::readExternal(const TessRule* rule, PropertyComponent* parent, DataInput& in)
{
    int version = in.readVersion();
    PropertyComponent::readExternal(rule, parent, in);
    // A rejected version returns before the boolean is read, so value keeps its default of false.
    if (version != 1) {
        in.reject("BooleanComponent");
        return;
    }
    value = in.readBoolean();
}

bool BooleanComponent::propertyFits(const Property* p) const
{
    // Outside a node the short circuit leaves p untouched; under one, the client will call the
    // accessor, so a property of another kind or without an accessor does not fit.
    return !underNode(this) || (p->kind == BooleanKind && p->accessor);
}

void BooleanComponent::visit(RuleComponentVisitor& v) { v.visitBooleanComponent(this); }

void ChoiceComponent::readExternal(const TessRule* rule, PropertyComponent* parent, DataInput& in)
{
    int version = in.readVersion();
    PropertyComponent::readExternal(rule, parent, in);
    if (version != 1) {
        in.reject("ChoiceComponent");
        return;
    }
    int32_t count = in.readInt();
    // Checked before anything is reserved, so a count such as 0x7fffffff is rejected instead of
    // turning into a huge allocation.
    if (!in.countFits(count, 2)) {
        in.reject("ChoiceComponent");
        return;
    }
    // Zero and negative counts leave the list empty. Without this test, -1 cast to size_t would
    // ask reserve for an enormous size.
    if (count > 0)
        values.reserve(static_cast<size_t>(count));
    for (; count > 0; count--)
        values.push_back(in.readLowerUTF());
}

bool ChoiceComponent::contains(const char* word) const
{
    // The words were lowered on reading, so "Public" in the record answers to "public" here and
    // not to "Public".
    for (const std::string& v : values)
        if (std::strcmp(v.c_str(), word) == 0)
            return true;
    return false;
}

bool ChoiceComponent::propertyFits(const Property* p) const
{
    return !underNode(this) || (p->kind == ChoiceKind && p->accessor);
}

void ChoiceComponent::visit(RuleComponentVisitor& v) { v.visitChoiceComponent(this); }

NumberComponent::NumberComponent(const TessRule* rule) : PropertyComponent(rule), expr(new Expr) { }

NumberComponent::~NumberComponent() { delete expr; }

void NumberComponent::readExternal(const TessRule* rule, PropertyComponent* parent, DataInput& in)
{
    int version = in.readVersion();
    PropertyComponent::readExternal(rule, parent, in);
    if (version != 2) {
        in.reject("NumberComponent");
        return;
    }
    // The flag says whether an expression follows; a number test without one is rejected.
    if (!in.readBoolean()) {
        in.reject("NumberComponent");
        return;
    }
    // The constructor's empty expression is given up after both checks have passed, so a component
    // rejected above still has one for getExpr.
    delete expr;
    expr = Expr::readFrom(in);
}

bool NumberComponent::propertyFits(const Property* p) const
{
    return !underNode(this) || (p->kind == NumberKind && p->accessor);
}

void NumberComponent::visit(RuleComponentVisitor& v) { v.visitNumberComponent(this); }

StringComponent::~StringComponent() { dropPattern(); }

void StringComponent::readExternal(const TessRule* rule, PropertyComponent* parent, DataInput& in)
{
    int version = in.readVersion();
    PropertyComponent::readExternal(rule, parent, in);
    if (version < 1 || version > 3) {
        in.reject("StringComponent");
        return;
    }
    // Version 1 has neither flag, version 2 has the as-number flag, and version 3 puts the
    // ignore-case flag ahead of it.
    if (version == 3)
        ignoreCase = in.readBoolean();
    // The version is tested first so that version 1 does not consume a byte here. Rejection does
    // not stop the reading: pattern and negation are still filled in.
    if (version >= 2 && in.readBoolean())
        in.reject("StringComponent does not support AsNumber");
    std::string text = in.readUTF();
    if (!setPattern(text.c_str()))
        in.reject("StringComponent");
    negate = in.readBoolean();
}

void StringComponent::dropPattern()
{
    // Both pointers are cleared after the delete because setPattern may return without new ones,
    // and the destructor calls this again.
    delete pattern;
    delete lowerPattern;
    pattern = nullptr;
    lowerPattern = nullptr;
}

bool StringComponent::setPattern(const char* text)
{
    dropPattern();
    if (!*text)
        return true;
    auto* written = new RegExp(text, ignorePatternError);
    auto* lower = new RegExp(lowered(text), ignorePatternError);
    // Lowering can break a valid pattern: "[Z-a]" becomes "[z-a]", a reversed range. Neither
    // program is stored until both have compiled.
    if (!*written || !*lower) {
        delete written;
        delete lower;
        return false;
    }
    pattern = written;
    lowerPattern = lower;
    return true;
}

bool StringComponent::matches(const char* text) const
{
    if (!pattern)
        return false;
    // With ignoreCase, "^Get[A-Z]" runs as "^get[a-z]" on the lowered subject, so "GETX" matches
    // as "getx".
    return ignoreCase ? lowerPattern->match(lowered(text)) : pattern->match(text);
}

bool StringComponent::propertyFits(const Property* p) const
{
    return !underNode(this) || ((p->kind == TextKind || p->kind == WideTextKind) && p->accessor);
}

void StringComponent::visit(RuleComponentVisitor& v) { v.visitStringComponent(this); }

void OutputComponent::readExternal(const TessRule* rule, PropertyComponent* parent, DataInput& in)
{
    int version = in.readVersion();
    if (version > 5) {
        in.reject("OutputComponent");
        return;
    }
    RuleComponent::readExternal(rule, parent, in);
    if (version <= 2) {
        in.reject("OutputComponent");
        return;
    }
    // Version 5 adds a flag that must be false; when it is set, the body stays unread and getBody
    // gives null.
    if (version == 5 && in.readBoolean()) {
        in.reject("OutputComponent");
        return;
    }
    // Versions 4 and 5 hold another string ahead of the body. It is read and dropped so that the
    // next read yields the body.
    if (version >= 4)
        in.readUTF();
    body = in.readUTF();
}

void OutputComponent::visit(RuleComponentVisitor& v) { v.visitOutputComponent(this); }
