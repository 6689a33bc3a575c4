// The option keys of the naming-pattern lists, in the order of the naming rules 18 to 26.
#include "RegExpList.h"

#include <stdexcept>

namespace {

// The error text of the expression being compiled (the compiler's callback takes no user data).
std::string& compileError()
{
    static std::string text;
    return text;
}

// Keeps the first message of a compilation and ignores later ones. A null message becomes "error",
// so the text is not left empty.
void noteCompileError(const char* message)
{
    if (compileError().empty())
        compileError() = message != nullptr ? message : "error";
}

// The position is the list index, the rule item minus 18: "interfaceregexp" is item 22, index 4.
// Reordering the keys would attach patterns to other rules.
const char* const KEYS[RegExpList::COUNT] = {
    "classnameregexp",         // 18
    "instancevariableregexp",  // 19
    "methodregexp",            // 20
    "localvariableregexp",     // 21
    "interfaceregexp",         // 22
    "methodparameterregexp",   // 23
    "exceptionregexp",         // 24
    "classvariableregexp",     // 25
    "classmethodregexp",       // 26
};

}  // namespace

int RegExpList::indexOfKey(const std::string& key)
{
    for (int i = 0; i < COUNT; ++i)
        if (key == KEYS[i])
            return i;
    return -1;
}

const char* RegExpList::keyOf(int index) { return KEYS[checked(index)]; }

std::string RegExpList::compile(int index)
{
    const size_t i = checked(index);
    // Dropped first, so that an empty list or a failed compilation leaves no earlier program
    // behind.
    _compiled[i].reset();
    if (_lists[i].empty())
        return "";
    // The text is shared by all lists, and an old message would block the new one.
    compileError().clear();
    RegExp program(_lists[i][0], noteCompileError);
    if (!program) {
        std::string error = compileError().empty() ? "does not compile" : compileError();
        _lists[i].clear();
        return error;
    }
    _compiled[i] = program;
    return "";
}

const RegExp* RegExpList::expression(int index) const
{
    const size_t i = checked(index);
    // Comparing the texts catches a list changed through operator[] after compile(): the outdated
    // program is withheld until compile() runs again.
    if (!_compiled[i] || _lists[i].empty() || _compiled[i]->expr() != _lists[i][0])
        return nullptr;
    return &*_compiled[i];
}

size_t RegExpList::checked(int index)
{
    if (index < 0 || index >= COUNT)
        throw std::out_of_range("RegExpList index");
    return static_cast<size_t>(index);
}
