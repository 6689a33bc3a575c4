// Names as the rules show, compare and test them (see RuleNames.h).
#include "RuleNames.h"

#include <cstdio>
#include <cwchar>

#include "Identifier.h"
#include "RuleVisitor.h"
#include "UserType.h"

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

namespace {
// Whether nameText writes every code of the name as one byte.
bool oneBytePerCode(const wchar_t* name) {
    for (const wchar_t* p = name; *p != 0; ++p)
        if (static_cast<long>(*p) < -128 || static_cast<long>(*p) > 255)
            return false;
    return true;
}
}  // namespace

// Gives the same order as comparing the two nameText results, but builds no strings unless a name
// needs an escape. Null sorts as the empty name.
bool nameTextLess(const wchar_t* a, const wchar_t* b) {
    static const wchar_t empty[] = L"";
    a = a != nullptr ? a : empty;
    b = b != nullptr ? b : empty;
    // Names with escaped codes are rare: those compare as the texts themselves.
    if (!oneBytePerCode(a) || !oneBytePerCode(b))
        return nameText(a) < nameText(b);
    for (;; ++a, ++b) {
        // Testing b's end first makes equal names return false, which a strict ordering needs; a
        // proper prefix then sorts first.
        if (*b == 0)
            return false;
        if (*a == 0)
            return true;
        // The mask matches the byte nameText writes: codes -23 and 233 both give 0xe9 and compare
        // equal.
        const unsigned byteA = static_cast<unsigned>(*a) & 0xffu;
        const unsigned byteB = static_cast<unsigned>(*b) & 0xffu;
        if (byteA != byteB)
            return byteA < byteB;
    }
}

std::string declaredName(const Identifier* id) { return id != nullptr ? nameText(id->getFullName()) : std::string(); }

// Orders identifiers as their declaredName texts would, with a null identifier equal to an empty
// name.
bool declaredNameLess(const Identifier* a, const Identifier* b) {
    return nameTextLess(a != nullptr ? a->getFullName() : nullptr, b != nullptr ? b->getFullName() : nullptr);
}

// Compares simple names only, so a class of the same name in another package matches too. A null
// other is skipped, but name must not be null.
bool isOrDerivesFrom(Node* type, const wchar_t* name, const wchar_t* other) {
    for (UserType* cls : RuleVisitor::classChain(type)) {
        const Identifier* id = cls->getId();
        const wchar_t* simple = id != nullptr ? id->getName() : nullptr;
        if (simple != nullptr &&
            (std::wcscmp(simple, name) == 0 || (other != nullptr && std::wcscmp(simple, other) == 0)))
            return true;
    }
    return false;
}

bool isAnonymousClass(const Node* cls) {
    const Identifier* id = cls != nullptr ? cls->getId() : nullptr;
    const wchar_t* name = id != nullptr ? id->getName() : nullptr;
    // An empty name yields false, since its terminator is below '0'.
    return name != nullptr && *name >= L'0' && *name <= L'9';
}
