// The option keys of the naming-pattern lists, in the order of the naming rules 18 to 26.
#include "RegExpList.h"

#include <stdexcept>

namespace {

// A key's position is its rule number minus 18, so reordering entries would attach patterns to the
// wrong rules.
const char* const KEYS[RegExpList::COUNT] = {
    "classnameregexp",       // 18
    "instancevariableregexp",  // 19
    "methodregexp",          // 20
    "localvariableregexp",   // 21
    "interfaceregexp",       // 22
    "methodparameterregexp", // 23
    "exceptionregexp",       // 24
    "classvariableregexp",   // 25
    "classmethodregexp",     // 26
};

}  // namespace

int RegExpList::indexOfKey(const std::string& key)
{
    // The match is exact and case-sensitive: "methodregexp" gives 2, for rule 20.
    for (int i = 0; i < COUNT; ++i)
        if (key == KEYS[i]) return i;
    return -1;
}

const char* RegExpList::keyOf(int index) { return KEYS[checked(index)]; }

size_t RegExpList::checked(int index)
{
    // Tested before the cast, which would turn -1 into a huge index.
    if (index < 0 || index >= COUNT) throw std::out_of_range("RegExpList index");
    return static_cast<size_t>(index);
}
