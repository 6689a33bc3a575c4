// The naming-pattern lists: for each of the nine naming rules (items 18 to 26) the words of its option's
// value; word 0 is the regular expression, word 1 the modifier word. The option reader compiles each
// expression once, as it is read; the rules share the compiled program.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "RegExp.h"

class RegExpList {
public:
    static constexpr int COUNT = 9;

    // Index 0..8 (rule item minus 18); the rules read it, the option reader replaces it.
    const std::vector<std::string>& operator[](int index) const { return _lists[checked(index)]; }
    std::vector<std::string>& operator[](int index) { return _lists[checked(index)]; }
    const std::vector<std::string>& get(int index) const { return (*this)[index]; }

    // The index of an option key ("classnameregexp" 0 ... "classmethodregexp" 8), -1 for any other key.
    static int indexOfKey(const std::string& key);
    static const char* keyOf(int index);

    // Compiles word 0 of list index. An expression that does not compile empties the list, which switches
    // its rule off, and its error text is returned; "" otherwise (also for an empty list).
    std::string compile(int index);
    // The program compile() made from the list's current word 0; none when there is none.
    const RegExp* expression(int index) const;

private:
    static size_t checked(int index);
    std::vector<std::string> _lists[COUNT];
    std::optional<RegExp> _compiled[COUNT];
};
