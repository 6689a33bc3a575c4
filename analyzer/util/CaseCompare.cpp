// Case-insensitive character and text comparison. Kept apart from the other text helpers because the
// pattern library libpatmatch is built from this file and RegExp.cpp alone.
#include "StringUtil.h"

#include <cctype>

bool char_ieq(int a, int b)
{
    if (a >= 0 && a <= 255 && std::islower(a))
        a = std::toupper(a);
    if (b >= 0 && b <= 255 && std::islower(b))
        b = std::toupper(b);
    return a == b;
}

int stricmp(const char* a, const char* b)
{
    while (*a && char_ieq(static_cast<unsigned char>(*a), static_cast<unsigned char>(*b))) {
        a++;
        b++;
    }
    return static_cast<signed char>(*a) - static_cast<signed char>(*b);
}
