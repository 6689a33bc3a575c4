// Names as the rules show, compare and test them (see RuleNames.h).
#include "RuleNames.h"

#include <cstdio>
#include <cwchar>

#include "Identifier.h"
#include "RuleVisitor.h"
#include "UserType.h"

std::string nameText(const wchar_t* name)
{
    std::string text;
    if (name == nullptr)
        return text;
    for (const wchar_t* p = name; *p != 0; ++p) {
        long code = static_cast<long>(*p);
        if (code >= -128 && code <= 255) {
            text.push_back(static_cast<char>(code));
        } else {
            char escape[16];
            std::snprintf(escape, sizeof escape, "\\u%04lx", code & 0xffffL);
            text += escape;
        }
    }
    return text;
}

std::string declaredName(const Identifier* id) { return id != nullptr ? nameText(id->getFullName()) : std::string(); }

namespace {

bool hasSimpleName(const UserType* cls, const wchar_t* name, const wchar_t* other)
{
    const Identifier* id = cls->getId();
    const wchar_t* simple = id != nullptr ? id->getName() : nullptr;
    return simple != nullptr &&
           (std::wcscmp(simple, name) == 0 || (other != nullptr && std::wcscmp(simple, other) == 0));
}

}  // namespace

bool isOrDerivesFrom(Node* type, const wchar_t* name, const wchar_t* other)
{
    for (UserType* cls : RuleVisitor::classChain(type))
        if (hasSimpleName(cls, name, other))
            return true;
    return false;
}

bool DerivesFromTest::named(const UserType* cls) const { return hasSimpleName(cls, name, other); }

std::unordered_map<const UserType*, bool>& DerivesFromTest::known()
{
    RuleRunMemory* run = RuleRunMemory::current();
    if (run == nullptr)
        return own.known;
    if (run != sharedIn) {
        sharedIn = run;
        shared =
            &run->part<Answers>("derives from " + nameText(name) + (other != nullptr ? " or " + nameText(other) : ""));
    }
    return shared->known;
}

// The chain from a class reaches the same classes whichever class of it the walk starts from (each class
// has one superclass), so the answer of a class is that of the first answered class up its chain, or true
// at the first class with the name. A walk that comes back to a class of its own (a cyclic chain) has met
// every class reachable from each class it walked without meeting the name: false for all of them.
bool DerivesFromTest::operator()(Node* type)
{
    UserType* start = RuleVisitor::namedClassOf(type);
    if (start == nullptr)
        return false;
    std::unordered_map<const UserType*, bool>& known = this->known();
    if (auto found = known.find(start); found != known.end())
        return found->second;
    bool answer = false;
    path.clear();
    for (UserType* cls : SuperclassChain(start, true)) {
        if (auto found = known.find(cls); found != known.end()) {
            answer = found->second;
            break;
        }
        path.push_back(cls);
        if (named(cls)) {
            answer = true;
            break;
        }
    }
    for (const UserType* cls : path)
        known.emplace(cls, answer);
    return answer;
}

bool isAnonymousClass(const Node* cls)
{
    const Identifier* id = cls != nullptr ? cls->getId() : nullptr;
    const wchar_t* name = id != nullptr ? id->getName() : nullptr;
    return name != nullptr && *name >= L'0' && *name <= L'9';
}
