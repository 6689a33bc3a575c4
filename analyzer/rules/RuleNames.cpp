// Names as the rules show and compare them (see RuleNames.h).
#include "RuleNames.h"

#include <cstdio>

#include "Identifier.h"

std::string nameText(const wchar_t* name) {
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
