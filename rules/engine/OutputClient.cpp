// Expansion of violation texts: property references ($name, $a.b), "$$", and set references (COUNT(a),
// LIST(a), MIN(a), ...) resolved against the rule's sets. Every failure to expand gives text, never an error.
#include "OutputClient.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>

#include "NodeClient.h"
#include "PropertyTestComponents.h"
#include "RuleEnforcer.h"
#include "SetClient.h"

namespace {

// printf into a string as long as the output needs.
template <typename... Args> std::string formatted(const char* format, Args... args)
{
    // The first call writes nothing and only measures. A negative result (a format error) or zero
    // gives an empty text.
    int length = std::snprintf(nullptr, 0, format, args...);
    if (length <= 0)
        return std::string();
    // One byte more than the length, because snprintf also writes a terminator; the resize below
    // drops it again.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, args...);
    text.resize(static_cast<size_t>(length));
    return text;
}

// The platform's gcvt with 127 significant digits (glibc's gcvt is "%.*g").
std::string significant(double value) { return formatted("%.*g", 127, value); }

// The cast is needed because isalnum is undefined for negative char values. A dot counts as part
// of a name so that a path is read in one piece; a hyphen does not, so "$name-$lines" holds two
// references.
bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.'; }

// Plain values come back as text. For a node or a list of nodes the text is empty and next carries
// the node from which resolve follows the rest of the path.
std::string propertyText(const Property* property, void* node, void*& next)
{
    next = nullptr;
    switch (property->kind) {
    case 0: return property->booleanAccessor()(node) ? "true" : "false";
    case 1: {
        bool valid = false;
        double value = property->numberAccessor()(node, valid);
        return valid ? formatNumber(value) : "null";
    }
    case 2: {
        const char* text = property->textAccessor()(node);
        return text ? text : "null";
    }
    case 4: next = property->nodeAccessor()(node); return "";
    case 5: {
        // The caller owns the enumeration, so it is freed on leaving this case. Only its first
        // element is followed: "$children.name" gives the name of the first child.
        std::unique_ptr<Enumeration> elements(property->enumerationAccessor()(node));
        if (elements && elements->hasMoreElements())
            next = elements->nextElement();
        return "";
    }
    default: return "unknown";
    }
}

}  // namespace

std::string formatNumber(double value)
{
    // The range is tested before the cast because converting a double outside int's range is
    // undefined. NaN fails both comparisons and goes on to "%f"; -0.0 equals the whole number 0
    // and prints as "0".
    if (value >= -2147483648.0 && value < 2147483648.0) {
        int whole = static_cast<int>(value);
        if (static_cast<double>(whole) == value)
            return formatted("%d", whole);
    }
    std::string text = formatted("%f", value);
    size_t point = text.find('.');
    if (point == std::string::npos || point >= 64)
        return text;
    // In "0.100000" the last character other than '0' is at 2 and the point at 1, so three
    // characters stay: "0.1". In "3000000000.000000" that character is the point itself, at 10,
    // and the max keeps index 11 as well: "3000000000.0".
    size_t last = text.find_last_not_of('0');
    text.erase(std::max(last, point + 1) + 1);
    return text;
}

// Handles the segment before the first dot and calls itself with the remainder for the node found
// there. A null context, a missing enforcer or an unknown name gives "null"; a property that
// cannot be shown as text gives "unknown".
std::string resolve(void* context, const char* name, bool contextIsSet)
{
    std::string path(name ? name : "");
    size_t dot = path.find('.');
    std::string segment = path.substr(0, dot);
    RuleEnforcer* enforcer = RuleEnforcer::getTheEnforcer();
    Property* property = nullptr;
    if (contextIsSet) {
        property = SetClient::lookupProperty(segment.c_str());
    } else if (context && enforcer) {
        int kind = enforcer->getNodeID(context);
        property = enforcer->lookupProperty(kind, segment.c_str());
        // A choice accessor needs a ChoiceComponent, which a message does not have, so a property
        // named with "-string" added is used in its place when the node's kind has one. Without it
        // the choice ends as "unknown" below.
        if (property && property->kind == 6) {
            if (Property* twin = enforcer->lookupProperty(kind, (segment + "-string").c_str()))
                property = twin;
        }
    }
    if (!property)
        return "null";
    // Pseudo-properties and kinds without a text carry no accessor to call.
    if (!property->accessor || property->kind == 3 || property->kind > 5)
        return "unknown";
    void* next = nullptr;
    std::string text = propertyText(property, context, next);
    // What next points to is a node, even when the path began at a set, hence the false. Without a
    // next node the rest of the path is dropped: "$name.x" gives the name, and a path through a
    // missing child gives "".
    if (dot != std::string::npos && next)
        return resolve(next, path.c_str() + dot + 1, false);
    return text;
}

// Property references first, then the set references of the whole text, so that text a property supplied
// is searched for set references too.
std::string process(void* context, const char* message, ClientCreator* creator, bool contextIsSet)
{
    std::string text;
    const char* at = message ? message : "";
    while (*at) {
        const char* dollar = std::strchr(at, '$');
        if (!dollar) {
            text += at;
            break;
        }
        text.append(at, dollar);
        if (dollar[1] == '$') {
            text += '$';
            at = dollar + 2;
            continue;
        }
        const char* end = dollar + 1;
        while (*end && isNameChar(*end))
            end++;
        // A '$' with no name character after it asks for the empty name, so "end $" becomes "end
        // null".
        text += resolve(context, std::string(dollar + 1, end).c_str(), contextIsSet);
        at = end;
    }
    return SetReferenceResolver(text, creator).resolve();
}

OutputClient::OutputClient(OutputComponent* component, ClientCreator* creator) : BasicClient(component, creator) { }

// Must run before a node or set is accepted: the constructor leaves rule and message null, and
// process expands a null message to an empty text.
void OutputClient::initialize(RuleEnforcer*, OutputComponent* component)
{
    rule = const_cast<TessRule*>(component->getRule());
    message = component->getBody();
}

bool OutputClient::acceptIgnoringTriggers(void* x)
{
    // Set before the report so that getNode answers for this node while the host handles the text.
    // The text itself is a temporary that ends with the call to report.
    node = x;
    report(process(x, message, creator, false).c_str());
    return true;
}

bool OutputClient::acceptSet(SetClient* set)
{
    // The host sees the referring node, but the template is expanded against the set, so "$count"
    // reads a property of the set and not of the node.
    node = set->getReferringNode();
    report(process(set, message, creator, true).c_str());
    return true;
}

void OutputClient::acceptVisitor(ClientVisitor* visitor) { visitor->visit(this); }

// The types are single bits, and resolve walks them by shifting from 1 to 128. Each of these bits
// needs a word here, because resolve takes the strlen of the result without a null check.
const char* SetReferenceReader::getTypeName(int type)
{
    switch (type) {
    case 1: return "LIST";
    case 2: return "ANY";
    case 4: return "EACH";
    case 8: return "MIN";
    case 16: return "MAX";
    case 32: return "AVERAGE";
    case 64: return "MEDIAN";
    case 128: return "COUNT";
    default: return nullptr;
    }
}

std::string SetReferenceReader::resolve()
{
    if (expression.empty())
        return "";
    // Work goes on in a copy that action may change while the loop runs, so the size is read again
    // at every step; expression keeps the text as given.
    resolved = expression;
    for (int i = 0; i < static_cast<int>(resolved.size()); i++) {
        // Every reference word starts with one of these letters; most positions are passed at once.
        if (!std::strchr("LAEMC", resolved[static_cast<size_t>(i)]) || resolved[static_cast<size_t>(i)] == '\0')
            continue;
        for (int type = 1; type <= 128; type <<= 1) {
            const char* word = getTypeName(type);
            size_t length = std::strlen(word);
            size_t at = static_cast<size_t>(i);
            // Index of the closing parenthesis for a label of exactly one character: "LIST(a)" at
            // 0 has it at 4 + 2 = 6. Longer labels such as "COUNT(cd)" fail the test for ')' and
            // are left alone.
            size_t close = at + length + 2;
            if (close < resolved.size() && resolved.compare(at, length, word) == 0 && resolved[at + length] == '(' &&
                resolved[close] == ')')
                i = action(i, type, std::string(1, resolved[at + length + 1]));
        }
    }
    return resolved;
}

SetReferenceResolver::SetReferenceResolver(std::string text, ClientCreator* creator)
    : SetReferenceReader(std::move(text))
{
    // Without a creator the list stays null, every label is unknown and the references stay as
    // written.
    if (creator)
        setClients = &creator->setClientList();
}

SetClient* SetReferenceResolver::getCurrentSetClient(const std::string& label) const
{
    // If two sets share a label, the first in the creator's list is used.
    if (setClients)
        for (SetClient* set : *setClients)
            if (set->getLabel() == label)
                return set;
    return nullptr;
}

// Unknown labels, and references with no value for the set, stay as written.
int SetReferenceResolver::action(int position, int type, std::string label)
{
    SetClient* set = getCurrentSetClient(label);
    if (!set)
        return position;
    // The statistics read each element as a double, so they run only on sets of numbers. ANY and
    // EACH have no case below and leave the text empty.
    bool numbers = set->getRuleComponentType() == kSetOfNumbers;
    std::string text;
    switch (type) {
    case 1: text = resolveList(set); break;
    case 8: text = numbers ? resolveMin(set) : ""; break;
    case 16: text = numbers ? resolveMax(set) : ""; break;
    case 32: text = numbers ? resolveAverage(set) : ""; break;
    case 64: text = numbers ? resolveMedian(set) : ""; break;
    case 128: text = resolveCount(set); break;
    default: break;
    }
    if (text.empty())
        return position;
    // The word plus "(", the label and ")": 8 characters for "COUNT(a)".
    size_t referenceLength = std::strlen(getTypeName(type)) + 3;
    resolved.replace(static_cast<size_t>(position), referenceLength, text);
    // Index of the last inserted character; the reader's loop then steps to the first one after
    // the replacement.
    return position + static_cast<int>(text.size()) - 1;
}

// Elements are untyped pointers, so the set's type decides the cast. Sets of other types, such as
// nodes, give no text, which is why LIST shows "[empty]" for them while COUNT still works.
std::string SetReferenceResolver::extractString(void* element, int type) const
{
    if (type == kSetOfNumbers)
        return formatted("%f", *static_cast<const double*>(element));
    if (type == kSetOfStrings)
        return *static_cast<const std::string*>(element);
    return "";
}

double SetReferenceResolver::extractNumber(void* element) const { return *static_cast<const double*>(element); }

std::string SetReferenceResolver::resolveList(SetClient* set) const
{
    std::string text;
    bool first = true;
    for (void* element : set->getHits()) {
        std::string item = extractString(element, set->getRuleComponentType());
        if (!item.empty()) {
            if (!first)
                text += ", ";
            text += item;
        }
        first = false;
    }
    return text.empty() ? "[empty]" : text;
}

std::string SetReferenceResolver::resolveCount(SetClient* set) const { return formatted("%d", set->getCount()); }

namespace {

// Copies the values out, so that the sort for the median leaves the order of the set's own
// elements alone.
std::vector<double> numbersOf(const SetElements& elements)
{
    std::vector<double> values;
    values.reserve(elements.size());
    for (void* element : elements)
        values.push_back(*static_cast<const double*>(element));
    return values;
}

}  // namespace

std::string SetReferenceResolver::resolveMin(SetClient* set) const
{
    // Guards values[0] below. NumberClient::resolveSetReference compares with this exact text to
    // fail its test, so the wording must stay the same in both places.
    if (set->getHits().empty())
        return "[no value]";
    std::vector<double> values = numbersOf(set->getHits());
    double smallest = values[0];
    for (double value : values)
        if (value < smallest)
            smallest = value;
    return significant(smallest);
}

std::string SetReferenceResolver::resolveMax(SetClient* set) const
{
    if (set->getHits().empty())
        return "[no value]";
    std::vector<double> values = numbersOf(set->getHits());
    double largest = values[0];
    for (double value : values)
        if (value > largest)
            largest = value;
    return significant(largest);
}

std::string SetReferenceResolver::resolveAverage(SetClient* set) const
{
    if (set->getHits().empty())
        return "[no value]";
    double sum = 0;
    for (double value : numbersOf(set->getHits()))
        sum += value;
    return significant(sum / static_cast<double>(set->getHits().size()));
}

// Takes the element at size / 2 and does not average the middle pair: 4, 1, 3, 2 sorts to 1, 2, 3,
// 4 and gives index 2, which is 3.
std::string SetReferenceResolver::resolveMedian(SetClient* set) const
{
    if (set->getHits().empty())
        return "[no value]";
    std::vector<double> values = numbersOf(set->getHits());
    // NaN has no place in an order: it is taken as larger than every number so the sort stays strict.
    std::sort(values.begin(), values.end(), [](double a, double b) {
        if (a != a)
            return false;
        return b != b || a < b;
    });
    return significant(values[values.size() / 2]);
}
