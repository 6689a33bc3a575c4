// Set clients: gathering, judgement, set operations and the count test.
#include "SetClient.h"

#include <cstring>

#include "OutputClient.h"
#include "PatternMatch.h"
#include "PropertyTestComponents.h"
#include "RuleComponent.h"
#include "SetComponents.h"

// The index compares bits, so equal numbers must give equal keys: -0.0 and 0.0 compare equal but
// differ in the sign bit. NaN must be sorted out by the caller.
uint64_t SetElements::numberKey(double value)
{
    if (value == 0.0)
        value = 0.0;  // -0.0 and 0.0 are one value
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

void SetElements::add(void* element, int type)
{
    switch (type) {
    case kSetOfNodes:
        // The insert tells whether the node is new, so a repeated node keeps its first place in
        // the order.
        if (nodes.insert(element).second)
            order.push_back(element);
        break;
    case kSetOfNumbers: {
        double value = *static_cast<const double*>(element);
        if (value != value) {  // NaN equals nothing: every one is kept
            order.push_back(new double(value));
            break;
        }
        if (numbers.insert(numberKey(value)).second)
            order.push_back(new double(value));
        break;
    }
    case kSetOfStrings: {
        const auto& text = *static_cast<const std::string*>(element);
        if (strings.count(text))
            break;
        // The index holds views, so it must view the set's own heap copy and not the caller's
        // text, which may be gone later. The copy stays where it is when the vector grows or the
        // set is moved, which keeps the view valid.
        auto* copy = new std::string(text);
        strings.insert(*copy);
        order.push_back(copy);
        break;
    }
    default: break;
    }
}

// NaN fails the comparison with itself, so it is not found even in a set that holds one.
bool SetElements::containsNumber(double value) const { return value == value && numbers.count(numberKey(value)) != 0; }

bool SetElements::containsString(const std::string& text) const { return strings.count(text) != 0; }

bool SetElements::containsEqual(void* element, int type) const
{
    switch (type) {
    case kSetOfNodes: return nodes.count(element) != 0;
    case kSetOfNumbers: return containsNumber(*static_cast<const double*>(element));
    case kSetOfStrings: return containsString(*static_cast<const std::string*>(element));
    default: return false;
    }
}

// The type must be the one the elements were added with, as it alone tells how to delete the
// untyped pointers. Nodes are merely forgotten.
void SetElements::clear(int type)
{
    for (void* element : order) {
        if (type == kSetOfNumbers)
            delete static_cast<double*>(element);
        else if (type == kSetOfStrings)
            delete static_cast<std::string*>(element);
    }
    order.clear();
    nodes.clear();
    numbers.clear();
    strings.clear();
}

namespace {

// What a set gathers: the type of the first ancestor that is neither a collector nor a set operation.
int elementTypeOf(SetComponent* component)
{
    // A set operation below a collector of a number component walks past the collector and yields
    // 6, the same type the collector gets. Without a fitting ancestor the set gathers nodes.
    for (RuleComponent* at = component->getParent(); at; at = at->getParent()) {
        int type = static_cast<int>(at->getType());
        if (type != 3 && type != 9)
            return type;
    }
    return kSetOfNodes;
}

}  // namespace

SetClient::SetClient(SetComponent* component, ClientCreator* creator)
    : ParentClient(component, creator), label(component->getLabel()), elementType(elementTypeOf(component))
{
    setOutputClient = dynamic_cast<OutputClient*>(creator->createWithTrigger(component->getTriggerOutput(), nullptr));
}

// SetElements does not free its copies when destroyed, so the client must do it while the element
// type is known.
SetClient::~SetClient() { hits.clear(elementType); }

// Reports success for a duplicate too; judging is left to setAccept, which needs the whole set.
bool SetClient::acceptIgnoringTriggers(void* element)
{
    add(element, hits, elementType);
    return true;
}

void SetClient::acceptVisitor(ClientVisitor* visitor) { visitor->visit(this); }

void SetClient::traverseVisitor(ClientVisitor* visitor)
{
    ParentClient::traverseVisitor(visitor);
    if (setOutputClient)
        setOutputClient->acceptVisitor(visitor);
}

void SetClient::reset() { hits.clear(elementType); }

void SetClient::add(void* element, SetElements& into, int type) { into.add(element, type); }

bool SetClient::contains(double value) const { return contains(value, hits); }

bool SetClient::contains(double value, const SetElements& in) const
{
    return elementType == kSetOfNumbers && in.containsNumber(value);
}

bool SetClient::contains(const std::string& text) const { return contains(text, hits); }

bool SetClient::contains(const std::string& text, const SetElements& in) const
{
    return elementType == kSetOfStrings && in.containsString(text);
}

// Compares by value because each set has its own copies. One NaN copy equals itself through the
// pointer test, two copies do not.
bool SetClient::equals(void* a, void* b) const
{
    if (a == b)
        return true;
    if (elementType == kSetOfNumbers)
        return *static_cast<const double*>(a) == *static_cast<const double*>(b);
    if (elementType == kSetOfStrings)
        return *static_cast<const std::string*>(a) == *static_cast<const std::string*>(b);
    return false;
}

Property* SetClient::lookupProperty(const char* name)
{
    static Property ctProp("count", static_cast<NumberAccessor>(&SetClient::getValue));
    return name && stricmp(name, "count") == 0 ? &ctProp : nullptr;
}

// The pointer must have become void* from a SetClient pointer, as the cast back neither checks nor
// adjusts it. An empty set has the valid count 0.
double SetClient::getValue(void* set, bool& valid)
{
    valid = true;
    return static_cast<SetClient*>(set)->getCount();
}

// A node set explicitly wins; otherwise a set of nodes offers its first gathered one, and other
// sets have none.
void* SetClient::getReferringNode() const
{
    if (referringNode)
        return referringNode;
    if (elementType == kSetOfNodes && !hits.empty())
        return *hits.begin();
    return nullptr;
}

EnforcerClient* SetClient::createClient(const char*, PropertyComponent* component, ClientCreator* creator)
{
    return creator->createWithTrigger(component, nullptr);
}

// The results of a set operation are gathered into a fresh set (copies made again), then replace the old.
void SetClient::replaceHits(SetElements& fresh)
{
    // The old copies must go before the move, which would drop the last pointers to them. Those in
    // fresh then belong to hits, so the caller must not clear fresh.
    hits.clear(elementType);
    hits = std::move(fresh);
}

// The judgement of a gathered set: its conditions (which read the set itself, e.g. its count), then the
// chained set refilled from this one, then one message for the set and one per gathered node.
bool SetClient::setAccept()
{
    if (conditionsClient && !conditionsClient->accept(this))
        return false;
    if (auto* chained = dynamic_cast<SetClient*>(setClient)) {
        // Without the reset the chained set would still hold the elements or the combined result
        // of its previous judgement.
        chained->reset();
        for (void* element : hits)
            chained->acceptIgnoringTriggers(element);
        chained->setReferringNode(referringNode);
        // The call is virtual, so a chained set operation combines itself with its operand here.
        // If a holds m1, m2 and chains a union with b holding m2, m3, the union is refilled with
        // m1, m2 and becomes m1, m2, m3. A failure also withholds this set's messages.
        if (!chained->setAccept())
            return false;
    }
    if (setOutputClient)
        setOutputClient->acceptSet(this);
    if (outputClient && elementType == kSetOfNodes) {
        for (void* element : hits)
            outputClient->accept(element);
    }
    return true;
}

CollectorClient::CollectorClient(CollectorComponent* component, ClientCreator* creator) : SetClient(component, creator)
{ }

SetOpClient::SetOpClient(SetOpComponent* component, ClientCreator* creator)
    : SetClient(component, creator), operandLabel(component->getOperandLabel()), setOpType(component->getSetOpType())
{ }

// The operand is found by label below root, so its client must exist by then. It stays null if the
// label is not found.
void SetOpClient::initializeOperand(EnforcerClient* root)
{
    SetClientVisitor finder;
    operand = finder.find(operandLabel, root);
}

// Appends to into without emptying it, which lets the symmetric difference collect two calls in
// one set. A NaN in a is always kept, as nothing equals it.
void SetOpClient::subtract(const SetElements& a, const SetElements& b, SetElements& into)
{
    for (void* element : a)
        if (!b.containsEqual(element, elementType))
            add(element, into, elementType);
}

bool SetOpClient::setAccept()
{
    // Without an operand the judgement passes at once: conditions, chained set and messages are
    // all skipped.
    if (!operand)
        return true;
    // Elements are read as this set's type: an operand gathering another type holds nothing comparable.
    static const SetElements nothing;
    // The operand's elements are read as they stand now, so it must have been filled before this
    // judgement.
    const SetElements& other = operand->getRuleComponentType() == elementType ? operand->getHits() : nothing;
    SetElements fresh;
    switch (setOpType) {
    case 0:
        // The union grows hits in place: own elements come first, then the operand's new ones.
        for (void* element : other)
            acceptIgnoringTriggers(element);
        break;
    case 1:
        if (!hits.empty()) {
            for (void* element : hits)
                if (other.containsEqual(element, elementType))
                    add(element, fresh, elementType);
            replaceHits(fresh);
        }
        break;
    case 2:
        if (!hits.empty()) {
            subtract(hits, other, fresh);
            replaceHits(fresh);
        }
        break;
    case 3:
        subtract(other, hits, fresh);
        replaceHits(fresh);
        break;
    case 4:
        // Both differences must be taken before hits is replaced, since the second still needs the
        // old elements. With own m1, m2 and operand m2, m3 the result is m1, m3.
        subtract(hits, other, fresh);
        subtract(other, hits, fresh);
        replaceHits(fresh);
        break;
    default: return false;
    }
    return SetClient::setAccept();
}

SetCountClient::SetCountClient(NumberComponent* component, ClientCreator* creator)
    : NumberClient(component, creator), holder(component->getNonLogicParent())
{ }

double SetCountClient::getValue(void* set, bool& valid)
{
    // The holder's client is asked for at each call, not kept from construction. The given pointer
    // is only compared, never followed, so a gathered node passed here gives an invalid 0.
    auto* own = holder ? dynamic_cast<SetClient*>(holder->getClient()) : nullptr;
    valid = own && set == static_cast<void*>(own);
    return valid ? own->getCount() : 0.0;
}
