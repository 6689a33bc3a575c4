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

bool isOrDerivesFrom(Node* type, const wchar_t* name, const wchar_t* other)
{
    for (UserType* cls : RuleVisitor::classChain(type)) {
        const Identifier* id = cls->getId();
        const wchar_t* simple = id != nullptr ? id->getName() : nullptr;
        if (simple != nullptr &&
            (std::wcscmp(simple, name) == 0 || (other != nullptr && std::wcscmp(simple, other) == 0)))
            return true;
    }
    return false;
}

bool isAnonymousClass(const Node* cls)
{
    const Identifier* id = cls != nullptr ? cls->getId() : nullptr;
    const wchar_t* name = id != nullptr ? id->getName() : nullptr;
    return name != nullptr && *name >= L'0' && *name <= L'9';
}
