// The words of the modifier bits, in the order they are written.
#include "JavaModifiers.h"

void dumpModifiers(std::ostream& out, const JavaModifiers& modifiers)
{
    static const struct {
        JavaModifiers::Modifier bit;
        const char* word;
    } words[] = {
        {JavaModifiers::PUBLIC, "public"},       {JavaModifiers::PRIVATE, "private"},
        {JavaModifiers::PROTECTED, "protected"}, {JavaModifiers::STATIC, "static"},
        {JavaModifiers::FINAL, "final"},         {JavaModifiers::SYNCHRONIZED, "synchronized"},
        {JavaModifiers::VOLATILE, "volatile"},   {JavaModifiers::TRANSIENT, "transient"},
        {JavaModifiers::NATIVE, "native"},       {JavaModifiers::INTERFACE, "interface"},
        {JavaModifiers::ABSTRACT, "abstract"},
    };
    for (const auto& w : words)
        if (modifiers.hasModifier(w.bit))
            out << w.word << ' ';
}
