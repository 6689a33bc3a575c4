// The toy host's vocabulary: words, filters, property accessors.
#include "ToyHost.h"

#include "PropertyTestComponents.h"

namespace toyhost {
namespace {

// The cast is unchecked: every pointer handed to these accessors must really be a ToyNode.
ToyNode* toy(void* node) { return static_cast<ToyNode*>(node); }

// The pointer belongs to the node's own string, so it holds only while the node lives and its name
// is unchanged.
const char* nameOf(void* node) { return toy(node)->name.c_str(); }
const wchar_t* wideNameOf(void* node) { return toy(node)->wideName.c_str(); }
bool abstractOf(void* node) { return toy(node)->isAbstract; }
bool publicOf(void* node) { return toy(node)->isPublic; }
// The number is returned even when valid is set to false; the caller has to look at valid first.
double linesOf(void* node, bool& valid)
{
    valid = toy(node)->linesValid;
    return toy(node)->lines;
}
// Counts the children vector and is valid for every node, whatever linesValid says.
double sizeOfField(void* node, bool& valid)
{
    valid = true;
    return static_cast<double>(toy(node)->children.size());
}
void* parentOf(void* node) { return toy(node)->parent; }
// Gives null even for a node whose children vector is filled.
Enumeration* childrenOf(void*) { return nullptr; }
// True when the choice contains at least one of the node's modifiers; a node without modifiers
// never matches.
bool hasModifier(ChoiceComponent* choice, void* node)
{
    for (const std::string& m : toy(node)->modifiers)
        if (choice->contains(m.c_str()))
            return true;
    return false;
}

// Each list of kinds ends with -1. Zero could not end it, because ClassKind is 0.
const int methodAndField[] = {MethodKind, FieldKind, -1};
const int methodOnly[] = {MethodKind, -1};
const int classOnly[] = {ClassKind, -1};
const int unreachable[] = {StatementKind, ExpressionKind, -1};

// A row with a kind of 0 or more names that kind directly and has no list; a row with a negative
// number carries a list of kinds instead, and two of those add a filter. New rows must keep the
// order by word; wordCount follows the array's size by itself.
const NodeLookup table[] = {
    {"abstractmethod", -1, methodOnly, isAbstractNode},
    {"class", ClassKind, nullptr, nullptr},
    {"expression", ExpressionKind, nullptr, nullptr},
    {"field", FieldKind, nullptr, nullptr},
    {"member", -2, methodAndField, nullptr},
    {"method", MethodKind, nullptr, nullptr},
    {"publicmethod", -1, methodOnly, isPublicNode},
    {"statement", StatementKind, nullptr, nullptr},
    {"type", -1, classOnly, nullptr},
    {"zzz", -3, unreachable, nullptr},
};

}  // namespace

const NodeLookup* words() { return table; }
int wordCount() { return static_cast<int>(sizeof table / sizeof table[0]); }
bool isPublicNode(void* node) { return toy(node)->isPublic; }
bool isAbstractNode(void* node) { return toy(node)->isAbstract; }

// The outer index is the Kind, so the five inner vectors must stay in the order of that enum. Each
// call builds new vectors, but they point to the same static records. Sharing is deliberate in
// places: classes and methods hold the same "lines" record, while statements hold another one of
// the same name and accessor.
std::vector<std::vector<Property*>> properties()
{
    // Made once: the records live as long as the process, as a host's tables do.
    static Property name("name", nameOf);
    static Property wideName("widename", wideNameOf);
    static Property abstract("abstract", abstractOf);
    static Property isPublic("public", publicOf);
    static Property lines("lines", linesOf);
    static Property statementLines("lines", linesOf);
    static Property fieldSize("size", sizeOfField);
    static Property statementSize("size", nameOf);
    static Property parent("parent", parentOf);
    static Property children("children", childrenOf);
    static Property modifiers("modifiers", hasModifier);
    static Property value("value", linesOf);
    static Property text("text", nameOf);
    return {
        {&name, &wideName, &abstract, &isPublic, &lines, &modifiers, &parent, &children},
        {&name, &abstract, &isPublic, &lines, &modifiers, &parent, &children},
        {&name, &fieldSize, &modifiers, &parent},
        {&name, &statementSize, &statementLines, &parent, &children},
        {&value, &text, &parent},
    };
}

// The word table is a static array and the properties are static records, so what is registered
// here outlives the enforcer.
ToyEnforcer::ToyEnforcer(bool registered, bool tables) : RuleEnforcer(registered)
{
    if (!tables)
        return;
    setLookupTable(words(), wordCount());
    setPropertyTable(properties());
}

// This host supplies no clients; the one in UserRulesHost.cpp does.
ClientCreator* ToyEnforcer::createClientCreator() { return nullptr; }

}  // namespace toyhost
