// Rule records and the rule-type check.
#include "TessRule.h"

#include <cstring>

#include "DataInput.h"
#include "PatternMatch.h"
#include "RuleComponent.h"

namespace {
// A header pair holds two texts of at least their 2-byte length each.
constexpr size_t minPairBytes = 4;
}  // namespace

TessRule::~TessRule()
{
    while (pairs) {
        Pair* next = pairs->next;
        delete pairs;
        pairs = next;
    }
    delete root;
}

void TessRule::readExternal(DataInput& in)
{
    int version = in.readVersion();
    if (version < 1 || version > 3) {
        Firewall::hit("TessRule", 79, "readExternal");
        return;
    }
    if (version == 3)
        ruleType = in.readUTF();
    if (version >= 2) {
        int32_t count = in.readInt();
        if (!in.countFits(count, minPairBytes)) {
            in.reject("TessRule");
            count = 0;
        }
        for (; count > 0; count--) {
            std::string name = in.readUTF();
            std::string value = in.readUTF();
            pairs = new Pair{std::move(name), std::move(value), pairs};
        }
    }
    headerText1 = in.readUTF();
    headerText2 = in.readUTF();
    in.readInt();
    in.readInt();
    if (in.readBoolean())
        root = RuleComponent::readFrom(this, nullptr, in, Slot::Root);
    // A record cut short would load with its missing fields read as zeros, a different rule from the one
    // written; it is rejected instead.
    if (in.ranPastEnd() && !in.hasFailed())
        in.reject("TessRule");
}

const char* TessRule::getValue(const char* name) const
{
    for (const Pair* p = pairs; p; p = p->next)
        if (stricmp(p->name.c_str(), name) == 0)
            return p->value.c_str();
    return nullptr;
}

RuleFormatChecker* RuleFormatChecker::_instance = nullptr;

RuleFormatChecker* RuleFormatChecker::theInstance()
{
    if (!_instance)
        _instance = new RuleFormatChecker;
    return _instance;
}

bool RuleFormatChecker::isRuleType(const char* path, const char* type)
{
    if (!path || !type)
        return false;
    DataInput in;
    if (!in.open(path))
        return false;
    bool result = in.readVersion() == 3 && in.readUTF() == type;
    in.close();
    return result;
}
