// The words of the modifier bits, and the class-file dump's form of them.
#include "JavaModifiers.h"

const char* JavaModifiers::word(Modifier m)
{
    switch (m) {
    case PUBLIC: return "public";
    case PRIVATE: return "private";
    case PROTECTED: return "protected";
    case STATIC: return "static";
    case FINAL: return "final";
    case SYNCHRONIZED: return "synchronized";
    case VOLATILE: return "volatile";
    case TRANSIENT: return "transient";
    case NATIVE: return "native";
    case INTERFACE: return "interface";
    case ABSTRACT: return "abstract";
    }
    return "";
}

void dumpModifiers(std::ostream& out, const JavaModifiers& modifiers)
{
    // In the order of the bits' values.
    for (int bit = JavaModifiers::PUBLIC; bit <= JavaModifiers::ABSTRACT; bit <<= 1) {
        auto modifier = static_cast<JavaModifiers::Modifier>(bit);
        if (modifiers.hasModifier(modifier))
            out << JavaModifiers::word(modifier) << ' ';
    }
}
