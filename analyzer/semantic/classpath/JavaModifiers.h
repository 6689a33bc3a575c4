// JavaModifiers: the modifier bits of a declaration, with the access-flag values of the class-file
// format, so that class-file members and source declarations share one representation.
#pragma once

#include <ostream>

class JavaModifiers {
public:
    enum Modifier {
        PUBLIC = 0x1,
        PRIVATE = 0x2,
        PROTECTED = 0x4,
        STATIC = 0x8,
        FINAL = 0x10,
        SYNCHRONIZED = 0x20,
        VOLATILE = 0x40,
        TRANSIENT = 0x80,
        NATIVE = 0x100,
        INTERFACE = 0x200,
        ABSTRACT = 0x400,
    };

    JavaModifiers() = default;
    JavaModifiers(int bits) : bits_(bits) { }
    JavaModifiers& operator=(const JavaModifiers&) = default;
    JavaModifiers& operator=(int bits)
    {
        bits_ = bits;
        return *this;
    }

    int getBits() const { return bits_; }
    operator int() const { return bits_; }
    bool hasModifier(Modifier m) const { return (bits_ & m) != 0; }
    void setModifier(Modifier m) { bits_ |= m; }
    void clearModifier(Modifier m) { bits_ &= ~m; }

    // The source word of a modifier ("public", "synchronized"); the empty text for a value that is not
    // one of the bits above.
    static const char* word(Modifier m);

private:
    int bits_ = 0;
};

// Writes the word of each set bit ("public static final "), each followed by one space.
void dumpModifiers(std::ostream& out, const JavaModifiers& modifiers);
